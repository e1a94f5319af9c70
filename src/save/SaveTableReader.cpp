/*
 * Turns the failures readSaveTable meets into entries of the LoadLog and lines of the bug log. The
 * LoadLog keeps the first file cause and the first table problem, while the bug log gets a line
 * for each failure. Causes come from the error state of the save's SQLite handle, so these
 * functions have to run before another call on that handle replaces it.
 */
#include "save/SaveTableReader.h"

namespace vk::reading {

void noteFileTrouble(Game& game, LoadLog& log) {
    sqlite3* h = saveHandle(game);
    if (h == nullptr) return;
    const FailureCause cause = causeOfSqliteFailure(sqlite3_extended_errcode(h), sqlite3_system_errno(h),
                                                    sqlite3_errmsg(h), game.data.files.save);
    // LoadLog::cause() puts a file cause before a row's problem, so an unspecific one is left out.
    if (cause.kind != SaveTrouble::Other) log.noteFile(cause);
}

namespace {

// Why a table could not be read. A step that ends the table before the rows
// it counts leaves SQLite without an error ("not an error"): the table's
// pages are damaged.
std::string unreadable(Game& game) {
    sqlite3* db = saveHandle(game);
    // Without a handle, SQLITE_ERROR skips the damage text below.
    const int code = db != nullptr ? sqlite3_errcode(db) : SQLITE_ERROR;
    // If 5 rows were counted and the fourth step returns SQLITE_DONE, row 4 is noted with this
    // text.
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE)
        return "could not be read: it holds fewer rows than it counts, so the file is damaged";
    return "could not be read (" + sqliteMessage(game) + ")";
}

}  // namespace

void noteNoRows(Game& game, const SaveTableInfo& info, LoadLog& log, bool emptyIsAProblem) {
    logBug(game, "SQL Code 8", std::string("No row queried (table ") + info.name + ")", __LINE__);
    if (!saveDb(game).isOpen()) {
        // The open failed; the file's cause says why.
    } else if (!tableExists(game, info.name)) {
        // Tested before the failed flag, since counting a missing table can fail too.
        log.note({info.name, 0, "", "is missing"});
    } else if (saveStore(game).failed) {
        noteFileTrouble(game, log);
        log.note({info.name, 0, "", unreadable(game)});
    } else if (emptyIsAProblem) {
        log.note({info.name, 0, "", "has no rows"});
    }
}

void noteUnreadable(Game& game, const SaveTableInfo& info, int row, LoadLog& log) {
    noteFileTrouble(game, log);
    const SaveProblem problem{info.name, row, "", unreadable(game)};
    log.note(problem);
    // Row 0 is a failed prepare, so SQLite's message is logged instead of a row.
    if (row == 0)
        logBug(game, "SQL Code 3", sqliteMessage(game), __LINE__);
    else
        logBug(game, "SQL Code 8", "No row queried (" + SaveProblem{info.name, row, "", ""}.describe() + ")",
               __LINE__);
}

void noteBadValue(Game& game, const SaveProblem& problem, BadValue kind, LoadLog& log) {
    // With two bad columns in a row, only the first can become firstProblem; both are logged
    // below.
    log.note(problem);
    switch (kind) {
        case BadValue::Null:
            logBug(game, "SQL Code 6", "Data returned equals NULL (" + problem.describe() + ")", __LINE__);
            break;
        case BadValue::WrongType:
            logBug(game, "SQL Code 6", "Data returned has the wrong type: " + problem.describe(), __LINE__);
            break;
        case BadValue::Impossible:
            logBug(game, "SQL Code 6", "Data returned is impossible: " + problem.describe(), __LINE__);
            break;
    }
}

}  // namespace vk::reading
