#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CatalogRows.h"
#include "data/ColumnMap.h"
#include "data/DataFiles.h"
#include "data/ErrorLog.h"
#include "platform/FileWatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vk {

// Finalizes a statement that its owner did not finalize itself.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Closes a connection that its owner did not close itself.
struct ConnectionCloser {
    void operator()(sqlite3* db) const;
};
using ConnectionHandle = std::unique_ptr<sqlite3, ConnectionCloser>;

// `path` as an SQLite URI that opens the file as immutable (no locks, no
// journal check); '%', '?', '#' and bytes outside printable ASCII are
// percent-encoded.
std::string immutableFileUri(const std::string& path);

// Switches off SQLite's memory statistics, which the game never reads.
// Takes effect only before SQLite's first use (the start-up check and
// every connection call it); later calls change nothing.
void leaveOutSqliteMemoryStatistics();

// How long a connection to the save file waits for another program (or a
// second game in the same folder) to finish with it before it reports the
// file as locked.
inline constexpr int kSaveBusyTimeoutMs = 2000;

// How a connection uses the static game database. The save file is always
// opened for one operation or one sequence and closed again.
enum class GameDataUse {
    // Every open makes a new connection and every close ends it.
    OpenPerOperation,
    // One connection serves the whole run, with one prepared statement per
    // query, the ID bound and the statement reset after each use. Before every
    // lookup the file's identity (device, inode, size, times, mode and
    // SQLite's change counter) is compared with what was opened; a file that
    // was removed, replaced, truncated, rewritten or made unreadable since is
    // opened again, so every lookup sees the file as it is now and fails
    // exactly as a fresh connection would. With a FileWatch that watches the
    // file, the identity is only taken again once the watch has heard of
    // something that could have changed it.
    HeldForRun,
};

// Whether opening the save file may make it.
enum class SaveOpen {
    // Saving: a missing file is made (a link to nothing makes its target).
    CreateWhenMissing,
    // Continuing and loading: only a file that is there is opened, for
    // reading and writing (a journal that an interrupted save left is rolled
    // back). A missing file, or a link to one, is a failed open ("SQL Code
    // 1") and nothing is made, even when the file went away after the game
    // looked for it.
    ExistingOnly,
};

// Order of the two steps at the start of a whole-table read.
enum class RowCountOrder {
    PrepareThenCount,  // Planet_Names: prepare the query, then count the rows
    CountThenPrepare,  // save tables: count first, prepare only when rows exist
};

// One SQLite connection and everything one database operation needs. Every
// operation takes the caller's failure flag and sets it true when its last
// step failed, false when it succeeded; each failure is written to the error
// log with its "SQL Code" word. Nothing here throws or stops the game.
//
// Callers open, do one operation or one sequence, and close again. On a
// connection that holds the static file for the run (GameDataUse::HeldForRun)
// the same calls keep it open: the open checks that the file is still the one
// opened and the close leaves it open, so callers see the same results, log
// entries and flags either way.
class DbConnection {
public:
    // `watch` (may be null; kept by the caller) spares a held connection the
    // look at the file before each lookup while nothing has happened to it.
    DbConnection(ErrorLog& log, DataFiles dataFiles = DataFiles{},
                 GameDataUse use = GameDataUse::OpenPerOperation, FileWatch* watch = nullptr);
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens the static game database read-only; a missing file is a failure
    // ("SQL Code 1"), never an empty new database. A held connection that is
    // open on the file as it is now stays as it is (the flag is cleared).
    void openGameData(bool& failed);
    // Opens the save file; `mode` says whether a missing one is made.
    void openSave(bool& failed, SaveOpen mode);
    // Closes the connection; a held connection that is open stays open (the
    // flag is cleared, as by a close that succeeded).
    void closeConnection(bool& failed);
    bool isOpen() const { return db != nullptr && usable_; }
    GameDataUse gameDataUse() const { return use_; }
    // Switches how the static file is used from the next open on (the
    // benchmarks measure a whole session both ways); a held connection is
    // closed.
    void setGameDataUse(GameDataUse use);
    // How many times this connection has opened a file (successfully or not).
    int opens() const { return opens_; }
    // How many times a held connection has looked at its file's identity.
    int identityChecks() const { return identityChecks_; }
    // Whether the held file is watched (its identity taken only after a change).
    bool watchingHeldFile() const { return watching_; }

