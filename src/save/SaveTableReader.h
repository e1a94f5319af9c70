#pragma once
// Reading one save table into its row records, each column by its name,
// and keeping what a load found wrong.
#include <sqlite3.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "save/SaveChecks.h"
#include "save/SaveColumns.h"
#include "save/SaveConnection.h"
#include "save/SaveFailure.h"
#include "save/SaveSchema.h"
#include "game/Game.h"

namespace vk {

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

namespace reading {

// Notes the file's cause when the last failed call says it lies with the
// file as a whole (locked, damaged, unreadable).
void noteFileTrouble(Game& game, LoadLog& log);
// The table has no rows, or could not be counted: noted and logged as the
// reason the read failed (an empty table only when `emptyIsAProblem`).
void noteNoRows(Game& game, const SaveTableInfo& info, LoadLog& log, bool emptyIsAProblem);
// The read could not go on at `row` (0: before the first row).
void noteUnreadable(Game& game, const SaveTableInfo& info, int row, LoadLog& log);
// What is wrong with one column of one row.
enum class BadValue {
    Null,        // NULL, or the column is missing
    WrongType,   // a value its field cannot hold
    Impossible,  // a value the game cannot produce (see SaveChecks.h)
};
// Noted and logged with its place.
void noteBadValue(Game& game, const SaveProblem& problem, BadValue kind, LoadLog& log);

}  // namespace reading

// Reads a whole save table into `rows`, each column by its name. Any failed
// step (no rows, a failed prepare, a row without columns, a NULL or a value
// of the wrong type, a value the game cannot hold) makes the whole read
// fail; each is logged with its table, row and column. An empty table is
// noted as a problem only when `emptyIsAProblem`. Sets the store's failure
// flag to the outcome.
template <class Row>
bool readSaveTable(Game& game, std::vector<Row>& rows, const SaveTableInfo& info, LoadLog& log,
                   bool emptyIsAProblem = true) {
    DbConnection& db = saveDb(game);
    GameDatabase& store = saveStore(game);
    rows.clear();

    bool bad = false;
    db.setTable(info.name);
    db.buildSelect(0, "select from");
    db.rowCount = db.countRows(info.name, store.failed);
    if (db.rowCount <= 0) {
        reading::noteNoRows(game, info, log, emptyIsAProblem);
        bad = true;
    } else if (!prepareOnReadSlot(game, db.readQuery.c_str())) {
        reading::noteUnreadable(game, info, 0, log);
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
                reading::noteUnreadable(game, info, rowNumber, log);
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
                    reading::noteBadValue(game, problem, reading::BadValue::Null, log);
                    rowBad = true;
                },
                [&](const char* column, const std::string& problem) {
                    reading::noteBadValue(game, where(column, "holds " + problem),
                                          reading::BadValue::WrongType, log);
                    rowBad = true;
                });
            bad = bad || rowBad;
            if (rowBad) continue;
            if (const std::optional<ImpossibleValue> impossible = impossibleValue(rows.back())) {
                reading::noteBadValue(game, where(impossible->column.c_str(), impossible->what),
                                      reading::BadValue::Impossible, log);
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

}  // namespace vk
