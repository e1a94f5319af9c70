#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "platform/Pager.h"
#include "platform/ScriptedTerminal.h"

namespace vk {
namespace {

// A pager on a screen of `rows` x `columns` writing into a string; the
// prompt leaves "[more]" where it waited.
struct Paged {
    explicit Paged(int rows, int columns) { pager.setScreen(ScreenSize{rows, columns}); }
    std::ostringstream target;
    int prompts = 0;
    PagingBuffer pager{target.rdbuf(), [this] {
        ++prompts;
        target << "[more]";
    }};
    std::ostream out{&pager};
    std::string text() {
        out.flush();
        pager.release();
        return target.str();
    }
};

std::string lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(PagerTest, AScreensWorthOfRowsWaitsForAKeyBeforeTheFirstRowScrollsAway) {
    struct Case {
        const char* what;
        int rows, columns;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"four lines and a prompt fit five rows", 5, 20, lines(4) + ">", lines(4) + ">"},
        {"the fifth line would push the first away", 5, 20, lines(6),
         lines(4) + "[more]line 5\nline 6\n"},
        {"a second page waits again", 3, 20, lines(6),
         "line 1\nline 2\n[more]line 3\nline 4\n[more]line 5\nline 6\n"},
        {"a line wider than the screen takes two rows", 3, 6, "abcdefghij\nxy\n",
         "abcdefghij\n[more]xy\n"},
        {"a line exactly as wide as the screen takes one row", 3, 5, "abcde\nfghij\nk",
         "abcde\nfghij\nk"},
        {"a tab moves to the next column of eight", 3, 20, "\t\tab\ncd\nef", "\t\tab\ncd\nef"},
        {"a tab stops at the last column, and the text after it wraps", 3, 10, "\t\tab\ncd\nef",
         "\t\tab\n[more]cd\nef"},
        {"a character of several bytes takes one column", 2, 3, "\xc3\xa9\xc3\xa9\xc3\xa9\nx",
         "\xc3\xa9\xc3\xa9\xc3\xa9\nx"},
        {"a one-row screen cannot page", 1, 20, lines(3), lines(3)},
    };
    for (const Case& c : cases) {
        Paged paged(c.rows, c.columns);
        paged.out << c.text;
        EXPECT_EQ(paged.text(), c.expected) << c.what;
    }
}

// The last row is held until it is clear what follows it: a read shows it
// as it is, a further row shows the prompt first.
TEST(PagerTest, TheLastRowIsHeldUntilAReadOrAFurtherRow) {
    Paged paged(3, 20);
    paged.out << "a\nb\n>" << std::flush;
    EXPECT_EQ(paged.target.str(), "a\nb\n") << "the prompt's row is held, even through a flush";
    paged.pager.startPage();  // a read: the player sees the prompt, the page starts anew
    EXPECT_EQ(paged.target.str(), "a\nb\n>");
    paged.out << "\nc\nd\ne\n";
    EXPECT_EQ(paged.text(), "a\nb\n>\nc\n[more]d\ne\n");
    EXPECT_EQ(paged.prompts, 1);
}

TEST(PagerTest, WithoutAScreenEverythingPassesAtOnce) {
    std::ostringstream target;
    PagingBuffer pager(target.rdbuf(), [] { FAIL() << "no screen, no prompt"; });
    std::ostream out(&pager);
    out << lines(200) << ">";
    EXPECT_EQ(target.str(), lines(200) + ">");
    pager.setScreen(std::nullopt);
    out << "x";
    EXPECT_EQ(target.str(), lines(200) + ">x");
}

// The scripted terminal pages like the real one on a watched screen and
// never through a pipe; reads, pauses and clears start a page.
TEST(PagerTest, TheScriptedTerminalPagesOnlyOnAWatchedScreen) {
    for (const bool watched : {false, true}) {
        ScriptedTerminal terminal("1\n", watched ? std::optional<ScreenSize>(ScreenSize{4, 80}) : std::nullopt);
        terminal.out() << lines(3);
        terminal.in();  // a read: nothing waited for
        terminal.out() << lines(3);
        terminal.pause();
        terminal.out() << lines(2);
        terminal.clearScreen();
        terminal.out() << lines(5);
        const std::string expected =
            watched ? lines(3) + lines(3) + "<PAUSE>\n" + lines(2) + "<CLS>\n" + lines(3) + "<MORE>\nline 4\nline 5\n"
                    : lines(3) + lines(3) + "<PAUSE>\n" + lines(2) + "<CLS>\n" + lines(5);
        EXPECT_EQ(terminal.transcript(), expected) << watched;
        EXPECT_EQ(terminal.pages(), watched ? 1 : 0);
    }
}

}  // namespace
}  // namespace vk
