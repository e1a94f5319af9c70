#include "save/SaveGame.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "model/Adjust.h"
#include "model/Catalog.h"
#include "model/MissionRules.h"
#include "model/StoredCondition.h"
#include "save/SaveChecks.h"
#include "save/SaveConvert.h"
#include "save/SaveFailure.h"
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

// Keeps the cause of the first failure of a save, read from the open
// connection right after the failed call.
void noteFailure(Game& game, FailureCause& cause) {
    if (cause) return;
    sqlite3* db = handle(game);
    if (db == nullptr) {
        cause = {SaveTrouble::Other, "no open database"};
        return;
    }
    cause = causeOfSqliteFailure(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                                 sqlite3_errmsg(db), game.data.files.save);
}

// Runs one statement without results; false (and a log entry) on failure.
bool execute(Game& game, const std::string& sql, int line, FailureCause& cause) {
    char* error = nullptr;
    int rc = sqlite3_exec(handle(game), sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        noteFailure(game, cause);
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
bool ensureTable(Game& game, const SaveTableInfo& info, FailureCause& cause) {
    std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + info.name + " (";
    bool first = true;
    for (const auto& [name, type] : columnDeclarations<Row>()) {
        if (!first) create += ", ";
        create += name + " " + type;
        first = false;
    }
    create += ");";
    if (!execute(game, create, __LINE__, cause)) return false;

    sqlite3_stmt* info_stmt = nullptr;
    std::string pragma = std::string("PRAGMA table_info(") + info.name + ");";
    if (sqlite3_prepare_v2(handle(game), pragma.c_str(), -1, &info_stmt, nullptr) != SQLITE_OK) {
        noteFailure(game, cause);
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
                     __LINE__, cause))
            return false;
    }
    return true;
}

bool ensureAllTables(Game& game, FailureCause& cause) {
    SaveTables shapes;
    bool ok = true;
    forEachSaveTable(shapes, [&](const SaveTableInfo& info, auto& rows) {
        using Row = typename std::decay_t<decltype(rows)>::value_type;
        if (ok) ok = ensureTable<Row>(game, info, cause);
    });
    return ok;
}

// ---- Writer ----------------------------------------------------------------

