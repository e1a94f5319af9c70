// The start-up check with the game's own requirements, on copies of the
// built content with one thing taken out.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "data/DataTestSupport.h"
#include "shell/ContentRequirements.h"

namespace vk {
namespace {

using testing::readFile;
using testing::runSql;
using testing::TempFolder;

TEST(StartUpCheckTest, TheGameRefusesToStartOnContentWithoutMessages) {
    TempFolder folder;
    std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
    runSql(folder.file("vkDatabase.sqlite"), "Delete From Msg_Data");
    const std::string command = "cd '" + folder.path() + "' && '" + VK_GAME_BINARY +
                                "' </dev/null >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(folder.file("out.txt")), "");  // no start menu
    const std::string error = readFile(folder.file("err.txt"));
    EXPECT_NE(error.find("Cannot start: the game database " + folder.file("vkDatabase.sqlite") +
                         " cannot be played: Msg_Data is empty"),
              std::string::npos)
        << error;
    EXPECT_FALSE(std::filesystem::exists(folder.file("vkSave.sqlite")));
}

TEST(StartUpCheckTest, ContentThatCannotBePlayedIsRefusedNamingWhatIsMissing) {
    struct Case {
        const char* change;
        const char* named;
    };
    const Case cases[] = {
        {"Delete From Msg_Data", "Msg_Data is empty (it holds the messages)"},
        {"Delete From Msg_Data Where ID In (5, 349, 2024)", "Msg_Data lacks messages 5, 349, 2024"},
        {"Delete From Ship_Data", "Ship_Data is empty (it holds the ship types)"},
        {"Delete From Weapon_Data", "Weapon_Data is empty (it holds the enemy fleets' weapons)"},
        {"Delete From Weapon_Data Where ID In (1, 40, 41, 125)",
         "Weapon_Data lacks the enemy fleets' weapons 1, 40-41, 125"},
        {"Delete From Planet_Names", "Planet_Names is empty (it holds the planet names)"},
        {"Delete From Rank_Data Where ID > 6", "Rank_Data lacks ranks 7-9"},
        {"Delete From Race_Data Where ID = 7", "Race_Data lacks races 7"},
        {"Delete From Race_Data; Delete From Rank_Data",
         "Rank_Data is empty (it holds the ranks); Race_Data is empty (it holds the races)"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
        runSql(folder.file("vkDatabase.sqlite"), c.change);
        const std::string problem = startUpProblem(folder.files());
        EXPECT_NE(problem.find("cannot be played: "), std::string::npos) << c.change << ": " << problem;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.change << ": " << problem;
    }
}

TEST(StartUpCheckTest, TheBuiltContentCanBePlayedAndShipsExactlyTheMessagesTheGameNeeds) {
    TempFolder folder;
    std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
    EXPECT_EQ(startUpProblem(folder.files()), "");

    // A message the content carries but the game never prints would point to
    // a number missing from the requirements.
    std::set<int> required;
    for (const RequiredRows& rows : gameContentRequirements()) {
        if (rows.table != "Msg_Data") continue;
        for (const IdSpan& span : rows.ids) {
            for (int id = span.first; id <= span.last; ++id) required.insert(id);
        }
    }
    std::set<int> shipped;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(VK_CONTENT_DB, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "Select ID From Msg_Data", -1, &statement, nullptr), SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) shipped.insert(sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(shipped, required);
}

}  // namespace
}  // namespace vk
