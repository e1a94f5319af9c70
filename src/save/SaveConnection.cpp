/*
 * Runs statements on the game's one shared connection and wraps a whole save or load in the text
 * the player sees. Small accessors take the connection and its raw handle out of `game.data`, and
 * the statement helpers work on that handle. A failing call turns the connection's current error
 * into a FailureCause, which travels by reference up to runSaveStep and is printed there. SQLite
 * keeps only the latest error, so the cause has to be read before another call on the handle.
 */
#include "save/SaveConnection.h"

#include <sqlite3.h>

#include <ostream>

#include "platform/FileSizeLimit.h"
#include "save/SaveGame.h"
#include "game/Game.h"

namespace vk {

DbConnection& saveDb(Game& game) { return game.data.sharedDb; }
GameDatabase& saveStore(Game& game) { return game.data.saveStore; }
sqlite3* saveHandle(Game& game) { return saveDb(game).db.get(); }

void logBug(Game& game, const char* code, const std::string& description, int line) {
    saveDb(game).logFailure(code, description, line);
}

std::string sqliteMessage(Game& game) {
    sqlite3* db = saveHandle(game);
    return db ? sqlite3_errmsg(db) : "no open database";
}

bool prepareOnReadSlot(Game& game, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(saveHandle(game), sql, -1, &statement, nullptr);
    saveDb(game).readStmt.reset(statement);
    // Text holding only blanks or a comment prepares with SQLITE_OK but yields a null statement,
    // so both are tested.
    return rc == SQLITE_OK && statement != nullptr;
}

void noteFailure(Game& game, FailureCause& cause) {
    // A cause already set stays, so follow-up errors do not hide the one that started the trouble.
    if (cause) return;
    sqlite3* db = saveHandle(game);
    if (db == nullptr) {
        cause = {SaveTrouble::Other, "no open database"};
        return;
    }
    cause = causeOfSqliteFailure(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                                 sqlite3_errmsg(db), game.data.files.save);
    // SQLite reports a write past the file-size limit as an I/O error; the
    // player meets it as a full disk.
    if (fileSizeLimitMet()) cause = {SaveTrouble::DiskFull, ""};
}

bool execute(Game& game, const std::string& sql, int line, FailureCause& cause) {
    char* error = nullptr;
    int rc = sqlite3_exec(saveHandle(game), sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        noteFailure(game, cause);
        // `error` can still be null after a failure; the connection's own message is logged then.
        // sqlite3_free below accepts null.
        logBug(game, "SQL Code 3", error ? error : sqliteMessage(game), line);
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool tableExists(Game& game, const char* name) {
    if (!saveDb(game).isOpen()) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(saveHandle(game),
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    // SQLITE_STATIC makes SQLite use `name` without copying it, which holds because the statement
    // is finalized before this function returns.
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

void printCause(Game& game, const FailureCause& cause, bool saving, int unwrittenBefore) {
    // With 2 unwritten entries before the step and 3 now, this step lost one; losses from earlier
    // steps alone do not count.
    const bool logUnwritten = game.data.errorLog.unwrittenEntries() > unwrittenBefore;
    const std::string line = causeLine(cause, game.data.files.save, saving,
                                       game.data.readOnlyFolderReported, logUnwritten,
                                       game.data.files.log);
    if (!line.empty()) game.console.out() << line << '\n';
}

void runSaveStep(Game& game, bool saving, const SaveStepWords& words, bool& completed,
                 const std::function<bool(FailureCause&)>& run) {
    std::ostream& out = game.console.out();
    const int unwrittenBefore = game.data.errorLog.unwrittenEntries();
    out << words.beginning << '\n';
    out << words.opening << '\n';
    FailureCause cause;
    completed = run(cause);
    if (completed) {
        // Taken after `run`, so a load records the progress it has just brought in. A step that
        // fails leaves the old fingerprint.
        game.state.savedProgress = progressFingerprint(game);
        out << words.succeeded << '\n' << '\n';
    } else {
        out << words.failed << '\n';
        printCause(game, cause, saving, unwrittenBefore);
    }
    game.console.pause();
    game.console.clearScreen();
}

}  // namespace vk
