/*
 * Checks what ErrorLog writes to its file, to the console and to memory for each recorded bug. An
 * entry goes to the path given with the call, and a mark goes to the console: 0 for a log's first
 * entry and 1 for later ones. The accessors return the latest entry. Around this the tests cover
 * gathered repeats, setting a full log aside and switching the marks off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <sstream>

#include "data/DataTestSupport.h"
#include "data/ErrorLog.h"

namespace vk {
namespace {

using testing::readFile;
using testing::TempFolder;

TEST(ErrorLogTest, FirstEntryHasNoSeparatorsLaterEntriesHaveSeparatorsAndTheReportLine) {
    TempFolder folder;
    const std::string path = folder.file("VK_Log.txt");
    std::ostringstream console;
    ErrorLog log(console);

    log.recordBug("SQL Code 3", "no such table: Foo", "File: database  Line: 120", "Dec  5 2026  21:04:09", path);
    const std::string first =
        "Bug Name: SQL Code 3\n\n"
        "Bug Description: no such table: Foo\n\n"
        "Where Bug Occurred: File: database  Line: 120\n\n"
        "Timestamp: Dec  5 2026  21:04:09\n\n";
    EXPECT_EQ(readFile(path), first);
    EXPECT_EQ(console.str(), "0\n");

    log.recordBug("SQL Code 8", "No row queried", "File: database  Line: 77", "Dec  5 2026  21:04:09", path);
    // A later entry opens with the separator lines and closes with the report line. The explicit
    // std::string is needed because two literals cannot be joined with +.
    const std::string second = std::string("/\n/\n\n") +
                               "Bug Name: SQL Code 8\n\n"
                               "Bug Description: No row queried\n\n"
                               "Where Bug Occurred: File: database  Line: 77\n\n"
                               "Timestamp: Dec  5 2026  21:04:09\n\n"
                               "Please report this bug at: " +
                               kBugTrackerAddress + "!\n\n";
    EXPECT_EQ(readFile(path), first + second);
    EXPECT_EQ(console.str(), "0\n1\n");

    EXPECT_EQ(log.bugName(), "SQL Code 8");
    EXPECT_EQ(log.bugDescription(), "No row queried");
    EXPECT_EQ(log.whereBugOccurred(), "File: database  Line: 77");
    EXPECT_EQ(log.timestamp(), "Dec  5 2026  21:04:09");
}

TEST(ErrorLogTest, ALogThatCannotBeOpenedLosesTheEntryButKeepsItInMemory) {
    TempFolder folder;
    const std::string path = folder.file("no-such-folder/VK_Log.txt");
    std::ostringstream console;
    ErrorLog log(console);
    log.recordBug("SQL Code 1", "unable to open database file", "File: database  Line: 1", "stamp", path);
    // The mark is printed although nothing reached the disk, so a mark does not prove that an
    // entry was written. The missing folder is not created.
    EXPECT_EQ(console.str(), "0\n");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.bugName(), "SQL Code 1");
}

// Many entries of one cause while repeats are gathered: the first is written,
// the rest counted into one closing entry; another cause keeps its own entry.
TEST(ErrorLogTest, RepeatsOfOneCauseAreWrittenOnceWithTheirCount) {
    TempFolder folder;
    const std::string path = folder.file("VK_Log.txt");
    std::ostringstream console;
    ErrorLog log(console);
    {
        // Gathering lasts as long as this object: its end writes one closing entry for each cause
        // that repeated. The word given here is the noun of those entries, without its "s" when
        // the count is 1.
        ErrorLog::Repeats repeats(log, "rows");
        // The row number changes each time, yet all of these are one cause, because a cause is the
        // name and the place without the description. The first is written and the other 1,234 are
        // counted.
        for (int row = 1; row <= 1235; ++row)
            log.recordBug("SQL Code 6", "table T, row " + std::to_string(row) + " holds text",
                          "File: database  Line: 40", "stamp", path);
        log.recordBug("SQL Code 8", "No row queried", "File: database  Line: 41", "stamp", path);
        // The same name at another place is another cause.
        log.recordBug("SQL Code 6", "table U, row 1 holds NULL", "File: database  Line: 42", "stamp", path);
        log.recordBug("SQL Code 6", "table U, row 2 holds NULL", "File: database  Line: 42", "stamp", path);
        {
            // A nested gathering belongs to the outer one.
            ErrorLog::Repeats inner(log, "lookups");
            log.recordBug("SQL Code 8", "No row queried", "File: database  Line: 41", "stamp", path);
        }
        // Three causes have been written once each. The end of the inner gathering added no mark.
        EXPECT_EQ(console.str(), "0\n1\n1\n");
    }
    // Three closing entries follow, one for each cause, since each had at least one repeat.
    EXPECT_EQ(console.str(), "0\n1\n1\n1\n1\n1\n");
    const std::string text = readFile(path);
    EXPECT_NE(text.find("Bug Description: table T, row 1 holds text\n"), std::string::npos);
    EXPECT_NE(text.find("Bug Description: table T, row 1 holds text ... and 1,234 more rows like it\n"),
              std::string::npos);
    EXPECT_NE(text.find("Bug Description: No row queried ... and 1 more row like it\n"), std::string::npos);
    EXPECT_NE(text.find("Bug Description: table U, row 1 holds NULL ... and 1 more row like it\n"),
              std::string::npos);
    EXPECT_EQ(text.find("row 2 holds"), std::string::npos);
    // The closing entries count as recorded bugs too, so the last of them is the latest in memory.
    EXPECT_EQ(log.bugDescription(), "table U, row 1 holds NULL ... and 1 more row like it");

    // Afterwards every entry is written again.
    log.recordBug("SQL Code 8", "No row queried", "File: database  Line: 41", "stamp", path);
    log.recordBug("SQL Code 8", "No row queried", "File: database  Line: 41", "stamp", path);
    EXPECT_EQ(console.str(), "0\n1\n1\n1\n1\n1\n1\n1\n");
}

// Commas go in groups of three from the right, so 999 has none and 1000 is the first number with
// one.
TEST(ErrorLogTest, ThousandsAreSeparatedByCommas) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {599999, "599,999"}, {1234567, "1,234,567"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(withThousands(number), text);
}

// A log at its cap is set aside under ".1" (an older one is replaced) and a
// new log begins with a first entry.
TEST(ErrorLogTest, ALogAtItsCapIsSetAsideAndANewOneBegins) {
    TempFolder folder;
    const std::string path = folder.file("VK_Log.txt");
    {
        // Stands for an earlier set-aside log. The block closes both streams, so the full size is
        // on disk before the log is used.
        std::ofstream old(path + ".1");
        old << "the oldest entries\n";
        std::ofstream full(path, std::ios::binary);
        // Exactly the cap, which is already enough to set the log aside.
        full << std::string(kLogCapBytes, 'x');
    }
    std::ostringstream console;
    ErrorLog log(console);
    log.recordBug("SQL Code 3", "no such table: Foo", "File: database  Line: 120", "stamp", path);
    EXPECT_EQ(console.str(), "0\n");
    // The size shows that the full log was moved over the short older one, with nothing appended
    // first.
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), kLogCapBytes);
    // rfind from position 0 asks whether the text begins this way, so no separator lines precede
    // the entry.
    EXPECT_EQ(readFile(path).rfind("Bug Name: SQL Code 3\n\n", 0), 0u);
    // Below the cap the log grows as before.
    log.recordBug("SQL Code 3", "no such table: Bar", "File: database  Line: 120", "stamp", path);
    EXPECT_EQ(console.str(), "0\n1\n");
    EXPECT_NE(readFile(path).find("no such table: Bar"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), kLogCapBytes);
}

TEST(ErrorLogTest, TheScreenMarksFollowTheirRule) {
    TempFolder folder;
    const std::string path = folder.file("VK_Log.txt");
    std::ostringstream console;
    ErrorLog log(console);
    bool marks = false;
    // The rule is asked at each entry and not once, so changing marks later takes effect.
    log.showMarksWhen([&] { return marks; });
    log.recordBug("SQL Code 3", "a", "File: database  Line: 1", "stamp", path);
    marks = true;
    log.recordBug("SQL Code 3", "b", "File: database  Line: 1", "stamp", path);
    // The hidden entry still counted as the log's first, so the first visible mark is 1 and not 0.
    EXPECT_EQ(console.str(), "1\n");
    // The entries are written either way.
    EXPECT_NE(readFile(path).find("Bug Description: a\n"), std::string::npos);
    EXPECT_NE(readFile(path).find("Bug Description: b\n"), std::string::npos);
}

}  // namespace
}  // namespace vk
