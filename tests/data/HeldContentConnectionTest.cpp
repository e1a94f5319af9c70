// The static file held open for the run against a connection opened for
// every lookup: the same steps (lookups, and changes made to the file by
// another program between them) run on both, each on its own copy of one
// small database, and after every lookup both must have the same caches,
// the same failure flag, the same console lines and the same log file.
// The held connection runs twice: with a watch on the file, which spares it
// the look at the file while nothing happens, and without one, looking at
// the file before every lookup.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/DbConnection.h"
#include "data/ErrorLog.h"
#include "data/GameDatabase.h"

namespace vk {
namespace {

using testing::readFile;
using testing::runSql;
using testing::TempFolder;

// The twelve tables, Ship_Data with the column names the ship search uses.
std::string schemaSql() {
    std::string sql = testing::staticSchemaSql();
    const std::string plain = testing::createTableSql("Ship_Data", 29);
    std::string named = "Create Table Ship_Data (ID Integer Primary Key, Name, c2, Class";
    for (int i = 4; i < 29; ++i) named += ", c" + std::to_string(i);
    named += ");";
    return sql.replace(sql.find(plain), plain.size(), named);
}

std::string fixtureSql(const std::string& firstShip) {
    std::string sql = "Begin;" + schemaSql();
    sql += "Insert Into Ship_Data Values (1, '" + firstShip +
           "', 'A light hull.', 'Frigate', 100.5, 50.25, 200, 3, 1, 1,"
           " 0, 0, 1, 5, 1, 10, 11, 12, 13, 14, 15, 900, 21, 22, 23, 24, 25, 26, 27);"
           "Insert Into Ship_Data (ID, Name, c2, Class) Values (2, 'Osprey', 'A hull.', 'Destroyer');"
           "Insert Into Ship_Data (ID, Name, Class) Values (3, NULL, 'Cruiser');"
           "Insert Into Msg_Data Values (1, 'Welcome aboard.'), (5, 'That is not a choice.');";
    for (int i = 1; i <= 40; ++i)
        sql += "Insert Into Planet_Names Values (" + std::to_string(i) + ", 'Planet " + std::to_string(i) + "');";
    // Enough rows that Planet_Names and Ship_Data take pages of their own
    // beyond the first ones, so a truncated file loses table pages.
    for (int i = 10; i < 400; ++i)
        sql += "Insert Into Ship_Data (ID, Name, c2, Class) Values (" + std::to_string(i) + ", 'Hull " +
               std::to_string(i) + "', 'A hull.', 'Frigate');";
    return sql + "Commit;";
}

// One copy of the database and a catalog on a connection of one kind.
struct Side {
    explicit Side(GameDataUse use, bool watched = false)
        : connection(log, folder.files(), use, watched ? &watch : nullptr) {
        runSql(path(), fixtureSql("Arcon"));
    }
    std::string path() const { return folder.file("vkDatabase.sqlite"); }

