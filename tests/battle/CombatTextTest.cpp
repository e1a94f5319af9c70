// The combat lines as the player reads them: under the career rules with
// the blanks the written texts lack, an overkill telling what was left and
// the people killed counted whole;
// on a watched screen broken at spaces within its width, through a pipe as
// written.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "battle/CombatText.h"
#include "game/Game.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"

namespace vk {
namespace {

// Each call builds its own terminal, console and game, so nothing told before can show up in the
// result. The input is empty because telling an event is expected to read nothing. Leaving out
// `screen` stands for output through a pipe. The game is declared last since it is built on the
// objects above it and must go before they do.
std::string told(const CombatEvent& event, Rules rules, std::optional<ScreenSize> screen = std::nullopt) {
    ScriptedTerminal terminal("", screen);
    Console console(terminal);
    LcgRandom random(1);
    FixedClock clock(0);
    Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "combat-text-log.txt"}, rules);
    tellEvent(game, event);
    return terminal.transcript();
}

TEST(CombatTextTest, CareerLinesHaveTheirBlanksAndAnOverkillTellsWhatWasLeft) {
    // One event with its exact transcript under both rule sets; `what` names the row when a
    // comparison fails.
    struct Case {
        const char* what;
        CombatEvent event;
        const char* written;
        const char* career;
    };
    // The last number of a hull, defense or population event is what was there before the hit. The
    // career text tells no more than that: 86 against a hull of 78 reads 78.00, and 27300788
    // against 9400000 people reads 9,400,000. The written text keeps the full hit. Floats near 44
    // million lie 4 apart, so 44352348.75f already holds 44352348 and the written text ends in
    // .00.
    const Case cases[] = {
        {"a raised hit", DamageRaised{"Ann", "piercing2", 10.0f, 12.5f},
         "ALERT: Damage from Ann has increased from 10.00to 12.50 due to damage bonuses associated with piercing2 "
         "type damage.\n\n",
         "ALERT: Damage from Ann has increased from 10.00 to 12.50 due to damage bonuses associated with piercing2 "
         "type damage.\n\n"},
        {"an effect", EffectInflicted{"Ann", "Tom", "Napalm", 2},
         "Ann  has inflicted Tom with Napalm damage for the next 2turn(s).\n\n",
         "Ann has inflicted Tom with Napalm damage for the next 2 turn(s).\n\n"},
        {"a population wiped by more than it had", PopulationHit{"Ann", "Boreas", 27300788.0f, true, 9400000.0},
         "Ann has killed 27300788.00 of Boreas's population.\n\nAnn has wiped Boreas of inhabitants.\n\n",
         "Ann has killed 9,400,000 of Boreas's population.\n\nAnn has wiped Boreas of inhabitants.\n\n"},
        {"a population hit that leaves some", PopulationHit{"Ann", "Boreas", 500.0f, false, 9400000.0},
         "Ann has killed 500.00 of Boreas's population.\n\n", "Ann has killed 500 of Boreas's population.\n\n"},
        {"a population hit of a part of a person", PopulationHit{"Ann", "Boreas", 44352348.75f, false, 650082368.0},
         "Ann has killed 44352348.00 of Boreas's population.\n\n",
         "Ann has killed 44,352,348 of Boreas's population.\n\n"},
        {"a hull taken by more than was left", VolleyHit{"Ann", "Tom", "hull", "", 86.0f, 0.0f, false, 78.0f},
         "Ann has done 86.00 damage to Tom's hull.\n\n", "Ann has done 78.00 damage to Tom's hull.\n\n"},
        {"a defense destroyed", DefenseSystemHit{"Ann", "Boreas", "Flak Battery", 700.0f, true, 500.0f},
         "Ann has done 700.00 damage to Boreas's Flak Battery planetary defense system.\n\nAnn has destroyed "
         "Boreas's Flak Battery planetary defense system!\n\n",
         "Ann has done 500.00 damage to Boreas's Flak Battery planetary defense system.\n\nAnn has destroyed "
         "Boreas's Flak Battery planetary defense system!\n\n"},
    };
    for (const Case& c : cases) {
        // No screen is passed, so the expected texts need no line breaks from wrapping.
        EXPECT_EQ(told(c.event, Rules::written()), c.written) << c.what;
        EXPECT_EQ(told(c.event, Rules::careerRules()), c.career) << c.what;
    }
}

// A long line breaks at spaces within the screen's width in both rule sets;
// through a pipe it stays one line.
TEST(CombatTextTest, OnAWatchedScreenLongLinesBreakAtSpaces) {
    // Long names push the line past 80 columns. In the written text "shields." would end at column
    // 81, so the break falls before that word and not at the double blank after it.
    const CombatEvent event = VolleyHit{"Lieutenant-Commander Jorun", "Ashdravak Tarekax", "shields", "armor", 150.0f,
                                        75.5f, true};
    for (const Rules& rules : {Rules::written(), Rules::careerRules()}) {
        const std::string piped = told(event, rules);
        // The first newline is the first of the closing two, so nothing broke the text itself.
        EXPECT_EQ(piped.find('\n'), piped.size() - 2) << piped;
        // 80 columns plus the two closing newlines make 82; anything longer has to wrap on the
        // watched screen.
        EXPECT_GT(piped.size(), 82u);
        const std::string watched = told(event, rules, ScreenSize{24, 80});
        std::istringstream lines(watched);
        std::string joined;
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80u) << line;
            // The closing blank line is not a row of text.
            if (line.empty()) continue;
            ++count;
            // The blank at a break is dropped, not carried to the start of the next row.
            EXPECT_NE(line.front(), ' ') << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(count, 2) << watched;
        // Broken at a blank: joined again, the line is the piped one.
        EXPECT_EQ(joined, piped.substr(0, piped.size() - 2));
    }
}

}  // namespace
}  // namespace vk
