// Saving and loading a large world against a bare SQLite program that writes
// the same rows in one transaction with prepared statements and reads them
// back with the same static lookups; and how save and load grow with the
// number of planets.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BareSql.h"
#include "BenchSupport.h"
#include "Captain.h"
#include "model/MissionRules.h"
#include "model/Ship.h"
#include "model/WorldGen.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/Terminal.h"
#include "save/SaveConvert.h"
#include "save/SaveGame.h"
#include "save/SaveSchema.h"
#include "game/Game.h"

namespace vk::bench {
namespace {

// A terminal that reads nothing and throws its output away.
class SilentTerminal final : public Terminal {
public:
    // The stream keeps a pointer to sink_, which is why sink_ is declared before output_: it is
    // built first and destroyed last.
    SilentTerminal() : output_(&sink_) { applyNumberFormat(output_); }
    std::istream& in() override { return input_; }
    std::ostream& out() override { return output_; }
    void clearScreen() override {}
    void pause() override {}
    void waitMs(int) override {}

private:
    // Left empty, so a read meets the end of input at once instead of waiting.
    std::istringstream input_;
    NullBuffer sink_;
    std::ostream output_;
};

// The defaults describe the large world; the scaling benchmark changes only the number of planets.
struct WorldSize {
    int planets = 120;
    int stations = 50;
    int itemsPerStation = 4;
    int missions = 20;
    int relations = 30;
};

// A game in a scratch folder holding a world of the given size.
struct BenchGame {
    explicit BenchGame(const WorldSize& size)
        : console(terminal),
          random(4242),
          clock(1700000000),
          game(console, random, clock, benchFiles(folder), Rules::written(), &contentWatch) {
        equipCaptain(game, 3, "Benchmark");
        Player& p = game.player;

        GameState& state = game.state;
        state.planetNames.emplace_back();
        for (int i = 1; i <= size.planets; ++i) state.planetNames.push_back("Planet " + std::to_string(i));
        generatePlanets(state, game.data.defenseData, random);
        for (int s = 0; s < size.stations; ++s) {
            Station& station = addStation(state, random, "Station " + std::to_string(s));
            for (int i = 0; i < size.itemsPerStation; ++i) {
                StationInventoryItem item;
                item.IID = 1 + i;
                item.Number_Of_Items = 1 + i;
                item.Size = 25.0f;
                item.Type = i % 2 ? "Weapon" : "Item";
                station.inventory.push_back(item);
            }
        }
        for (int m = 0; m < size.missions; ++m) {
            Mission mission;
            mission.ID = 1 + m;
            mission.Name = "Mission " + std::to_string(m);
            mission.Description = "Carry the cargo to the far station and come back in one piece.";
            mission.Type = "Transport";
            mission.Ship_Class_Req = "Frigate";
            mission.Item_Req = "Null";
            mission.Difficulty = "Easy";
            mission.Locale_Sector = "Sol";
            mission.Locale_System = "Null";
            mission.Target_Name = "Null";
            mission.Target_Ship_Class = "Null";
            mission.Item_Reward = "0";
            mission.Xarn_Reward = 100 * m;
            p.Missions.push_back(mission);
        }
        for (int r = 0; r < size.relations; ++r) addRelation(p, "Party " + std::to_string(r), r - 15);
    }

    ScratchFolder folder;
    SilentTerminal terminal;
    Console console;
    LcgRandom random;
    FixedClock clock;
    InotifyFileWatch contentWatch;  // the static file watched as the game watches it
    Game game;
};

// The rows the game writes, Save_Flags included, for the bare writer.
SaveTables rowsOf(Game& game) {
    SaveTables tables;
    gatherSaveTables(game.player, game.state, tables);
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        // A table with a flag name gets a flag row of 1 if it holds rows and 0 if it is empty, so
        // the tables must be gathered first.
        if (info.flagName != nullptr) tables.flags.push_back({0, info.flagName, rows.empty() ? 0 : 1});
    });
    tables.flags.push_back({0, kBountyCounterFlag, 0});
    // The flags were added with ID 0 and are numbered by position only now that the list is
    // complete.
    for (std::size_t i = 0; i < tables.flags.size(); ++i) tables.flags[i].ID = static_cast<int>(i);
    return tables;
}

