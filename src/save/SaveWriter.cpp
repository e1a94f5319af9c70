// Writing the game into the save file: the tables are made or completed,
// then every table is replaced inside one transaction.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

#include "platform/FileSizeLimit.h"
#include "save/SaveColumns.h"
#include "save/SaveConnection.h"
#include "save/SaveConvert.h"
#include "save/SaveFailure.h"
#include "save/SaveGame.h"
#include "save/SaveProgress.h"
#include "save/SaveSchema.h"
#include "save/SaveTransaction.h"
#include "game/Game.h"

namespace vk {
namespace {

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
    if (sqlite3_prepare_v2(saveHandle(game), pragma.c_str(), -1, &info_stmt, nullptr) != SQLITE_OK) {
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

// What ends a table's progress line ("Done"; Player_Data's has a blank
// before it).
const char* closingWord(const SaveTableInfo& info) { return &info == &kPlayerDataTable ? " Done" : "Done"; }

// Inserts the rows of one table through its statement, with its progress dots.
template <class Row>
bool insertRows(Game& game, const SaveTableInfo& info, std::vector<Row>& rows, FailureCause& cause) {
    std::ostream& out = game.console.out();
    DbConnection& db = saveDb(game);
    if (!prepareOnReadSlot(game, insertStatement<Row>(info.name).c_str())) {
        noteFailure(game, cause);
        logBug(game, "SQL Code 2", sqliteMessage(game), __LINE__);
        bool ignored = false;
        db.finalizeStatement(db.readStmt, ignored);
        return false;
    }
    sqlite3_stmt* statement = db.readStmt.get();
    bool ok = true;
    ProgressDots dots(out, game.rules, info.savingText, closingWord(info), rows.size());
    std::size_t done = 0;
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
        dots.rowDone(++done);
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
        if (!info.addedTable) flags.push_back({0, info.flagName, 0});
        return true;
    }
    if (flagged) out << info.savingText;
    if (!insertRows(game, info, rows, cause)) return false;
    if (flagged) flags.push_back({0, info.flagName, 1});
    out << closingWord(info) << "\n\n";
    return true;
}


// The Save_Flags rows that follow the table flags: the old bounty counter,
// the rule set, the visited stations; then every row numbered.
void addClosingFlags(const SaveTables& tables, std::vector<SaveFlag>& flags) {
    // The shared bounty counter of older saves stays in the layout at 0:
    // each bounty now keeps its own progress in its mission's state, and
    // a 0 marks nothing when the save is read back.
    flags.push_back({0, kBountyCounterFlag, 0});
    // The written rules write no row, so their saves stay as they were.
    if (tables.rules != RuleSet::Written)
        flags.push_back({0, kRulesFlag, std::string(ruleSetWord(tables.rules))});
    for (int id : tables.visitedStations) flags.push_back({0, kVisitedStationFlag, id});
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i].ID = static_cast<int>(i);
}

// Every table and then Save_Flags, inside the transaction of the caller.
bool writeAllTables(Game& game, SaveTables& tables, FailureCause& cause) {
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    if (!ensureAllTables(game, cause)) return false;

    bool ok = true;
    std::vector<SaveFlag>& flags = tables.flags;
    flags.clear();
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        if (!ok || &info == &kSaveFlagsTable) return;
        ok = writeTable(game, info, rows, flags, cause);
    });
    if (!ok) return false;

    addClosingFlags(tables, flags);
    db.deleteRows(kSaveFlagsTable.name, store.failed);
    if (store.failed) {
        noteFailure(game, cause);
        return false;
    }
    game.console.out() << kSaveFlagsTable.savingText;
    return insertRows(game, kSaveFlagsTable, flags, cause);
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

    // A limit met by an earlier write (a log entry) is not this save's cause.
    fileSizeLimitMet();
    db.openSave(store.failed, SaveOpen::CreateWhenMissing);
    if (store.failed) {
        cause = inspectSaveFile(db, false, false);
        db.closeConnection(store.failed);
        return false;
    }
    bool ok = false;
    {
        // The write lock is taken at once, so a second game saving in the
        // same folder waits here for this one to finish (see
        // kSaveBusyTimeoutMs). Any way out without the commit rolls back.
        SaveTransaction transaction(game, "BEGIN IMMEDIATE TRANSACTION", cause);
        ok = transaction.begun() && writeAllTables(game, tables, cause) && transaction.commit();
        // End the unfinished progress line; the previous save is put back.
        if (!ok) out << "\n";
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
    db.openSave(store.failed, SaveOpen::CreateWhenMissing);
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
    gatherSaveTables(game.player, game.state, tables, game.rules.captainRecord);
    tables.rules = game.rules.set;
    return writeTables(game, tables, cause);
}

void save(Game& game) {
    runSaveStep(game, true,
                {"Beginning saving process...", "Opening save database...", "Player data saved successfully!",
                 "Saving did not complete successfully.  Check game log for more details"},
                game.state.saved, [&game](FailureCause& cause) { return saveGame(game, cause); });
}

}  // namespace vk
