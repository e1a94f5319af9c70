/*
 * Runs DbConnection against real SQLite files in a scratch folder and checks queries, row reads,
 * inserts and failure reports. The usual path is to prepare a file with runSql, open it through
 * the connection, name a table with setTable, build the query with buildSelect and then call a
 * read method, since the reads run whatever query was built last. Results come back in three
 * places: the staged vector, the failure flag passed by reference, and the log. The flag can end
 * up false after a failed operation, so many tests also check the log's code or that no log file
 * exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "data/DataTestSupport.h"
#include "data/DbConnection.h"
#include "data/ErrorLog.h"

namespace vk {
namespace {

using testing::countOf;
using testing::readFile;
using testing::runSql;
using testing::TempFolder;

// Member order matters here: log is built on console, and db on log and on the paths of folder.
// Destruction runs the other way, so the connection goes first and the folder is deleted last,
// when nothing refers to its files any more.
class DbConnectionTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::ostringstream console;
    ErrorLog log{console};
    DbConnection db{log, folder.files()};
    // The in-and-out flag of the connection's calls. Some tests set it to true beforehand, so that
    // a false afterwards shows that the call itself cleared it.
    bool failed = false;

    // Gives "" when no log has been written, because reading a missing file yields no text; a
    // count on it is then 0 instead of an error.
    std::string logText() const { return readFile(folder.file("VK_Log.txt")); }
};

// ID 0 selects the whole table, a positive ID adds a Where clause, and a negative one builds
// nothing. The kind must match "select from" exactly: other capitals, a trailing blank or an empty
// word leave readQuery as it was.
TEST_F(DbConnectionTest, BuildSelectFollowsTheKindWordAndTheId) {
    struct Case {
        std::string table;
        int id;
        std::string kind;
        std::string expected;  // "" means: the previous query stays
    };
    const std::vector<Case> cases = {
        {"Save_Flags", 0, "select from", "Select * From Save_Flags"},
        {"Weapon_Data", 7, "select from", "Select * From Weapon_Data Where ID = 7"},
        {"Ship_Data", 43, "select from", "Select * From Ship_Data Where ID = 43"},
        {"Ship_Data", -1, "select from", ""},
        {"Ship_Data", 3, "Select From", ""},
        {"Ship_Data", 3, "SELECT FROM", ""},
        {"Ship_Data", 3, "select from ", ""},
        {"Ship_Data", 3, "", ""},
    };
    for (const Case& c : cases) {
        // Set again for each case, as otherwise a case that must build nothing would find the
        // query of the case before it.
        db.readQuery = "previous query";
        db.setTable(c.table);
        db.buildSelect(c.id, c.kind);
        const std::string expected = c.expected.empty() ? "previous query" : c.expected;
        EXPECT_EQ(db.readQuery, expected) << c.table << " " << c.id << " '" << c.kind << "'";
    }
}

TEST_F(DbConnectionTest, OpeningAMissingStaticFileFailsAndCreatesNothing) {
    db.openGameData(failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.file("vkDatabase.sqlite")));
    EXPECT_EQ(log.bugName(), "SQL Code 1");
    EXPECT_FALSE(log.bugDescription().empty());

    // Reads on the failed connection are logged as failed prepares, not run.
    db.setTable("Msg_Data");
    // Building a query needs no open connection. The read then fails at its prepare, so code 3
    // takes the place of code 1 as the latest entry and nothing is staged.
    db.buildSelect(1, "select from");
    std::vector<std::string> staged;
    db.readMessageRow(staged, failed);
    EXPECT_EQ(log.bugName(), "SQL Code 3");
    EXPECT_TRUE(staged.empty());
    // Closing after a failed open is allowed and ends with the flag false. It must not leave a new
    // file behind either.
    db.closeConnection(failed);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(std::filesystem::exists(folder.file("vkDatabase.sqlite")));
}

TEST_F(DbConnectionTest, OpeningTheSaveCreatesItAndOpeningTheStaticFileSucceedsWhenItExists) {
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(db.isOpen());
    db.closeConnection(failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(std::filesystem::exists(folder.file("vkSave.sqlite")));

    // The file has to be made first, because openGameData does not create one.
    runSql(folder.file("vkDatabase.sqlite"), testing::createTableSql("Msg_Data", 2));
    // A stale true from an earlier call must not survive a successful open.
    failed = true;
    db.openGameData(failed);
    EXPECT_FALSE(failed);
    db.closeConnection(failed);
    EXPECT_FALSE(failed);
    // The log file appears only with a first entry, so its absence shows that neither open nor
    // close reported anything.
    EXPECT_FALSE(std::filesystem::exists(folder.file("VK_Log.txt")));
}

// Opening the save for a load makes no file: not when there is none, not
// at the end of a link to nothing (in the folder or out of it), not at a
// file that went away after the game looked for it (the open is then the
// first to find it missing). A file that is there, or a link to one, opens.
TEST_F(DbConnectionTest, OpeningAnExistingSaveOnlyMakesNoFileWhereThereIsNone) {
    namespace fs = std::filesystem;
    const fs::path save = folder.file("vkSave.sqlite");
    const fs::path elsewhere = fs::path(folder.file("elsewhere"));
    fs::create_directory(elsewhere);
    enum class Place { Nothing, LinkInTheFolder, LinkOutOfTheFolder, RemovedFile };
    for (const Place place : {Place::Nothing, Place::LinkInTheFolder, Place::LinkOutOfTheFolder,
                              Place::RemovedFile}) {
        // Matters for the two link cases only. For the others it names a file that nobody creates,
        // so the check on it below simply holds.
        const fs::path target = place == Place::LinkInTheFolder ? fs::path(folder.file("old.sqlite"))
                                                                : elsewhere / "gone.sqlite";
        if (place == Place::LinkInTheFolder || place == Place::LinkOutOfTheFolder) fs::create_symlink(target, save);
        if (place == Place::RemovedFile) {
            runSql(save.string(), "CREATE TABLE Player_Data (Name TEXT);");
            fs::remove(save);
        }
        failed = false;
        db.openSave(failed, SaveOpen::ExistingOnly);
        EXPECT_TRUE(failed) << static_cast<int>(place);
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(log.bugName(), "SQL Code 1");
        db.closeConnection(failed);
        // A database created through a dangling link would appear at the link's target and not in
        // the game's folder, so the target is checked as well as the save.
        EXPECT_FALSE(fs::exists(target)) << static_cast<int>(place);
        // exists follows links, so a link to nothing counts as missing here, just like no file at
        // all.
        EXPECT_FALSE(fs::exists(save)) << static_cast<int>(place);
        EXPECT_TRUE(fs::is_empty(elsewhere));
        // Takes away the link itself, not its target, and does nothing when there is no entry.
        // Without it the next place could not put its own link or file there.
        fs::remove(save);
    }
    EXPECT_FALSE(fs::exists(folder.file("old.sqlite")));

    // A save that is there, or a link to one out of the folder, is opened
    // and read.
    const fs::path kept = elsewhere / "kept.sqlite";
    // The one row tells this database apart from a newly created one: an empty file would count 0
    // and log a missing table.
    runSql(kept.string(), "CREATE TABLE Player_Data (Name TEXT); INSERT INTO Player_Data VALUES ('Jorun');");
    // The first pass opens a plain copy, the second a link. Removing the save at the end of a pass
    // leaves kept.sqlite alone, so the link still has a target.
    for (const bool linked : {false, true}) {
        if (linked) fs::create_symlink(kept, save);
        else fs::copy_file(kept, save);
        db.openSave(failed, SaveOpen::ExistingOnly);
        EXPECT_FALSE(failed) << linked;
        EXPECT_EQ(db.countRows("Player_Data", failed), 1) << linked;
        db.closeConnection(failed);
        fs::remove(save);
    }
}

// In a URI "?" starts the parameters, "#" the fragment and "%" an escape, so they become %3F, %23
// and %25. Bytes outside ASCII are escaped one by one, which makes the two bytes of the accented
// letter %C3%A9. Slashes and blanks stay as they are.
TEST(ImmutableFileUriTest, EncodesOnlyWhatAnSqliteUriWouldMisread) {
    struct Case {
        std::string path;
        std::string uri;
    };
    const std::vector<Case> cases = {
        {"vkDatabase.sqlite", "file:vkDatabase.sqlite?immutable=1"},
        {"/tmp/play/vkDatabase.sqlite", "file:/tmp/play/vkDatabase.sqlite?immutable=1"},
        {"/a b/x?y#z%.db", "file:/a b/x%3Fy%23z%25.db?immutable=1"},
        {"caf\xC3\xA9/db", "file:caf%C3%A9/db?immutable=1"},
    };
    for (const Case& c : cases) EXPECT_EQ(immutableFileUri(c.path), c.uri) << c.path;
}

// The static file is opened through a URI, so a folder name with the URI's
// own signs in it must still lead to the file.
TEST(StaticFileInAnOddFolderTest, IsFoundAndReadWhateverTheFolderIsCalled) {
    TempFolder parent;
    for (const std::string name : {"odd ?name", "with #hash", "100% sure", "two  blanks", "caf\xC3\xA9"}) {
        const std::string folder = parent.file(name);
        std::filesystem::create_directory(folder);
        // createTableSql already ends in a semicolon, so the one added here makes an empty
        // statement, which SQLite skips.
        runSql(folder + "/vkDatabase.sqlite",
               testing::createTableSql("Msg_Data", 2) + "; Insert Into Msg_Data Values (1, 'Found');");
        std::ostringstream console;
        ErrorLog log{console};
        DbConnection db{log, DataFiles::inFolder(folder)};
        bool failed = true;
        db.openGameData(failed);
        EXPECT_FALSE(failed) << name;
        db.setTable("Msg_Data");
        db.buildSelect(1, "select from");
        std::vector<std::string> staged;
        db.readMessageRow(staged, failed);
        db.closeConnection(failed);
        EXPECT_FALSE(failed) << name;
        // Must stop the test when nothing was read, since front() on an empty vector is undefined.
        ASSERT_FALSE(staged.empty()) << name;
        EXPECT_EQ(staged.front(), "Found") << name;
        EXPECT_FALSE(std::filesystem::exists(folder + "/VK_Log.txt")) << name;
    }
}

// The result 0 is the same as for an empty table and the flag ends false, so a caller learns of
// the missing table from the log alone.
TEST_F(DbConnectionTest, CountingAMissingTableReturnsZeroLogsCode3AndClearsTheFlag) {
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    failed = true;
    EXPECT_EQ(db.countRows("Player_Data", failed), 0);
    EXPECT_FALSE(failed);
    // Counting builds its statement in auxQuery, not in the readQuery that buildSelect fills.
    EXPECT_EQ(db.auxQuery, "Select Count(*) From Player_Data");
    EXPECT_EQ(log.bugName(), "SQL Code 3");
    EXPECT_NE(log.bugDescription().find("no such table"), std::string::npos) << log.bugDescription();
    EXPECT_EQ(countOf(logText(), "Bug Name: SQL Code 3"), 1);
    db.closeConnection(failed);
}

TEST_F(DbConnectionTest, CountAndDeleteWorkOnATableWithRows) {
    runSql(folder.file("vkSave.sqlite"),
           "Create Table Player_Data (ID Integer, Name Text);"
           "Insert Into Player_Data Values (1, 'a'), (2, 'b'), (3, 'c');");
    // CreateWhenMissing leaves an existing file's content alone; the count of 3 below depends on
    // that.
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    EXPECT_EQ(db.countRows("Player_Data", failed), 3);
    EXPECT_FALSE(failed);
    db.deleteRows("Player_Data", failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(db.auxQuery, "Delete From Player_Data");
    // Deleting empties the table but keeps it. A dropped table would also count as 0, but it would
    // log code 3, and the check for no log file at the end rules that out.
    EXPECT_EQ(db.countRows("Player_Data", failed), 0);
    EXPECT_FALSE(failed);
    db.closeConnection(failed);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(std::filesystem::exists(folder.file("VK_Log.txt")));
}

// As with counting, the flag does not tell the caller that the delete failed; the entry with code
// 3 does.
TEST_F(DbConnectionTest, DeletingFromAMissingTableIsLoggedButLeavesTheFlagCleared) {
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    db.deleteRows("Nowhere", failed);
    EXPECT_FALSE(failed);  // finalizing the empty statement clears it again
    EXPECT_EQ(log.bugName(), "SQL Code 3");
    db.closeConnection(failed);
}

TEST_F(DbConnectionTest, StampLocationUsesTheBuildStampForms) {
    db.stampLocation();
    EXPECT_EQ(db.sourceUnit, "database");
    EXPECT_EQ(db.locationPrefix, "File: database  Line: ");
    // The form of the standard __DATE__ macro: a day below ten is padded with a blank, as in "Dec
    // 5 2026", hence the blank in the first character class.
    EXPECT_TRUE(std::regex_match(db.buildDate, std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                          "[ 123][0-9] [0-9]{4}")))
        << db.buildDate;
    EXPECT_TRUE(std::regex_match(db.buildTime, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"))) << db.buildTime;
    EXPECT_EQ(db.buildStamp, db.buildDate + "  " + db.buildTime);
}

TEST_F(DbConnectionTest, LogEntriesCarryTheLocationAndTheBuildStamp) {
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    // A count on a missing table is a short way to get one entry logged.
    db.countRows("Missing", failed);
    db.closeConnection(failed);
    // The number is matched as digits only, so that moving code in the connection's source does
    // not break the test. The test never calls stampLocation, so the location must be filled in
    // without its help.
    EXPECT_TRUE(std::regex_match(log.whereBugOccurred(), std::regex("File: database  Line: [0-9]+")))
        << log.whereBugOccurred();
    EXPECT_EQ(log.timestamp(), db.buildStamp);
}

// Target of the mapped reads below: two texts around a number, so that a NULL in one column can be
// told apart from its effect on the next.
struct Fields {
    std::string a;
    int n = 0;
    std::string b;
    float r = 0;
};

// Column numbers count from 0 in the table's order. Column 0, the ID, is left out, so a map need
// not cover the whole row.
ColumnMap<Fields> fieldColumns() {
    return {textColumn(1, &Fields::a), intColumn(2, &Fields::n), textColumn(3, &Fields::b),
            realColumn(4, &Fields::r)};
}

TEST_F(DbConnectionTest, NullTextColumnsAreLoggedOneByOneAndLeaveTheFieldEmpty) {
    runSql(folder.file("vkSave.sqlite"),
           "Create Table T (ID Integer, a Text, n Integer, b Text, r Real);"
           "Insert Into T Values (1, NULL, 5, 'x', 2.5);"
           "Insert Into T Values (2, NULL, NULL, NULL, 1.0);");
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    db.setTable("T");
    std::vector<Fields> staged;

    db.buildSelect(1, "select from");
    db.readSingleRow(staged, fieldColumns(), failed);
    // A NULL text does not drop the row: it is staged, and the columns after the NULL are still
    // read.
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0].a, "");
    EXPECT_EQ(staged[0].n, 5);
    EXPECT_EQ(staged[0].b, "x");
    EXPECT_FLOAT_EQ(staged[0].r, 2.5f);
    EXPECT_EQ(countOf(logText(), "SQL Code 6"), 1);
    EXPECT_NE(logText().find("Bug Description: Data returned equals NULL"), std::string::npos);

    // Two NULL texts are two entries; a NULL number is simply 0.
    staged.clear();
    db.buildSelect(2, "select from");
    db.readSingleRow(staged, fieldColumns(), failed);
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0].n, 0);
    EXPECT_EQ(staged[0].b, "");
    // The last text of row 2 is NULL, and the number read after it does not bring back an older
    // text.
    EXPECT_FALSE(db.lastText.has_value());
    // One entry from row 1 and two from row 2 make 3; the NULL in n adds none.
    EXPECT_EQ(countOf(logText(), "SQL Code 6"), 3);
    db.closeConnection(failed);
}

TEST_F(DbConnectionTest, ANullTextSetsTheFlagUntilTheNextTextReadsSuccessfully) {
    runSql(folder.file("vkSave.sqlite"),
           "Create Table T (ID Integer, a Text, n Integer, b Text, r Real);"
           "Insert Into T Values (1, NULL, 1, 'x', 1.0);");
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    db.setTable("T");
    db.buildSelect(1, "select from");
    // The stores of the fields after the NULL record the flag as it stands.
    bool flagAtNumber = false;
    // Both records start as the opposite of what is expected, so a store that is never called
    // fails the test.
    bool flagAtText = true;
    struct Probe {
        std::string b;
    };
    // The stores capture failed by reference and so see it in the middle of the row. Columns 1 and
    // 3 both write to b, first the NULL and then 'x', which is why b ends as "x".
    ColumnMap<Probe> map = {
        textColumn(1, &Probe::b),
        ColumnField<Probe>{2, ColumnType::Integer, [&](Probe&, const ColumnValue&) { flagAtNumber = failed; }},
        ColumnField<Probe>{3, ColumnType::Text, [&](Probe& p, const ColumnValue& v) {
                               p.b = v.text;
                               flagAtText = failed;
                           }},
    };
    std::vector<Probe> staged;
    db.readSingleRow(staged, map, failed);
    EXPECT_TRUE(flagAtNumber);  // numbers leave the flag of the NULL text set
    EXPECT_FALSE(flagAtText);   // the next good text clears it
    EXPECT_EQ(staged.at(0).b, "x");
    EXPECT_EQ(countOf(logText(), "SQL Code 6"), 1);
    db.closeConnection(failed);
}

// A row that is not there is reported as code 8, while code 3 stands for a query that could not be
// prepared.
TEST_F(DbConnectionTest, ASingleRowReadOfAMissingRowStagesNothingAndLogsCode8) {
    runSql(folder.file("vkSave.sqlite"), "Create Table T (ID Integer, a Text, n Integer, b Text, r Real);");
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    db.setTable("T");
    db.buildSelect(9, "select from");
    std::vector<Fields> staged;
    db.readSingleRow(staged, fieldColumns(), failed);
    EXPECT_TRUE(staged.empty());
    EXPECT_EQ(log.bugName(), "SQL Code 8");
    EXPECT_EQ(log.bugDescription(), "No row queried");
    db.closeConnection(failed);
}

TEST_F(DbConnectionTest, AWholeTableReadCountingFirstReadsEveryRowAndReportsAnEmptyTable) {
    runSql(folder.file("vkSave.sqlite"),
           "Create Table T (ID Integer, a Text, n Integer, b Text, r Real);"
           "Insert Into T Values (1, 'one', 1, 'x', 0.5), (2, 'two', 2, 'y', 1.5);"
           "Create Table E (ID Integer, a Text, n Integer, b Text, r Real);");
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    std::vector<Fields> staged;
    db.setTable("T");
    db.buildSelect(0, "select from");
    // The query was built with ID 0, so it has no Where clause and returns the whole table.
    db.readAllRows(staged, fieldColumns(), failed, RowCountOrder::CountThenPrepare);
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(staged[0].a, "one");
    EXPECT_EQ(staged[1].a, "two");
    EXPECT_EQ(staged[1].n, 2);
    EXPECT_EQ(db.rowCount, 2);
    // Has to come before the read of E, which writes the first log entry.
    EXPECT_FALSE(std::filesystem::exists(folder.file("VK_Log.txt")));

    staged.clear();
    db.setTable("E");
    db.buildSelect(0, "select from");
    db.readAllRows(staged, fieldColumns(), failed, RowCountOrder::CountThenPrepare);
    EXPECT_TRUE(staged.empty());
    EXPECT_EQ(log.bugName(), "SQL Code 8");
    db.closeConnection(failed);
}

// Two rows go through one prepared statement inside a transaction and are read back to check each
// bound type.
TEST_F(DbConnectionTest, InsertsBindEveryKindOfValue) {
    runSql(folder.file("vkSave.sqlite"), "Create Table P (ID Integer, Name Text, Pop Integer, EKS Real);");
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    db.beginTransaction();
    ASSERT_TRUE(db.prepareInsert("Insert Into P (ID, Name, Pop, EKS) Values (?,?,?,?);"));
    // Bind positions count from 1, as in SQLite, while the column maps count from 0.
    for (int i = 0; i < 2; ++i) {
        db.bindInt(1, i);
        // The apostrophe needs no doubling because the text is bound and not pasted into the SQL.
        db.bindText(2, i == 0 ? "Kelt's Rest" : "Oro");
        // 5000000000 is beyond a 32-bit integer's 2147483647, so a value cut short on the way in
        // or out would show.
        db.bindInt64(3, 5000000000LL + i);
        db.bindDouble(4, 1.25 * (i + 1));
        db.stepAndReset();
    }
    // prepareInsert leaves its statement in readStmt, so that is the handle to finalize.
    db.finalizeStatement(db.readStmt, failed);
    EXPECT_FALSE(failed);
    db.endTransaction();

    struct P {
        int ID = 0;
        std::string Name;
        std::int64_t Pop = 0;
        float EKS = 0;
    };
    std::vector<P> staged;
    db.setTable("P");
    db.buildSelect(0, "select from");
    db.readAllRows(staged, ColumnMap<P>{intColumn(0, &P::ID), textColumn(1, &P::Name), int64Column(2, &P::Pop),
                                        realColumn(3, &P::EKS)},
                   failed, RowCountOrder::CountThenPrepare);
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(staged[0].Name, "Kelt's Rest");
    EXPECT_EQ(staged[1].ID, 1);
    EXPECT_EQ(staged[1].Pop, 5000000001LL);
    EXPECT_FLOAT_EQ(staged[1].EKS, 2.5f);
    db.closeConnection(failed);
}

// A failed prepare has code 2 for an insert and code 3 for a read. Finalizing afterwards still
// ends with the flag false.
TEST_F(DbConnectionTest, AnInsertThatCannotBePreparedIsLoggedAsCode2) {
    db.openSave(failed, SaveOpen::CreateWhenMissing);
    EXPECT_FALSE(db.prepareInsert("Insert Into Nowhere (A) Values (?);"));
    EXPECT_EQ(log.bugName(), "SQL Code 2");
    db.finalizeStatement(db.readStmt, failed);
    EXPECT_FALSE(failed);
    db.closeConnection(failed);
}

}  // namespace
}  // namespace vk
