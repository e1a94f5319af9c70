/*
 * Checks that control characters in text never reach the player's screen as such, and that text is
 * shortened by characters rather than bytes. The filter tests write through a terminal's out() and
 * compare the transcript, or the captured standard output, where each control character has become
 * a question mark. The other tests call the text functions directly, which drop control characters
 * or cut the text to a count.
 */
#include "platform/ControlCharacters.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "platform/RealTerminal.h"
#include "platform/ScriptedTerminal.h"

namespace vk {
namespace {

using namespace std::string_literals;

// Every byte that may not reach the terminal, with the line break and the
// tab the game's screens use left out.
std::string everyControlByte() {
    std::string bytes;
    // Starts at the NUL byte, so the result must stay a std::string: read as a C string it would
    // look empty.
    for (int b = 0; b < 0x20; ++b) {
        if (b != '\n' && b != '\t') bytes += static_cast<char>(b);
    }
    return bytes + '\x7f';
}

TEST(ControlCharacterFilterTest, ReplacesEachControlCharacterAndKeepsTheRest) {
    struct Case {
        std::string written;
        std::string shown;
    };
    // Literals are split after some escapes because a hex escape swallows every hex digit that
    // follows, such as the A of Ann. The s suffix keeps the leading NUL. A two-byte C1 control
    // gives one question mark, not two.
    const Case cases[] = {
        {"Zed\x1b[2J\x1b[H", "Zed?[2J?[H"},
        {"\x1b]0;owned\x07" "Ann", "?]0;owned?Ann"},
        {"a\rb\bc\x7f" "d", "a?b?c?d"},
        {"\x00\x01"s, "??"},
        {everyControlByte(), std::string(everyControlByte().size(), '?')},
        {"Reward Name:\tCurrent Value\n", "Reward Name:\tCurrent Value\n"},
        // C1 controls written in UTF-8; other UTF-8 text stays as it is.
        {"x\xc2\x9b" "2Jy\xc2\x80", "x?2Jy?"},
        {"500 cm\xc2\xb3 \xe2\x82\xac \xc3\xab", "500 cm\xc2\xb3 \xe2\x82\xac \xc3\xab"},
        {"cut \xc2", "cut ?"},
    };
    for (const Case& c : cases) {
        ScriptedTerminal terminal;
        terminal.out() << c.written;
        EXPECT_EQ(terminal.transcript(), c.shown) << c.written;
        // The same text one byte at a time.
        ScriptedTerminal bytewise;
        // Here \xc2 and \x9b arrive in separate writes, so the filter has to remember a lead byte
        // between them to reach the same transcript.
        for (char b : c.written) bytewise.out() << b;
        EXPECT_EQ(bytewise.transcript(), c.shown) << c.written;
    }
}

TEST(ControlCharacterFilterTest, MarkersAndNumbersKeepTheirPlaceInTheTranscript) {
    ScriptedTerminal terminal;
    terminal.out() << "Name: \x1b[2J" << 12.5f << '\n';
    terminal.clearScreen();
    terminal.out() << "next\x07";
    terminal.pause();
    // A lead byte that nothing completes before the clear is settled first.
    terminal.out() << "cut \xc2";
    terminal.clearScreen();
    terminal.out() << "\x9b" "2J";
    // The \xc2 became a question mark before the clear, so the \x9b after it is not joined to it
    // and stays as written.
    EXPECT_EQ(terminal.transcript(), "Name: ?[2J12.50\n<CLS>\nnext?<PAUSE>\ncut ?<CLS>\n\x9b" "2J");
}

TEST(ControlCharacterFilterTest, TheRealTerminalFiltersWhatTheGameWrites) {
    std::ostringstream captured;
    std::streambuf* standardOutput = std::cout.rdbuf(captured.rdbuf());
    {
        RealTerminal terminal;
        terminal.out() << "Captain \x1b]2;title\x07Zed\x1b[2J\n" << 3.0f << '\t' << 7 << '\n';
        terminal.out().flush();
    }
    // Must run before captured is destroyed, or std::cout would keep a dangling buffer.
    std::cout.rdbuf(standardOutput);
    EXPECT_EQ(captured.str(), "Captain ?]2;title?Zed?[2J\n3.00\t7\n");
}

TEST(ControlCharactersTest, RemovingThemKeepsEverythingElseAsTyped) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Unlike the terminal's filter, removal also takes line breaks and tabs, so the fourth entry
    // ends up empty.
    const Case cases[] = {
        {"Zed\x1b[2J", "Zed[2J"},
        {"\x7f\x01" "Ann\x1b]0;x\x07", "Ann]0;x"},
        {"Zo\xc3\xab\xc2\x9b" "e", "Zo\xc3\xab" "e"},
        {everyControlByte() + "\n\t", ""},
        {"Jorun", "Jorun"},
    };
    for (const Case& c : cases) EXPECT_EQ(removeControlCharacters(c.typed), c.kept) << c.typed;
}

// A database's error quoting a damaged file (line breaks, tabs, escape
// sequences and all) becomes one line of bounded length.
TEST(ControlCharactersTest, OneLineJoinsLinesDropsControlsAndCutsLongTexts) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string line;
    };
    // The dots count towards the limit: eleven letters at 10 keep seven plus three dots. In "abcd
    // efgh" at 8 the five kept characters end in a blank, which is dropped before the dots.
    const Case cases[] = {
        {"unrecognized token: \"`  TEXT,\n    Description\tTEXT\r\n)\"", 80,
         "unrecognized token: \"` TEXT, Description TEXT )\""},
        {"a \x1b b\x1b[2J\n\n", 80, "a b[2J"},
        {"  \n\t ", 80, ""},
        {"abcdefghij", 10, "abcdefghij"},
        {"abcdefghijk", 10, "abcdefg..."},
        {"abc def ghijk", 8, "abc d..."},
        {"abcd efgh", 8, "abcd..."},
        {"\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab", 4, "\xc3\xab..."},
    };
    for (const Case& c : cases) EXPECT_EQ(oneLine(c.text, c.count), c.line) << c.text;
}

TEST(ControlCharactersTest, FirstCharactersCountsCharactersNotBytes) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string first;
    };
    const Case cases[] = {
        {"Jorun", 40, "Jorun"},
        {"abcdef", 3, "abc"},
        {"\xc3\xab\xc3\xab\xc3\xab", 2, "\xc3\xab\xc3\xab"},
        {"a\xe2\x82\xac" "b", 2, "a\xe2\x82\xac"},
        {"", 5, ""},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(firstCharacters(c.text, c.count), c.first) << c.text;
}

}  // namespace
}  // namespace vk
