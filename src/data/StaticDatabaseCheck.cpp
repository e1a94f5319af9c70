#include "data/StaticDatabaseCheck.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "data/CatalogRows.h"
#include "data/DbConnection.h"

namespace vk {

namespace {

// What the player can do, for a file that is not there and for one that is
// there but cannot be used. The installed launcher keeps its copy in the
// player's data folder and copies the installed file there when the copy is
// missing or older.
const char* const kWhenMissing =
    " If you installed the game, start it with `varkanthorium`, which copies the database into"
    " ~/.local/share/varkanthorium (or $XDG_DATA_HOME/varkanthorium); if it is still missing, reinstall"
    " the package. From the source folder, start the game with `make run`.";
const char* const kWhenBroken =
    " If this is the installed game's copy in ~/.local/share/varkanthorium (or"
    " $XDG_DATA_HOME/varkanthorium), delete it and start `varkanthorium` again for a fresh copy, or"
    " reinstall the package. From the source folder, `make run` builds a fresh one.";
const char* const kWhenDenied =
    " Check the permissions of the file and its folders (ls -l), or delete it and start again for a"
    " fresh copy.";

// The path as the player can find it again, whatever folder they are in.
std::string shownPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string problem(const std::string& path, const std::string& cause, const char* advice) {
    return "Cannot start: the game database " + shownPath(path) + " " + cause + "." + advice;
}

// Writes "a-b" or "a" for each run of IDs, at most a few runs.
std::string describeIds(const std::vector<int>& ids) {
    constexpr std::size_t kShownRuns = 8;
    std::string text;
    std::size_t runs = 0;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
        if (runs == kShownRuns) return text + " and more";
        if (!text.empty()) text += ", ";
        text += std::to_string(ids[i]);
        if (j > i) text += "-" + std::to_string(ids[j]);
        ++runs;
        i = j + 1;
    }
    return text;
}

// The IDs of one table, or false when the table cannot be read.
bool readIds(sqlite3* db, const std::string& table, std::set<int>& ids, int& rows) {
    const std::string sql = "Select ID From \"" + table + "\"";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int step = SQLITE_DONE;
    rows = 0;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        ++rows;
        if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER) ids.insert(sqlite3_column_int(statement, 0));
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

// "Msg_Data is empty" or "Rank_Data lacks ranks 5-9", or an empty text when
// the table holds what is required.
std::string missingRows(sqlite3* db, const RequiredRows& required) {
    std::set<int> present;
    int rows = 0;
    if (!readIds(db, required.table, present, rows)) return required.table + " cannot be read";
    if (rows == 0 && (required.atLeast > 0 || !required.ids.empty())) {
        // "the messages", and "the enemy fleets' weapons" with one article.
        const char* article = required.what.rfind("the ", 0) == 0 ? "" : "the ";
        return required.table + " is empty (it holds " + article + required.what + ")";
    }
    std::set<int> absent;  // in order, each ID once however the spans overlap
    for (const IdSpan& span : required.ids) {
        for (int id = span.first; id <= span.last; ++id) {
            if (present.count(id) == 0) absent.insert(id);
        }
    }
    std::string text;
    if (!absent.empty())
        text = required.table + " lacks " + required.what + " " + describeIds({absent.begin(), absent.end()});
    if (rows < required.atLeast) {
        if (!text.empty()) text += " and ";
        else text = required.table + " ";
        text += "holds " + std::to_string(rows) + " of at least " + std::to_string(required.atLeast) + " " +
                required.what;
    }
    return text;
}

// The cause of an SQLite failure in the words of the start-up line.
std::string sqliteCause(int code, sqlite3* db) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    switch (code & 0xFF) {
        case SQLITE_NOTADB: return "is not a database (" + message + ")";
        case SQLITE_CORRUPT: return "is damaged (" + message + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "is locked by another program (" + message + ")";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "cannot be read: permission denied (" + message + ")";
        default: return "cannot be read (" + message + ")";
    }
}

}  // namespace

std::string checkStaticDatabase(const std::string& path, const std::vector<RequiredRows>& required) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error == std::errc::permission_denied)
        return problem(path, "cannot be reached: permission denied on its folder", kWhenDenied);
    if (!fs::exists(status)) return problem(path, "is missing", kWhenMissing);
    if (!fs::is_regular_file(status)) return problem(path, "is not a file", kWhenBroken);

    // SQLite would report an unreadable file only as "unable to open"; the
    // system's own answer says why.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        const int cause = errno;
        if (cause == EACCES || cause == EPERM) return problem(path, "cannot be read: permission denied", kWhenDenied);
        return problem(path, std::string("cannot be read (") + std::strerror(cause) + ")", kWhenBroken);
    }
    ::close(descriptor);
    if (fs::file_size(path, error) == 0 && !error)
        return problem(path, "is an empty file, not a database", kWhenBroken);

    leaveOutSqliteMemoryStatistics();
    sqlite3* db = nullptr;
    std::set<std::string> found;
    int result = sqlite3_open_v2(immutableFileUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
    if (result == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = sqlite3_prepare_v2(db, "Select name From sqlite_master Where type = 'table'", -1, &statement,
                                    nullptr);
        while (result == SQLITE_OK) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) {
                result = step;
                break;
            }
            const unsigned char* name = sqlite3_column_text(statement, 0);
            if (name != nullptr) found.insert(reinterpret_cast<const char*>(name));
        }
        sqlite3_finalize(statement);
    }
    if (result != SQLITE_OK) {
        const std::string cause = sqliteCause(result, db);
        sqlite3_close(db);
        return problem(path, cause, kWhenBroken);
    }

    std::string missing;
    for (const char* table : kStaticTables) {
        if (found.count(table) != 0) continue;
        if (!missing.empty()) missing += ", ";
        missing += table;
    }
    if (!missing.empty()) {
        sqlite3_close(db);
        return problem(path, "lacks the table(s) " + missing, kWhenBroken);
    }

    std::string lacking;
    for (const RequiredRows& rows : required) {
        const std::string text = missingRows(db, rows);
        if (text.empty()) continue;
        if (!lacking.empty()) lacking += "; ";
        lacking += text;
    }
    sqlite3_close(db);
    if (!lacking.empty()) return problem(path, "cannot be played: " + lacking, kWhenBroken);
    return "";
}

}  // namespace vk
