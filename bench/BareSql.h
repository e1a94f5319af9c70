#pragma once
// The bare SQLite programs the game's data layer is measured against: the
// fewest calls that do the same reads and writes.
#include <sqlite3.h>

#include <array>
#include <string>
#include <utility>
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

// The search the game makes for a ship's type by its name.
inline constexpr const char* kShipIdNamed = "Select ID From Ship_Data Where Name = ?1 Order By ID Limit 1";

// The columns of the current row copied out.
inline void copyColumns(sqlite3_stmt* statement, BareRow& row) {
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

// One lookup done by hand: exactly the calls the rule "open, read one row,
// close" leaves, with the open flags the game uses for the static file.
inline void bareLookup(const std::string& uri, const std::string& sql, BareRow& row) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, kStaticOpenFlags, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) copyColumns(statement, row);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The physical limit of the lookups: one connection kept open for the whole
// run and one statement per table prepared once, the ID bound and the
// statement reset after each row.
class BareHeldFile {
public:
    explicit BareHeldFile(const std::string& uri) { sqlite3_open_v2(uri.c_str(), &db_, kStaticOpenFlags, nullptr); }
    ~BareHeldFile() {
        for (Held& held : statements_) sqlite3_finalize(held.statement);
        sqlite3_finalize(shipSearch_);
        sqlite3_close(db_);
    }
    BareHeldFile(const BareHeldFile&) = delete;
    BareHeldFile& operator=(const BareHeldFile&) = delete;

    void lookup(const std::string& table, int id, BareRow& row) {
        sqlite3_stmt* statement = statementFor(table, true);
        sqlite3_bind_int(statement, 1, id);
        if (sqlite3_step(statement) == SQLITE_ROW) copyColumns(statement, row);
        sqlite3_reset(statement);
    }

    // The ID of the first Ship_Data row with this name; 0 when none.
    int shipIdNamed(const std::string& name) {
        if (shipSearch_ == nullptr)
            sqlite3_prepare_v3(db_, kShipIdNamed, -1, SQLITE_PREPARE_PERSISTENT, &shipSearch_, nullptr);
        sqlite3_bind_text(shipSearch_, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        const int id = sqlite3_step(shipSearch_) == SQLITE_ROW ? sqlite3_column_int(shipSearch_, 0) : 0;
        sqlite3_reset(shipSearch_);
        return id;
    }

    // Every row of the table, column 1 copied.
    void readAll(const std::string& table, std::vector<std::string>& names) {
        sqlite3_stmt* statement = statementFor(table, false);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        }
        sqlite3_reset(statement);
    }

private:
    sqlite3_stmt* statementFor(const std::string& table, bool oneRow) {
        for (Held& held : statements_)
            if (held.oneRow == oneRow && held.table == table) return held.statement;
        const std::string sql = "Select * From " + table + (oneRow ? " Where ID = ?1" : "");
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        statements_.push_back({table, oneRow, statement});
        return statement;
    }

    struct Held {
        std::string table;
        bool oneRow;
        sqlite3_stmt* statement;
    };
    sqlite3* db_ = nullptr;
    std::vector<Held> statements_;
    sqlite3_stmt* shipSearch_ = nullptr;
};

// The same search on a connection of its own, opened and closed.
inline int bareShipIdNamed(const std::string& uri, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, kStaticOpenFlags, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, kShipIdNamed, -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const int id = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return id;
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
