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

// Runs the real game binary as a child process, since its exit code, its output streams and the
// files it leaves behind can only be judged from outside. The content is a copy with Msg_Data
// emptied, so the built database stays whole for the other tests.
TEST(StartUpCheckTest, TheGameRefusesToStartOnContentWithoutMessages) {
    TempFolder folder;
    std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
    runSql(folder.file("vkDatabase.sqlite"), "Delete From Msg_Data");
    // The game starts inside the temporary folder, so it opens the changed vkDatabase.sqlite
    // there. The quotes keep a path with spaces in one piece. Input comes from /dev/null, so a
    // game that did reach its menu would meet the end of input instead of waiting for someone to
    // type.
    const std::string command = "cd '" + folder.path() + "' && '" + VK_GAME_BINARY +
                                "' </dev/null >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. WEXITSTATUS means something only when
    // the child ended normally, so this check comes first and stops the test if it fails.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(folder.file("out.txt")), "");  // no start menu
    const std::string error = readFile(folder.file("err.txt"));
    EXPECT_NE(error.find("Cannot start: the game database " + folder.file("vkDatabase.sqlite") +
                         " cannot be played: Msg_Data is empty"),
              std::string::npos)
        << error;
    // The refusal has to come before the save database is created: a refused start leaves no
    // vkSave.sqlite behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("vkSave.sqlite")));
}

// Each case deletes rows and looks for the part of the message that names them. An emptied table
// is reported with what it holds, a table with gaps by the IDs it lacks.
TEST(StartUpCheckTest, ContentThatCannotBePlayedIsRefusedNamingWhatIsMissing) {
    struct Case {
        const char* change;
        const char* named;
    };
    // Missing IDs are listed in ascending order with neighbours joined into spans: 1, 7, 8, 9 and
    // 43 become "1, 7-9, 43". In the last case Race_Data is emptied first and yet Rank_Data is
    // named first, so the order follows the check and not the SQL.
    const Case cases[] = {
        {"Delete From Msg_Data", "Msg_Data is empty (it holds the messages)"},
        {"Delete From Msg_Data Where ID In (5, 349, 2024)", "Msg_Data lacks messages 5, 349, 2024"},
        {"Delete From Ship_Data", "Ship_Data is empty (it holds the ship types)"},
        {"Delete From Weapon_Data",
         "Weapon_Data is empty (it holds the weapons of the starting menus and the enemy fleets)"},
        {"Delete From Weapon_Data Where ID In (1, 31, 40, 41, 102, 125)",
         "Weapon_Data lacks the weapons of the starting menus and the enemy fleets 1, 31, 40-41, 102, 125"},
        {"Delete From Ship_Data Where ID In (1, 7, 8, 9, 43)", "Ship_Data lacks ship types 1, 7-9, 43"},
        {"Delete From Mission_Data Where ID = 3", "Mission_Data lacks the starting mission 3"},
        {"Delete From Planet_Names", "Planet_Names is empty (it holds the planet names)"},
        {"Delete From Rank_Data Where ID > 6", "Rank_Data lacks ranks 7-9"},
        {"Delete From Race_Data Where ID = 7", "Race_Data lacks races 7"},
        {"Delete From Def_Data Where ID In (2, 17, 18)", "Def_Data lacks planetary defenses 2, 17-18"},
        {"Delete From Module_Data", "Module_Data is empty (it holds the planetary shield modules)"},
        {"Delete From Race_Data; Delete From Rank_Data",
         "Rank_Data is empty (it holds the ranks); Race_Data is empty (it holds the races)"},
    };
    for (const Case& c : cases) {
        // A fresh folder and copy for each case keep the damage of one case out of the message of
        // the next.
        TempFolder folder;
        std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
        runSql(folder.file("vkDatabase.sqlite"), c.change);
        const std::string problem = startUpProblem(folder.files());
        EXPECT_NE(problem.find("cannot be played: "), std::string::npos) << c.change << ": " << problem;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.change << ": " << problem;
    }
}

