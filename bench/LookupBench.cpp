// One catalog lookup, and a new game's world generation, against the bare
// SQLite calls the same reads need: open the static file, prepare, step,
// read the row's columns, finalize, close.
#include <sqlite3.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "BareSql.h"
#include "BenchSupport.h"
#include "data/GameData.h"
#include "model/GameState.h"
#include "model/WorldGen.h"
#include "platform/Random.h"

namespace vk::bench {
namespace {

// One lookup is short, so a sample covers twenty and runPaired divides the time by this number.
constexpr int kLookupsPerOp = 20;

void Lookup_WeaponRow(benchmark::State& state) {
    ScratchFolder folder;
    NullBuffer sink;
    std::ostream console(&sink);
    GameData data(console, benchFiles(folder));
    GameDatabase& weapons = data.weaponData;
    const std::string path = staticUri(contentDb());
    std::string name;
    BareRow row;
    // Both lambdas advance this one counter, so ids cycle through 1 to 30 across the two sides. In
    // the first iteration the game reads 1 to 20 and the bare program 21 to 30 and then 1 to 10;
    // in the second the bare program goes first and reads 11 to 30.
    int id = 0;
    runPaired(
        state,
        [&] {
            for (int i = 0; i < kLookupsPerOp; ++i) {
                weapons.load(1 + (id++ % 30), "Weapon_Data", "select from");
                name = weapons.weaponName();
                benchmark::DoNotOptimize(name);
            }
        },
        [&] {
            for (int i = 0; i < kLookupsPerOp; ++i) {
                bareLookup(path, "Select * From Weapon_Data Where ID = " + std::to_string(1 + (id++ % 30)), row);
                benchmark::DoNotOptimize(row);
            }
        },
        1.15, kLookupsPerOp);
}
BENCHMARK(Lookup_WeaponRow)->UseManualTime()->MinTime(1.0);

// The lookups a world generation made, in its order: the one whole-table
// read of Planet_Names, then every defense and shield row.
struct LookupList {
    // The first entry is the whole-table read and the others fetch one row each; the bare side
    // below relies on that.
    std::vector<std::string> statements;
};

// Works the list out from the finished world instead of recording calls: planet by planet,
// defenses before shields. A planet with two defenses and one shield adds three statements.
LookupList lookupsOf(const GameState& state) {
    LookupList list;
    list.statements.push_back("Select * From Planet_Names");
    for (const Planet& planet : state.planets) {
        for (const PlanetaryDefense& d : planet.defenses)
            list.statements.push_back("Select * From Def_Data Where ID = " + std::to_string(d.ID));
        for (const PlanetaryShield& s : planet.shields)
            list.statements.push_back("Select * From Module_Data Where ID = " + std::to_string(s.ID));
    }
    return list;
}

void WorldGeneration_ShippedContent(benchmark::State& state) {
    ScratchFolder folder;
    NullBuffer sink;
    std::ostream console(&sink);
    GameData data(console, benchFiles(folder));
    const std::string path = staticUri(contentDb());
    constexpr std::uint32_t kSeed = 20261220;

    auto generate = [&](GameState& world) {
        // A new generator with the same seed for every world, so each timed generation makes the
        // same draws as the probe and the statement list taken from the probe fits them all.
        LcgRandom random(kSeed);
        world.planetNames.emplace_back();
        data.menuData.loadPlanetNames(world.planetNames);
        generatePlanets(world, data.defenseData, random);
    };
    // An untimed world, generated only to learn which rows the bare program has to read.
    GameState probe;
    generate(probe);
    const LookupList lookups = lookupsOf(probe);
    // Without planets the list would hold just the name table, and the comparison would say
    // nothing about generation.
    if (probe.planets.empty()) {
        state.SkipWithError("the shipped content generated no planets");
        return;
    }

    BareRow row;
    runPaired(
        state,
        [&] {
            // Starts from an empty state as the probe did; a reused one would already hold names
            // and planets.
            GameState world;
            generate(world);
            benchmark::DoNotOptimize(world.planets.data());
        },
        [&] {
            std::vector<std::string> names;
            bareReadAll(path, lookups.statements.front(), names);
            // Starts at 1 because entry 0 was the whole-table read just done. The time is divided
            // by the number of statements, in which that read counts as one: a name read and 400
            // rows make 401.
            for (std::size_t i = 1; i < lookups.statements.size(); ++i) bareLookup(path, lookups.statements[i], row);
            benchmark::DoNotOptimize(names.data());
        },
        1.2, static_cast<double>(lookups.statements.size()));
}
BENCHMARK(WorldGeneration_ShippedContent)->UseManualTime()->MinTime(2.0);

}  // namespace
}  // namespace vk::bench
