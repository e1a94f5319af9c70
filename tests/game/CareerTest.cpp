// The career rules and the written rules side by side: promotion with a
// level gained, the shields after a battle, the failed retreat, the
// interception chance and the title screen.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "battle/Outcome.h"
#include "battle/ShieldRecharge.h"
#include "battle/ShipBattle.h"
#include "game/Career.h"
#include "shell/MainLoop.h"
#include "shell/Travel.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;
using test::QueuedRandom;

// Counts matches that don't overlap: each search resumes behind the last match, so "aa" is found
// twice in "aaaa", not three times. The part must not be empty, since the search position would
// then never move on.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The comparison is exact, down to the letter case: "private" is no rank word and comes back
// unchanged. Admiral also returns itself, so a result equal to the input means there is no step
// up.
TEST(CareerTest, RankAboveFollowsTheNineRankWordsAndStopsAtAdmiral) {
    const std::pair<const char*, const char*> cases[] = {
        {"Private", "Private First Class"},
        {"Private First Class", "Sub-Lieutenant"},
        {"Lieutenant", "Lieutenant-Commander"},
        {"Commodore", "Admiral"},
        {"Admiral", "Admiral"},
        {"Ensign", "Ensign"},  // a word outside the ranks stays
        {"private", "private"},
    };
    for (const auto& [rank, above] : cases) EXPECT_EQ(rankAbove(rank), above) << rank;
}

struct ExperienceCase {
    // Becomes the last part of the test's name through the generator lambda below, so it must be
    // unique in the list and hold nothing but letters, digits and underscores.
    const char* name;
    bool career;
    const char* rank;
    int cexp;      // before; the threshold is 4599 at level 1
    int gained;
    int level;     // after
    const char* rankAfter;
    const char* lines;
};

class GainExperienceTest : public ::testing::TestWithParam<ExperienceCase> {};