    TempFolder folder;
    std::ostringstream console;
    ErrorLog log{console};
    InotifyFileWatch watch;
    DbConnection connection;
    GameDatabase catalog{connection};
};

// What a caller can see after a lookup.
std::string observe(Side& side) {
    GameDatabase& c = side.catalog;
    std::ostringstream seen;
    seen << "flag " << c.failed << "\nships";
    for (const ShipRow& s : c.ships) seen << " [" << s.Name << "|" << s.Class << "|" << s.SPoints << "|" << s.Cost[0] << "]";
    seen << "\nmessages";
    for (const std::string& m : c.messages) seen << " [" << m << "]";
    seen << "\nplanet names " << c.planetNames.size();
    for (const PlanetNameEntry& p : c.planetNames) seen << " " << p.Name;
    seen << "\nconsole:\n" << side.console.str() << "log:\n" << readFile(side.folder.file("VK_Log.txt"));
    return seen.str();
}

// One step of a scenario: a lookup or a change to the file, done to a side.
struct Step {
    std::string what;
    std::function<std::string(Side&)> run;  // a lookup returns its own result, a change ""
    bool lookup = true;
};

Step ship(int id) {
    return {"ship " + std::to_string(id), [id](Side& s) {
                s.catalog.load(id, "Ship_Data", "select from");
                return s.catalog.shipName();
            }};
}
Step message(int id) {
    return {"message " + std::to_string(id), [id](Side& s) {
                MessageCatalog messages(s.catalog);
                return messages.text(id);
            }};
}
Step planetNames() {
    return {"planet names", [](Side& s) {
                std::vector<std::string> names;
                return std::to_string(s.catalog.loadPlanetNames(names));
            }};
}
Step shipOfClass(const std::string& shipClass) {
    return {"ship of class " + shipClass,
            [shipClass](Side& s) { return std::to_string(s.catalog.shipIdWhere("Class", shipClass)); }};
}
Step change(const std::string& what, std::function<void(Side&)> action) {
    return {what, [action](Side& s) {
                action(s);
                return std::string();
            },
            false};
}

// Another program's changes to the file.
void removeFile(Side& s) { std::filesystem::remove(s.path()); }
void restoreFile(Side& s) {
    // A new file (a new inode) with the original content.
    const std::string fresh = s.folder.file("fresh.sqlite");
    runSql(fresh, fixtureSql("Arcon"));
    std::filesystem::rename(fresh, s.path());
}
void replaceWithAnotherDatabase(Side& s) {
    const std::string other = s.folder.file("other.sqlite");
    runSql(other, schemaSql() + "Insert Into Ship_Data (ID, Name, Class) Values (1, 'Zephyr', 'Titan');" +
                      "Insert Into Msg_Data Values (1, 'Another welcome.');");
    std::filesystem::rename(other, s.path());
}
void renameShipInPlace(Side& s) {
    // Same length, same pages: the file keeps its inode and its size.
    runSql(s.path(), "Update Ship_Data Set Name = 'Brcon' Where ID = 1;");
}
void dropMessagesInPlace(Side& s) { runSql(s.path(), "Drop Table Msg_Data;"); }
void truncateTo(Side& s, std::uintmax_t size) { std::filesystem::resize_file(s.path(), size); }
void truncateToHalf(Side& s) { truncateTo(s, std::filesystem::file_size(s.path()) / 2); }
void truncateToNothing(Side& s) { truncateTo(s, 0); }
void makeUnreadable(Side& s) { ::chmod(s.path().c_str(), 0); }
void makeReadable(Side& s) { ::chmod(s.path().c_str(), 0644); }
void overwriteWithText(Side& s) {
    // Not a database any more, at the same place and the same size.
    const auto size = std::filesystem::file_size(s.path());
    std::fstream file(s.path(), std::ios::in | std::ios::out | std::ios::binary);
    file.write(std::string(size, 'x').data(), static_cast<std::streamsize>(size));
}
void damageShipPage(Side& s) {
    // Garbage over the root page of Ship_Data: the schema still reads, the
    // table does not.
    sqlite3* db = nullptr;
    sqlite3_open(s.path().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "Select rootpage From sqlite_master Where name = 'Ship_Data'", -1, &st, nullptr);
    sqlite3_step(st);
    const long root = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::fstream file(s.path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((root - 1) * 4096);
    file.write(std::string(4096, '\xA5').data(), 4096);
}

bool runningAsRoot() { return ::geteuid() == 0; }

struct Scenario {
    std::string name;
    std::vector<Step> steps;
    // Texts the log must hold at the end (so the case really met its failure).
    std::vector<std::string> expectedInLog;
};

// Runs the steps on both sides; every lookup must see the same on both.
void compare(const Scenario& scenario) {
    Side perLookup(GameDataUse::OpenPerOperation);
    Side held(GameDataUse::HeldForRun);
    Side watched(GameDataUse::HeldForRun, true);
    Side* const heldSides[] = {&held, &watched};
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        const std::string oldResult = step.run(perLookup);
        for (Side* side : heldSides) {
            const std::string newResult = step.run(*side);
            if (!step.lookup) continue;
            const std::string where = scenario.name + ", step " + std::to_string(i) + " (" + step.what + ")" +
                                      (side == &watched ? ", watched" : "");
            EXPECT_EQ(newResult, oldResult) << where;
            EXPECT_EQ(observe(*side), observe(perLookup)) << where;
            EXPECT_EQ(side->log.bugName(), perLookup.log.bugName()) << where;
            EXPECT_EQ(side->log.bugDescription(), perLookup.log.bugDescription()) << where;
            EXPECT_EQ(side->log.whereBugOccurred(), perLookup.log.whereBugOccurred()) << where;
        }
    }
    for (Side* side : heldSides) {
        const std::string log = readFile(side->folder.file("VK_Log.txt"));
        for (const std::string& text : scenario.expectedInLog)
            EXPECT_NE(log.find(text), std::string::npos) << scenario.name << ": the log lacks " << text << "\n" << log;
        // Whatever happened, a held side never opened more often than the
        // side that opens for every lookup.
        EXPECT_LE(side->connection.opens(), perLookup.connection.opens()) << scenario.name;
    }
}

TEST(HeldContentConnectionTest, MissingRowsAndFailedReadsGiveWhatAConnectionPerLookupGave) {
    const std::vector<Scenario> scenarios = {
        {"a missing ID", {ship(1), ship(99), message(77), ship(2), message(1)}, {"SQL Code 8", "No row queried"}},
        {"a NULL text", {ship(3), ship(1), ship(3)}, {"SQL Code 6", "Data returned equals NULL"}},
        {"whole tables and a search", {planetNames(), shipOfClass("Destroyer"), shipOfClass("Titan"), ship(2)}, {}},
        {"an ID outside the rule", {ship(1), {"ship -4", [](Side& s) {
                                                  s.catalog.load(-4, "Ship_Data", "select from");
                                                  return s.catalog.shipName();
                                              }},
                                    ship(0)},
         {}},
    };
    for (const Scenario& s : scenarios) compare(s);
}

TEST(HeldContentConnectionTest, AFileChangedWhileTheGameRunsIsReadAsItIsNow) {
    const std::vector<Scenario> scenarios = {
        {"removed, then put back",
         {ship(1), change("remove", removeFile), ship(1), message(1), planetNames(), shipOfClass("Frigate"),
          change("restore", restoreFile), ship(1), message(1)},
         {"SQL Code 1", "unable to open database file", "SQL Code 3"}},
        {"replaced by another database",
         {ship(1), message(5), change("replace", replaceWithAnotherDatabase), ship(1), message(1), message(5),
          planetNames()},
         {"SQL Code 8"}},
        {"rewritten in place", {ship(1), change("rename a ship", renameShipInPlace), ship(1), ship(2)}, {}},
        {"a table dropped in place",
         {message(1), change("drop Msg_Data", dropMessagesInPlace), message(1), ship(1)},
         {"SQL Code 3", "no such table: Msg_Data"}},
        {"truncated to half",
         {ship(1), planetNames(), ship(390), change("truncate", truncateToHalf), ship(1), ship(390), planetNames(),
          message(1), change("restore", restoreFile), ship(390)},
         {}},
        {"truncated to nothing",
         {ship(1), change("truncate", truncateToNothing), ship(1), message(1), planetNames(),
          change("restore", restoreFile), ship(1)},
         {"SQL Code 3", "no such table: Ship_Data"}},
        {"overwritten with text",
         {ship(1), change("overwrite", overwriteWithText), ship(1), message(1), change("restore", restoreFile),
          message(1)},
         {"SQL Code 3", "file is not a database"}},
        {"a damaged table page",
         {ship(1), message(1), change("damage", damageShipPage), ship(1), ship(2), message(1), planetNames()},
         {"SQL Code 3", "malformed"}},
    };
    for (const Scenario& s : scenarios) compare(s);
}

TEST(HeldContentConnectionTest, AFileMadeUnreadableFailsAsAFreshOpenWouldAndReadsAgainOnceReadable) {
    // Root reads the file whatever its mode; both sides then simply read it.
    std::vector<std::string> expected;
    if (!runningAsRoot()) expected = {"SQL Code 1", "unable to open database file"};
    compare({"made unreadable",
             {ship(1), change("chmod 0", makeUnreadable), ship(1), message(1), planetNames(),
              change("chmod 644", makeReadable), ship(1), message(1)},
             expected});
}

TEST(HeldContentConnectionTest, LookupsOfAnUnchangedFileOpenItOnceAndKeepItOpen) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "not watched");
        Side held(GameDataUse::HeldForRun, watched);
        for (int i = 0; i < 50; ++i) {
            held.catalog.load(1 + i % 2, "Ship_Data", "select from");
            MessageCatalog(held.catalog).text(1);
        }
        std::vector<std::string> names;
        EXPECT_EQ(held.catalog.loadPlanetNames(names), 40);
        EXPECT_EQ(held.catalog.shipIdWhere("Class", "Destroyer"), 2);
        EXPECT_EQ(held.connection.opens(), 1);
        EXPECT_TRUE(held.connection.isOpen());
        EXPECT_FALSE(held.catalog.failed);
        EXPECT_FALSE(std::filesystem::exists(held.folder.file("VK_Log.txt")));
        // Watched, the file's identity was taken once, at the open; without
        // a watch it is taken before every lookup.
        if (watched && InotifyFileWatch::systemCanWatch()) {
            EXPECT_TRUE(held.connection.watchingHeldFile());
            EXPECT_EQ(held.connection.identityChecks(), 1);
        } else if (!watched) {
            EXPECT_EQ(held.connection.identityChecks(), 102);
        }

