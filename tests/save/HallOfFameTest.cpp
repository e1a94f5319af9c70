// The hall of fame: best first, kept whole through a crash while it is
// written, and read as far as it makes sense when it is broken or hostile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "save/HallOfFame.h"
#include "support/TestGame.h"

namespace vk {
namespace {

using test::ScratchFolder;

// A missing or unreadable file gives the same empty string as an empty one, since a stream that
// failed to open copies nothing. Binary mode keeps every byte, so two results can be compared to
// prove a file untouched.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts raw text in place without the hall's own writer, so a test can plant lines that writer need
// not be able to produce. A failed write goes unreported here.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Only name and score vary, so calling this twice with the same arguments gives equal entries, and
// a test can rebuild an expected entry instead of keeping the one it stored. The fields are set in
// the order in which a line of the file holds them.
HallOfFameEntry entry(const std::string& name, std::int64_t score) {
    HallOfFameEntry e;
    e.score = score;
    e.name = name;
    e.rank = "Lieutenant";
    e.level = 4;
    e.battles = 70;
    e.won = 60;
    e.kills = 80;
    e.planets = 2;
    e.xarnEarned = 40000;
    e.ending = "died";
    e.date = "2026-12-31";
    return e;
}

TEST(HallOfFameTest, EntriesComeBackBestFirstWithEveryField) {
    ScratchFolder folder;
    const std::string path = folder.file(kHallOfFameFileName);
    ASSERT_EQ(addToHallOfFame(path, entry("Arden", 300)), "");
    ASSERT_EQ(addToHallOfFame(path, entry("Brisk", 900)), "");
    ASSERT_EQ(addToHallOfFame(path, entry("Corvin", 500)), "");
    const std::vector<HallOfFameEntry> read = readHallOfFame(path);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], entry("Brisk", 900));
    EXPECT_EQ(read[1].name, "Corvin");
    EXPECT_EQ(read[2].name, "Arden");
    // New text goes first into a neighbour with the suffix .new; a finished write leaves none
    // behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(HallOfFameTest, OnlyTheBestHundredAreKept) {
    ScratchFolder folder;
    const std::string path = folder.file(kHallOfFameFileName);
    std::vector<HallOfFameEntry> many;
    // Scores 0 to 119, stored worst first, so the file starts out with more entries than a hall
    // may keep.
    for (int i = 0; i < 120; ++i) many.push_back(entry("C" + std::to_string(i), i));
    ASSERT_EQ(writeFileSafely(path, hallOfFameText(many)), "");
    ASSERT_EQ(addToHallOfFame(path, entry("Newcomer", 50)), "");
    const std::vector<HallOfFameEntry> read = readHallOfFame(path);
    ASSERT_EQ(read.size(), kHallOfFameSize);
    EXPECT_EQ(read.front().score, 119);
    // With a size of 100, the last score is 119 - 100 + 2 = 21: scores 119 down to 21 make 99
    // entries, and the newcomer, a second 50, is the hundredth. Without the newcomer the last
    // would be 20.
    EXPECT_EQ(read.back().score, 119 - static_cast<int>(kHallOfFameSize) + 2);  // the newcomer is in
    EXPECT_NE(std::find_if(read.begin(), read.end(), [](const auto& e) { return e.name == "Newcomer"; }),
              read.end());
}

TEST(HallOfFameTest, ACrashAtAnyPointOfTheWriteLeavesTheOldHallWhole) {
    ScratchFolder folder;
    const std::string path = folder.file(kHallOfFameFileName);
    ASSERT_EQ(addToHallOfFame(path, entry("Arden", 300)), "");
    ASSERT_EQ(addToHallOfFame(path, entry("Brisk", 900)), "");
    const std::string before = readFile(path);
    // The length of the full new text, with the three entries best first, so that the cuts below
    // fall at its start, inside it and at its very end.
    const std::size_t size = hallOfFameText({entry("Brisk", 900), entry("Corvin", 500), entry("Arden", 300)}).size();
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, size / 3, size / 2, size - 1, size}) {
        // A cut at the full size is the subtle case: all the text is written, yet the old hall
        // must still stand, because the new file has not taken its place.
        EXPECT_NE(addToHallOfFame(path, entry("Corvin", 500), WriteCrash{cut}), "") << cut;
        EXPECT_EQ(readFile(path), before) << cut;
        EXPECT_EQ(readHallOfFame(path).size(), 2u) << cut;
    }
    // The half-written file left by the crash is replaced by the next write.
    ASSERT_TRUE(std::filesystem::exists(path + ".new"));
    ASSERT_EQ(addToHallOfFame(path, entry("Corvin", 500)), "");
    EXPECT_EQ(readHallOfFame(path).size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(HallOfFameTest, ABrokenFileIsReadAsFarAsItsLinesMakeSense) {
    ScratchFolder folder;
    const std::string path = folder.file(kHallOfFameFileName);
    const std::string good = hallOfFameText({entry("Arden", 300)});
    // A sound line has eleven fields parted by tabs. The bad ones fail in turn by having no tabs,
    // too few fields, a score that is no number, a negative score, one beyond 64 bits, an empty
    // name, and raw bytes. Brisk stands after most of them, so a reader that stopped at the first
    // bad line would lose him.
    const std::string broken = good +
                               "garbage without tabs\n"
                               "12\tToo\tfew\n"
                               "abc\tBad\tLieutenant\t4\t70\t60\t80\t2\t40000\tdied\t2026-12-31\n"
                               "-5\tNegative\tLieutenant\t4\t70\t60\t80\t2\t40000\tdied\t2026-12-31\n"
                               "99999999999999999999999\tHuge\tLieutenant\t4\t70\t60\t80\t2\t40000\tdied\tx\n"
                               "700\t\tLieutenant\t4\t70\t60\t80\t2\t40000\tdied\t2026-12-31\n"
                               "800\tBrisk\tAdmiral\t9\t140\t130\t200\t5\t90000\tdied\t2026-12-30\r\n"
                               "\x01\x02\xff\xfe\n"
                               "900\tCut off in the midd";
    writeFile(path, broken);
    const std::vector<HallOfFameEntry> read = readHallOfFame(path);
    // Arden and Brisk; the unfinished last line has too few fields.
    ASSERT_EQ(read.size(), 2u);
    // Brisk comes later in the file but first here, so reading sorts by score too.
    EXPECT_EQ(read[0].score, 800);
    EXPECT_EQ(read[0].name, "Brisk");
    // His line ends in \r\n; the carriage return must not stay on the date, which is the last
    // field.
    EXPECT_EQ(read[0].date, "2026-12-30");
    EXPECT_EQ(read[1].name, "Arden");
}

TEST(HallOfFameTest, HostileTextsLoseTheirControlCharactersAndLength) {
    ScratchFolder folder;
    const std::string path = folder.file(kHallOfFameFileName);
    const std::string longName(500, 'x');
    writeFile(path, "100\t\x1b[2J\x1b]0;owned\x07Evil\tAdmiral\t9\t1\t1\t1\t1\t1\tdied\t2026\n" + std::string("200\t") +
                        longName + "\tAdmiral\t9\t1\t1\t1\t1\t1\tdied\t2026\n");
    const std::vector<HallOfFameEntry> read = readHallOfFame(path);
    ASSERT_EQ(read.size(), 2u);
    // The long name has the higher score, 200 against 100, so it comes first, cut from 500
    // characters to 40.
    EXPECT_EQ(read[0].name.size(), 40u);
    for (const HallOfFameEntry& e : read) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // fail the comparison.
        for (char c : e.name) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << e.name;
        EXPECT_LE(hallOfFameLine(1, e).size(), 80u);
    }
}

