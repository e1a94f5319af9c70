#include "data/DbConnection.h"

#include <sqlite3.h>

#include <utility>

namespace vk {

void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void leaveOutSqliteMemoryStatistics() {
    // SQLite counts every allocation in its memory statistics behind a
    // process-wide mutex; the game never reads them, and the many short
    // connections of the lookups allocate a lot. The setting only takes
    // before SQLite's first use; afterwards SQLite refuses it and nothing
    // changes, so calling it again is harmless.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

DbConnection::DbConnection(ErrorLog& log, DataFiles dataFiles)
    : files(std::move(dataFiles)), errorLog(log) {
    leaveOutSqliteMemoryStatistics();
}

std::string immutableFileUri(const std::string& path) {
    std::string uri = "file:";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte >= 0x7F) {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

void DbConnection::open(const std::string& path, bool readOnly, bool& failed) {
    sqlite3* handle = nullptr;
    // One thread uses each connection, so SQLite's own locking of it is
    // left out. The static file is opened as immutable: nothing writes it
    // while the game runs, so SQLite skips the file locks and the journal
    // check that make up much of a lookup's cost.
    const int flags = readOnly ? (SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI)
                               : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    const std::string name = readOnly ? immutableFileUri(path) : path;
    const int result = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    // A handle the caller left open is released here rather than leaked.
    db.reset(handle);
    if (result != SQLITE_OK) {
        usable_ = false;
        openError_ = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
        failed = true;
        logFailure("SQL Code 1", openError_, __LINE__);
        return;
    }
    // The save file may be in use by another program, or by a second game
    // saving in the same folder: wait a moment for it before giving up.
    if (!readOnly) sqlite3_busy_timeout(handle, kSaveBusyTimeoutMs);
    // SQLite opens lazily: a file that is not a database, or one locked by
    // another program, only shows up at its first read. Read the save's schema now,
    // so such a file counts as one that could not be opened.
    if (!readOnly && sqlite3_exec(handle, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
        usable_ = false;
        openError_ = sqlite3_errmsg(handle);
        failed = true;
        logFailure("SQL Code 1", openError_, __LINE__);
        return;
    }
    usable_ = true;
    openError_.clear();
    failed = false;
}

void DbConnection::openGameData(bool& failed) { open(files.gameData, true, failed); }

void DbConnection::openSave(bool& failed) { open(files.save, false, failed); }

void DbConnection::closeConnection(bool& failed) {
    sqlite3* handle = db.release();
    usable_ = false;
    if (sqlite3_close(handle) != SQLITE_OK) {
        failed = true;
        logFailure("SQL Code 3", sqlite3_errmsg(handle), __LINE__);
        // Still release it: the close finishes once its statements are gone.
        sqlite3_close_v2(handle);
        return;
    }
    failed = false;
}

void DbConnection::buildSelect(int id, const std::string& kind) {
    if (kind != "select from") return;
    if (id > 0) {
        readQuery = "Select * From " + table + " Where ID = " + std::to_string(id);
    } else if (id == 0) {
        readQuery = "Select * From " + table;
    }
}

namespace {

// Prepares `sql` into `slot`; false when there is no usable connection or
// SQLite refuses the text.
bool prepareInto(sqlite3* db, bool usable, Statement& slot, const std::string& sql) {
    slot.reset();
    if (db == nullptr || !usable) return false;
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    slot.reset(raw);
    return result == SQLITE_OK && raw != nullptr;
}

}  // namespace

int DbConnection::errorCode() const {
    return db != nullptr ? sqlite3_extended_errcode(db.get()) : 0;
}

int DbConnection::systemErrno() const { return db != nullptr ? sqlite3_system_errno(db.get()) : 0; }

int DbConnection::firstIdWhere(const std::string& tableName, const std::string& column,
                               const std::string& value, bool& failed) {
    auxQuery = "Select ID From " + tableName + " Where " + column + " = ?1 Order By ID Limit 1";
    if (!prepareInto(db.get(), usable_, auxStmt, auxQuery)) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        finalizeStatement(auxStmt, failed);
        return 0;
    }
    sqlite3_bind_text(auxStmt.get(), 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    lastStep = sqlite3_step(auxStmt.get());
    const int id = lastStep == SQLITE_ROW ? sqlite3_column_int(auxStmt.get(), 0) : 0;
    finalizeStatement(auxStmt, failed);
    return id;
}

std::string DbConnection::connectionMessage() const {
    if (db == nullptr) return "no database file is open";
    if (!usable_) return openError_;
    return sqlite3_errmsg(db.get());
}

void DbConnection::deleteRows(const std::string& tableName, bool& failed) {
    auxQuery = "Delete From " + tableName;
    if (!prepareInto(db.get(), usable_, auxStmt, auxQuery)) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
    } else {
        sqlite3_step(auxStmt.get());
        failed = false;
    }
    finalizeStatement(auxStmt, failed);
}

int DbConnection::countRows(const std::string& tableName, bool& failed) {
    auxQuery = "Select Count(*) From " + tableName;
    if (!prepareInto(db.get(), usable_, auxStmt, auxQuery)) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        finalizeStatement(auxStmt, failed);
        return 0;
    }
    lastStep = sqlite3_step(auxStmt.get());
    if (lastStep == SQLITE_ROW) {
        failed = false;
        const int count = sqlite3_column_int(auxStmt.get(), 0);
        finalizeStatement(auxStmt, failed);
        return count;
    }
    logFailure("SQL Code 5", "No row(s) returned, check for problems", __LINE__);
    finalizeStatement(auxStmt, failed);
    return 0;
}

void DbConnection::finalizeStatement(Statement& statement, bool& failed) {
    if (sqlite3_finalize(statement.release()) != SQLITE_OK) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        return;
    }
    failed = false;
}

void DbConnection::beginTransaction() {
    if (!isOpen()) return;
    char* error = nullptr;
    sqlite3_exec(db.get(), "BEGIN TRANSACTION", nullptr, nullptr, &error);
    execError = error != nullptr ? error : "";
    sqlite3_free(error);
}

void DbConnection::endTransaction() {
    if (!isOpen()) return;
    char* error = nullptr;
    sqlite3_exec(db.get(), "END TRANSACTION", nullptr, nullptr, &error);
    execError = error != nullptr ? error : "";
    sqlite3_free(error);
}

void DbConnection::stampLocation() {
    sourceUnit = "database";
    locationPrefix = "File: " + sourceUnit + "  Line: ";
    buildTime = __TIME__;
    buildDate = __DATE__;
    buildStamp = buildDate + "  " + buildTime;
}

void DbConnection::logFailure(const std::string& bugName, const std::string& description, int line) {
    stampLocation();
    errorLog.recordBug(bugName, description, locationPrefix + std::to_string(line), buildStamp, files.log);
}

bool DbConnection::prepareRead(bool& failed) {
    if (!prepareInto(db.get(), usable_, readStmt, readQuery)) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        return false;
    }
    return true;
}

