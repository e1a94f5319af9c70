#include <gtest/gtest.h>

#include "platform/Console.h"
#include "platform/ScriptedTerminal.h"

namespace vk {
namespace {

TEST(ConsoleTest, ReadsIntegersAndSkipsNonNumericLines) {
    struct Case {
        const char* input;
        std::optional<int> first;
        std::optional<int> second;
    };
    const Case cases[] = {
        {"3\n4\n", 3, 4},
        {"  -7\n+2\n", -7, 2},
        {"abc def\n9\n", std::nullopt, 9},
        {"99999999999\n1\n", std::nullopt, 1},
        {"\n\n 5 6\n", 5, 6},
    };
    for (const Case& c : cases) {
        ScriptedTerminal terminal(c.input);
        Console console(terminal);
        EXPECT_EQ(console.readInt(), c.first) << c.input;
        EXPECT_EQ(console.readInt(), c.second) << c.input;
    }
}

// Whole numbers: an entry whose digits are followed by anything but a blank
// is not a number, and its whole line goes with it; a blank after the digits
// still leaves the rest for the next read, as without the rule.
TEST(ConsoleTest, WholeNumbersRefuseDigitsFollowedByOtherCharacters) {
    struct Case {
        const char* input;
        std::optional<int> first, second;                  // with whole numbers
        std::optional<int> looseFirst, looseSecond;        // without
    };
    const Case cases[] = {
        {"3x\n4\n", std::nullopt, 4, 3, std::nullopt},
        {"2.5\n1\n", std::nullopt, 1, 2, std::nullopt},
        {"12abc 7\n4\n", std::nullopt, 4, 12, std::nullopt},
        {"-3?\n4\n", std::nullopt, 4, -3, std::nullopt},
        {"3 x\n4\n", 3, std::nullopt, 3, std::nullopt},  // the x is an entry of its own
        {"5 6\n", 5, 6, 5, 6},
        {"  8\t\n9\n", 8, 9, 8, 9},
        {"7\n-2\n", 7, -2, 7, -2},
        {"x3\n4\n", std::nullopt, 4, std::nullopt, 4},
    };
    for (const Case& c : cases) {
        for (const bool whole : {true, false}) {
            ScriptedTerminal terminal(c.input);
            Console console(terminal);
            console.wholeNumbersWhen([whole] { return whole; });
            EXPECT_EQ(console.readInt(), whole ? c.first : c.looseFirst) << c.input << whole;
            EXPECT_EQ(console.readInt(), whole ? c.second : c.looseSecond) << c.input << whole;
        }
    }
    // The last entry of the input, with no line break after it.
    ScriptedTerminal terminal("6");
    Console console(terminal);
    console.wholeNumbersWhen([] { return true; });
    EXPECT_EQ(console.readInt(), 6);
    EXPECT_THROW(console.readInt(), EndOfInput);
}

// A number followed by a letter is no number for a menu that takes letters
// either, under whole numbers: "1h" is neither 1 nor the help letter.
TEST(ConsoleTest, WholeNumbersMakeANumberWithALetterNoEntryOfAMenuWithLetters) {
    ScriptedTerminal terminal("1h\n4\n");
    Console console(terminal);
    console.wholeNumbersWhen([] { return true; });
    const Console::Entry entry = console.readChoiceOrLetter(Console::kHelpLetters);
    EXPECT_EQ(entry.letter, 0);
    EXPECT_EQ(entry.number, Console::kNotANumber);
    EXPECT_EQ(console.readChoice(), 4);
}

TEST(ConsoleTest, ClosedInputEndsTheGameAtTheNextRead) {
    ScriptedTerminal terminal("1\nxyz");
    Console console(terminal);
    EXPECT_EQ(console.readInt(), 1);
    EXPECT_EQ(console.readInt(), std::nullopt);
    EXPECT_THROW(console.readInt(), EndOfInput);
    EXPECT_THROW(console.readChar(), EndOfInput);
    EXPECT_THROW(console.readWord(), EndOfInput);
}

TEST(ConsoleTest, YesNoAcceptsOnlyY) {
    struct Case {
        const char* input;
        bool yes;
    };
    const Case cases[] = {{"y", true}, {" Y", true}, {"n", false}, {"yes", true}, {"x", false}, {"1", false}};
    for (const Case& c : cases) {
        ScriptedTerminal terminal(c.input);
        Console console(terminal);
        EXPECT_EQ(console.askYesNo("Buy it?"), c.yes) << c.input;
        EXPECT_EQ(terminal.transcript(), "Buy it?\n(Y/y)es|(N/n)o\n>");
    }
}

// Steps of a console: 'n' prints a notice, 'c' clears, 'p' pauses, 'r' reads
// a number, 'o' prints an ordinary line.
void runSteps(Console& console, const std::string& steps) {
    for (char step : steps) {
        switch (step) {
            case 'n': console.notice("Not an option."); break;
            case 'c': console.clearScreen(); break;
            case 'p': console.pause(); break;
            case 'r': console.readInt(); break;
            case 'o': console.out() << "line\n"; break;
        }
    }
}

TEST(ConsoleTest, ANoticeOnAWatchedScreenIsPausedOnBeforeTheNextClear) {
    struct Case {
        const char* steps;
        const char* watched;    // the transcript on a watched screen
        const char* unwatched;  // the transcript through a pipe
    };
    const Case cases[] = {
        {"nc", "Not an option.\n<PAUSE>\n<CLS>\n", "Not an option.\n<CLS>\n"},
        {"noc", "Not an option.\nline\n<PAUSE>\n<CLS>\n", "Not an option.\nline\n<CLS>\n"},
        {"ncc", "Not an option.\n<PAUSE>\n<CLS>\n<CLS>\n", "Not an option.\n<CLS>\n<CLS>\n"},
        {"nrc", "Not an option.\n<CLS>\n", "Not an option.\n<CLS>\n"},
        {"npc", "Not an option.\n<PAUSE>\n<CLS>\n", "Not an option.\n<PAUSE>\n<CLS>\n"},
        {"nnc", "Not an option.\nNot an option.\n<PAUSE>\n<CLS>\n",
         "Not an option.\nNot an option.\n<CLS>\n"},
        {"ocnc", "line\n<CLS>\nNot an option.\n<PAUSE>\n<CLS>\n", "line\n<CLS>\nNot an option.\n<CLS>\n"},
        {"oc", "line\n<CLS>\n", "line\n<CLS>\n"},
    };
    for (const Case& c : cases) {
        ScriptedTerminal watched("1\n", ScreenSize{24, 80});
        Console onScreen(watched);
        runSteps(onScreen, c.steps);
        EXPECT_EQ(watched.transcript(), c.watched) << c.steps;

        ScriptedTerminal piped("1\n");
        Console throughPipe(piped);
        runSteps(throughPipe, c.steps);
        EXPECT_EQ(piped.transcript(), c.unwatched) << c.steps;
    }
}

// A menu that offers help takes "h", "H" or "?" as the first non-blank
// character of an entry; the rest of that line goes with it, and numbers and
// other entries read as readChoice reads them.
TEST(ConsoleTest, ChoiceOrLetterTellsHelpLettersFromNumbers) {
    struct Case {
        const char* input;
        char letter;        // first entry
        int number;         // first entry's number when no letter
        int next;           // the entry after it, read as a choice
    };
    const int none = Console::kNotANumber;
    const Case cases[] = {
        {"h\n5\n", 'h', none, 5},
        {"  ?\n6\n", '?', none, 6},
        {"\n\nH\n7\n", 'H', none, 7},
        {"help me 3\n2\n", 'h', none, 2},  // the 3 on the help line is not the next choice
        {"12\n4\n", 0, 12, 4},
        {"-1\n4\n", 0, -1, 4},
        {"x\n4\n", 0, none, 4},          // another letter is "not a number"
        {"1h\n4\n", 0, 1, none},         // a number first: the letter is left for the next read
    };
    for (const Case& c : cases) {
        ScriptedTerminal terminal(c.input);
        Console console(terminal);
        const Console::Entry entry = console.readChoiceOrLetter(Console::kHelpLetters);
        EXPECT_EQ(entry.letter, c.letter) << c.input;
        if (c.letter == 0) {
            EXPECT_EQ(entry.number, c.number) << c.input;
        }
        EXPECT_EQ(console.readChoice(), c.next) << c.input;
        EXPECT_EQ(console.reads(), 2) << c.input;
    }
}

TEST(ConsoleTest, ChoiceOrLetterEndsTheGameAtClosedInput) {
    for (const char* input : {"", "  \n\n"}) {
        ScriptedTerminal terminal(input);
        Console console(terminal);
        EXPECT_THROW(console.readChoiceOrLetter(Console::kHelpLetters), EndOfInput) << '"' << input << '"';
    }
}

}  // namespace
}  // namespace vk
