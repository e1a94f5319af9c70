// The save keeps the rule set a game is played under: a career game writes
// the Save_Flags row "Career", a written-rules game writes none, and a load
// (Continue Game or Load Game) plays on under the saved rules whatever the
// command line asked for.
#include <gtest/gtest.h>

#include <string>

#include "save/SaveGame.h"
#include "save/SaveTestSupport.h"
#include "shell/MainLoop.h"
#include "shell/NewGame.h"

namespace vk {
namespace {

using testing::PlayFolderTest;
using testing::queryInt;
using testing::runSql;
using testing::Session;

class CareerSaveTest : public PlayFolderTest {
protected:
    // A new game under `rules`, promoted once and with a duty under way,
    // saved into the play folder.
    void saveNewGame(Rules rules) {
        Session first(folder(), "Jorun\n1\n1\n31\n102\n");
        first.game.rules = rules;
        newGame(first.game);
        first.game.player.captainRank = "Private First Class";
        first.game.player.Missions[0].Progress = 2;
        ASSERT_TRUE(saveGame(first.game)) << first.terminal.transcript();
    }

    long long careerRows() { return queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Career'"); }
};

TEST_F(CareerSaveTest, OnlyACareerGameWritesItsRuleSetRow) {
    saveNewGame(Rules::written());
    EXPECT_EQ(careerRows(), 0);
    // The written game's flags stay what they were: thirteen table flags and the bounty counter.
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags"), 14);

    saveNewGame(Rules::careerRules());
    EXPECT_EQ(careerRows(), 1);
    EXPECT_EQ(queryInt(savePath(), "SELECT Flag_Value FROM Save_Flags WHERE Flag_Name = 'Career'"), 1);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags"), 15);
}

struct ContinueCase {
    const char* name;
    bool savedCareer;
    bool commandLineCareer;
};

class CareerContinueTest : public CareerSaveTest, public ::testing::WithParamInterface<ContinueCase> {};

// "2) Continue Game" from the start menu, then Quit.
TEST_P(CareerContinueTest, ContinueGamePlaysUnderTheSavedRules) {
    const ContinueCase& c = GetParam();
    saveNewGame(c.savedCareer ? Rules::careerRules() : Rules::written());
    Session second(folder(), "2\n7\n");
    second.game.rules = c.commandLineCareer ? Rules::careerRules() : Rules::written();
    EXPECT_EQ(runGame(second.game, standardSteps()), 0);
    ASSERT_TRUE(second.game.state.loaded) << second.terminal.transcript();
    EXPECT_EQ(second.game.rules.career(), c.savedCareer);
    EXPECT_EQ(second.game.rules.promoteOnLevel, c.savedCareer);
    EXPECT_EQ(second.game.rules.encounterPercent, c.savedCareer ? 30 : 0);
    // The title screen came before the load and showed the command line's rules.
    EXPECT_EQ(second.terminal.transcript().find("Career") != std::string::npos, c.commandLineCareer);
    const Player& p = second.game.player;
    EXPECT_EQ(p.captainRank, "Private First Class");
    ASSERT_FALSE(p.Missions.empty());
    EXPECT_EQ(p.Missions[0].Progress, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CareerContinueTest,
    ::testing::Values(ContinueCase{"careerSaveWithoutTheSwitch", true, false},
                      ContinueCase{"careerSaveWithTheSwitch", true, true},
                      ContinueCase{"writtenSaveWithTheSwitch", false, true},
                      ContinueCase{"writtenSaveWithoutTheSwitch", false, false}),
    [](const ::testing::TestParamInfo<ContinueCase>& info) { return std::string(info.param.name); });

TEST_F(CareerSaveTest, LoadGameInTheMiddleOfAGameTakesTheSavedRulesToo) {
    saveNewGame(Rules::written());
    Session running(folder());
    running.game.rules = Rules::careerRules();
    ASSERT_TRUE(loadGame(running.game));
    EXPECT_FALSE(running.game.rules.career());
    // Saved again, the game is still a written-rules one.
    ASSERT_TRUE(saveGame(running.game));
    EXPECT_EQ(careerRows(), 0);
}

TEST_F(CareerSaveTest, ASaveWithoutTheRowOrWithAnotherValueIsAWrittenRulesGame) {
    for (const char* edit : {"DELETE FROM Save_Flags WHERE Flag_Name = 'Career'",
                             "UPDATE Save_Flags SET Flag_Value = 2 WHERE Flag_Name = 'Career'"}) {
        saveNewGame(Rules::careerRules());
        runSql(savePath(), edit);
        Session second(folder());
        second.game.rules = Rules::careerRules();
        ASSERT_TRUE(loadGame(second.game)) << edit;
        EXPECT_FALSE(second.game.rules.career()) << edit;
    }
}

// A save written before contracts kept their progress has no Progress
// column: it loads, and every contract starts from 0.
TEST_F(CareerSaveTest, ASaveWithoutTheProgressColumnLoadsWithNoProgress) {
    saveNewGame(Rules::careerRules());
    runSql(savePath(), "ALTER TABLE Mission_Data DROP COLUMN Progress");
    Session second(folder());
    ASSERT_TRUE(loadGame(second.game)) << second.terminal.transcript();
    ASSERT_FALSE(second.game.player.Missions.empty());
    EXPECT_EQ(second.game.player.Missions[0].Progress, 0);
    EXPECT_TRUE(second.game.rules.career());
}

TEST_F(CareerSaveTest, AFailedLoadKeepsTheRulesOfTheRunningGame) {
    saveNewGame(Rules::careerRules());
    runSql(savePath(), "DROP TABLE Player_Data");
    Session second(folder());
    second.game.rules = Rules::written();
    EXPECT_FALSE(loadGame(second.game));
    EXPECT_FALSE(second.game.rules.career());
}

}  // namespace
}  // namespace vk