bool DbConnection::stepFirstRow(bool& failed) {
    lastStep = sqlite3_step(readStmt.get());
    if (lastStep != SQLITE_ROW) {
        failed = true;
        logFailure("SQL Code 8", "No row queried", __LINE__);
        return false;
    }
    return true;
}

bool DbConnection::countColumns(bool& failed) {
    // Columns of the current row: 0 when the step produced no row.
    columnCount = sqlite3_data_count(readStmt.get());
    if (columnCount == 0) {
        failed = true;
        logFailure("SQL Code 7", "No column queried", __LINE__);
        return false;
    }
    return true;
}

void DbConnection::stepNextRow() { lastStep = sqlite3_step(readStmt.get()); }

bool DbConnection::hasRows(bool& failed) {
    if (rowCount <= 0) {
        failed = true;
        logFailure("SQL Code 8", "No row queried", __LINE__);
        return false;
    }
    return true;
}

bool DbConnection::readCell(ColumnType type, int column, ColumnValue& value, bool& failed) {
    sqlite3_stmt* statement = readStmt.get();
    switch (type) {
        case ColumnType::Integer:
            value.integer = sqlite3_column_int(statement, column);
            return true;
        case ColumnType::Integer64:
            value.integer = sqlite3_column_int64(statement, column);
            return true;
        case ColumnType::Real:
            value.real = sqlite3_column_double(statement, column);
            return true;
        case ColumnType::Text:
            break;
    }
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        lastText.reset();
        failed = true;
        logFailure("SQL Code 6", "Data returned equals NULL", __LINE__);
        return false;
    }
    lastText = std::string(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    value.text = *lastText;
    failed = false;
    return true;
}

void DbConnection::readMessageRow(std::vector<std::string>& staging, bool& failed) {
    if (prepareRead(failed)) {
        lastStep = sqlite3_step(readStmt.get());
        staging.emplace_back();
        if (lastStep != SQLITE_ROW) {
            failed = true;
            logFailure("SQL Code 8", "No row queried", __LINE__);
        } else if (countColumns(failed)) {
            staging.emplace_back();
            readColumns(staging.front(), textTableColumns(), failed);
        }
    }
    finalizeStatement(readStmt, failed);
}

bool DbConnection::prepareInsert(const std::string& statementText) {
    if (!prepareInto(db.get(), usable_, readStmt, statementText)) {
        logFailure("SQL Code 2", connectionMessage(), __LINE__);
        return false;
    }
    return true;
}

void DbConnection::bindInt(int position, int value) {
    if (readStmt) sqlite3_bind_int(readStmt.get(), position, value);
}

void DbConnection::bindInt64(int position, std::int64_t value) {
    if (readStmt) sqlite3_bind_int64(readStmt.get(), position, static_cast<sqlite3_int64>(value));
}

void DbConnection::bindDouble(int position, double value) {
    if (readStmt) sqlite3_bind_double(readStmt.get(), position, value);
}

void DbConnection::bindText(int position, const std::string& value) {
    if (readStmt) {
        sqlite3_bind_text(readStmt.get(), position, value.c_str(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
}

void DbConnection::stepAndReset() {
    if (!readStmt) return;
    sqlite3_step(readStmt.get());
    sqlite3_reset(readStmt.get());
}

}  // namespace vk
