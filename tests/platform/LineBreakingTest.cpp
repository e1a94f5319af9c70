#include "platform/LineBreaking.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "platform/ScriptedTerminal.h"

namespace vk {
namespace {

// The text as it leaves a breaking buffer of `width` columns.
std::string broken(int width, const std::string& text) {
    std::ostringstream target;
    LineBreakingBuffer breaker(target.rdbuf());
    breaker.setWidth(width);
    std::ostream out(&breaker);
    out << text << std::flush;
    return target.str();
}

TEST(LineBreakingTest, ALineWiderThanTheScreenBreaksAtTheSpaceBeforeTheWordThatWouldNotFit) {
    struct Case {
        const char* what;
        int width;
        std::string text, expected;
    };
    const Case cases[] = {
        {"fits", 20, "Our crews restore.\n", "Our crews restore.\n"},
        {"exactly the width", 10, "abcde fghi\nxy\n", "abcde fghi\nxy\n"},
        {"breaks at the space", 10, "abcde fghij\n", "abcde\nfghij\n"},
        {"several rows, double blanks give way", 10, "one two  three four five\n", "one two\nthree four\nfive\n"},
        {"a word wider than a row goes out whole", 5, "ab abcdefgh cd\n", "ab\nabcdefgh\ncd\n"},
        {"each line counts from its own start", 8, "abcdef\nabcdef gh\n", "abcdef\nabcdef\ngh\n"},
        {"an indent at the start of a row stays", 10, "   Price: 3,557 Xarn\n", "   Price:\n3,557 Xarn\n"},
        {"letters of several bytes take one column", 6, "\xc3\xa9\xc3\xa9\xc3\xa9 ab\n", "\xc3\xa9\xc3\xa9\xc3\xa9 ab\n"},
        {"a tab moves to the next column of eight", 12, "Xarn:\tab cd\n", "Xarn:\tab\ncd\n"},
        {"no width: unchanged", 0, "abcde fghij klmno\n", "abcde fghij klmno\n"},
        {"a prompt's blank goes out at the flush", 10, "> ", "> "},
    };
    for (const Case& c : cases) EXPECT_EQ(broken(c.width, c.text), c.expected) << c.what;
}

TEST(LineBreakingTest, TheRowCountsFromWhereTheCursorIsAfterAFlushAndAfterAFreshRow) {
    std::ostringstream target;
    LineBreakingBuffer breaker(target.rdbuf());
    breaker.setWidth(10);
    std::ostream out(&breaker);
    // A flush sends the held word on; the row goes on counting from it.
    out << "> " << std::flush;
    EXPECT_EQ(target.str(), "> ");
    out << "abcd efgh" << std::flush;
    EXPECT_EQ(target.str(), "> abcd\nefgh");
    // After the player's Enter (or a clear) the row starts at column 0.
    breaker.lineStarted();
    out << "abcde fghi\n" << std::flush;
    EXPECT_EQ(target.str(), "> abcd\nefghabcde fghi\n");
}

// The scripted terminal stands for a watched screen: there the game's text
// breaks once the game asks for it, and a pipe keeps the text as written.
TEST(LineBreakingTest, OnlyAWatchedScreenThatAsksForItBreaksTheGamesLines) {
    const std::string line =
        "Welcome to the repair docks. Our crews restore armor and hull; what you pay depends on your standing.\n";
    struct Case {
        const char* what;
        bool screen, asked;
        bool breaks;
    };
    const Case cases[] = {
        {"watched and asked", true, true, true},
        {"watched, not asked", true, false, false},
        {"a pipe, asked", false, true, false},
    };
    for (const Case& c : cases) {
        ScriptedTerminal terminal("", c.screen ? std::optional<ScreenSize>(ScreenSize{24, 80}) : std::nullopt);
        terminal.breakLinesAtSpaces(c.asked);
        terminal.out() << line;
        const std::string expected =
            c.breaks ? "Welcome to the repair docks. Our crews restore armor and hull; what you pay\n"
                       "depends on your standing.\n"
                     : line;
        EXPECT_EQ(terminal.transcript(), expected) << c.what;
    }
}

}  // namespace
}  // namespace vk
