// Travel as a player types it: whole words at the confirmation questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.h"
#include "shell/Travel.h"
#include "station/StationVisit.h"
#include "support/TestGame.h"

namespace vk {
namespace {

Station listedStation(const std::string& name) {
    Station station;
    station.Name = name;
    station.distance = 40;
    return station;
}

// A player who answers the confirmation with a whole word arrives, and the
// rest of the word is not taken as the station menu's choice (which would
// send the player into the repair docks instead of the departure asked for).
TEST(TravelConfirmation, AWholeWordAnswerIsOneAnswer) {
    struct Case {
        const char* answer;
        bool arrives;
    };
    const Case cases[] = {{"yes", true}, {"Yes please", true}, {"no", false}, {"nope", false}};
    for (const Case& c : cases) {
        // Station choice 1, the answer, then 8 (depart) for the station menu.
        test::TestGame t(std::string("1\n") + c.answer + "\n8\n", {0});
        Game& game = *t.game;
        const int position = chooseStation(game, {listedStation("Kepler Beta")});
        if (!c.arrives) {
            EXPECT_EQ(position, -1) << c.answer;
            EXPECT_EQ(game.console.readChoice(), 8) << c.answer;  // the next read gets the next line
            continue;
        }
        ASSERT_EQ(position, 0) << c.answer;
        EXPECT_NO_THROW(visitStation(game, game.state.stations[0])) << c.answer;
        const std::string text = t.transcript();
        EXPECT_NE(text.find("You leave Kepler Beta."), std::string::npos) << c.answer << "\n" << text;
        EXPECT_EQ(text.find(game.data.messages.text(2009)), std::string::npos) << c.answer << "\n" << text;
    }
}

}  // namespace
}  // namespace vk
