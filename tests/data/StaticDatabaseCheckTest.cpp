#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/DataTestSupport.h"
#include "data/GameDatabase.h"

namespace vk {
namespace {

using testing::runSql;
using testing::TempFolder;

TEST(StaticDatabaseCheckTest, AMissingFileIsNamedAndNotCreated) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    const std::string problem = checkStaticDatabase(path);
    EXPECT_NE(problem.find("vkDatabase.sqlite"), std::string::npos) << problem;
    EXPECT_NE(problem.find("missing"), std::string::npos) << problem;
    EXPECT_NE(problem.find("make run"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StaticDatabaseCheckTest, MissingTablesAreListed) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    runSql(path, testing::createTableSql("Ship_Data", 29) + testing::createTableSql("Msg_Data", 2) +
                     testing::createTableSql("name_db", 2));
    const std::string problem = checkStaticDatabase(path);
    EXPECT_NE(problem.find("Weapon_Data"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Item_Data"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Name_DB"), std::string::npos) << problem;  // the name must match exactly
    EXPECT_EQ(problem.find("Ship_Data"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("Msg_Data"), std::string::npos) << problem;
    EXPECT_NE(problem.find("make run"), std::string::npos) << problem;
}

TEST(StaticDatabaseCheckTest, AFileThatIsNoDatabaseIsRejected) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    std::ofstream(path) << "this is not a database, just some text that is long enough to look like a header";
    const std::string problem = checkStaticDatabase(path);
    EXPECT_NE(problem.find("not a readable"), std::string::npos) << problem;
}

TEST(StaticDatabaseCheckTest, AllTwelveTablesPass) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    runSql(path, testing::staticSchemaSql());
    EXPECT_EQ(checkStaticDatabase(path), "");
}

TEST(StaticDatabaseCheckTest, TheBuiltContentDatabasePasses) {
    EXPECT_EQ(checkStaticDatabase(VK_CONTENT_DB), "");
}

}  // namespace
}  // namespace vk
