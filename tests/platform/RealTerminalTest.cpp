/*
 * Checks which terminal types count as able to clear the screen: a null, empty or "dumb" type does
 * not, and "dumber" does, so a mere prefix match would fail.
 */
#include <gtest/gtest.h>

#include "platform/RealTerminal.h"

namespace vk {
namespace {

TEST(RealTerminalTest, OnlyATerminalTypeThatCanClearGetsEscapeSequences) {
    struct Case {
        const char* term;
        bool canClear;
    };
    const Case cases[] = {{nullptr, false},  {"", false},     {"dumb", false},
                          {"xterm", true},   {"linux", true}, {"tmux-256color", true},
                          {"dumber", true},  {"vt100", true}};
    for (const Case& c : cases) EXPECT_EQ(terminalTypeCanClear(c.term), c.canClear) << (c.term ? c.term : "unset");
}

}  // namespace
}  // namespace vk
