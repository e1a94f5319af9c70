/*
 * Builds small game databases in temporary folders, spoils or fills them, and compares what
 * `checkStaticDatabase` answers: an empty string for a file the game can use, otherwise a message
 * naming the file, the cause and what the player can do. Two helpers fork a child process for
 * situations that one process cannot stage alone. `checkAsOrdinaryUser` runs the check without
 * root's rights and pipes the answer back, and `LockHolder` keeps a database locked while the test
 * reads it. The closing test runs the check on the database at `VK_CONTENT_DB`.
 */
#include "data/StaticDatabaseCheck.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "data/DataTestSupport.h"
#include "data/GameData.h"

namespace vk {
namespace {

using testing::runSql;
using testing::TempFolder;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs the check in a child process that has given up root's right to read
// every file, so a permission test means the same for root and for players.
// Returns nullopt when this process cannot become another user.
std::optional<std::string> checkAsOrdinaryUser(const std::string& path) {
    // Another user than root is already bound by file permissions, so the check can run in this
    // process.
    if (geteuid() != 0) return checkStaticDatabase(path);
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(channel[0]);
        // The group is changed first, because a process that has given up root's user id may no
        // longer change its group. This happens in the child, since it cannot be undone and would
        // cost the remaining tests their rights.
        const bool ordinary = setgid(65534) == 0 && setuid(65534) == 0;
        // The byte 0x01 reports a failed change of user. An empty answer could not, because it
        // already means that the database passed.
        const std::string answer = ordinary ? checkStaticDatabase(path) : std::string("\x01");
        (void)!write(channel[1], answer.data(), answer.size());
        // `_exit` skips the exit handlers and does not flush stdio buffers inherited from the test
        // program, whose output could otherwise appear twice.
        _exit(0);
    }
    // The parent's own write end must be closed, or the loop below would never see the end of the
    // pipe. Reading comes before `waitpid` so that an answer larger than the pipe's buffer cannot
    // leave the child stuck in `write` while the parent waits for it.
    close(channel[1]);
    std::string answer;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    if (answer == "\x01") return std::nullopt;
    return answer;
}

// Another program holding the file's write lock, as the sqlite3 shell does
// inside a transaction, until the object goes away.
class LockHolder {
public:
    // Returns once the child has reported whether it got the lock, so a test can ask `locked()`
    // right away. If a pipe or the fork fails, `locked()` stays false.
    explicit LockHolder(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            // Without this close the child would itself hold a write end of the pipe it waits on,
            // and its read would not end when the parent closes the other one.
            close(release_[1]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            // EXCLUSIVE takes the lock at once, whereas a plain BEGIN would put it off until a
            // statement touches the file.
            const bool locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            (void)!write(ready[1], locked ? "L" : "F", 1);
            char wait = 0;
            (void)!read(release_[0], &wait, 1);  // returns once the parent closes its end
            _exit(0);
        }
        // With the parent's copy closed, a child that dies before reporting makes the read below
        // return 0, which counts as not locked, instead of blocking.
        close(ready[1]);
        close(release_[0]);
        char answer = 0;
        locked_ = read(ready[0], &answer, 1) == 1 && answer == 'L';
        close(ready[0]);
    }
    ~LockHolder() {
        // Closing the pipe is the signal that lets the child go, so it has to come before the
        // wait. The other way round, both processes would wait for each other.
        close(release_[1]);
        if (child_ > 0) waitpid(child_, nullptr, 0);
    }
    bool locked() const { return locked_; }

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool locked_ = false;
};

TEST(StaticDatabaseCheckTest, AMissingFileIsNamedWithWhatAnInstalledPlayerCanDo) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    const std::string problem = checkStaticDatabase(path);
    EXPECT_TRUE(contains(problem, path + " is missing.")) << problem;
    for (const char* advice : {"reinstall the package", "~/.local/share/varkanthorium",
                               "$XDG_DATA_HOME/varkanthorium", "make run"}) {
        EXPECT_TRUE(contains(problem, advice)) << advice << " in " << problem;
    }
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    // Opening a missing file with SQLite's default flags can create it, so this makes sure that
    // the check leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StaticDatabaseCheckTest, EachUnusableFileIsRefusedWithItsCause) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* cause;
    };
    const Case cases[] = {
        {"text", [](const std::string& p) { std::ofstream(p) << std::string(200, 'x'); }, "is not a database"},
        {"empty", [](const std::string& p) { std::ofstream{p}; }, "is an empty file, not a database"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is not a file"},
        {"damaged",
         [](const std::string& p) {
             runSql(p, testing::staticSchemaSql());
             // Writing starts after the 100-byte header of an SQLite file, so the file still
             // passes as a database, unlike the text case, and the damage shows when the schema is
             // read.
             std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(100);
             file << std::string(3000, '\xff');  // the schema page
         },
         "is damaged"},
        // A stray byte in a table's text, which SQLite's error quotes to
        // the end of the table, line breaks and all.
        {"damaged table text",
         [](const std::string& p) {
             // The backtick opens a quoted name that is never closed, so the token SQLite
             // complains about runs to the end of the statement. `writable_schema` allows the
             // stored text to be edited. In the expected message each stretch of line breaks and
             // spaces, including the line of 40 spaces, is reduced to one space.
             runSql(p,
                    "CREATE TABLE Weapon_Data (\n    Name TEXT NOT NULL,\n" + std::string(40, ' ') +
                        "\n    Description TEXT NOT NULL\n);"
                        "PRAGMA writable_schema = ON;"
                        "UPDATE sqlite_master SET sql = replace(sql, 'Name', '`ame') WHERE name = 'Weapon_Data';");
         },
         "is damaged (malformed database schema (Weapon_Data) - unrecognized token: \"`ame TEXT NOT NULL, "
         "Description TEXT NOT NULL )\")"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("vkDatabase.sqlite");
        c.make(path);
        const std::string problem = checkStaticDatabase(path);
        EXPECT_TRUE(contains(problem, "Cannot start: the game database " + path + " " + c.cause)) << c.name << ": "
                                                                                                 << problem;
        EXPECT_TRUE(contains(problem, "delete it")) << problem;
        EXPECT_TRUE(contains(problem, "reinstall the package")) << problem;
        EXPECT_TRUE(contains(problem, "make run")) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(StaticDatabaseCheckTest, AFileThePlayerMayNotReadIsRefusedAsPermissionDenied) {
    struct Case {
        const char* name;
        bool lockFolder;  // else the file itself
        const char* cause;
    };
    const Case cases[] = {{"file", false, "cannot be read: permission denied"},
                          {"folder", true, "cannot be reached: permission denied"}};
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("vkDatabase.sqlite");
        runSql(path, testing::staticSchemaSql());
        // In the file case the folder is opened to 0755, so that the other user gets as far as the
        // file and is refused by the file's own mode.
        chmod(folder.path().c_str(), c.lockFolder ? 0 : 0755);
        chmod(path.c_str(), c.lockFolder ? 0644 : 0);
        const std::optional<std::string> problem = checkAsOrdinaryUser(path);
        // Restored before the skip below, which leaves the function, because a folder of mode 0
        // could not be entered to clear it.
        chmod(folder.path().c_str(), 0755);
        if (!problem) GTEST_SKIP() << "cannot run the check as an ordinary user here";
        EXPECT_TRUE(contains(*problem, path + " " + c.cause)) << c.name << ": " << *problem;
        EXPECT_TRUE(contains(*problem, "permissions")) << *problem;
    }
}

TEST(StaticDatabaseCheckTest, AFileLockedByAnotherProgramStillOpensAndReads) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    runSql(path, testing::staticSchemaSql() + "Insert Into Msg_Data Values (5, 'Invalid option.');");
    LockHolder other(path);
    ASSERT_TRUE(other.locked());
    // An ordinary reader is shut out while the other program holds the lock.
    sqlite3* reader = nullptr;
    // Opening succeeds because SQLite takes no lock yet; the refusal comes with the first read. It
    // proves that the lock works, so the passing check that follows means something.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(reader, "Select * From Msg_Data", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(reader);

    EXPECT_EQ(checkStaticDatabase(path, {{"Msg_Data", "messages", {{5, 5}}, 0}}), "");
    // The game's own lookups read it too.
    std::ostringstream console;
    GameData data(console, DataFiles{path, folder.file("vkSave.sqlite"), folder.file("VK_Log.txt")});
    EXPECT_EQ(data.messages.text(5), "Invalid option.");
}

TEST(StaticDatabaseCheckTest, MissingTablesAreListed) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    // SQLite ignores case in table names, so a query for Name_DB would find `name_db`. The check
    // still has to report it as missing.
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

TEST(StaticDatabaseCheckTest, RequiredRowsAreCheckedAndWhatIsMissingIsNamed) {
    // A pair such as {3, 5} is an inclusive range of IDs. Ship_Data names no IDs: its final 1 is
    // met by any one row, such as the ID 7 used below.
    const std::vector<RequiredRows> required = {
        {"Msg_Data", "messages", {{1, 1}, {3, 5}, {2000, 2002}}, 0},
        {"Ship_Data", "ship types", {}, 1},
        {"Rank_Data", "ranks", {{1, 9}}, 0},
    };
    struct Case {
        const char* rows;     // SQL that fills the tables
        const char* missing;  // what the line names ("" when it passes)
    };
    // The extra rank 10 in the first case is accepted. In the last case the IDs 1, 4 and 2001
    // leave 3 and 5 missing from {3, 5}, and 2000 and 2002 from {2000, 2002}, while the
    // neighbouring ranks 5 to 8 are joined as 5-8. A table without rows is reported as empty
    // instead of by its IDs.
    const Case cases[] = {
        {"Insert Into Msg_Data (ID) Values (1),(3),(4),(5),(2000),(2001),(2002);"
         "Insert Into Ship_Data (ID) Values (7);"
         "Insert Into Rank_Data (ID) Values (1),(2),(3),(4),(5),(6),(7),(8),(9),(10);",
         ""},
        {"Insert Into Ship_Data (ID) Values (7);"
         "Insert Into Rank_Data (ID) Values (1),(2),(3),(4),(5),(6),(7),(8),(9);",
         "cannot be played: Msg_Data is empty (it holds the messages)."},
        {"Insert Into Msg_Data (ID) Values (1),(4),(2001);"
         "Insert Into Rank_Data (ID) Values (1),(2),(3),(4),(9);",
         "cannot be played: Msg_Data lacks messages 3, 5, 2000, 2002; Ship_Data is empty (it holds the ship "
         "types); Rank_Data lacks ranks 5-8."},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("vkDatabase.sqlite");
        runSql(path, testing::staticSchemaSql() + c.rows);
        const std::string problem = checkStaticDatabase(path, required);
        if (std::string(c.missing).empty()) {
            EXPECT_EQ(problem, "") << c.rows;
        } else {
            EXPECT_TRUE(contains(problem, path + " " + c.missing)) << problem;
            EXPECT_TRUE(contains(problem, "reinstall the package")) << problem;
        }
    }
}

TEST(StaticDatabaseCheckTest, ALongListOfMissingRowsIsCutShort) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    // The even IDs leave ten separate gaps, 1 to 19, of which the message names the first eight.
    runSql(path, testing::staticSchemaSql() + "Insert Into Msg_Data (ID) Values (2),(4),(6),(8),(10),(12),(14),(16),(18),(20);");
    const std::string problem = checkStaticDatabase(path, {{"Msg_Data", "messages", {{1, 20}}, 0}});
    EXPECT_TRUE(contains(problem, "Msg_Data lacks messages 1, 3, 5, 7, 9, 11, 13, 15 and more.")) << problem;
}

TEST(StaticDatabaseCheckTest, AllTwelveTablesPass) {
    TempFolder folder;
    const std::string path = folder.file("vkDatabase.sqlite");
    // The tables hold no rows here, which is accepted when no required rows are passed.
    runSql(path, testing::staticSchemaSql());
    EXPECT_EQ(checkStaticDatabase(path), "");
}

TEST(StaticDatabaseCheckTest, TheBuiltContentDatabasePasses) {
    EXPECT_EQ(checkStaticDatabase(VK_CONTENT_DB), "");
}

}  // namespace
}  // namespace vk
