// One catalog lookup, and a new game's world generation, against the bare
// SQLite calls the same reads need: open the static file, prepare, step,
// read the row's columns, finalize, close.
#include <sqlite3.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "data/GameData.h"
#include "model/GameState.h"
#include "model/WorldGen.h"
#include "platform/Random.h"

namespace vk::bench {
namespace {

// The columns of one row as a program keeps them once the file is closed:
// numbers as they are, texts copied.
struct BareRow {
    std::array<sqlite3_int64, 32> integers{};
    std::array<double, 32> reals{};
    std::array<std::string, 32> texts;
};

// The static file as the game opens it: read-only, immutable, no mutex.
constexpr int kStaticOpenFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
std::string staticUri(const std::string& path) { return "file:" + path + "?immutable=1"; }

// One lookup done by hand: exactly the calls the rule "open, read one row,
// close" leaves, with the open flags the game uses for the static file.
void bareLookup(const std::string& uri, const std::string& sql, BareRow& row) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, kStaticOpenFlags, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const int columns = sqlite3_data_count(statement);
        for (int c = 0; c < columns && c < 32; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER: row.integers[c] = sqlite3_column_int64(statement, c); break;
                case SQLITE_FLOAT: row.reals[c] = sqlite3_column_double(statement, c); break;
                case SQLITE_TEXT:
                    row.texts[c].assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
                    break;
                default: break;
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

DataFiles benchFiles(const ScratchFolder& folder) {
    return DataFiles{contentDb(), folder.file("vkSave.sqlite"), folder.file("VK_Log.txt")};
}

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
    std::vector<std::string> statements;
};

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

// Planet_Names is read whole: every row, the name copied.
void bareReadAll(const std::string& uri, const std::string& sql, std::vector<std::string>& names) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, kStaticOpenFlags, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void WorldGeneration_ShippedContent(benchmark::State& state) {
    ScratchFolder folder;
    NullBuffer sink;
    std::ostream console(&sink);
    GameData data(console, benchFiles(folder));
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
    runPaired(
        state,
        [&] {
            GameState world;
            generate(world);
            benchmark::DoNotOptimize(world.planets.data());
        },
        [&] {
            std::vector<std::string> names;
            bareReadAll(path, lookups.statements.front(), names);
            for (std::size_t i = 1; i < lookups.statements.size(); ++i) bareLookup(path, lookups.statements[i], row);
            benchmark::DoNotOptimize(names.data());
        },
        1.2, static_cast<double>(lookups.statements.size()));
}
BENCHMARK(WorldGeneration_ShippedContent)->UseManualTime()->MinTime(2.0);

}  // namespace
}  // namespace vk::bench