    // What the last failed call on this connection (or the failed open)
    // reported: SQLite's extended result code, the system's error number
    // behind it (0 when none), and SQLite's message. Zero and empty when
    // there is no connection.
    int errorCode() const;
    int systemErrno() const;
    std::string errorMessage() const { return connectionMessage(); }

    void setTable(const std::string& name) { table = name; }
    // "select from" (exactly) with ID > 0 selects that row of `table`, with
    // ID 0 the whole table; anything else leaves `readQuery` as it was.
    void buildSelect(int id, const std::string& kind);

    void deleteRows(const std::string& tableName, bool& failed);
    // Rows of the table; 0 when the table does not exist or cannot be counted.
    int countRows(const std::string& tableName, bool& failed);
    // Finalizing an empty statement succeeds.
    void finalizeStatement(Statement& statement, bool& failed);

    // "BEGIN TRANSACTION" / "END TRANSACTION"; their results are ignored.
    void beginTransaction();
    void endTransaction();

    // Refreshes the location texts written into each log entry.
    void stampLocation();
    // Writes one log entry; `line` is the source line of the failing check
    // (public for the save writer and the save-table readers).
    void logFailure(const std::string& bugName, const std::string& description, int line);

    // Reads the first row of `readQuery` into `staging` by the column map.
    template <class Row>
    void readSingleRow(std::vector<Row>& staging, const ColumnMap<Row>& map, bool& failed);
    // Reads every row of `readQuery` (on table `table`) into `staging`.
    template <class Row>
    void readAllRows(std::vector<Row>& staging, const ColumnMap<Row>& map, bool& failed,
                     RowCountOrder order);
    // The ID of the first row (by ID) of `tableName` whose `column` holds
    // exactly `value`, on the open connection; 0 when there is none. The
    // table and column names come from the program, the value is bound.
    int firstIdWhere(const std::string& tableName, const std::string& column,
                     const std::string& value, bool& failed);

    // The Msg_Data reader: a message number without a row still stages one
    // empty text; a found message is staged as the message and an empty text.
    void readMessageRow(std::vector<std::string>& staging, bool& failed);

    // Insert statements of the save writer, on the read statement slot.
    // A statement that cannot be prepared is logged ("SQL Code 2") and false
    // is returned; the caller still finalizes `readStmt`.
    // Bind positions count from 1, as in the statement's "?" marks.
    bool prepareInsert(const std::string& statementText);
    void bindInt(int position, int value);
    void bindInt64(int position, std::int64_t value);
    void bindDouble(int position, double value);
    void bindText(int position, const std::string& value);
    // Runs the prepared insert once and resets it for the next row.
    void stepAndReset();

    DataFiles files;
    ErrorLog& errorLog;

    ConnectionHandle db;
    Statement readStmt;
    Statement auxStmt;
    std::string readQuery;
    std::string auxQuery;
    std::string execError;  // error text of the transaction statements (never examined)

    // Staging buffers of the static tables; the copy steps of the catalog
    // empty them again.
    std::vector<ShipRow> stagedShips;
    std::vector<WeaponRow> stagedWeapons;
    std::vector<MissionRow> stagedMissions;
    std::vector<std::string> stagedMessages;
    std::vector<std::string> stagedRanks;
    std::vector<std::string> stagedRaces;
    std::vector<std::string> stagedDispositions;
    std::vector<PlanetNameEntry> stagedPlanetNames;
    std::vector<DefenseRow> stagedDefenses;
    std::vector<ModuleRow> stagedModules;
    std::vector<ItemRow> stagedItems;
    std::vector<std::string> stagedNameParts;

    int columnCount = 0;
    int rowCount = 0;
    int rowIndex = 0;
    int columnIndex = 0;
    int lastStep = 0;

    std::string table;

    std::string sourceUnit;
    std::string locationPrefix;
    std::string buildTime;
    std::string buildDate;
    std::string buildStamp;

    // The last text-column read; nullopt when it was NULL.
    std::optional<std::string> lastText;

private:
    // The static file read-only (`readOnly`), else the save, made when it
    // is missing only with `create`.
    void open(const std::string& path, bool readOnly, bool create, bool& failed);
    // Whether the held connection's file is still the one it opened.
    bool heldFileUnchanged();
    // The statement for `sql` in `slot` (opened per operation) or from the
    // held statements, with ?1 bound to `boundId` (when positive) or
    // `boundText` (when given); null when it cannot be prepared.
    sqlite3_stmt* prepareStatement(Statement& slot, const std::string& sql, int boundId,
                                   const std::string* boundText);
    // Ends the use of `active`: finalized (per operation) or reset (held).
    void endStatement(Statement& slot, sqlite3_stmt*& active, bool& failed);
    // The result of a finalize or reset: a failure is logged ("SQL Code 3").
    void statementEnded(int result, bool& failed);
    std::string connectionMessage() const;

