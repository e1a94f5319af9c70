#pragma once
// Helpers for the data layer tests: a scratch folder per test and small
// fixture databases built with plain SQL.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataFiles.h"
#include "support/TextCount.h"

namespace vk::testing {

// A fresh, empty folder that is removed again with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vkdata-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        if (made == nullptr) throw std::runtime_error("cannot create a scratch folder");
        path_ = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    DataFiles files() const { return DataFiles::inFolder(path_); }

private:
    std::string path_;
};

// Runs SQL on the database file at `path` (created when missing).
inline void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message << "\nin: " << sql;
}

// "Create Table NAME (ID Integer Primary Key, c1, ..., cN-1)" with
// `columns` columns in all.
inline std::string createTableSql(const std::string& name, int columns) {
    std::ostringstream sql;
    sql << "Create Table " << name << " (ID Integer Primary Key";
    for (int i = 1; i < columns; ++i) sql << ", c" << i;
    sql << ");";
    return sql.str();
}

// The twelve static tables with their column counts, all empty.
inline std::string staticSchemaSql() {
    return createTableSql("Ship_Data", 29) + createTableSql("Weapon_Data", 22) +
           createTableSql("Mission_Data", 25) + createTableSql("Msg_Data", 2) +
           createTableSql("Rank_Data", 2) + createTableSql("Race_Data", 2) +
           createTableSql("Dispo_Data", 2) + createTableSql("Planet_Names", 2) +
           createTableSql("Def_Data", 20) + createTableSql("Module_Data", 16) +
           createTableSql("Item_Data", 13) + createTableSql("Name_DB", 2);
}

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Number of non-overlapping occurrences of `needle` in `text`.
using test::countOf;

}  // namespace vk::testing