// Inserts the rows of one table through its statement, one dot per row.
template <class Row>
bool insertRows(Game& game, const SaveTableInfo& info, std::vector<Row>& rows, FailureCause& cause) {
    std::ostream& out = game.console.out();
    DbConnection& db = saveDb(game);
    if (!prepareOnReadSlot(game, info.insertSql)) {
        noteFailure(game, cause);
        logBug(game, "SQL Code 2", sqliteMessage(game), __LINE__);
        bool ignored = false;
        db.finalizeStatement(db.readStmt, ignored);
        return false;
    }
    sqlite3_stmt* statement = db.readStmt.get();
    bool ok = true;
    for (Row& row : rows) {
        if (bindRow(statement, row) != SQLITE_OK) {
            noteFailure(game, cause);
            logBug(game, "SQL Code 2", sqliteMessage(game), __LINE__);
            ok = false;
            break;
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            noteFailure(game, cause);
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
                std::vector<SaveFlag>& flags, FailureCause& cause) {
    std::ostream& out = game.console.out();
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    const bool flagged = info.flagName != nullptr;

    if (!flagged) out << info.savingText;
    db.deleteRows(info.name, store.failed);
    if (store.failed) {
        noteFailure(game, cause);
        return false;
    }
    if (flagged && rows.empty()) {
        flags.push_back({0, info.flagName, 0});
        return true;
    }
    if (flagged) out << info.savingText;
    if (!insertRows(game, info, rows, cause)) return false;
    if (flagged) flags.push_back({0, info.flagName, 1});
    out << (&info == &kPlayerDataTable ? " Done" : "Done") << "\n\n";
    return true;
}

}  // namespace

bool writeTables(Game& game, SaveTables& tables) {
    FailureCause ignored;
    return writeTables(game, tables, ignored);
}

bool writeTables(Game& game, SaveTables& tables, FailureCause& cause) {
    std::ostream& out = game.console.out();
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);

    db.openSave(store.failed);
    if (store.failed) {
        cause = inspectSaveFile(db, false, false);
        db.closeConnection(store.failed);
        return false;
    }
    // The write lock is taken at once, so a second game saving in the same
    // folder waits here for this one to finish (see kSaveBusyTimeoutMs).
    bool ok = execute(game, "BEGIN IMMEDIATE TRANSACTION", __LINE__, cause);
    if (ok) ok = ensureAllTables(game, cause);

    std::vector<SaveFlag>& flags = tables.flags;
    flags.clear();
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        if (!ok || &info == &kSaveFlagsTable) return;
        ok = writeTable(game, info, rows, flags, cause);
    });

    if (ok) {
        // The shared bounty counter of older saves stays in the layout at 0:
        // each bounty now keeps its own progress in its mission's state, and
        // a 0 marks nothing when the save is read back.
        flags.push_back({0, kBountyCounterFlag, 0});
        if (tables.careerRules) flags.push_back({0, kCareerRulesFlag, 1});
        for (int id : tables.visitedStations) flags.push_back({0, kVisitedStationFlag, id});
        for (std::size_t i = 0; i < flags.size(); ++i) flags[i].ID = static_cast<int>(i);
        db.deleteRows(kSaveFlagsTable.name, store.failed);
        ok = !store.failed;
        if (!ok) noteFailure(game, cause);
        if (ok) {
            out << kSaveFlagsTable.savingText;
            ok = insertRows(game, kSaveFlagsTable, flags, cause);
        }
    }
    if (ok) ok = execute(game, "COMMIT TRANSACTION", __LINE__, cause);
    if (!ok) {
        // End the unfinished progress line and put the previous save back.
        out << "\n";
        sqlite3_exec(handle(game), "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    }
    bool closeFailed = false;
    db.closeConnection(closeFailed);
    store.failed = closeFailed;
    if (ok && closeFailed) cause = {SaveTrouble::Other, "the save file could not be closed"};
    if (ok) out << "Done" << "\n\n";
    return ok && !closeFailed;
}

namespace {

// A file in the save's place that is not a save is kept under a new name
// beside it, so the save can be written; says so in one line and logs it.
// False (with the cause) when the file could not be moved: it then stays
// where and as it is.
bool setAsideForeignFile(Game& game, const FailureCause& what, FailureCause& cause) {
    const std::string& path = game.data.files.save;
    const std::optional<std::string> keptAs = setAsideFile(path, game.clock.now(), cause);
    if (!keptAs) {
        logBug(game, "SQL Code 1",
               path + " is not a save of this game (" + what.detail + ") and could not be moved aside",
               __LINE__);
        return false;
    }
    const std::string name = std::filesystem::path(*keptAs).filename().string();
    game.console.out() << "The file " << path << " is not a save of this game (" << what.detail
                       << "); it is kept as " << name << " beside it, and a new save is written."
                       << '\n';
    logBug(game, "SQL Code 1",
           path + " is not a save of this game (" + what.detail + "); kept as " + *keptAs +
               ", and a new save was written in its place",
           __LINE__);
    return true;
}

}  // namespace

bool saveGame(Game& game) {
    FailureCause ignored;
    return saveGame(game, ignored);
}

bool saveGame(Game& game, FailureCause& cause) {
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    cause = {};
    db.openSave(store.failed);
    const FailureCause found = inspectSaveFile(db, !store.failed, true);
    bool closeFailed = false;
    db.closeConnection(closeFailed);
    if (found.kind == SaveTrouble::NotASave) {
        if (!setAsideForeignFile(game, found, cause)) {
            game.data.reportProblem("saving data");
            return false;
        }
    } else if (found) {
        cause = found;
        game.data.reportProblem("saving data");
        return false;
    }

    SaveTables tables;
    gatherSaveTables(game.player, game.state, tables);
    tables.careerRules = game.rules.career();
    return writeTables(game, tables, cause);
}

namespace {

// The line after a failed save's or load's failure line; none when the
// cause is not known.
void printCause(Game& game, const FailureCause& cause, bool saving, int unwrittenBefore) {
    const bool logUnwritten = game.data.errorLog.unwrittenEntries() > unwrittenBefore;
    const std::string line = causeLine(cause, game.data.files.save, saving,
                                       game.data.readOnlyFolderReported, logUnwritten,
                                       game.data.files.log);
    if (!line.empty()) game.console.out() << line << '\n';
}

}  // namespace

void save(Game& game) {
    std::ostream& out = game.console.out();
    const int unwrittenBefore = game.data.errorLog.unwrittenEntries();
    out << "Beginning saving process..." << '\n';
    out << "Opening save database..." << '\n';
    FailureCause cause;
    game.state.saved = saveGame(game, cause);
    if (game.state.saved) {
        game.state.savedProgress = progressFingerprint(game);
        out << "Player data saved successfully!" << '\n' << '\n';
    } else {
        out << "Saving did not complete successfully.  Check game log for more details" << '\n';
        printCause(game, cause, true, unwrittenBefore);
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

// What a load found wrong: the first cause that lies with the file as a
// whole (it cannot be opened, is locked, is not a save), and the first
// table, row or column that could not be loaded.
struct LoadLog {
    FailureCause fileCause;
    std::optional<SaveProblem> firstProblem;

    void note(SaveProblem problem) {
        if (!firstProblem) firstProblem = std::move(problem);
    }
    void noteFile(FailureCause cause) {
        if (!fileCause) fileCause = std::move(cause);
    }
    FailureCause cause() const {
        if (fileCause) return fileCause;
        if (firstProblem) return {SaveTrouble::BadValue, firstProblem->describe()};
        return {};
    }
};

// Reads a whole save table into its list of `tables`, each column by its
// name. Any failed step (no rows, a failed prepare, a row without columns,
// a NULL or a value of the wrong type, a value the game cannot hold) makes
// the whole read fail; each is logged with its table, row and column. An
// empty table is noted as a problem only when `emptyIsAProblem`.
template <auto Member>
bool readSaveTable(Game& game, SaveTables& tables, const SaveTableInfo& info, LoadLog& log,
                   bool emptyIsAProblem = true) {
    DbConnection& db = saveDb(game);
    GameDatabase& store = saveStore(game);
    auto& rows = tables.*Member;
    using Row = typename std::decay_t<decltype(rows)>::value_type;
    rows.clear();

    bool bad = false;
    auto fileTrouble = [&] {
        sqlite3* h = handle(game);
        if (h == nullptr) return;
        const FailureCause cause =
            causeOfSqliteFailure(sqlite3_extended_errcode(h), sqlite3_system_errno(h),
                                 sqlite3_errmsg(h), game.data.files.save);
        if (cause.kind != SaveTrouble::Other) log.noteFile(cause);
    };
    db.setTable(info.name);
    db.buildSelect(0, "select from");
    db.rowCount = db.countRows(info.name, store.failed);
    if (db.rowCount <= 0) {
        logBug(game, "SQL Code 8", std::string("No row queried (table ") + info.name + ")", __LINE__);
        bad = true;
        if (!db.isOpen()) {
            // The open failed; the file's cause says why.
        } else if (!tableExists(game, info.name)) {
            log.note({info.name, 0, "", "is missing"});
        } else if (store.failed) {
            fileTrouble();
            log.note({info.name, 0, "", std::string("could not be read (") + sqliteMessage(game) + ")"});
        } else if (emptyIsAProblem) {
            log.note({info.name, 0, "", "has no rows"});
        }
    } else if (!prepareOnReadSlot(game, db.readQuery.c_str())) {
        fileTrouble();
        log.note({info.name, 0, "", std::string("could not be read (") + sqliteMessage(game) + ")"});
        logBug(game, "SQL Code 3", sqliteMessage(game), __LINE__);
        bad = true;
    } else {
        sqlite3_stmt* statement = db.readStmt.get();
        const std::vector<int> positions = columnPositions<Row>(statement);
        for (db.rowIndex = 0; db.rowIndex < db.rowCount; ++db.rowIndex) {
            const int rowNumber = db.rowIndex + 1;
            auto where = [&](const char* column, const std::string& what) {
                return SaveProblem{info.name, rowNumber, column, what};
            };
            db.lastStep = sqlite3_step(statement);
            if (db.lastStep != SQLITE_ROW) {
                fileTrouble();
                log.note({info.name, rowNumber, "",
                          std::string("could not be read (") + sqliteMessage(game) + ")"});
                logBug(game, "SQL Code 8", "No row queried (" + where("", "").describe() + ")",
                       __LINE__);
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
            bool rowBad = false;
            readRow(
                statement, positions, rows.back(),
                [&](const char* column, bool missing) {
                    const SaveProblem problem =
                        where(column, missing ? "is missing" : "holds NULL where a value belongs");
                    log.note(problem);
                    logBug(game, "SQL Code 6", "Data returned equals NULL (" + problem.describe() + ")",
                           __LINE__);
                    rowBad = true;
                },
                [&](const char* column, const std::string& problem) {
                    const SaveProblem found = where(column, "holds " + problem);
                    log.note(found);
                    logBug(game, "SQL Code 6", "Data returned has the wrong type: " + found.describe(),
                           __LINE__);
                    rowBad = true;
                });
            bad = bad || rowBad;
            if (rowBad) continue;
            if (const std::optional<ImpossibleValue> impossible = impossibleValue(rows.back())) {
                const SaveProblem found = where(impossible->column.c_str(), impossible->what);
                log.note(found);
                logBug(game, "SQL Code 6", "Data returned is impossible: " + found.describe(),
                       __LINE__);
                bad = true;
            }
        }
    }
    bool finalizeFailed = false;
    db.finalizeStatement(db.readStmt, finalizeFailed);
    bad = bad || finalizeFailed;

    store.failed = bad;
    return !bad;
}

// What a rebuild step found wrong with one row: its column and what.
using RowProblem = std::optional<ImpossibleValue>;

// One flagged table: skipped unless its flag is exactly 1; read, then each
// row rebuilt with a dot. Rebuilds that look up static rows run with the
// save file closed, because those lookups open the static file on the same
// connection. A row whose owner is missing, that names no catalog row, or
// whose values do not fit the catalog row it names, counts as a problem.
template <auto Member, class Rebuild>
void loadFlaggedTable(Game& game, SaveTables& tables, const SaveTableInfo& info, bool readsCatalog,
                      LoadLog& log, Rebuild&& rebuild) {
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    std::ostream& out = game.console.out();
    if (flagValue(tables.flags, info.flagName) != 1) return;
    if (!readSaveTable<Member>(game, tables, info, log)) {
        game.data.reportProblem(info.activity);
        return;
    }
    out << info.loadingText;
    bool closeFailed = false;
    if (readsCatalog) db.closeConnection(closeFailed);
    std::optional<SaveProblem> firstBad;
    int rowNumber = 0;
    for (const auto& row : tables.*Member) {
        ++rowNumber;
        if (RowProblem problem = rebuild(row); problem && !firstBad)
            firstBad = SaveProblem{info.name, rowNumber, problem->column, problem->what};
        out << ".";
    }
    if (readsCatalog) db.openSave(store.failed);
    out << "Done" << "\n\n";
    if (firstBad) {
        log.note(*firstBad);
        logBug(game, "SQL Code 8",
               "Saved rows do not fit what they refer to: " + firstBad->describe(), __LINE__);
        game.data.reportProblem(info.activity);
    }
}

RowProblem noOwner(const char* column, int id, const char* owner) {
    return ImpossibleValue{column, "names " + std::string(owner) + " " + std::to_string(id) +
                                       ", which the save does not hold"};
}

RowProblem noCatalogRow(const char* column, int id, const char* kind) {
    return ImpossibleValue{column, "holds " + std::to_string(id) + ", which names no " + kind +
                                       " of the game's catalog"};
}

// Restores a saved mount. A weapon ID of 0 or less is an empty mount; any
// other ID must name a weapon of the catalog.
template <class Row>
RowProblem restoreMount(Ship& ship, GameDatabase& weapons, const Row& row) {
    restoreHardpoint(ship, weapons, row.ID, row.Weap_ID, row.Weap_Type);
    const std::optional<WeaponType> type = weaponTypeOf(row.Weap_Type);
    if (!type || row.Weap_ID <= 0) return std::nullopt;
    const std::vector<Hardpoint>& mounts = ship.mountsOf(*type);
    if (mounts.empty() || mounts.back().weapon.ID != row.Weap_ID)
        return noCatalogRow("Weap_ID", row.Weap_ID, "weapon");
    return std::nullopt;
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

// The "Visited" rows of Save_Flags, in the order of their IDs, number the
// stations' visits from 1. A row naming no station is passed over.
void restoreVisits(GameState& state, const std::vector<SaveFlag>& flags) {
    std::vector<const SaveFlag*> visits;
    for (const SaveFlag& flag : flags)
        if (flag.Flag_Name == kVisitedStationFlag) visits.push_back(&flag);
    std::stable_sort(visits.begin(), visits.end(),
                     [](const SaveFlag* a, const SaveFlag* b) { return a->ID < b->ID; });
    std::int32_t order = 0;
    for (const SaveFlag* visit : visits)
        if (Station* station = stationWithId(state, visit->Flag_Value)) station->lastVisit = ++order;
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
    FailureCause ignored;
    return loadGame(game, ignored);
}

namespace {

// The ship type a saved ship was built from, found from its type name in
// the catalog, else its class; the clone step rebuilds a ship given up in a
// surrender from it.
void findShipType(Game& game, Ship& ship) {
    ship.shipTypeId = findShipTypeId(game.data.shipData, ship.Name, ship.Class);
}

}  // namespace

bool loadGame(Game& game, FailureCause& cause) {
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    std::ostream& out = game.console.out();
    GameDatabase& weapons = weaponCatalog(game);
    GameDatabase& defenses = defenseCatalog(game);

    store.problemCount = 0;
    SaveTables tables;
    Player player;
    GameState state;
    LoadLog log;

    db.openSave(store.failed);
    if (store.failed) {
        log.noteFile(inspectSaveFile(db, false, false));
    } else if (FailureCause found = inspectSaveFile(db, true, false);
               found.kind == SaveTrouble::NotASave || found.kind == SaveTrouble::Locked) {
        log.noteFile(found);
    } else if (!found && !tableExists(game, kPlayerDataTable.name) &&
               !tableExists(game, kSaveFlagsTable.name)) {
        // No file (opening made an empty one, as the first save would) or an
        // empty one: nothing was saved yet, which is no fault of the file.
        log.noteFile({SaveTrouble::NoSave, ""});
    }
    // An empty Save_Flags table is a save of player and ship alone; one that
    // is missing or cannot be read is a broken save.
    const bool flagsMissing = !tableExists(game, kSaveFlagsTable.name);
    if (!readSaveTable<&SaveTables::flags>(game, tables, kSaveFlagsTable, log, false) &&
        (flagsMissing || db.rowCount > 0)) {
        game.data.reportProblem(kSaveFlagsTable.activity);
    }

    if (!readSaveTable<&SaveTables::playerData>(game, tables, kPlayerDataTable, log)) {
        game.data.reportProblem(kPlayerDataTable.activity);
    } else {
        out << kPlayerDataTable.loadingText;
        restorePlayer(player, tables.playerData.front());
        out << "." << "Done" << "\n\n";
        if (!readSaveTable<&SaveTables::playerShip>(game, tables, kPlayerShipTable, log)) {
            game.data.reportProblem(kPlayerShipTable.activity);
        } else {
            out << kPlayerShipTable.loadingText;
            restoreShipColumns(player, tables.playerShip.front().ship);
            out << "." << "Done" << "\n\n";
        }
    }

    loadFlaggedTable<&SaveTables::playerSpreads>(
        game, tables, kPlayerSpreadsTable, false, log, [&](const SaveSpreadRow& row) -> RowProblem {
            addSpreadEntry(player, row.Spread_ID, row.ID, row.HPWeapType);
            return std::nullopt;
        });
    loadFlaggedTable<&SaveTables::playerHardpoints>(
        game, tables, kPlayerHardpointsTable, true, log,
        [&](const SaveHardpointRow& row) { return restoreMount(player, weapons, row); });
    loadFlaggedTable<&SaveTables::wingmen>(game, tables, kWingmenTable, false, log,
                                           [&](const SaveWingmanRow& row) -> RowProblem {
                                               Player wingman;
                                               wingman.captainName = row.Name;
                                               wingman.captainRank = row.Rank;
                                               wingman.CEXPLvl = row.CEXPLvl;
                                               player.Wingmen.push_back(std::move(wingman));
                                               return std::nullopt;
                                           });
    loadFlaggedTable<&SaveTables::wingmanShips>(
        game, tables, kWingmanShipsTable, false, log, [&](const SaveWingmanShipRow& row) -> RowProblem {
            Player* wingman = wingmanAt(player, row.WID);
            if (!wingman) return noOwner("WID", row.WID, "wingman");
            restoreShipColumns(*wingman, row.ship);
            return std::nullopt;
        });
    loadFlaggedTable<&SaveTables::wingmanSpreads>(
        game, tables, kWingmanSpreadsTable, false, log,
        [&](const SaveWingmanSpreadRow& row) -> RowProblem {
            Player* wingman = wingmanAt(player, row.WID);
            if (!wingman) return noOwner("WID", row.WID, "wingman");
            addSpreadEntry(*wingman, row.Spread_ID, row.ID, row.HPWeapType);
            return std::nullopt;
        });
    loadFlaggedTable<&SaveTables::wingmanHardpoints>(
        game, tables, kWingmanHardpointsTable, true, log,
        [&](const SaveWingmanHardpointRow& row) -> RowProblem {
            Player* wingman = wingmanAt(player, row.WID);
            if (!wingman) return noOwner("WID", row.WID, "wingman");
            return restoreMount(*wingman, weapons, row);
        });
    loadFlaggedTable<&SaveTables::missions>(game, tables, kMissionsTable, false, log,
                                            [&](const SaveMissionRow& row) -> RowProblem {
                                                Mission mission = missionFromRow(row);
                                                if (mission.Mission_State == 0 ||
                                                    mission.Mission_State == 1)
                                                    player.Missions.push_back(mission);
                                                else
                                                    player.InactiveMissions.push_back(mission);
                                                return std::nullopt;
                                            });
    markBountiesFromOldCounter(player, flagValue(tables.flags, kBountyCounterFlag));
    loadFlaggedTable<&SaveTables::relations>(game, tables, kRelationsTable, false, log,
                                             [&](const SaveRelationRow& row) -> RowProblem {
                                                 addRelation(player, row.Relation_Name,
                                                             row.Relation_Affinity);
                                                 return std::nullopt;
                                             });
    loadFlaggedTable<&SaveTables::stations>(game, tables, kStationsTable, false, log,
                                            [&](const SaveStationRow& row) -> RowProblem {
                                                state.stations.push_back(stationFromRow(row));
                                                return std::nullopt;
                                            });
    loadFlaggedTable<&SaveTables::stationItems>(
        game, tables, kStationItemsTable, true, log, [&](const SaveStationItemRow& row) -> RowProblem {
            Station* station = stationWithId(state, row.SID);
            if (!station) return noOwner("SID", row.SID, "station");
            StationInventoryItem item = storedItemFromRow(row);
            // A stored ship's points are held against its type's maxima; one
            // at its maximum is at full strength. A ship the catalog does
            // not know keeps them as saved (it cannot be boarded).
            if (item.condition.belowFull()) {
                if (const std::optional<ShipRow> type = findShipRow(game.data.shipData, row.IID)) {
                    if (RowProblem bad = storedPointsAboveType(row, *type)) return bad;
                    item.condition = settledCondition(item.condition, *type);
                }
            }
            station->inventory.push_back(std::move(item));
            return std::nullopt;
        });
    restoreVisits(state, tables.flags);
    loadFlaggedTable<&SaveTables::planets>(game, tables, kPlanetsTable, false, log,
                                           [&](const SavePlanetRow& row) -> RowProblem {
                                               state.planets.push_back(planetFromRow(row));
                                               return std::nullopt;
                                           });
    const PlanetsById planetsById(state.planets);
    loadFlaggedTable<&SaveTables::defenses>(
        game, tables, kDefensesTable, true, log, [&](const SaveDefenseRow& row) -> RowProblem {
            Planet* planet = planetsById.find(row.PID);
            if (!planet) return noOwner("PID", row.PID, "planet");
            PlanetaryDefense defense = defenseFromRow(defenses, row);
            if (row.PDID <= 0 || defense.ID != row.PDID)
                return noCatalogRow("PDID", row.PDID, "planetary defense");
            planet->defenses.push_back(std::move(defense));
            return std::nullopt;
        });
    loadFlaggedTable<&SaveTables::shields>(
        game, tables, kShieldsTable, true, log, [&](const SaveShieldRow& row) -> RowProblem {
            Planet* planet = planetsById.find(row.PID);
            if (!planet) return noOwner("PID", row.PID, "planet");
            PlanetaryShield shield = shieldFromRow(defenses, row);
            if (row.MID <= 0 || shield.ID != row.MID)
                return noCatalogRow("MID", row.MID, "planetary shield module");
            planet->shields.push_back(std::move(shield));
            return std::nullopt;
        });

    bool closeFailed = false;
    db.closeConnection(closeFailed);

    const bool complete = store.problemCount <= 0;
    if (complete) {
        findShipType(game, player);
        for (Player& wingman : player.Wingmen) findShipType(game, wingman);
        const bool saved = game.state.saved;
        game.player = std::move(player);
        game.state = std::move(state);
        game.state.saved = saved;
        // The game goes on under the rules it was saved with, whatever the
        // command line asked for.
        game.rules = Rules::of(flagValue(tables.flags, kCareerRulesFlag) == 1 ? RuleSet::Career
                                                                               : RuleSet::Written);
        cause = {};
    } else {
        cause = log.cause();
    }
    return complete;
}

void load(Game& game) {
    std::ostream& out = game.console.out();
    const int unwrittenBefore = game.data.errorLog.unwrittenEntries();
    out << "Beginning loading process..." << '\n';
    out << "Opening the save database..." << '\n';
    FailureCause cause;
    game.state.loaded = loadGame(game, cause);
    if (game.state.loaded) {
        game.state.savedProgress = progressFingerprint(game);
        out << "Player data loaded successfully!" << '\n' << '\n';
    } else {
        out << "Loading did not complete successfully.  Check game log for more details" << '\n';
        printCause(game, cause, false, unwrittenBefore);
    }
    game.console.pause();
    game.console.clearScreen();
}

std::string continueTroubleLine(Game& game, DbConnection& db, bool opened) {
    FailureCause cause = inspectSaveFile(db, opened, false);
    if (!cause && opened) cause = {SaveTrouble::BadValue, "table Player_Data is missing"};
    return causeLine(cause, game.data.files.save, false, game.data.readOnlyFolderReported, false,
                     game.data.files.log);
}

// ---- Unsaved progress ------------------------------------------------------
namespace {

// FNV-1a over the bytes of every value, each text preceded by its length so
// that neighbouring texts cannot run into each other. An added column
// (std::optional) is a mark of whether it holds a value, then the value:
// the optional's own bytes hold padding and, for a text, the address of its
// characters, which differ from one gathering of the tables to the next.
class Fingerprint {
public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ULL;
        }
    }
    template <class T>
    void add(const T& value) {
        if constexpr (IsAddedColumn<T>::value) {
            add(value.has_value());
            if (value) add(*value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            add(value.size());
            addBytes(value.data(), value.size());
        } else {
            // Only plain numbers are hashed by their bytes.
            static_assert(std::is_arithmetic_v<T>, "a save field of a type the fingerprint lacks");
            addBytes(&value, sizeof value);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

std::uint64_t progressFingerprint(const Game& game) {
    SaveTables tables;
    gatherSaveTables(game.player, game.state, tables);
    Fingerprint fingerprint;
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        fingerprint.add(std::string(info.name));
        fingerprint.add(rows.size());
        for (auto& row : rows)
            row.columns([&](const char*, auto& field) { fingerprint.add(field); });
    });
    fingerprint.add(tables.visitedStations.size());
    for (int id : tables.visitedStations) fingerprint.add(id);
    // The save keeps the rule set too (the "Career" row of Save_Flags).
    fingerprint.add(game.rules.career());
    return fingerprint.value();
}

bool unsavedProgress(const Game& game) {
    return !game.state.savedProgress || *game.state.savedProgress != progressFingerprint(game);
}

int flagValue(const std::vector<SaveFlag>& flags, std::string_view name) {
    for (const SaveFlag& flag : flags)
        if (flag.Flag_Name == name) return flag.Flag_Value;
    return 0;
}

}  // namespace vk
