#include "save/SaveGame.h"

#include <sqlite3.h>

#include <ostream>
#include <string>
#include <unordered_map>

#include "model/Adjust.h"
#include "model/MissionRules.h"
#include "save/SaveConvert.h"
#include "save/SaveSchema.h"
#include "game/Game.h"

namespace vk {

// ---- Connection to the data layer ------------------------------------------
namespace {

DbConnection& saveDb(Game& game) { return game.data.sharedDb; }
GameDatabase& saveStore(Game& game) { return game.data.saveStore; }

sqlite3* handle(Game& game) { return saveDb(game).db.get(); }

// Catalog instances of the rebuild steps: weapons for restored mounts, the
// defense instance for planetary defenses and shields.
GameDatabase& weaponCatalog(Game& game) { return game.data.weaponData; }
GameDatabase& defenseCatalog(Game& game) { return game.data.defenseData; }

void logBug(Game& game, const char* code, const std::string& description, int line) {
    saveDb(game).logFailure(code, description, line);
}

std::string sqliteMessage(Game& game) {
    sqlite3* db = handle(game);
    return db ? sqlite3_errmsg(db) : "no open database";
}

// Prepares a statement into the connection's read slot.
bool prepareOnReadSlot(Game& game, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle(game), sql, -1, &statement, nullptr);
    saveDb(game).readStmt.reset(statement);
    return rc == SQLITE_OK && statement != nullptr;
}

// Runs one statement without results; false (and a log entry) on failure.
bool execute(Game& game, const std::string& sql, int line) {
    char* error = nullptr;
    int rc = sqlite3_exec(handle(game), sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        logBug(game, "SQL Code 3", error ? error : sqliteMessage(game), line);
        sqlite3_free(error);
        return false;
    }
    return true;
}

// ---- Schema ----------------------------------------------------------------

// Creates the table when it is missing and adds any of its columns that an
// older file lacks, so a fresh machine's first save has somewhere to go.
template <class Row>
bool ensureTable(Game& game, const SaveTableInfo& info) {
    std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + info.name + " (";
    bool first = true;
    for (const auto& [name, type] : columnDeclarations<Row>()) {
        if (!first) create += ", ";
        create += name + " " + type;
        first = false;
    }
    create += ");";
    if (!execute(game, create, __LINE__)) return false;

    sqlite3_stmt* info_stmt = nullptr;
    std::string pragma = std::string("PRAGMA table_info(") + info.name + ");";
    if (sqlite3_prepare_v2(handle(game), pragma.c_str(), -1, &info_stmt, nullptr) != SQLITE_OK) {
        logBug(game, "SQL Code 3", sqliteMessage(game), __LINE__);
        return false;
    }
    std::vector<std::string> present;
    while (sqlite3_step(info_stmt) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(info_stmt, 1);
        if (name) present.emplace_back(reinterpret_cast<const char*>(name));
    }
    sqlite3_finalize(info_stmt);
    for (const auto& [name, type] : columnDeclarations<Row>()) {
        bool found = false;
        for (const std::string& p : present)
            if (sqlite3_stricmp(p.c_str(), name.c_str()) == 0) found = true;
        if (!found &&
            !execute(game, std::string("ALTER TABLE ") + info.name + " ADD COLUMN " + name + " " + type,
                     __LINE__))
            return false;
    }
    return true;
}

bool ensureAllTables(Game& game) {
    SaveTables shapes;
    bool ok = true;
    forEachSaveTable(shapes, [&](const SaveTableInfo& info, auto& rows) {
        using Row = typename std::decay_t<decltype(rows)>::value_type;
        if (ok) ok = ensureTable<Row>(game, info);
    });
    return ok;
}

// ---- Writer ----------------------------------------------------------------

// Inserts the rows of one table through its statement, one dot per row.
template <class Row>
bool insertRows(Game& game, const SaveTableInfo& info, std::vector<Row>& rows) {
    std::ostream& out = game.console.out();
    DbConnection& db = saveDb(game);
    if (!prepareOnReadSlot(game, info.insertSql)) {
        logBug(game, "SQL Code 2", sqliteMessage(game), __LINE__);
        bool ignored = false;
        db.finalizeStatement(db.readStmt, ignored);
        return false;
    }
    sqlite3_stmt* statement = db.readStmt.get();
    bool ok = true;
    for (Row& row : rows) {
        if (bindRow(statement, row) != SQLITE_OK) {
            logBug(game, "SQL Code 2", sqliteMessage(game), __LINE__);
            ok = false;
            break;
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            logBug(game, "SQL Code 2", sqliteMessage(game), __LINE__);
            ok = false;
            break;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        out << ".";
    }
    bool finalizeFailed = false;
    db.finalizeStatement(db.readStmt, finalizeFailed);
    return ok && !finalizeFailed;
}

template <class Row>
bool writeTable(Game& game, const SaveTableInfo& info, std::vector<Row>& rows,
                std::vector<SaveFlag>& flags) {
    std::ostream& out = game.console.out();
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    const bool flagged = info.flagName != nullptr;

    if (!flagged) out << info.savingText;
    db.deleteRows(info.name, store.failed);
    if (store.failed) return false;
    if (flagged && rows.empty()) {
        flags.push_back({0, info.flagName, 0});
        return true;
    }
    if (flagged) out << info.savingText;
    if (!insertRows(game, info, rows)) return false;
    if (flagged) flags.push_back({0, info.flagName, 1});
    out << (&info == &kPlayerDataTable ? " Done" : "Done") << "\n\n";
    return true;
}

}  // namespace

bool writeTables(Game& game, SaveTables& tables) {
    std::ostream& out = game.console.out();
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);

