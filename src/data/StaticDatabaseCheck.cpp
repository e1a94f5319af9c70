#include "data/StaticDatabaseCheck.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "data/CatalogRows.h"
#include "data/DbConnection.h"
#include "platform/ControlCharacters.h"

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
        // "the messages", and "the starting mission" with one article.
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

// A number as the start-up line shows it: whole numbers without a fraction
// or an exponent where they fit, "inf" and "-inf" as such.
std::string shownNumber(double value) {
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    std::ostringstream text;
    if (value == std::trunc(value) && std::fabs(value) < 1e18) {
        text << static_cast<long long>(value);
    } else {
        text << std::setprecision(15) << value;
    }
    return text.str();
}

// "Weapon_Data row 12 (ID 12), column MinDamage, holds 10000000000, outside
// 0 to 10000000", for the first value of `ranges` the game cannot use, and
// how many more there are; empty when every value can be used. A table that
// cannot be read leaves its values to the lookups, which log their failure.
std::string valuesOutOfRange(sqlite3* db, const std::vector<ValueRange>& ranges) {
    std::string first;
    long long more = 0;
    std::set<std::string> tables;
    for (const ValueRange& range : ranges) tables.insert(range.table);
    for (const std::string& table : tables) {
        const std::string sql = "Select * From \"" + table + "\" Order By rowid";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            continue;
        }
        const int columns = sqlite3_column_count(statement);
        long long rowNumber = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rowNumber;
            for (const ValueRange& range : ranges) {
                if (table != range.table || range.column >= columns) continue;
                const int type = sqlite3_column_type(statement, range.column);
                std::string problem;
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    problem = "holds text where a number belongs";
                } else if (type != SQLITE_NULL) {
                    // A whole number is compared as it is stored; a real as
                    // the integer the game cuts it to, or as the real it reads.
                    const double value = type == SQLITE_INTEGER
                                             ? static_cast<double>(sqlite3_column_int64(statement, range.column))
                                             : sqlite3_column_double(statement, range.column);
                    const double used = range.whole && std::isfinite(value) ? std::trunc(value) : value;
                    if (!std::isfinite(value) || used < range.low || used > range.high)
                        problem = "holds " + shownNumber(value) + ", outside " + shownNumber(range.low) + " to " +
                                  shownNumber(range.high);
                }
                if (problem.empty()) continue;
                if (!first.empty()) {
                    ++more;
                    continue;
                }
                const char* column = sqlite3_column_name(statement, range.column);
                std::string id = "no ID";
                if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
                    id = "ID " + std::to_string(sqlite3_column_int64(statement, 0));
                first = table + " row " + std::to_string(rowNumber) + " (" + id + "), column " +
                        (column != nullptr ? column : std::to_string(range.column)) + ", " + problem;
            }
        }
        sqlite3_finalize(statement);
    }
    if (first.empty()) return "";
    if (more > 0) first += " (and " + std::to_string(more) + " more value" + (more == 1 ? "" : "s") + " like it)";
    return first;
}

// The cause of an SQLite failure in the words of the start-up line. The
// error of a damaged file may quote its text, line breaks and all: it is
// kept to one line of sensible length.
std::string sqliteCause(int code, sqlite3* db) {
    constexpr std::size_t kQuotedCharacters = 120;
    const std::string message = oneLine(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code), kQuotedCharacters);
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

const std::vector<ValueRange>& catalogValueRanges() {
    // Points, damages and weights stay far enough below 2^31 that the
    // career's figures and a battle's sums keep them in an integer; amounts
    // (prices, cargo, rewards, experience) stay below 2^31 over twenty, so a
    // station's price multiplier and a count of items keep them in range.
    constexpr double kPoints = 10'000'000;
    constexpr double kAmount = 100'000'000;
    constexpr double kMounts = kMostMountsOfAKind;
    constexpr double kSmall = 1'000'000;  // levels, ranges, durations, initiative, codes
    static const std::vector<ValueRange> ranges = [] {
        std::vector<ValueRange> r;
        auto add = [&r](const char* table, int first, int last, double low, double high, bool whole) {
            for (int column = first; column <= last; ++column) r.push_back({table, column, low, high, whole});
        };
        add("Ship_Data", 4, 6, 0, kPoints, false);          // shields, armor, hull
        add("Ship_Data", 7, 7, 0, kMostHardpoints, true);   // all hardpoints
        add("Ship_Data", 8, 12, 0, kMounts, true);          // lasers, missiles, railguns, heavy bays, bomb holds
        add("Ship_Data", 13, 14, 0, kSmall, true);          // initiative, technology level
        add("Ship_Data", 15, 28, 0, kAmount, true);         // cargo and prices
        add("Weapon_Data", 3, 4, 0, kPoints, true);         // damages, used with the fraction cut
        add("Weapon_Data", 5, 5, 0, kPoints, false);        // weight
        add("Weapon_Data", 6, 10, 0, kSmall, true);         // ranges, technology level
        add("Weapon_Data", 12, 19, 0, kAmount, true);       // prices
        add("Weapon_Data", 20, 20, 0, kSmall, true);        // type code
        add("Mission_Data", 3, 3, 0, kSmall, true);         // level required
        add("Mission_Data", 6, 6, 0, kSmall, true);         // duration
        add("Mission_Data", 12, 22, 0, kAmount, true);      // bounty, rewards, experience
        add("Def_Data", 4, 5, 0, kSmall, true);             // code, tier
        add("Def_Data", 6, 6, 0, kPoints, false);           // integrity
        add("Def_Data", 7, 8, 0, kPoints, true);            // damages, used with the fraction cut
        add("Def_Data", 9, 9, 0, kSmall, true);
        add("Def_Data", 19, 19, 0, kAmount, true);          // experience
        add("Module_Data", 3, 4, 0, kSmall, true);
        add("Module_Data", 5, 6, 0, kPoints, false);        // strength, regeneration
        add("Item_Data", 5, 12, 0, kAmount, true);          // prices
        return r;
    }();
    return ranges;
}

std::string checkStaticDatabase(const std::string& path, const std::vector<RequiredRows>& required,
                                const std::vector<ValueRange>& ranges) {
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
    const std::string outOfRange = lacking.empty() ? valuesOutOfRange(db, ranges) : "";
    sqlite3_close(db);
    if (!lacking.empty()) return problem(path, "cannot be played: " + lacking, kWhenBroken);
    if (!outOfRange.empty()) return problem(path, "holds a value the game cannot use: " + outOfRange, kWhenBroken);
    return "";
}

}  // namespace vk