TEST_P(GainExperienceTest, ALevelGainedPromotesAndIsAnnouncedUnderCareerRulesOnly) {
    const ExperienceCase& c = GetParam();
    BattleFixture f;
    f.game.rules = c.career ? Rules::careerRules() : Rules::written();
    Player& p = f.game.player;
    p.captainName = "Jorun";
    p.captainRank = c.rank;
    p.CEXPLvl = 1;
    // Reaching the threshold exactly is enough: the Admiral case goes from 4598 by 1 to 4599 and
    // gains the level, while 100 + 20 stays far below it.
    p.CEXPTNL = 4599;
    p.CEXP = c.cexp;
    Player wingman;
    wingman.captainName = "Tavi";
    wingman.captainRank = "Private";
    p.Wingmen.push_back(wingman);

    const bool gained = gainExperience(f.game, c.gained);
    // Each case starts at level 1, so an expected level of 2 is the same as a level gained, and
    // the return value needs no field of its own.
    EXPECT_EQ(gained, c.level == 2);
    EXPECT_EQ(p.CEXPLvl, c.level);
    // Experience is a running total. A level gained takes nothing off it: 4590 + 20 leaves 4610,
    // though the threshold was 4599.
    EXPECT_EQ(p.CEXP, c.cexp + c.gained);
    EXPECT_EQ(p.captainRank, c.rankAfter);
    EXPECT_EQ(p.Wingmen[0].captainRank, "Private");  // wingmen keep their ranks
    // Compares the whole transcript, so a stray line fails the case too. Under the written rules a
    // gained level has to print nothing at all.
    EXPECT_EQ(f.transcript(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GainExperienceTest,
    ::testing::Values(
        ExperienceCase{"careerLevelPromotes", true, "Private", 4590, 20, 2, "Private First Class",
                       "Jorun has reached C.E. level 2.\nJorun has been promoted to Private First Class.\n"},
        ExperienceCase{"careerNoLevelNoLine", true, "Private", 100, 20, 1, "Private", ""},
        ExperienceCase{"careerAdmiralStaysAdmiral", true, "Admiral", 4598, 1, 2, "Admiral",
                       "Jorun has reached C.E. level 2.\n"},
        ExperienceCase{"writtenLevelKeepsTheRankSilently", false, "Private", 4590, 20, 2, "Private", ""},
        ExperienceCase{"writtenNoLevel", false, "Private", 0, 20, 1, "Private", ""}),
    [](const ::testing::TestParamInfo<ExperienceCase>& info) { return std::string(info.param.name); });

// Waking in a clone can cost a level; winning it back is not a second
// promotion: the rank stays the one of the highest level reached. The next
// level after that promotes again.
TEST(CareerTest, ALevelLostToACloneAndWonBackKeepsTheRank) {
    BattleFixture f;
    f.game.rules = Rules::careerRules();
    Player& p = f.game.player;
    p.captainName = "Jorun";
    p.captainRank = "Private First Class";
    p.CEXPLvl = 2;
    p.CEXPTNL = cexpThreshold(2);
    // The clone takes 12 % of 4700, which is 564, and leaves 4136. That is under the 4599 of level
    // 1, so the captain drops from level 2 to level 1 and the loss can be won back below.
    p.CEXP = 4700;
    StationInventoryItem clone;
    clone.IID = 1;  // a Basic Clone costs 12 %
    clone.Number_Of_Items = 1;
    clone.Type = "Item";
    f.game.state.stations.emplace_back();
    f.game.state.stations.back().inventory = {clone};
    // Has to stop the test on failure: the steps after it win back a level that is lost here and
    // would prove nothing without that loss.
    ASSERT_TRUE(takeStoredClone(f.game));
    ASSERT_EQ(p.CEXPLvl, 1);  // 4136 is below the first threshold
    // The revival says what it cost.
    EXPECT_EQ(f.transcript(), "The clone brings you back: 564 experience lost, now level 1.\n");

    // 4136 + 500 = 4636 passes 4599 again. The level is announced as usual, but no promotion line
    // may follow, and the rank must stay as it was before the clone.
    EXPECT_TRUE(gainExperience(f.game, 500));
    EXPECT_EQ(p.CEXPLvl, 2);
    EXPECT_EQ(p.captainRank, "Private First Class");
    EXPECT_EQ(f.transcript(), "The clone brings you back: 564 experience lost, now level 1.\n"
                              "Jorun has reached C.E. level 2.\n");

    // Gains exactly what is missing to the next threshold. CEXPTNL must therefore have moved up
    // along with the level regained above.
    EXPECT_TRUE(gainExperience(f.game, p.CEXPTNL - p.CEXP));
    EXPECT_EQ(p.CEXPLvl, 3);
    EXPECT_EQ(p.captainRank, "Sub-Lieutenant");
    // The transcript has grown since the start of the test, so a count of one covers both gains:
    // the promotion belongs to level 3, and level 2 brought none.
    EXPECT_EQ(count(f.transcript(), "has been promoted to"), 1u);
}

// A destroyed frigate pays its experience in full (share roll 1): with one
// point to go, the level and the promotion follow the reward table.
TEST(CareerTest, PromotionIsAnnouncedAfterTheRewardTable) {
    BattleFixture f;
    f.game.rules = Rules::careerRules();
    Player& p = f.game.player;
    p.captainName = "Jorun";
    p.CEXPLvl = 1;
    p.CEXPTNL = 4599;
    // One point short of 4599, so whatever the frigate pays is enough for the level. The rank is
    // left at its default, which has to be the step below Private First Class for the last check
    // to hold.
    p.CEXP = 4598;
    Ship& enemy = f.game.state.leadEnemy;
    enemy.shipTypeId = 1;
    enemy.Class = "Frigate";
    enemy.HPoints = 0.0f;
    enemy.MHPoints = 110.0f;
    shipBattleOutcome(f.game, false);

    const std::string t = f.transcript();
    const std::size_t table = t.find("Combat EXP: 4598 -> ");
    // Searches from the table onwards, so a screen cleared earlier doesn't count. If no clear
    // follows the table, the result is npos, the largest position, and the comparison with the
    // level line below fails.
    const std::size_t cleared = t.find("<CLS>\n", table);
    const std::size_t level = t.find("Jorun has reached C.E. level 2.\n");
    const std::size_t promoted = t.find("Jorun has been promoted to Private First Class.\n");
    ASSERT_NE(table, std::string::npos) << t;
    ASSERT_NE(promoted, std::string::npos) << t;
    EXPECT_LT(table, cleared);
    EXPECT_LT(cleared, level);
    EXPECT_LT(level, promoted);
    EXPECT_EQ(p.captainRank, "Private First Class");
}

// The player's values are hull then shields, the wingman's shields then hull. All are floats, so a
// swapped pair compiles without a word; mind the order when adding a case.
struct RechargeCase {
    const char* name;
    bool career;
    float playerHull;
    float playerShields;
    float wingmanShields;
    float wingmanHull;
    float playerShieldsAfter;
    float wingmanShieldsAfter;
    bool line;
};

class ShieldRechargeTest : public ::testing::TestWithParam<RechargeCase> {};

TEST_P(ShieldRechargeTest, ShieldsOfThePlayersSideComeBackUnderCareerRules) {
    const RechargeCase& c = GetParam();
    BattleFixture f;
    f.game.rules = c.career ? Rules::careerRules() : Rules::written();
    Player& p = f.game.player;
    // The full values the cases expect come from here: 90 for the player's shields and 30 for the
    // wingman's.
    p.MSPoints = 90.0f;
    p.SPoints = c.playerShields;
    p.MHPoints = 260.0f;
    p.HPoints = c.playerHull;
    Player wingman;
    wingman.MSPoints = 30.0f;
    wingman.SPoints = c.wingmanShields;
    wingman.MHPoints = 110.0f;
    wingman.HPoints = c.wingmanHull;
    p.Wingmen.push_back(wingman);

    rechargeShieldsAfterBattle(f.game);
    EXPECT_FLOAT_EQ(p.SPoints, c.playerShieldsAfter);
    EXPECT_FLOAT_EQ(p.Wingmen[0].SPoints, c.wingmanShieldsAfter);
    EXPECT_EQ(count(f.transcript(), "The shields of your ships are back at full strength.\n"), c.line ? 1u : 0u)
        << f.transcript();
}

// A hull of 0 marks a lost ship. A lost wingman keeps 0 shields while the player still rises from
// 10 to 90, so the line appears. A lost player stops the recharge for the whole side: even the
// living wingman stays at 5, and nothing is printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShieldRechargeTest,
    ::testing::Values(
        RechargeCase{"careerBothDown", true, 200.0f, 0.0f, 5.0f, 50.0f, 90.0f, 30.0f, true},
        RechargeCase{"careerOnlyWingmanDown", true, 200.0f, 90.0f, 0.0f, 50.0f, 90.0f, 30.0f, true},
        RechargeCase{"careerAllFullNoLine", true, 200.0f, 90.0f, 30.0f, 50.0f, 90.0f, 30.0f, false},
        RechargeCase{"careerLostWingmanStaysDown", true, 200.0f, 10.0f, 0.0f, 0.0f, 90.0f, 0.0f, true},
        RechargeCase{"careerPlayerDestroyed", true, 0.0f, 10.0f, 5.0f, 50.0f, 10.0f, 5.0f, false},
        RechargeCase{"writtenStayDown", false, 200.0f, 10.0f, 5.0f, 50.0f, 10.0f, 5.0f, false}),
    [](const ::testing::TestParamInfo<RechargeCase>& info) { return std::string(info.param.name); });

TEST(CareerTest, AFailedRetreatSaysSoUnderCareerRulesOnly) {
    struct Case {
        bool career;
        int roll;
        bool gotAway;
        const char* text;
    };
    // The outcome isn't one cut-off: 15 fails and 16 gets away, yet 75 fails again and 100 gets
    // away. The rolls 15 and 16 run under both rule sets to show that the rules change the
    // message, not the result.
    const Case cases[] = {{true, 15, false, "The retreat failed.\n"}, {true, 16, true, ""},
                          {true, 75, false, "The retreat failed.\n"}, {true, 100, true, ""},
                          {false, 15, false, ""},                     {false, 16, true, ""}};
    for (const Case& c : cases) {
        BattleFixture f("", {forRoll(c.roll)});
        f.game.rules = c.career ? Rules::careerRules() : Rules::written();
        EXPECT_EQ(retreatRoll(f.game), c.gotAway) << c.roll;
        EXPECT_EQ(f.transcript(), c.text) << c.career << " " << c.roll;
        // The roll is kept in the game state under both rule sets, whether the retreat worked or
        // not.
        EXPECT_EQ(f.game.state.lastRoll, c.roll);
    }
}

TEST(CareerTest, InterceptionUnderCareerRulesTakesTheSameTwoRollsAndTheSecondDecides) {
    struct Case {
        int c, r, distance;
        bool intercepted;
    };
    // With the distance rule these would go the other way: d 50 and c 20 is
    // never intercepted, d 8 and c 1 neither.
    const Case cases[] = {{20, 30, 50, true}, {20, 31, 50, false}, {1, 1, 8, true},
                          {1, 100, 8, false}, {5, 29, 120, true}};
    for (const Case& k : cases) {
        // The order of the queue matters: c is drawn first, r second, and r is held against the 30
        // percent. With c 20 and r 31 the trip goes through; swapped, the 20 would intercept it.
        QueuedRandom random({forRoll(k.c), forRoll(k.r)}, 99);
        EXPECT_EQ(encounterCheck(random, k.distance, 30), k.intercepted) << k.c << " " << k.r;
        EXPECT_EQ(random.drawn(), 2u);
        // Percent 0 is the distance rule itself.
        QueuedRandom withZero({forRoll(k.c), forRoll(k.r)}, 99);
        // Each check uses up its two rolls, so the two calls compared need a generator each,
        // loaded alike.
        QueuedRandom distanceRule({forRoll(k.c), forRoll(k.r)}, 99);
        EXPECT_EQ(encounterCheck(withZero, k.distance, 0), encounterCheck(distanceRule, k.distance));
        EXPECT_EQ(withZero.drawn(), 2u);
    }
}

// The game's own check of a trip takes its percent from the rule set it plays.
TEST(CareerTest, ATripIsCheckedUnderTheRulesOfTheGame) {
    struct Case {
        int c, r, distance;
        bool career, intercepted;
    };
    // d 50 and c 20 is never intercepted by the distance rule; r 30 is under
    // the career rules' 30 in a hundred, r 31 is not.
    const Case cases[] = {{20, 30, 50, true, true}, {20, 31, 50, true, false}, {20, 30, 50, false, false}};
    // The first and last case share rolls and distance and differ in the rule set alone, so their
    // opposite results show that the game's rules choose the check.
    for (const Case& k : cases) {
        BattleFixture f("", {forRoll(k.c), forRoll(k.r)}, 99);
        f.game.rules = k.career ? Rules::careerRules() : Rules::written();
        EXPECT_EQ(encounterCheck(f.game, k.distance), k.intercepted) << k.career << " " << k.r;
        EXPECT_EQ(f.random.drawn(), 2u);
    }
}

TEST(CareerTest, AboutThreeTripsInTenAreInterceptedUnderCareerRules) {
    for (bool career : {true, false}) {
        BattleFixture f;
        // Created anew for each rule set with a fixed seed, so both runs start from the same
        // sequence and a failure can be repeated.
        LcgRandom random(20261220);
        const Rules rules = career ? Rules::careerRules() : Rules::written();
        int stationHits = 0, planetHits = 0;
        constexpr int kTrips = 20000;
        for (int i = 0; i < kTrips; ++i) {
            const int stationDistance = random.between(8, 200);
            if (encounterCheck(random, stationDistance, rules.encounterPercent)) ++stationHits;
            const int planetDistance = random.between(8, 50);
            if (encounterCheck(random, planetDistance, rules.encounterPercent)) ++planetHits;
        }
        const double station = 100.0 * stationHits / kTrips;
        const double planet = 100.0 * planetHits / kTrips;
        if (career) {
            // At 30 in a hundred, 20000 trips scatter by about 0.32 points (the root of 0.3 * 0.7
            // / 20000), so a margin of 1.5 is more than four times that. Stations and planets must
            // agree although their distances differ, as distance plays no part here.
            EXPECT_NEAR(station, 30.0, 1.5);
            EXPECT_NEAR(planet, 30.0, 1.5);
        } else {
            EXPECT_LT(station, 6.0);  // the distance rule: a few in a hundred
            EXPECT_LT(planet, 15.0);
        }
    }
}

TEST(CareerTest, TitleScreenShowsCareerUnderTheVersionLine) {
    for (bool career : {true, false}) {
        BattleFixture f("3\n");
        f.game.rules = career ? Rules::careerRules() : Rules::written();
        EXPECT_EQ(startMenu(f.game), 3);
        const std::string version = "||VARKANTHORIUM V0.5A Build 3||\n";
        const std::string careerLine = "||          Career           ||\n";
        // Both lines must be equally long, or the right edge of the title box would be out of
        // line.
        ASSERT_EQ(careerLine.size(), version.size());
        const std::string frame = "||===========================||\n";
        // Ends with the first menu entry, so the closing frame has to follow directly: an extra
        // Career line under the written rules would shift the text and fail. The rest of the menu
        // isn't compared.
        const std::string expected = frame + version + (career ? careerLine : "") + frame + "1) New Game\n";
        EXPECT_EQ(f.transcript().substr(0, expected.size()), expected) << f.transcript();
    }
}

}  // namespace
}  // namespace vk
