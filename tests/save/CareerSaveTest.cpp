// The save keeps the rule set a game is played under: a career game writes
// the Save_Flags row "Rules" with the word "career", a written-rules game
// writes none, and a load (Continue Game or Load Game) plays on under the
// saved rules whatever the command line asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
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

    long long rulesRows() { return queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Rules'"); }
};

TEST_F(CareerSaveTest, OnlyACareerGameWritesItsRuleSetRowWithTheRuleSetsWord) {
    saveNewGame(Rules::written());
    EXPECT_EQ(rulesRows(), 0);
    // The written game's flags stay what they were: thirteen table flags and the bounty counter.
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags"), 14);

    saveNewGame(Rules::careerRules());
    EXPECT_EQ(rulesRows(), 1);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Rules' AND "
                                   "typeof(Flag_Value) = 'text' AND Flag_Value = 'career'"),
              1);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Career'"), 0);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags"), 15);
}

// How a save names its rule set, as this game writes it and as older saves
// did; each loads under the rule set it names, whatever the running game's.
struct RulesRowCase {
    const char* name;
    const char* edit;  // run on a career save
    bool career;
};

class RulesRowTest : public CareerSaveTest, public ::testing::WithParamInterface<RulesRowCase> {};

TEST_P(RulesRowTest, TheSaveLoadsUnderTheRuleSetItNames) {
    const RulesRowCase& c = GetParam();
    saveNewGame(Rules::careerRules());
    if (*c.edit != '\0') runSql(savePath(), c.edit);
    for (const bool runningCareer : {false, true}) {
        Session second(folder());
        second.game.rules = runningCareer ? Rules::careerRules() : Rules::written();
        ASSERT_TRUE(loadGame(second.game)) << c.edit << second.terminal.transcript();
        EXPECT_EQ(second.game.rules.career(), c.career) << c.edit;
        EXPECT_EQ(second.game.rules.encounterPercent, c.career ? 30 : 0) << c.edit;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulesRowTest,
    ::testing::Values(
        RulesRowCase{"careerWord", "", true},
        RulesRowCase{"writtenWord", "UPDATE Save_Flags SET Flag_Value = 'written' WHERE Flag_Name = 'Rules'", false},
        RulesRowCase{"noRow", "DELETE FROM Save_Flags WHERE Flag_Name = 'Rules'", false},
        RulesRowCase{"olderCareerRow",
                     "UPDATE Save_Flags SET Flag_Name = 'Career', Flag_Value = 1 WHERE Flag_Name = 'Rules'", true},
        RulesRowCase{"olderCareerRowOfZero",
                     "UPDATE Save_Flags SET Flag_Name = 'Career', Flag_Value = 0 WHERE Flag_Name = 'Rules'", false}),
    [](const ::testing::TestParamInfo<RulesRowCase>& info) { return std::string(info.param.name); });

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

// A rule-set row the game cannot have written is refused, naming its place;
// the running game stays under its own rules.
TEST_F(CareerSaveTest, ARulesRowNamingNoRuleSetIsRefused) {
    const struct {
        const char* edit;
        const char* refusal;
    } cases[] = {
        {"UPDATE Save_Flags SET Flag_Value = 'Career' WHERE Flag_Name = 'Rules'",
         "holds a word that names no rule set (written or career)"},
        {"UPDATE Save_Flags SET Flag_Value = '' WHERE Flag_Name = 'Rules'",
         "holds a word that names no rule set (written or career)"},
        {"UPDATE Save_Flags SET Flag_Value = 1 WHERE Flag_Name = 'Rules'",
         "holds 1 where the word of a rule set belongs (written or career)"},
    };
    for (const auto& c : cases) {
        saveNewGame(Rules::careerRules());
        runSql(savePath(), c.edit);
        const int row = static_cast<int>(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE ID <= "
                                                              "(SELECT ID FROM Save_Flags WHERE Flag_Name = 'Rules')"));
        Session second(folder());
        FailureCause cause;
        EXPECT_FALSE(loadGame(second.game, cause)) << c.edit;
        EXPECT_EQ(cause.detail, "table Save_Flags, row " + std::to_string(row) + ", column Flag_Value " + c.refusal)
            << c.edit;
        EXPECT_FALSE(second.game.rules.career()) << c.edit;
    }
}

TEST_F(CareerSaveTest, LoadGameInTheMiddleOfAGameTakesTheSavedRulesToo) {
    saveNewGame(Rules::written());
    Session running(folder());
    running.game.rules = Rules::careerRules();
    ASSERT_TRUE(loadGame(running.game));
    EXPECT_FALSE(running.game.rules.career());
    // Saved again, the game is still a written-rules one.
    ASSERT_TRUE(saveGame(running.game));
    EXPECT_EQ(rulesRows(), 0);
}

// Under the career rules every progress line of a save and a load fits 80
// columns, however many rows a table has; the written rules keep one dot
// per row.
TEST_F(CareerSaveTest, ProgressLinesFitEightyColumnsUnderTheCareerRulesOnly) {
    for (const bool career : {false, true}) {
        Session first(folder(), "Jorun\n1\n1\n31\n102\n");
        first.game.rules = career ? Rules::careerRules() : Rules::written();
        newGame(first.game);
        Planet planet;
        planet.Name = "Dust";
        for (int i = 0; i < 300; ++i) {
            planet.ID = 1000 + i;
            first.game.state.planets.push_back(planet);
        }
        save(first.game);
        ASSERT_TRUE(first.game.state.saved) << first.terminal.transcript();
        Session second(folder());
        load(second.game);
        ASSERT_TRUE(second.game.state.loaded) << second.terminal.transcript();

        for (const std::string& t : {first.terminal.transcript(), second.terminal.transcript()}) {
            std::size_t longest = 0;
            bool planetLine = false;
            std::istringstream lines(t);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("Saving ", 0) != 0 && line.rfind("Loading ", 0) != 0) continue;
                longest = std::max(longest, line.size());
                if (line.rfind("Saving planet data", 0) == 0 || line.rfind("Loading generated planet data", 0) == 0) {
                    planetLine = true;
                    EXPECT_EQ(line.substr(line.size() - 4), "Done") << line;
                    const std::size_t dots = static_cast<std::size_t>(std::count(line.begin(), line.end(), '.'));
                    if (career)
                        EXPECT_GT(dots, 40u) << line;
                    else
                        EXPECT_EQ(dots, first.game.state.planets.size()) << line;
                }
            }
            EXPECT_TRUE(planetLine) << t;
            if (career)
                EXPECT_LE(longest, 79u) << t;
            else
                EXPECT_GT(longest, 300u);
        }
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
