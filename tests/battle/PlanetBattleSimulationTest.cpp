// Plays planet battles of a fresh captain against planets generated from the
// real content, as a real game makes them, and checks what every battle
// must leave behind however it went. The captain opens fire, fires all
// weapons, targets the first defense still standing and bombs once the
// defenses are gone; after a turn limit it retreats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "../../bench/Captain.h"
#include "battle/Battle.h"
#include "battle/PlanetBattle.h"
#include "model/Mission.h"
#include "model/WorldGen.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "game/Game.h"

namespace vk {
namespace {

using bench::CaptainTerminal;

TEST(PlanetBattleSimulation, GeneratedPlanetsAgainstAFreshCaptain) {
    int battles = 0, wiped = 0, lost = 0, retreated = 0, withShields = 0, withDefenses = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        // One world per seed; the captain fights its first planets one after
        // the other, repaired between battles.
        CaptainTerminal terminal;
        Console console(terminal);
        LcgRandom random(static_cast<std::uint32_t>(seed * 7919));
        FixedClock clock(0);
        Game game(console, random, clock,
                  DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "planet-simulation-log.txt"});
        game.state.planetNames.push_back("");
        game.data.menuData.loadPlanetNames(game.state.planetNames);
        generatePlanets(game.state, game.data.defenseData, random);
        ASSERT_FALSE(game.state.planets.empty());
        bench::equipCaptain(game);
        Player& p = game.player;

        const std::size_t fights = std::min<std::size_t>(game.state.planets.size(), 10);
        for (std::size_t k = 0; k < fights; ++k) {
            Planet& planet = game.state.planets[k];
            p.HPoints = p.MHPoints;
            p.SPoints = p.MSPoints;
            p.APoints = p.MAPoints;
            p.disabled = false;
            p.downtime = 0;
            terminal.turns = 0;
            terminal.gaveUp = false;
            int liveAtStart = 0;
            for (const PlanetaryDefense& d : planet.defenses) liveAtStart += d.Integrity > 0.0f ? 1 : 0;
            const int destroyedBefore = p.Planets_Destroyed;
            if (!planet.shields.empty()) ++withShields;
            if (!planet.defenses.empty()) ++withDefenses;

            PlanetFight fight(game);
            const BattleResult word = PlanetBattle(fight, planet);
            ++battles;

            ASSERT_TRUE(word == BattleResult::Won || word == BattleResult::Destroyed ||
                        word == BattleResult::UsedClone)
                << static_cast<int>(word);
            EXPECT_GE(fight.extraEnemyCount, 0);
            EXPECT_LE(fight.extraEnemyCount, liveAtStart);
            for (const PlanetaryShield& s : planet.shields) EXPECT_TRUE(std::isfinite(s.Strength));
            if (planet.Current_Pop <= 0) {
                ++wiped;
                EXPECT_TRUE(planet.Is_Destroyed);
                EXPECT_EQ(p.Planets_Destroyed, destroyedBefore + 1);
                EXPECT_EQ(fight.extraEnemyCount, 0);
                for (const PlanetaryDefense& d : planet.defenses) EXPECT_EQ(d.battleState, "Destroyed");
            } else {
                EXPECT_FALSE(planet.Is_Destroyed);
                EXPECT_EQ(p.Planets_Destroyed, destroyedBefore);
            }
            if (word != BattleResult::Won) {
                ++lost;
                break;  // the captain is gone: next world
            }
            if (planet.Current_Pop > 0) ++retreated;
        }
    }
    std::cout << battles << " planet battles: " << wiped << " planets wiped out, " << lost << " captains lost, "
              << retreated << " retreats; " << withShields << " planets with shields, " << withDefenses
              << " with defenses\n";
    EXPECT_GT(battles, 0);
    EXPECT_GT(withDefenses, 0);
}

}  // namespace
}  // namespace vk
