#include "data/DbConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <ctime>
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

DbConnection::DbConnection(ErrorLog& log, DataFiles dataFiles, GameDataUse use, FileWatch* watch)
    : files(std::move(dataFiles)), errorLog(log), use_(use), watch_(watch) {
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

void DbConnection::open(const std::string& path, bool readOnly, bool create, bool& failed) {
    sqlite3* handle = nullptr;
    // One thread uses each connection, so SQLite's own locking of it is
    // left out. The static file is opened as immutable: nothing writes it
    // while the game runs, so SQLite skips the file locks and the journal
    // check that make up much of a lookup's cost.
    // The save is opened for writing even by a load, which may have to roll
    // back a journal that an interrupted save left; only a save makes it.
    const int flags = readOnly ? (SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI)
                               : (SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX);
    const std::string name = readOnly ? immutableFileUri(path) : path;
    ++opens_;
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

namespace {

// SQLite's file change counter (header bytes 24-27), read through the
// connection's own open file; -1 when it cannot be read.
std::int64_t changeCounterOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (db == nullptr || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr)
        return -1;
    unsigned char bytes[4] = {0, 0, 0, 0};
    if (file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK) return -1;
    return (std::int64_t{bytes[0]} << 24) | (std::int64_t{bytes[1]} << 16) | (std::int64_t{bytes[2]} << 8) |
           std::int64_t{bytes[3]};
}

}  // namespace

std::optional<DbConnection::FileIdentity> DbConnection::currentIdentity() const {
    struct stat status {};
    if (::stat(files.gameData.c_str(), &status) != 0) return std::nullopt;
    FileIdentity identity;
    identity.device = static_cast<std::int64_t>(status.st_dev);
    identity.inode = static_cast<std::int64_t>(status.st_ino);
    identity.size = static_cast<std::int64_t>(status.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    identity.changedSeconds = static_cast<std::int64_t>(status.st_ctim.tv_sec);
    identity.changedNanoseconds = static_cast<std::int64_t>(status.st_ctim.tv_nsec);
    identity.mode = static_cast<std::int64_t>(status.st_mode);
    return identity;
}

void DbConnection::watchHeldFile() {
    watching_ = watch_ != nullptr && watch_->watch(files.gameData);
}

void DbConnection::stopWatching() {
    if (watching_) watch_->stop();
    watching_ = false;
}

bool DbConnection::heldFileUnchanged() {
    if (!heldIdentity_) return false;
    // Nothing has happened to the file, the folders on its way or the mounts
    // since its identity was last taken: it is the file that was opened.
    if (watching_ && watch_->unchanged()) return true;
    // Something may have changed (or nothing watches the file): look at it,
    // watching again first so a change during the look is heard too.
    if (watching_) watchHeldFile();
    ++identityChecks_;
    std::optional<FileIdentity> now = currentIdentity();
    if (!now) return false;
    now->changeCounter = heldIdentity_->changeCounter;
    if (*now != *heldIdentity_) return false;
    if (!counterNeeded_) return true;
    // A program that rewrites the file in place within one tick of the
    // file system's clock leaves its times as they were; SQLite counts
    // every change it writes in the file's header. Once the clock is a
    // second past the file's last change, a later change shows in its times
    // (the file system stamps them from the same clock), and the header
    // need not be read again.
    if (changeCounterOf(db.get()) != heldIdentity_->changeCounter) return false;
    timespec clock{};
    clock_gettime(CLOCK_REALTIME_COARSE, &clock);
    const std::int64_t lastChange = std::max(heldIdentity_->modifiedSeconds, heldIdentity_->changedSeconds);
    if (static_cast<std::int64_t>(clock.tv_sec) > lastChange + 1) counterNeeded_ = false;
    return true;
}

void DbConnection::setGameDataUse(GameDataUse use) {
    if (use == use_) return;
    heldStatements_.clear();
    heldIdentity_.reset();
    stopWatching();
    db.reset();
    usable_ = false;
    use_ = use;
}

void DbConnection::openGameData(bool& failed) {
    if (use_ == GameDataUse::OpenPerOperation) {
        open(files.gameData, true, false, failed);
        return;
    }
    if (isOpen() && heldFileUnchanged()) {
        failed = false;
        return;
    }
    // The file is not the one the connection opened (or none is open): open
    // it again as it is now, as every lookup used to. Its identity is taken
    // before the open, so a change in between shows at the next lookup.
    heldStatements_.clear();
    watchHeldFile();
    ++identityChecks_;
    heldIdentity_ = currentIdentity();
    counterNeeded_ = true;
    open(files.gameData, true, false, failed);
    if (heldIdentity_ && isOpen()) heldIdentity_->changeCounter = changeCounterOf(db.get());
}

void DbConnection::openSave(bool& failed, SaveOpen mode) {
    open(files.save, false, mode == SaveOpen::CreateWhenMissing, failed);
}

void DbConnection::closeConnection(bool& failed) {
    if (use_ == GameDataUse::HeldForRun && isOpen()) {
        failed = false;
        return;
    }
    heldStatements_.clear();
    heldIdentity_.reset();
    stopWatching();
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
    // Built in place: a lookup reuses the texts' room of the last one.
    if (id > 0) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
        readQuery.assign("Select * From ").append(table).append(" Where ID = ").append(digits, end);
        readSql_.assign("Select * From ").append(table).append(" Where ID = ?1");
        readId_ = id;
    } else if (id == 0) {
        readQuery.assign("Select * From ").append(table);
        readSql_ = readQuery;
        readId_ = 0;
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

sqlite3_stmt* DbConnection::prepareStatement(Statement& slot, const std::string& sql, int boundId,
                                             const std::string* boundText) {
    sqlite3_stmt* statement = nullptr;
    if (use_ == GameDataUse::OpenPerOperation) {
        if (!prepareInto(db.get(), usable_, slot, sql)) return nullptr;
        statement = slot.get();
    } else {
        slot.reset();
        if (db == nullptr || !usable_) return nullptr;
        auto held = std::find_if(heldStatements_.begin(), heldStatements_.end(),
                                 [&](const auto& entry) { return entry.first == sql; });
        if (held == heldStatements_.end()) {
            sqlite3_stmt* raw = nullptr;
            const int result = sqlite3_prepare_v3(db.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw,
                                                  nullptr);
            if (result != SQLITE_OK || raw == nullptr) {
                sqlite3_finalize(raw);
                return nullptr;
            }
            heldStatements_.emplace_back(sql, Statement(raw));
            held = std::prev(heldStatements_.end());
        }
        statement = held->second.get();
    }
    if (boundId > 0) sqlite3_bind_int(statement, 1, boundId);
    if (boundText != nullptr)
        sqlite3_bind_text(statement, 1, boundText->c_str(), static_cast<int>(boundText->size()), SQLITE_TRANSIENT);
    return statement;
}

void DbConnection::endStatement(Statement& slot, sqlite3_stmt*& active, bool& failed) {
    if (use_ == GameDataUse::OpenPerOperation) {
        active = nullptr;
        finalizeStatement(slot, failed);
        return;
    }
    // A held statement is reset for its next use; the reset reports the
    // error of a failed evaluation as a finalize would.
    const int result = active != nullptr ? sqlite3_reset(active) : SQLITE_OK;
    if (active != nullptr) sqlite3_clear_bindings(active);
    active = nullptr;
    statementEnded(result, failed);
}

int DbConnection::errorCode() const {
    return db != nullptr ? sqlite3_extended_errcode(db.get()) : 0;
}

int DbConnection::systemErrno() const { return db != nullptr ? sqlite3_system_errno(db.get()) : 0; }

int DbConnection::firstIdWhere(const std::string& tableName, const std::string& column,
                               const std::string& value, bool& failed) {
    auxQuery = "Select ID From " + tableName + " Where " + column + " = ?1 Order By ID Limit 1";
    counting_ = prepareStatement(auxStmt, auxQuery, 0, &value);
    if (counting_ == nullptr) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        endStatement(auxStmt, counting_, failed);
        return 0;
    }
    lastStep = sqlite3_step(counting_);
    const int id = lastStep == SQLITE_ROW ? sqlite3_column_int(counting_, 0) : 0;
    endStatement(auxStmt, counting_, failed);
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
    counting_ = prepareStatement(auxStmt, auxQuery, 0, nullptr);
    if (counting_ == nullptr) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        endStatement(auxStmt, counting_, failed);
        return 0;
    }
    lastStep = sqlite3_step(counting_);
    if (lastStep == SQLITE_ROW) {
        failed = false;
        const int count = sqlite3_column_int(counting_, 0);
        endStatement(auxStmt, counting_, failed);
        return count;
    }
    logFailure("SQL Code 5", "No row(s) returned, check for problems", __LINE__);
    endStatement(auxStmt, counting_, failed);
    return 0;
}

void DbConnection::finalizeStatement(Statement& statement, bool& failed) {
    statementEnded(sqlite3_finalize(statement.release()), failed);
}

void DbConnection::statementEnded(int result, bool& failed) {
    if (result != SQLITE_OK) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        return;
    }
    failed = false;
}