// Values the game cannot use, one table of them per checked table: each is
// refused with its table, row, column and the range it leaves.
TEST(StartUpCheckTest, ContentValuesTheGameCannotUseAreRefusedNamingTheirPlace) {
    struct Case {
        const char* change;
        const char* named;
    };
    // Numbers are expected with up to 15 significant digits: 9223372036854775807 reads
    // 9.22337203685478e+18, while 1e10 is written out as 10000000000. SQLite reads 1e999 as
    // infinity, which is reported as inf. Limits differ by column: WHP may go up to 500, LB only
    // up to 100.
    const Case cases[] = {
        // Ship_Data: points, mount counts, initiative, cargo and prices.
        {"Update Ship_Data Set SPoints = 2147483647 Where ID = 3",
         "Ship_Data row 3 (ID 3), column SPoints, holds 2147483647, outside 0 to 10000000"},
        {"Update Ship_Data Set APoints = 9223372036854775807 Where ID = 2",
         "(ID 2), column APoints, holds 9.22337203685478e+18, outside 0 to 10000000"},
        {"Update Ship_Data Set HPoints = 1e999 Where ID = 1", "(ID 1), column HPoints, holds inf, outside"},
        {"Update Ship_Data Set HPoints = -1e999 Where ID = 1", "(ID 1), column HPoints, holds -inf, outside"},
        {"Update Ship_Data Set LB = 1000000000 Where ID = 4", "(ID 4), column LB, holds 1000000000, outside 0 to 100"},
        {"Update Ship_Data Set BH = 101 Where ID = 4", "(ID 4), column BH, holds 101, outside 0 to 100"},
        {"Update Ship_Data Set HWB = -1 Where ID = 4", "(ID 4), column HWB, holds -1, outside 0 to 100"},
        {"Update Ship_Data Set WHP = 501 Where ID = 4", "(ID 4), column WHP, holds 501, outside 0 to 500"},
        {"Update Ship_Data Set Cost_Xarn = -1000000 Where ID = 5",
         "(ID 5), column Cost_Xarn, holds -1000000, outside 0 to 100000000"},
        {"Update Ship_Data Set Cargo_Rubies = 3000000000 Where ID = 5", "(ID 5), column Cargo_Rubies, holds 3000000000"},
        {"Update Ship_Data Set MInit = 'fast' Where ID = 6", "(ID 6), column MInit, holds text where a number belongs"},
        // Weapon_Data: damages, weight, ranges, prices.
        {"Update Weapon_Data Set MinDamage = 1e10 Where ID = 7",
         "Weapon_Data row 7 (ID 7), column MinDamage, holds 10000000000, outside 0 to 10000000"},
        {"Update Weapon_Data Set MaxDamage = 1e999 Where ID = 7", "(ID 7), column MaxDamage, holds inf"},
        {"Update Weapon_Data Set Weight = 1e10 Where ID = 102", "(ID 102), column Weight, holds 10000000000"},
        {"Update Weapon_Data Set MaxRange = -5 Where ID = 7", "(ID 7), column MaxRange, holds -5"},
        {"Update Weapon_Data Set Cost_Diamonds = -1 Where ID = 7", "(ID 7), column Cost_Diamonds, holds -1"},
        // Mission_Data: rewards, bounty, experience.
        {"Update Mission_Data Set Bounty = 2147483647 Where ID = 2", "(ID 2), column Bounty, holds 2147483647"},
        {"Update Mission_Data Set Xarn_Reward = -5 Where ID = 2", "(ID 2), column Xarn_Reward, holds -5"},
        {"Update Mission_Data Set CEXP_Reward = 1e300 Where ID = 2",
         "(ID 2), column CEXP_Reward, holds 1e+300"},
        // Def_Data and Module_Data: integrity, damages, strength.
        {"Update Def_Data Set Integrity = 1e999 Where ID = 3", "Def_Data row 3 (ID 3), column Integrity, holds inf"},
        {"Update Def_Data Set Max_Damage = 1e12 Where ID = 3", "(ID 3), column Max_Damage, holds 1000000000000"},
        {"Update Module_Data Set Strength = -5.5 Where ID = 2", "(ID 2), column Strength, holds -5.5"},
        // Item_Data: prices.
        {"Update Item_Data Set Cost_Xarn = -4000 Where ID = 1", "Item_Data row 1 (ID 1), column Cost_Xarn, holds -4000"},
        // Several: the first is named, the rest counted.
        {"Update Ship_Data Set LB = 500 Where ID In (1, 2, 3)",
         "Ship_Data row 1 (ID 1), column LB, holds 500, outside 0 to 100 (and 2 more values like it)"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
        runSql(folder.file("vkDatabase.sqlite"), c.change);
        const std::string problem = startUpProblem(folder.files());
        // This wording differs from the "cannot be played: " of missing rows, so a change caught
        // by the other check instead would fail here.
        EXPECT_NE(problem.find("holds a value the game cannot use: "), std::string::npos) << c.change << ": " << problem;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.change << ": " << problem;
    }
    // The edges of a range are values the game can use.
    TempFolder folder;
    std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
    // Both ends of a range belong to it: LB 100 and SPoints 10000000 sit on the upper limit,
    // Cost_Xarn 0 on the lower. MinDamage 10000000.9 passes under a limit of 10000000 as well, so
    // a fraction above the limit does not count as leaving the range.
    runSql(folder.file("vkDatabase.sqlite"),
           "Update Ship_Data Set LB = 100, SPoints = 10000000, Cost_Xarn = 0 Where ID = 1;"
           "Update Weapon_Data Set MinDamage = 10000000.9 Where ID = 7");
    EXPECT_EQ(startUpProblem(folder.files()), "");
}

TEST(StartUpCheckTest, TheBuiltContentCanBePlayedAndShipsExactlyTheMessagesTheGameNeeds) {
    TempFolder folder;
    std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
    // An empty string means that no problem was found.
    EXPECT_EQ(startUpProblem(folder.files()), "");

    // A message the content carries but the game never prints would point to
    // a number missing from the requirements.
    std::set<int> required;
    for (const RequiredRows& rows : gameContentRequirements()) {
        if (rows.table != "Msg_Data") continue;
        for (const IdSpan& span : rows.ids) {
            // A span includes both its ends, so a single ID is a span whose first and last are
            // equal. The set absorbs numbers that more than one span covers.
            for (int id = span.first; id <= span.last; ++id) required.insert(id);
        }
    }
    std::set<int> shipped;
    sqlite3* db = nullptr;
    // The built database itself is read here, not the copy, so it is opened read-only. Without the
    // create flag a missing file is an error and not a new, empty database.
    ASSERT_EQ(sqlite3_open_v2(VK_CONTENT_DB, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "Select ID From Msg_Data", -1, &statement, nullptr), SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) shipped.insert(sqlite3_column_int(statement, 0));
    // The statement has to go before the connection: sqlite3_close refuses with SQLITE_BUSY while
    // a prepared statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Equality works both ways: a required number without a row fails just as a row that no
    // requirement names.
    EXPECT_EQ(shipped, required);
}

}  // namespace
}  // namespace vk
