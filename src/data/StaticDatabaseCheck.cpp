#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/CatalogRows.h"
#include "data/DbConnection.h"
#include "data/GameDatabase.h"

namespace vk {

namespace {

const char* const kHowToStart = " Start the game with `make run`, which runs it in its play folder.";

}  // namespace

std::string checkStaticDatabase(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return "Cannot start: the game database " + path + " is missing from the working folder." + kHowToStart;
    }
    leaveOutSqliteMemoryStatistics();
    sqlite3* db = nullptr;
    std::set<std::string> found;
    bool readable = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (readable) {
        sqlite3_stmt* statement = nullptr;
        readable = sqlite3_prepare_v2(db, "Select name From sqlite_master Where type = 'table'", -1, &statement,
                                      nullptr) == SQLITE_OK;
        int step = SQLITE_DONE;
        while (readable && (step = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(statement, 0);
            if (name != nullptr) found.insert(reinterpret_cast<const char*>(name));
        }
        if (step != SQLITE_DONE) readable = false;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    if (!readable) {
        return "Cannot start: " + path + " is not a readable game database." + kHowToStart;
    }
    std::string missing;
    for (const char* table : kStaticTables) {
        if (found.count(table) != 0) continue;
        if (!missing.empty()) missing += ", ";
        missing += table;
    }
    if (!missing.empty()) {
        return "Cannot start: the game database " + path + " lacks the table(s) " + missing + "." + kHowToStart;
    }
    return "";
}

}  // namespace vk