    // Steps of the two read procedures; each logs its own failure.
    bool prepareRead(bool& failed);
    bool stepFirstRow(bool& failed);
    bool countColumns(bool& failed);
    void stepNextRow();
    // Checks `rowCount` of a whole-table read; logs "SQL Code 8" when not positive.
    bool hasRows(bool& failed);
    // Reads one cell; false for a NULL text (logged, field left empty).
    bool readCell(ColumnType type, int column, ColumnValue& value, bool& failed);

    template <class Row>
    void readColumns(Row& row, const ColumnMap<Row>& map, bool& failed);

    // False after an open that failed: the handle is kept for its error
    // message but nothing is run on it.
    bool usable_ = false;
    std::string openError_;

    GameDataUse use_ = GameDataUse::OpenPerOperation;
    int opens_ = 0;
    // The statement the current read or count runs on.
    sqlite3_stmt* reading_ = nullptr;
    sqlite3_stmt* counting_ = nullptr;
    // The query of the current read with the ID as a parameter, and the ID.
    std::string readSql_;
    int readId_ = 0;

    // The held connection: what its file was when it was opened, and its
    // prepared statements by query text (finalized before the handle closes:
    // declared after `db`, so destroyed first).
    struct FileIdentity {
        std::int64_t device = 0;
        std::int64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        std::int64_t mode = 0;
        std::int64_t changeCounter = -1;  // SQLite's file change counter; -1 when unreadable
        bool operator==(const FileIdentity&) const = default;
    };
    std::optional<FileIdentity> heldIdentity_;
    bool counterNeeded_ = true;  // whether the check still reads the change counter
    FileWatch* watch_ = nullptr;
    bool watching_ = false;  // the watch follows the held file since its identity was taken
    int identityChecks_ = 0;
    // Starts the watch anew (before the identity is taken, so a change from
    // then on is heard).
    void watchHeldFile();
    void stopWatching();
    std::vector<std::pair<std::string, Statement>> heldStatements_;
    std::optional<FileIdentity> currentIdentity() const;
};

// The map names its columns in ascending order, each once (ColumnMap), so
// reading its fields in turn reads the row's columns in index order.
template <class Row>
void DbConnection::readColumns(Row& row, const ColumnMap<Row>& map, bool& failed) {
    ColumnValue value;
    for (const ColumnField<Row>& field : map) {
        if (field.column >= columnCount) break;
        columnIndex = field.column;
        if (readCell(field.type, columnIndex, value, failed)) field.store(row, value);
    }
    columnIndex = columnCount;
}

template <class Row>
void DbConnection::readSingleRow(std::vector<Row>& staging, const ColumnMap<Row>& map, bool& failed) {
    if (prepareRead(failed) && stepFirstRow(failed) && countColumns(failed)) {
        staging.emplace_back();
        readColumns(staging.back(), map, failed);
    }
    endStatement(readStmt, reading_, failed);
}

template <class Row>
void DbConnection::readAllRows(std::vector<Row>& staging, const ColumnMap<Row>& map, bool& failed,
                               RowCountOrder order) {
    if (order == RowCountOrder::PrepareThenCount) {
        if (!prepareRead(failed)) {
            endStatement(readStmt, reading_, failed);
            return;
        }
        rowCount = countRows(table, failed);
    } else {
        rowCount = countRows(table, failed);
        if (rowCount > 0 && !prepareRead(failed)) {
            endStatement(readStmt, reading_, failed);
            return;
        }
    }
    if (!hasRows(failed)) {
        endStatement(readStmt, reading_, failed);
        return;
    }
    staging.reserve(staging.size() + static_cast<std::size_t>(rowCount));
    for (rowIndex = 0; rowIndex < rowCount; ++rowIndex) {
        stepNextRow();
        if (!countColumns(failed)) continue;
        staging.emplace_back();
        readColumns(staging.back(), map, failed);
    }
    endStatement(readStmt, reading_, failed);
}

}  // namespace vk