// Creates the file if it is missing. Without SQLite's mutex the connection must not be used by two
// threads at once. The caller closes it.
sqlite3* openSaveFile(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

// Every table emptied and written again in one transaction.
void bareSave(const std::string& path, SaveTables& tables) {
    sqlite3* db = openSaveFile(path);
    sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        sqlite3_exec(db, (std::string("Delete From ") + info.name).c_str(), nullptr, nullptr, nullptr);
        if (rows.empty()) return;
        sqlite3_stmt* statement = nullptr;
        using Row = typename std::decay_t<decltype(rows)>::value_type;
        sqlite3_prepare_v2(db, insertStatement<Row>(info.name).c_str(), -1, &statement, nullptr);
        for (auto& row : rows) {
            bindRow(statement, row);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    });
    sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Every table read back, and the static rows the game's load looks up:
// the weapon of every mount (the player's and the wingmen's), every
// mission's row, every stored thing's row by its kind, every defense and
// shield, and each ship's type by its name. Through `held` (the static file
// kept open, the save left open), or with the static file opened for every
// lookup and the save file closed meanwhile, as the game did before it held
// the static file open.
void bareLoad(const std::string& path, const std::string& staticFile, BareHeldFile* held, SaveTables& tables) {
    sqlite3* db = openSaveFile(path);
    BareRow lookedUp;
    struct Lookup {
        const char* table;
        int id;
    };
    std::vector<Lookup> lookups;
    std::vector<std::string> shipNames;
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        rows.clear();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, (std::string("Select * From ") + info.name).c_str(), -1, &statement, nullptr);
        using Row = typename std::decay_t<decltype(rows)>::value_type;
        const std::vector<int> positions = columnPositions<Row>(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.emplace_back();
            readRow(statement, positions, rows.back(), [](const char*, bool) {},
                    [](const char*, const std::string&) {});
        }
        sqlite3_finalize(statement);
    });
    for (const auto& row : tables.playerHardpoints) lookups.push_back({"Weapon_Data", row.Weap_ID});
    for (const auto& row : tables.wingmanHardpoints) lookups.push_back({"Weapon_Data", row.Weap_ID});
    for (const auto& row : tables.missions) lookups.push_back({"Mission_Data", row.mission.ID});
    for (const auto& row : tables.stationItems) {
        if (row.Type == "Ship") lookups.push_back({"Ship_Data", row.IID});
        if (row.Type == "Weapon") lookups.push_back({"Weapon_Data", row.IID});
        if (row.Type == "Item") lookups.push_back({"Item_Data", row.IID});
    }
    for (const auto& row : tables.defenses) lookups.push_back({"Def_Data", row.PDID});
    for (const auto& row : tables.shields) lookups.push_back({"Module_Data", row.MID});
    for (const auto& row : tables.playerShip) shipNames.push_back(row.ship.Name);
    for (const auto& row : tables.wingmanShips) shipNames.push_back(row.ship.Name);
    if (held != nullptr) {
        for (const Lookup& l : lookups)
            if (l.id > 0) held->lookup(l.table, l.id, lookedUp);
        for (const std::string& name : shipNames) benchmark::DoNotOptimize(held->shipIdNamed(name));
    } else {
        sqlite3_close(db);
        for (const Lookup& l : lookups) {
            if (l.id > 0)
                bareLookup(staticFile, std::string("Select * From ") + l.table + " Where ID = " + std::to_string(l.id),
                           lookedUp);
        }
        for (const std::string& name : shipNames) benchmark::DoNotOptimize(bareShipIdNamed(staticFile, name));
        db = openSaveFile(path);
    }
    sqlite3_close(db);
}

std::size_t rowCount(SaveTables& tables) {
    std::size_t n = 0;
    forEachSaveTable(tables, [&](const SaveTableInfo&, auto& rows) { n += rows.size(); });
    return n;
}

// Saves the game's world, then times loading it back against the bare
// program reading the same rows with a held static file and with one opened
// per lookup; reports the number of rows in `rows`, the tables it saves.
void loadAgainstBare(benchmark::State& state, Game& game, SaveTables& rows, Summary summary) {
    if (!saveGame(game) || !loadGame(game)) {
        state.SkipWithError("the game's save or load failed");
        return;
    }
    const std::string staticFile = staticUri(contentDb());
    BareHeldFile held(staticFile);
    SaveTables readBack;
    runAgainstBoth(
        state,
        [&] {
            if (!loadGame(game)) state.SkipWithError("the game's load failed");
        },
        [&] { bareLoad(game.data.files.save, staticFile, &held, readBack); },
        [&] { bareLoad(game.data.files.save, staticFile, nullptr, readBack); }, 1.5, 1.0, summary);
    state.counters[kCount] = static_cast<double>(rowCount(rows));
}

