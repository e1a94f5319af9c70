// One whole simulated ship battle and one planet battle: the captain of
// Captain.h against a generated fleet or planet, with the real enemy
// decisions and a terminal that never waits. Time per battle, reported.
#include <chrono>
#include <vector>

#include "BenchSupport.h"
#include "Captain.h"
#include "battle/PlanetBattle.h"
#include "battle/ShipBattle.h"
#include "model/Ship.h"
#include "model/WorldGen.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "game/Game.h"

namespace vk::bench {
namespace {

// Sums up one benchmark: the time is a median, so a few slow battles hardly move it, while the
// turns are a mean. Three battles with 60 turns in total report 20.0. No bare time is stored, so
// the table shows these rows without ratio or goal.
void reportBattleTimes(benchmark::State& state, const std::vector<double>& seconds, long turns) {
    state.counters[kGame] = median(seconds);
    state.counters[kTurns] = seconds.empty() ? 0.0 : static_cast<double>(turns) / static_cast<double>(seconds.size());
}

void Battle_Ship(benchmark::State& state) {
    ScratchFolder folder;
    InotifyFileWatch contentWatch;  // the static file watched as the game watches it
    std::vector<double> seconds;
    long turns = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        CaptainTerminal terminal;
        Console console(terminal);
        LcgRandom random(seed++ * 100003u);
        FixedClock clock(0);
        Game game(console, random, clock, benchFiles(folder), Rules::written(), &contentWatch);
        equipCaptain(game);
        const double s = secondsOf([&] { benchmark::DoNotOptimize(ShipBattle(game)); });
        seconds.push_back(s);
        turns += terminal.turns;
        state.SetIterationTime(s);
    }
    reportBattleTimes(state, seconds, turns);
}
BENCHMARK(Battle_Ship)->UseManualTime()->MinTime(2.0);

void Battle_Planet(benchmark::State& state) {
    ScratchFolder folder;
    InotifyFileWatch contentWatch;  // the static file watched as the game watches it
    // One world; every battle fights a fresh copy of one of its planets.
    std::vector<Planet> planets;
    {
        CaptainTerminal terminal;
        Console console(terminal);
        LcgRandom random(7919);
        FixedClock clock(0);
        Game game(console, random, clock, benchFiles(folder), Rules::written(), &contentWatch);
        game.state.planetNames.emplace_back();
        game.data.menuData.loadPlanetNames(game.state.planetNames);
        generatePlanets(game.state, game.data.defenseData, random);
        planets = game.state.planets;
    }
    if (planets.empty()) {
        state.SkipWithError("the shipped content generated no planets");
        return;
    }
    std::vector<double> seconds;
    long turns = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        CaptainTerminal terminal;
        Console console(terminal);
        LcgRandom random(seed * 7919u);
        FixedClock clock(0);
        Game game(console, random, clock, benchFiles(folder), Rules::written(), &contentWatch);
        equipCaptain(game);
        Planet planet = planets[seed % planets.size()];
        ++seed;
        const double s = secondsOf([&] { benchmark::DoNotOptimize(PlanetBattle(game, planet)); });
        seconds.push_back(s);
        turns += terminal.turns;
        state.SetIterationTime(s);
    }
    reportBattleTimes(state, seconds, turns);
}
BENCHMARK(Battle_Planet)->UseManualTime()->MinTime(2.0);

}  // namespace
}  // namespace vk::bench