namespace {

// Runs a statement that returns no rows; SQLite's error text, or an empty
// text when it ran.
std::string runStatement(sqlite3* db, const char* sql) {
    char* error = nullptr;
    sqlite3_exec(db, sql, nullptr, nullptr, &error);
    std::string text = error != nullptr ? error : "";
    sqlite3_free(error);
    return text;
}

}  // namespace

void DbConnection::beginTransaction() {
    if (!isOpen()) return;
    execError = runStatement(db.get(), "BEGIN TRANSACTION");
}

void DbConnection::endTransaction() {
    if (!isOpen()) return;
    execError = runStatement(db.get(), "END TRANSACTION");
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
    // Opened per operation, the query names its ID; held, the ID is bound.
    reading_ = use_ == GameDataUse::OpenPerOperation ? prepareStatement(readStmt, readQuery, 0, nullptr)
                                                     : prepareStatement(readStmt, readSql_, readId_, nullptr);
    if (reading_ == nullptr) {
        failed = true;
        logFailure("SQL Code 3", connectionMessage(), __LINE__);
        return false;
    }
    return true;
}

bool DbConnection::stepFirstRow(bool& failed) {
    lastStep = sqlite3_step(reading_);
    if (lastStep != SQLITE_ROW) {
        failed = true;
        logFailure("SQL Code 8", "No row queried", __LINE__);
        return false;
    }
    return true;
}

