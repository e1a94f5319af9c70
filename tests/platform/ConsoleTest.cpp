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

}  // namespace
}  // namespace vk
