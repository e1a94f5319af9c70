#pragma once
// The bare SQLite programs the game's data layer is measured against: the
// fewest calls that do the same reads and writes.
#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

namespace vk::bench {

// The columns of one row as a program keeps them once the file is closed:
// numbers as they are, texts copied.
struct BareRow {
    std::array<sqlite3_int64, 32> integers{};
    std::array<double, 32> reals{};
    std::array<std::string, 32> texts;
};

// The static file as the game opens it: read-only, immutable, no mutex.
inline constexpr int kStaticOpenFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
inline std::string staticUri(const std::string& path) { return "file:" + path + "?immutable=1"; }

// One lookup done by hand: exactly the calls the rule "open, read one row,
// close" leaves, with the open flags the game uses for the static file.
inline void bareLookup(const std::string& uri, const std::string& sql, BareRow& row) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, kStaticOpenFlags, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const int columns = sqlite3_data_count(statement);
        for (int c = 0; c < columns && c < 32; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER: row.integers[c] = sqlite3_column_int64(statement, c); break;
                case SQLITE_FLOAT: row.reals[c] = sqlite3_column_double(statement, c); break;
                case SQLITE_TEXT:
                    row.texts[c].assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
                    break;
                default: break;
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Planet_Names is read whole: every row, the name copied.
inline void bareReadAll(const std::string& uri, const std::string& sql, std::vector<std::string>& names) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, kStaticOpenFlags, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace vk::bench
