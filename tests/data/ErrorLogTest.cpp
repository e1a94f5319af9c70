/*
 * Checks the three places an error entry goes: the log file, the console and memory. Each call
 * appends a block of text to the file at the given path, prints a running number that starts at 0,
 * and replaces the entry held in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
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
    const std::string second = std::string("/\n/\n\n") +
                               "Bug Name: SQL Code 8\n\n"
                               "Bug Description: No row queried\n\n"
                               "Where Bug Occurred: File: database  Line: 77\n\n"
                               "Timestamp: Dec  5 2026  21:04:09\n\n"
                               "Please report this bug at: " +
                               kBugTrackerAddress + "!\n\n";
    // Comparing the whole file shows that the second call appends and leaves the first entry
    // untouched. The separators come before the new entry, so a log with a single entry has none.
    EXPECT_EQ(readFile(path), first + second);
    EXPECT_EQ(console.str(), "0\n1\n");

    // Memory holds only the latest entry; the first one now exists in the file alone.
    EXPECT_EQ(log.bugName(), "SQL Code 8");
    EXPECT_EQ(log.bugDescription(), "No row queried");
    EXPECT_EQ(log.whereBugOccurred(), "File: database  Line: 77");
    EXPECT_EQ(log.timestamp(), "Dec  5 2026  21:04:09");
}

TEST(ErrorLogTest, ALogThatCannotBeOpenedLosesTheEntryButKeepsItInMemory) {
    TempFolder folder;
    // Opening a file does not create its parent folder, so the write fails. The entry is still
    // numbered on the console and kept in memory.
    const std::string path = folder.file("no-such-folder/VK_Log.txt");
    std::ostringstream console;
    ErrorLog log(console);
    log.recordBug("SQL Code 1", "unable to open database file", "File: database  Line: 1", "stamp", path);
    EXPECT_EQ(console.str(), "0\n");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.bugName(), "SQL Code 1");
}

}  // namespace
}  // namespace vk