bool DbConnection::countColumns(bool& failed) {
    // Columns of the current row: 0 when the step produced no row.
    columnCount = sqlite3_data_count(reading_);
    if (columnCount == 0) {
        failed = true;
        logFailure("SQL Code 7", "No column queried", __LINE__);
        return false;
    }
    return true;
}

void DbConnection::stepNextRow() { lastStep = sqlite3_step(reading_); }

bool DbConnection::hasRows(bool& failed) {
    if (rowCount <= 0) {
        failed = true;
        logFailure("SQL Code 8", "No row queried", __LINE__);
        return false;
    }
    return true;
}

bool DbConnection::readCell(ColumnType type, int column, ColumnValue& value, bool& failed) {
    sqlite3_stmt* statement = reading_;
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
    const auto length = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    if (lastText) lastText->assign(reinterpret_cast<const char*>(text), length);
    else lastText.emplace(reinterpret_cast<const char*>(text), length);
    value.text = *lastText;  // a view of the kept copy: the field copies it once
    failed = false;
    return true;
}

void DbConnection::readMessageRow(std::vector<std::string>& staging, bool& failed) {
    if (prepareRead(failed)) {
        lastStep = sqlite3_step(reading_);
        staging.emplace_back();
        if (lastStep != SQLITE_ROW) {
            failed = true;
            logFailure("SQL Code 8", "No row queried", __LINE__);
        } else if (countColumns(failed)) {
            staging.emplace_back();
            readColumns(staging.front(), textTableColumns(), failed);
        }
    }
    endStatement(readStmt, reading_, failed);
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
