#pragma once
// A scratch play folder for save tests: the built content database copied in
// (with a few catalog rows of known shape put in), and whole game sessions
// that use the folder's files and run against a scripted terminal.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "game/Game.h"

namespace vk::testing {

// One run of the program in a play folder: its terminal, services and Game.
struct Session {
    explicit Session(const std::string& folder, std::string input = "")
        : terminal(std::move(input)), console(terminal), random(7), clock(1700000000),
          game(console, random, clock, DataFiles::inFolder(folder)) {}
    ScriptedTerminal terminal;
    Console console;
    LcgRandom random;
    FixedClock clock;
    Game game;
};

// Runs SQL on a database file; fails the test on an error.
inline void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

// One integer result of a query (-1 when there is no row or it fails).
inline long long queryInt(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

inline std::string queryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value = "<none>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

class PlayFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "vk-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::copy_file(VK_CONTENT_DB, folder_ / "vkDatabase.sqlite");
        addCatalogRows((folder_ / "vkDatabase.sqlite").string());
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string folder() const { return folder_.string(); }
    std::string savePath() const { return (folder_ / "vkSave.sqlite").string(); }
    std::string logPath() const { return (folder_ / "VK_Log.txt").string(); }

private:
    // Rows the tests rely on; replacing the built content's rows of the same IDs, so counts and texts
    // do not move when the content changes.
    static void addCatalogRows(const std::string& path) {
        runSql(path,
               "INSERT OR REPLACE INTO Ship_Data VALUES (1,'Skiff','A small hull','Frigate',"
               "120.5,80,200,6,2,1,1,1,1,4,1,10,0,0,0,0,0,500,0,0,0,0,0,0,0);"
               "INSERT OR REPLACE INTO Weapon_Data VALUES (1,'Pulse Laser','x',10.9,20.2,0,"
               "0,100,400,900,1,'Frigate',100,0,0,0,0,0,0,0,1,'Energy');"
               "INSERT OR REPLACE INTO Weapon_Data VALUES (2,'Dart Missile','x',30,40,0,0,0,0,"
               "5000,1,'Frigate',100,0,0,0,0,0,0,0,2,'Explosive');"
               "INSERT OR REPLACE INTO Weapon_Data VALUES (3,'Iron Bomb','x',50,60,12.7,0,0,0,"
               "0,1,'Frigate',100,0,0,0,0,0,0,0,3,'Explosive');"
               "INSERT OR REPLACE INTO Def_Data VALUES (1,'Flak Tower','x','Kinetic',70,2,"
               "300,5,9,1,0,0,0,0,0,0,0,0,0,40);"
               "INSERT OR REPLACE INTO Def_Data VALUES (2,'Ion Cannon','x','Null',73,1,"
               "450,8,15,2,0,0,0,0,0,0,0,0,0,60);"
               "INSERT OR REPLACE INTO Module_Data VALUES (1,'Light Screen','x',1,2,250,12.5,"
               "0,0,0,0,0,0,0,0,0);"
               "INSERT OR REPLACE INTO Module_Data VALUES (2,'Heavy Screen','x',2,3,600,20,"
               "0,0,0,0,0,0,0,0,0);");
    }

    std::filesystem::path folder_;
};

}  // namespace vk::testing
