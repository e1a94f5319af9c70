/*
 * Checks the values a new player, game state and station start with, and the rules by which a
 * player's experience, level and counters change. Levels rest on three fields that move together:
 * adjustCEXP() changes CEXP and may raise CEXPLvl by one, and CEXPTNL then takes the
 * cexpThreshold() of the new level. The way down is a separate call, levelLossStep(). Each test
 * builds its own objects, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "model/GameState.h"
#include "model/Player.h"

namespace vk {
namespace {

TEST(PlayerTest, ConstructionGivesTheStartingCareer) {
    Player p;
    EXPECT_EQ(p.captainName, "");
    EXPECT_EQ(p.captainRace, "");
    EXPECT_EQ(p.captainRank, "Private");
    EXPECT_EQ(p.affiliation, "Earth Alliance");
    EXPECT_EQ(p.Xarn + p.Rubies + p.Diamonds + p.Draconic + p.Lithium + p.Platinum + p.Uranium +
                  p.Plutonium + p.Nuclear_Waste,
              0);
    EXPECT_EQ(p.CEXPLvl, 0);
    EXPECT_EQ(p.CEXP, 0);
    // A threshold of 0 at level 0 means that the first gain already brings level 1.
    EXPECT_EQ(p.CEXPTNL, 0);
    EXPECT_TRUE(p.Missions.empty());
    EXPECT_TRUE(p.Relations.empty());
    EXPECT_EQ(p.wingmanCount(), 0);
    EXPECT_EQ(p.Max_Weapon_Spreads, 0);
}

// The step is 4600 per level, but the result is cut to a whole number and can land one below: 4599
// and 9199 for levels 1 and 2, yet exactly 46000 for level 10. Take thresholds from the function
// instead of multiplying.
TEST(PlayerTest, ThresholdFollowsTheRoundingOfTheFormula) {
    EXPECT_EQ(cexpThreshold(1), 4599);
    EXPECT_EQ(cexpThreshold(2), 9199);
    EXPECT_EQ(cexpThreshold(10), 46000);
}

// 5000 passes the starting threshold of 0 and gives level 1. It also lies past the new threshold
// of 4599, but that level waits for the next gain, even one of a single point.
TEST(PlayerTest, FirstCallOnFreshPlayerReachesLevelOne) {
    Player p;
    p.adjustCEXP(5000, Op::Add);
    EXPECT_EQ(p.CEXP, 5000);
    EXPECT_EQ(p.CEXPLvl, 1);
    EXPECT_EQ(p.CEXPTNL, 4599);
    p.adjustCEXP(1, Op::Add);
    EXPECT_EQ(p.CEXP, 5001);
    EXPECT_EQ(p.CEXPLvl, 2);
    EXPECT_EQ(p.CEXPTNL, 9199);
}

TEST(PlayerTest, OneLevelPerCallHoweverLargeTheAmount) {
    Player p;
    p.CEXPLvl = 1;
    p.CEXPTNL = 4599;
    p.adjustCEXP(1000000, Op::Add);
    EXPECT_EQ(p.CEXPLvl, 2);
    EXPECT_EQ(p.CEXPTNL, 9199);
    // The backlog is worked off only by further gains, one level each.
    for (int i = 0; i < 5; ++i) p.adjustCEXP(0, Op::Add);
    EXPECT_EQ(p.CEXPLvl, 2);
    for (int i = 0; i < 8; ++i) p.adjustCEXP(1, Op::Add);
    EXPECT_EQ(p.CEXPLvl, 10);
    EXPECT_EQ(p.CEXPTNL, 46000);
}

// Only experience gained raises a level: a loss (the clone's), a set and an
// empty or negative add leave the level alone even with CEXP far past the
// threshold.
TEST(PlayerTest, LevelComesOnlyFromExperienceGained) {
    // Each case starts at level 1 with 97,000 experience, well past the threshold of 4599, so a
    // level is due and only the kind of call decides whether it comes. The loss leaves 97000 -
    // 11640 = 85360, still past the threshold, and the level stays at 1.
    struct Case {
        std::int32_t amount;
        Op op;
        std::int32_t cexpAfter;
        std::int32_t levelAfter;
    };
    const Case cases[] = {
        {11640, Op::Sub, 85360, 1},  // a kind-1 clone used at 97,000
        {97000, Op::Set, 97000, 1},  {0, Op::Add, 97000, 1},
        {-5, Op::Add, 96995, 1},
        {1, Op::Add, 97001, 2},
    };
    for (const Case& c : cases) {
        Player p;
        p.CEXPLvl = 1;
        p.CEXPTNL = 4599;
        p.CEXP = 97000;
        p.adjustCEXP(c.amount, c.op);
        EXPECT_EQ(p.CEXP, c.cexpAfter) << static_cast<int>(c.op) << " " << c.amount;
        EXPECT_EQ(p.CEXPLvl, c.levelAfter) << static_cast<int>(c.op) << " " << c.amount;
        // Level and threshold must agree after every call, whether or not the level moved.
        EXPECT_EQ(p.CEXPTNL, cexpThreshold(c.levelAfter)) << static_cast<int>(c.op) << " " << c.amount;
    }
}

TEST(PlayerTest, BelowThresholdNoLevel) {
    Player p;
    p.CEXPLvl = 1;
    p.CEXPTNL = 4599;
    p.CEXP = 4000;
    p.adjustCEXP(598, Op::Add);
    EXPECT_EQ(p.CEXPLvl, 1);
    EXPECT_EQ(p.CEXP, 4598);
    p.adjustCEXP(1, Op::Add);  // exactly the threshold counts
    EXPECT_EQ(p.CEXP, 4599);
    EXPECT_EQ(p.CEXPLvl, 2);
}

// The test for a loss uses the threshold of the level below, not the current one. At level 3 that
// is 9199: holding exactly 9199 keeps the level, 9198 drops it to 2. Subtracting experience does
// not lower the level by itself; levelLossStep() has to be called after it.
TEST(PlayerTest, LevelLossDropsOneLevelBelowTheLowerThreshold) {
    Player p;
    p.CEXPLvl = 3;
    p.CEXPTNL = cexpThreshold(3);
    p.CEXP = 9199;  // exactly the threshold of level 2: kept
    EXPECT_FALSE(p.levelLossStep());
    EXPECT_EQ(p.CEXPLvl, 3);
    p.adjustCEXP(1, Op::Sub);
    EXPECT_TRUE(p.levelLossStep());
    EXPECT_EQ(p.CEXPLvl, 2);
    EXPECT_EQ(p.CEXPTNL, 9199);
    p.CEXPLvl = 1;
    p.CEXP = -5;
    EXPECT_TRUE(p.levelLossStep());  // the level below 1 has threshold 0
    EXPECT_EQ(p.CEXPLvl, 0);
    EXPECT_EQ(p.CEXPTNL, 0);
    // CEXP is still -5, but level 0 is the floor, so nothing more is lost.
    EXPECT_FALSE(p.levelLossStep());
    EXPECT_EQ(cexpThreshold(0), 0);
}

// Taking 1 from 0 gives -1: the adjusters do not stop at zero, so a caller that needs a floor must
// check first.
TEST(PlayerTest, CounterAdjustersApplyTheirOp) {
    struct Case {
        Op op;
        int start, amount, expected;
    };
    const Case cases[] = {
        {Op::Add, 0, 1, 1}, {Op::Sub, 0, 1, -1}, {Op::Set, 3, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        Player p;
        p.FKills = c.start;
        p.adjustFKills(c.amount, c.op);
        EXPECT_EQ(p.FKills, c.expected);
        p.Nuclear_Waste = c.start;
        p.adjustNuclear_Waste(c.amount, c.op);
        EXPECT_EQ(p.Nuclear_Waste, c.expected);
        p.Planets_Destroyed = c.start;
        p.adjustPlanetsDestroyed(c.amount, c.op);
        EXPECT_EQ(p.Planets_Destroyed, c.expected);
    }
}

// Every adjuster sets a different number, 1 to 15, so one that writes to another's field leaves a
// wrong value in the list.
TEST(PlayerTest, EachAdjusterChangesItsOwnField) {
    Player p;
    p.adjustXarn(1, Op::Set);
    p.adjustRubies(2, Op::Set);
    p.adjustDiamonds(3, Op::Set);
    p.adjustDraconic(4, Op::Set);
    p.adjustLithium(5, Op::Set);
    p.adjustPlatinum(6, Op::Set);
    p.adjustUranium(7, Op::Set);
    p.adjustPlutonium(8, Op::Set);
    p.adjustNuclear_Waste(9, Op::Set);
    p.adjustDKills(10, Op::Set);
    p.adjustCKills(11, Op::Set);
    p.adjustBCKills(12, Op::Set);
    p.adjustBKills(13, Op::Set);
    p.adjustMKills(14, Op::Set);
    p.adjustTKills(15, Op::Set);
    const int got[] = {p.Xarn,    p.Rubies,    p.Diamonds, p.Draconic, p.Lithium,
                       p.Platinum, p.Uranium,  p.Plutonium, p.Nuclear_Waste, p.DKills,
                       p.CKills,  p.BCKills,   p.BKills,   p.MKills,   p.TKills};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(got[i], i + 1) << i;
}

// A copied player owns its own wingmen, down to the weapons in their laser banks. Changing the
// copy must leave the original's empty mount, with its default weapon name, as it was.
TEST(PlayerTest, WingmenAreCopiedWithTheirShips) {
    Player p;
    Wingman w;
    w.captainName = "Wing";
    w.laserBanks.push_back(Hardpoint{0, "laser", {}});
    p.Wingmen.push_back(w);
    Player copy = p;
    copy.Wingmen[0].laserBanks[0].weapon.Name = "Changed";
    EXPECT_EQ(p.Wingmen[0].laserBanks[0].weapon.Name, "No Weapon Installed");
    EXPECT_EQ(p.wingmanCount(), 1);
}

// The two nearby counts start at 15 and 25 while the lists are empty, so they must not be used as
// list sizes.
TEST(GameStateTest, StartValues) {
    GameState s;
    EXPECT_EQ(s.nearbyPlanetCount, 15);
    EXPECT_EQ(s.nearbyStationCount, 25);
    EXPECT_TRUE(s.planets.empty());
    EXPECT_TRUE(s.stations.empty());
    EXPECT_EQ(s.gen.disposition, "");
    Station st;
    // The two defaults differ in case, "default" for the name and "Default" for the disposition,
    // which matters to an exact comparison.
    EXPECT_EQ(st.Name, "default");
    EXPECT_EQ(st.Disposition, "Default");
    EXPECT_EQ(st.Max_Player_Storage_Space, 1000.0f);
    EXPECT_EQ(st.Max_Player_Storage_Slots, 10);
    EXPECT_EQ(st.Cost_Multiplier, 0.0f);
}

}  // namespace
}  // namespace vk