constexpr WorldSize kLargeWorld{};

void SaveLoad_LargeWorld_Save(benchmark::State& state) {
    BenchGame bench(kLargeWorld);
    Game& game = bench.game;
    // Gathered once, outside the timing, so the bare side is charged only for writing.
    SaveTables rows = rowsOf(game);
    const std::string barePath = bench.folder.file("bare.sqlite");
    if (!saveGame(game)) {
        state.SkipWithError("the game's save failed");
        return;
    }
    // The bare writer only deletes and inserts, so it needs a file whose tables exist already.
    // Copying the game's first save provides them and lets both sides start from the same content.
    std::filesystem::copy_file(game.data.files.save, barePath);
    runPaired(
        state, [&] { saveGame(game); }, [&] { bareSave(barePath, rows); }, 1.5);
    // Must follow runPaired, which stores its own count of 1. The time stays that of one whole
    // save, and the row count only shows up as "(xN)" in the table.
    state.counters[kCount] = static_cast<double>(rowCount(rows));
}
BENCHMARK(SaveLoad_LargeWorld_Save)->UseManualTime()->MinTime(2.0);

void SaveLoad_LargeWorld_Load(benchmark::State& state) {
    BenchGame bench(kLargeWorld);
    Game& game = bench.game;
    SaveTables rows = rowsOf(game);
    loadAgainstBare(state, game, rows, Summary::Median);
}
BENCHMARK(SaveLoad_LargeWorld_Load)->UseManualTime()->MinTime(2.0);

// A save with 100,000 planetary defense rows: 10,000 planets of ten
// defenses each, every one of them naming a Def_Data row the load looks up.
void SaveLoad_100000Defenses_Load(benchmark::State& state) {
    constexpr int kPlanets = 10000;
    constexpr int kDefensesPerPlanet = 10;
    WorldSize size = kLargeWorld;
    size.planets = kPlanets;
    BenchGame bench(size);
    Game& game = bench.game;
    int next = 0;
    for (Planet& planet : game.state.planets) {
        planet.defenses.clear();
        for (int i = 0; i < kDefensesPerPlanet; ++i) {
            PlanetaryDefense defense;
            fillDefense(defense, game.data.defenseData, 1 + next++ % 18);
            planet.defenses.push_back(defense);
        }
    }
    SaveTables rows = rowsOf(game);
    if (rows.defenses.size() != static_cast<std::size_t>(kPlanets * kDefensesPerPlanet)) {
        state.SkipWithError("the world does not hold 100,000 defenses");
        return;
    }
    loadAgainstBare(state, game, rows, Summary::Fastest);
}
BENCHMARK(SaveLoad_100000Defenses_Load)->UseManualTime()->Iterations(3);

// One save and one load of a world of state.range(0) planets (and the large
// world's stations, missions and relations), per planet.
void Scaling_SaveLoad(benchmark::State& state) {
    WorldSize size = kLargeWorld;
    size.planets = static_cast<int>(state.range(0));
    BenchGame bench(size);
    Game& game = bench.game;
    SaveTables rows = rowsOf(game);
    const std::string barePath = bench.folder.file("bare.sqlite");
    if (!saveGame(game)) {
        state.SkipWithError("the game's save failed");
        return;
    }
    std::filesystem::copy_file(game.data.files.save, barePath);
    const std::string staticFile = staticUri(contentDb());
    BareHeldFile held(staticFile);
    SaveTables readBack;
    runPaired(
        state,
        [&] {
            saveGame(game);
            loadGame(game);
        },
        [&] {
            bareSave(barePath, rows);
            bareLoad(barePath, staticFile, &held, readBack);
        },
        0.0, static_cast<double>(size.planets), Summary::Fastest);
}
BENCHMARK(Scaling_SaveLoad)->UseManualTime()->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3);

}  // namespace
}  // namespace vk::bench