        // A change opens it once more, and then it stays open again.
        renameShipInPlace(held);
        held.catalog.load(1, "Ship_Data", "select from");
        EXPECT_EQ(held.catalog.shipName(), "Brcon");
        held.catalog.load(2, "Ship_Data", "select from");
        EXPECT_EQ(held.connection.opens(), 2);

        // A failed open is not kept: the next lookup tries the file again.
        removeFile(held);
        held.catalog.load(1, "Ship_Data", "select from");
        held.catalog.load(1, "Ship_Data", "select from");
        EXPECT_EQ(held.connection.opens(), 4);
        EXPECT_FALSE(held.connection.isOpen());
    }
}

TEST(HeldContentConnectionTest, AWatchedFileIsLookedAtOnlyAfterSomethingHappened) {
    if (!InotifyFileWatch::systemCanWatch()) GTEST_SKIP() << "this system cannot watch files";
    Side held(GameDataUse::HeldForRun, true);
    held.catalog.load(1, "Ship_Data", "select from");
    ASSERT_TRUE(held.connection.watchingHeldFile());
    const int checks = held.connection.identityChecks();
    // The game's own files in the folder are no reason to look.
    { std::ofstream(held.folder.file("vkSave.sqlite")) << "saved"; }
    { std::ofstream(held.folder.file("VK_Log.txt"), std::ios::app) << "logged\n"; }
    held.catalog.load(2, "Ship_Data", "select from");
    EXPECT_EQ(held.connection.identityChecks(), checks);
    EXPECT_TRUE(held.connection.watchingHeldFile());
    // A change on the way to the file that leaves the file as it was (the
    // folder's mode set to what it is) makes the next lookup look at the
    // file once; the file is kept and watched again.
    struct stat folder {};
    ASSERT_EQ(::stat(held.folder.path().c_str(), &folder), 0);
    ::chmod(held.folder.path().c_str(), folder.st_mode & 07777);
    held.catalog.load(1, "Ship_Data", "select from");
    held.catalog.load(2, "Ship_Data", "select from");
    EXPECT_EQ(held.connection.identityChecks(), checks + 1);
    EXPECT_EQ(held.connection.opens(), 1);
    EXPECT_TRUE(held.connection.watchingHeldFile());
    EXPECT_EQ(held.catalog.shipName(), "Osprey");
}

}  // namespace
}  // namespace vk