TEST(HallOfFameTest, AFileThatIsNoFileOrTooLargeNeverStopsTheReader) {
    ScratchFolder folder;
    // A folder in its place, a link to an endless device, a named pipe with
    // no writer, and a file far larger than a hall of fame.
    const std::string asFolder = folder.file("folder.txt");
    std::filesystem::create_directory(asFolder);
    EXPECT_TRUE(readHallOfFame(asFolder).empty());
    // Reading this to its end would never finish, so a reader without a bound would hang the test
    // rather than fail it.
    const std::string toZero = folder.file("zero.txt");
    std::filesystem::create_symlink("/dev/zero", toZero);
    EXPECT_TRUE(readHallOfFame(toZero).empty());
    // Opening a pipe for reading normally blocks until somebody opens it for writing, which nobody
    // does here.
    const std::string pipe = folder.file("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(readHallOfFame(pipe).empty());
    EXPECT_TRUE(readHallOfFame(folder.file("missing.txt")).empty());

    const std::string large = folder.file("large.txt");
    // The sound entry comes first, so it is still found although the file grows to at least twice
    // the byte limit. The filler lines have no tabs and yield no entries.
    std::string text = hallOfFameText({entry("Arden", 300)});
    while (text.size() < 2 * kHallOfFameMaxBytes) text += std::string(1000, 'z') + "\n";
    writeFile(large, text);
    const std::vector<HallOfFameEntry> read = readHallOfFame(large);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "Arden");
}

TEST(HallOfFameTest, AFolderThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    // Permission bits do not hold root back, so the write would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    ScratchFolder folder;
    const std::string path = folder.file(kHallOfFameFileName);
    ASSERT_EQ(addToHallOfFame(path, entry("Arden", 300)), "");
    const std::string before = readFile(path);
    ::chmod(folder.path().c_str(), 0500);
    // The folder is at 0500 here, so no new file can be created in it, while the mode of the hall
    // itself is unchanged. The result is checked only after the folder's mode is restored, so a
    // failed check cannot leave it locked.
    const std::string trouble = addToHallOfFame(path, entry("Brisk", 900));
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_NE(trouble, "");
    EXPECT_EQ(readFile(path), before);
}

// A hall of fame the game may not read (another user's file, say) is never
// replaced by one that holds the new captain alone: the write is refused and
// named. Played in a child process that is not root, since root reads every
// file.
TEST(HallOfFameTest, AHallThatCannotBeReadIsNamedAndNotReplaced) {
    ScratchFolder folder;
    const std::string path = folder.file(kHallOfFameFileName);
    ASSERT_EQ(addToHallOfFame(path, entry("Arden", 300)), "");
    const std::string before = readFile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    // Open to everyone, so that the child can create files here even as another user, and the
    // refusal must come from the unreadable hall, not from the folder.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, as a failed expectation here would not reach the
    // parent: 0 for a named refusal, 1 for none, 2 when it could not leave root. It leaves by
    // _exit, which runs no destructors, so its copy of the scratch folder object does nothing to
    // the folder the parent still uses.
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once setuid has given up root, setgid would no longer be
        // permitted. A child that is not root stays as it is, since mode 0000 shuts out the owner
        // as well.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        const std::string trouble = addToHallOfFame(path, entry("Brisk", 900));
        const bool named = trouble.find(path) != std::string::npos &&
                           trouble.find("left as it was") != std::string::npos;
        ::_exit(named ? 0 : 1);
    }
    int status = 0;
    // The modes are put back only after the child has ended; sooner, it might find the hall
    // readable.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder.path().c_str(), 0700);
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot leave root to read as another user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the refused write was not named";
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

}  // namespace
}  // namespace vk