    db.openSave(store.failed);
    if (store.failed) {
        db.closeConnection(store.failed);
        return false;
    }
    bool ok = execute(game, "BEGIN TRANSACTION", __LINE__);
    if (ok) ok = ensureAllTables(game);

    std::vector<SaveFlag>& flags = tables.flags;
    flags.clear();
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        if (!ok || &info == &kSaveFlagsTable) return;
        ok = writeTable(game, info, rows, flags);
    });

    if (ok) {
        // The shared bounty counter of older saves stays in the layout at 0:
        // each bounty now keeps its own progress in its mission's state, and
        // a 0 marks nothing when the save is read back.
        flags.push_back({0, kBountyCounterFlag, 0});
        for (std::size_t i = 0; i < flags.size(); ++i) flags[i].ID = static_cast<int>(i);
        db.deleteRows(kSaveFlagsTable.name, store.failed);
        ok = !store.failed;
        if (ok) {
            out << kSaveFlagsTable.savingText;
            ok = insertRows(game, kSaveFlagsTable, flags);
        }
    }
    if (ok) ok = execute(game, "COMMIT TRANSACTION", __LINE__);
    if (!ok) {
        // End the unfinished progress line and put the previous save back.
        out << "\n";
        sqlite3_exec(handle(game), "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    }
    bool closeFailed = false;
    db.closeConnection(closeFailed);
    store.failed = closeFailed;
    if (ok) out << "Done" << "\n\n";
    return ok && !closeFailed;
}

bool saveGame(Game& game) {
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    db.openSave(store.failed);
    if (store.failed) {
        game.data.reportProblem("saving data");
        return false;
    }
    db.closeConnection(store.failed);

    SaveTables tables;
    gatherSaveTables(game.player, game.state, tables);
    return writeTables(game, tables);
}

void save(Game& game) {
    std::ostream& out = game.console.out();
    out << "Beginning saving process..." << '\n';
    out << "Opening save database..." << '\n';
    game.state.saved = saveGame(game);
    if (game.state.saved) {
        out << "Player data saved successfully!" << '\n' << '\n';
    } else {
        out << "Saving did not complete successfully.  Check game log for more details" << '\n';
    }
    game.console.pause();
    game.console.clearScreen();
}

// ---- Loader ----------------------------------------------------------------
namespace {

// Whether the open save file has a table of that name.
bool tableExists(Game& game, const char* name) {
    if (!saveDb(game).isOpen()) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle(game), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                           -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// Reads a whole save table into its list of `tables`. Any failed step (no
// rows, a failed prepare, a row without columns, a NULL text) makes the
// whole read fail.
template <auto Member>
bool readSaveTable(Game& game, SaveTables& tables, const SaveTableInfo& info) {
    DbConnection& db = saveDb(game);
    GameDatabase& store = saveStore(game);
    auto& rows = tables.*Member;
    rows.clear();

    bool bad = false;
    db.setTable(info.name);
    db.buildSelect(0, "select from");
    db.rowCount = db.countRows(info.name, store.failed);
    if (db.rowCount <= 0) {
        logBug(game, "SQL Code 8", "No row queried", __LINE__);
        bad = true;
    } else if (!prepareOnReadSlot(game, db.readQuery.c_str())) {
        logBug(game, "SQL Code 3", sqliteMessage(game), __LINE__);
        bad = true;
    } else {
        for (db.rowIndex = 0; db.rowIndex < db.rowCount; ++db.rowIndex) {
            sqlite3_stmt* statement = db.readStmt.get();
            db.lastStep = sqlite3_step(statement);
            if (db.lastStep != SQLITE_ROW) {
                logBug(game, "SQL Code 8", "No row queried", __LINE__);
                bad = true;
                break;
            }
            db.columnCount = sqlite3_column_count(statement);
            if (db.columnCount == 0) {
                logBug(game, "SQL Code 7", "No column queried", __LINE__);
                bad = true;
                continue;
            }
            rows.emplace_back();
            readRow(
                statement, rows.back(),
                [&](const char*) {
                    logBug(game, "SQL Code 6", "Data returned equals NULL", __LINE__);
                    bad = true;
                },
                [&](const char* column, const std::string& problem) {
                    logBug(game, "SQL Code 6",
                           std::string("Data returned has the wrong type: ") + info.name + "." +
                               column + " holds " + problem,
                           __LINE__);
                    bad = true;
                });
        }
    }
    bool finalizeFailed = false;
    db.finalizeStatement(db.readStmt, finalizeFailed);
    bad = bad || finalizeFailed;

    store.failed = bad;
    return !bad;
}

// One flagged table: skipped unless its flag is exactly 1; read, then each
// row rebuilt with a dot. Rebuilds that look up static rows run with the
// save file closed, because those lookups open the static file on the same
// connection. A row whose owner is missing counts as a problem.
template <auto Member, class Rebuild>
void loadFlaggedTable(Game& game, SaveTables& tables, const SaveTableInfo& info, bool readsCatalog,
                      Rebuild&& rebuild) {
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    std::ostream& out = game.console.out();
    if (flagValue(tables.flags, info.flagName) != 1) return;
    if (!readSaveTable<Member>(game, tables, info)) {
        game.data.reportProblem(info.activity);
        return;
    }
    out << info.loadingText;
    bool closeFailed = false;
    if (readsCatalog) db.closeConnection(closeFailed);
    bool allRebuilt = true;
    for (const auto& row : tables.*Member) {
        if (!rebuild(row)) allRebuilt = false;
        out << ".";
    }
    if (readsCatalog) db.openSave(store.failed);
    out << "Done" << "\n\n";
    if (!allRebuilt) {
        logBug(game, "SQL Code 8", std::string("Saved rows of ") + info.name +
                                       " refer to an object the save does not hold",
               __LINE__);
        game.data.reportProblem(info.activity);
    }
}

void restorePlayer(Player& player, const SavePlayerRow& row) {
    player.captainName = row.Name;
    player.captainRace = std::string(kPlayerRace);
    player.captainRank = row.Rank;
    player.CEXPLvl = row.CEXPLvl;
    player.adjustPlanetsDestroyed(row.Planets_Destroyed, kOpSet);
    player.adjustFKills(row.FKills, kOpSet);
    player.adjustDKills(row.DKills, kOpSet);
    player.adjustCKills(row.CKills, kOpSet);
    player.adjustBCKills(row.BCKills, kOpSet);
    player.adjustBKills(row.BKills, kOpSet);
    player.adjustMKills(row.MKills, kOpSet);
    player.adjustTKills(row.TKills, kOpSet);
    // Taken as saved: the level rule does not run while loading.
    player.CEXP = row.CEXP;
    player.CEXPTNL = row.CEXPTNL;
    player.adjustXarn(row.Xarn, kOpSet);
    player.adjustRubies(row.Rubies, kOpSet);
    player.adjustDiamonds(row.Diamonds, kOpSet);
    player.adjustDraconic(row.Draconic, kOpSet);
    player.adjustLithium(row.Lithium, kOpSet);
    player.adjustPlatinum(row.Platinum, kOpSet);
    player.adjustUranium(row.Uranium, kOpSet);
    player.adjustPlutonium(row.Plutonium, kOpSet);
    player.adjustNuclear_Waste(row.Nuclear_Waste, kOpSet);
    player.affiliation = row.Affiliated;
}

Player* wingmanAt(Player& player, int wid) {
    if (wid < 0 || wid >= static_cast<int>(player.Wingmen.size())) return nullptr;
    return &player.Wingmen[static_cast<std::size_t>(wid)];
}

Station* stationWithId(GameState& state, int id) {
    for (Station& station : state.stations)
        if (station.ID == id) return &station;
    return nullptr;
}

// The planets by ID, for the defense and shield rows: each ID leads to the
// first planet that has it, as a search from the front would find it, but
// without walking the whole list for every row of a large world. Built once
// the planet rows are in; the list does not change afterwards.
class PlanetsById {
public:
    explicit PlanetsById(std::vector<Planet>& planets) {
        byId_.reserve(planets.size());
        for (Planet& planet : planets) byId_.try_emplace(planet.ID, &planet);
    }
    Planet* find(int id) const {
        const auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<int, Planet*> byId_;
};

}  // namespace

bool loadGame(Game& game) {
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    std::ostream& out = game.console.out();
    GameDatabase& weapons = weaponCatalog(game);
    GameDatabase& defenses = defenseCatalog(game);

    store.problemCount = 0;
    SaveTables tables;
    Player player;
    GameState state;

    db.openSave(store.failed);
    // An empty Save_Flags table is a save of player and ship alone; one that
    // is missing or cannot be read is a broken save.
    const bool flagsMissing = !tableExists(game, kSaveFlagsTable.name);
    if (!readSaveTable<&SaveTables::flags>(game, tables, kSaveFlagsTable) &&
        (flagsMissing || db.rowCount > 0)) {
        game.data.reportProblem(kSaveFlagsTable.activity);
    }

    if (!readSaveTable<&SaveTables::playerData>(game, tables, kPlayerDataTable)) {
        game.data.reportProblem(kPlayerDataTable.activity);
    } else {
        out << kPlayerDataTable.loadingText;
        restorePlayer(player, tables.playerData.front());
        out << "." << "Done" << "\n\n";
        if (!readSaveTable<&SaveTables::playerShip>(game, tables, kPlayerShipTable)) {
            game.data.reportProblem(kPlayerShipTable.activity);
        } else {
            out << kPlayerShipTable.loadingText;
            restoreShipColumns(player, tables.playerShip.front().ship);
            out << "." << "Done" << "\n\n";
        }
    }

    loadFlaggedTable<&SaveTables::playerSpreads>(
        game, tables, kPlayerSpreadsTable, false, [&](const SaveSpreadRow& row) {
            addSpreadEntry(player, row.Spread_ID, row.ID, row.HPWeapType);
            return true;
        });
    loadFlaggedTable<&SaveTables::playerHardpoints>(
        game, tables, kPlayerHardpointsTable, true, [&](const SaveHardpointRow& row) {
            restoreHardpoint(player, weapons, row.ID, row.Weap_ID, row.Weap_Type);
            return true;
        });
    loadFlaggedTable<&SaveTables::wingmen>(game, tables, kWingmenTable, false,
                                           [&](const SaveWingmanRow& row) {
                                               Player wingman;
                                               wingman.captainName = row.Name;
                                               wingman.captainRank = row.Rank;
                                               wingman.CEXPLvl = row.CEXPLvl;
                                               player.Wingmen.push_back(std::move(wingman));
                                               return true;
                                           });
    loadFlaggedTable<&SaveTables::wingmanShips>(
        game, tables, kWingmanShipsTable, false, [&](const SaveWingmanShipRow& row) {
            Player* wingman = wingmanAt(player, row.WID);
            if (wingman) restoreShipColumns(*wingman, row.ship);
            return wingman != nullptr;
        });
    loadFlaggedTable<&SaveTables::wingmanSpreads>(
        game, tables, kWingmanSpreadsTable, false, [&](const SaveWingmanSpreadRow& row) {
            Player* wingman = wingmanAt(player, row.WID);
            if (wingman) addSpreadEntry(*wingman, row.Spread_ID, row.ID, row.HPWeapType);
            return wingman != nullptr;
        });
    loadFlaggedTable<&SaveTables::wingmanHardpoints>(
        game, tables, kWingmanHardpointsTable, true, [&](const SaveWingmanHardpointRow& row) {
            Player* wingman = wingmanAt(player, row.WID);
            if (wingman) restoreHardpoint(*wingman, weapons, row.ID, row.Weap_ID, row.Weap_Type);
            return wingman != nullptr;
        });
    loadFlaggedTable<&SaveTables::missions>(game, tables, kMissionsTable, false,
                                            [&](const SaveMissionRow& row) {
                                                Mission mission = missionFromRow(row);
                                                if (mission.Mission_State == 0 ||
                                                    mission.Mission_State == 1)
                                                    player.Missions.push_back(mission);
                                                else
                                                    player.InactiveMissions.push_back(mission);
                                                return true;
                                            });
    markBountiesFromOldCounter(player, flagValue(tables.flags, kBountyCounterFlag));
    loadFlaggedTable<&SaveTables::relations>(game, tables, kRelationsTable, false,
                                             [&](const SaveRelationRow& row) {
                                                 addRelation(player, row.Relation_Name,
                                                             row.Relation_Affinity);
                                                 return true;
                                             });
    loadFlaggedTable<&SaveTables::stations>(game, tables, kStationsTable, false,
                                            [&](const SaveStationRow& row) {
                                                state.stations.push_back(stationFromRow(row));
                                                return true;
                                            });
    loadFlaggedTable<&SaveTables::stationItems>(
        game, tables, kStationItemsTable, false, [&](const SaveStationItemRow& row) {
            Station* station = stationWithId(state, row.SID);
            if (station) station->inventory.push_back(storedItemFromRow(row));
            return station != nullptr;
        });
    loadFlaggedTable<&SaveTables::planets>(game, tables, kPlanetsTable, false,
                                           [&](const SavePlanetRow& row) {
                                               state.planets.push_back(planetFromRow(row));
                                               return true;
                                           });
    const PlanetsById planetsById(state.planets);
    loadFlaggedTable<&SaveTables::defenses>(
        game, tables, kDefensesTable, true, [&](const SaveDefenseRow& row) {
            Planet* planet = planetsById.find(row.PID);
            if (planet) planet->defenses.push_back(defenseFromRow(defenses, row));
            return planet != nullptr;
        });
    loadFlaggedTable<&SaveTables::shields>(game, tables, kShieldsTable, true,
                                           [&](const SaveShieldRow& row) {
                                               Planet* planet = planetsById.find(row.PID);
                                               if (planet)
                                                   planet->shields.push_back(
                                                       shieldFromRow(defenses, row));
                                               return planet != nullptr;
                                           });

    bool closeFailed = false;
    db.closeConnection(closeFailed);

    const bool complete = store.problemCount <= 0;
    if (complete) {
        const bool saved = game.state.saved;
        game.player = std::move(player);
        game.state = std::move(state);
        game.state.saved = saved;
    }
    return complete;
}

void load(Game& game) {
    std::ostream& out = game.console.out();
    out << "Beginning loading process..." << '\n';
    out << "Opening the save database..." << '\n';
    game.state.loaded = loadGame(game);
    if (game.state.loaded) {
        out << "Player data loaded successfully!" << '\n' << '\n';
    } else {
        out << "Loading did not complete successfully.  Check game log for more details" << '\n';
    }
    game.console.pause();
    game.console.clearScreen();
}

int flagValue(const std::vector<SaveFlag>& flags, std::string_view name) {
    for (const SaveFlag& flag : flags)
        if (flag.Flag_Name == name) return flag.Flag_Value;
    return 0;
}

}  // namespace vk
