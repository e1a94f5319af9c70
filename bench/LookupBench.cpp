// One catalog lookup, and a new game's world generation, against the bare
// SQLite calls the same reads need with the static file held open (bind,
// step, read the row's columns, reset), and against the bare calls of a
// file opened for every lookup (open, prepare, step, read, finalize, close).
#include <sqlite3.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <utility>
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
    InotifyFileWatch contentWatch;  // the static file watched as the game watches it
    GameData data(console, benchFiles(folder), &contentWatch);
    GameDatabase& weapons = data.weaponData;
    const std::string path = staticUri(contentDb());
    BareHeldFile held(path);
    std::string name;
    BareRow row;
    int id = 0;
    runAgainstBoth(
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
                held.lookup("Weapon_Data", 1 + (id++ % 30), row);
                name = row.texts[1];
                benchmark::DoNotOptimize(name);
            }
        },
        [&] {
            for (int i = 0; i < kLookupsPerOp; ++i) {
                bareLookup(path, "Select * From Weapon_Data Where ID = " + std::to_string(1 + (id++ % 30)), row);
                benchmark::DoNotOptimize(row);
            }
        },
        1.5, kLookupsPerOp);
}
BENCHMARK(Lookup_WeaponRow)->UseManualTime()->MinTime(1.0);

// The lookups a world generation made, in its order: the one whole-table
// read of Planet_Names, then the defense and shield row of each structure
// type the first time a planet draws it (the generation copies the record
// for the later draws; the shipped content has a row for every type).
struct LookupList {
    std::vector<std::string> statements;
    std::vector<std::pair<std::string, int>> rows;  // the table and ID of each one-row lookup
};

LookupList lookupsOf(const GameState& state) {
    LookupList list;
    std::set<std::pair<std::string, int>> read;
    auto add = [&](const std::string& table, int id) {
        if (!read.emplace(table, id).second) return;
        list.statements.push_back("Select * From " + table + " Where ID = " + std::to_string(id));
        list.rows.emplace_back(table, id);
    };
    list.statements.push_back("Select * From Planet_Names");
    for (const Planet& planet : state.planets) {
        for (const PlanetaryDefense& d : planet.defenses) add("Def_Data", d.ID);
        for (const PlanetaryShield& s : planet.shields) add("Module_Data", s.ID);
    }
    return list;
}

void WorldGeneration_ShippedContent(benchmark::State& state) {
    ScratchFolder folder;
    NullBuffer sink;
    std::ostream console(&sink);
    InotifyFileWatch contentWatch;
    GameData data(console, benchFiles(folder), &contentWatch);
    const std::string path = staticUri(contentDb());
    constexpr std::uint32_t kSeed = 20261220;

    auto generate = [&](GameState& world) {
        LcgRandom random(kSeed);
        world.planetNames.emplace_back();
        data.menuData.loadPlanetNames(world.planetNames);
        generatePlanets(world, data.defenseData, random);
    };
    GameState probe;
    generate(probe);
    const LookupList lookups = lookupsOf(probe);
    if (probe.planets.empty()) {
        state.SkipWithError("the shipped content generated no planets");
        return;
    }

    BareRow row;
    BareHeldFile held(path);
    runAgainstBoth(
        state,
        [&] {
            GameState world;
            generate(world);
            benchmark::DoNotOptimize(world.planets.data());
        },
        [&] {
            std::vector<std::string> names;
            held.readAll("Planet_Names", names);
            for (const auto& [table, id] : lookups.rows) held.lookup(table, id, row);
            benchmark::DoNotOptimize(names.data());
        },
        [&] {
            std::vector<std::string> names;
            bareReadAll(path, lookups.statements.front(), names);
            for (std::size_t i = 1; i < lookups.statements.size(); ++i) bareLookup(path, lookups.statements[i], row);
            benchmark::DoNotOptimize(names.data());
        },
        1.5, static_cast<double>(lookups.statements.size()));
}
BENCHMARK(WorldGeneration_ShippedContent)->UseManualTime()->MinTime(2.0);

}  // namespace
}  // namespace vk::bench
