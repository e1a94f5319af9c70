/*
 * Runs missions from the catalog through their whole life: a row fills a mission record,
 * acceptance puts it in player.Missions, and evaluation pays it by type and moves it to
 * InactiveMissions. The fixture supplies the catalog and the messages, a string stream catches the
 * output, and scripted numbers take the place of chance, so a test can also tell whether a number
 * was drawn at all. Further tests cover the marking of bounties after a kill and the relations
 * that are created at their first lookup.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/CatalogFixture.h"
#include "model/MissionRules.h"
#include "platform/Random.h"

namespace vk {
namespace {

using testing::CatalogFixture;

// GoogleTest builds a new fixture object for each test, so player, catalog and output begin fresh
// every time. Within one test they persist, and the text in out piles up unless it is cleared.
class MissionRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mission 3 names its gear as "S2", and its reward is expected to read "Osprey", so this
        // ship has to be in the catalog.
        fx.addShip({.id = 2, .name = "Osprey"});
        CatalogFixture::MissionSpec rubies{.id = 3, .name = "Ruby Run", .type = "Mining"};
        rubies.rewards[0] = 500;  // Xarn: offered, never asked for
        rubies.rewards[1] = 10;   // Rubies
        rubies.rewards[3] = 5;    // Draconic
        rubies.rewards[8] = 7;    // Nuclear Waste: not asked for either
        rubies.gear = "S2";
        fx.addMission(rubies);
        CatalogFixture::MissionSpec xarnOnly{.id = 4, .name = "Xarn Only", .type = "Mining"};
        xarnOnly.rewards[0] = 1000;
        fx.addMission(xarnOnly);
        fx.addMission({.id = 5, .name = "Wanted", .type = "Bounty", .target = "Vex", .bounty = 750});
        fx.addMission({.id = 6, .name = "Haul", .type = "Transport"});
        CatalogFixture::MissionSpec huge{.id = 7, .name = "Huge", .type = "Mining"};
        // 16777217 is 2^24 + 1, the first whole number a float can't hold.
        huge.rewards[2] = 16777217;  // Diamonds: not representable as a float
        fx.addMission(huge);
        CatalogFixture::MissionSpec vast{.id = 8, .name = "Vast", .type = "Mining"};
        vast.rewards[1] = 2147483647;  // Rubies
        vast.rewards[2] = 2147483647;  // Diamonds
        fx.addMission(vast);
        CatalogFixture::MissionSpec owing{.id = 9, .name = "Owing", .type = "Mining"};
        // Written as a subtraction because 2147483648 doesn't fit an int, so its negative can't be
        // written as an int literal.
        owing.rewards[1] = -2147483647 - 1;  // Rubies: a negative amount asks nothing
        fx.addMission(owing);
        // Each text is just "M" and its number, so the output shows which message was chosen: 21
        // for a mission already taken, 2013 and 2014 for mining paid or short, 2015 and 2016 for a
        // bounty paid or still open.
        for (int n : {21, 2013, 2014, 2015, 2016}) fx.addMessage(n, "M" + std::to_string(n));
    }

    bool accept(int id) { return acceptMission(player, fx.db(), fx.messages(), out, id); }
    // The index is a position in player.Missions, not a catalog ID. It shifts when an earlier
    // mission is closed.
    void evaluate(std::size_t index, Random& random) {
        evaluateMission(player, fx.db(), fx.messages(), out, random, index);
    }

    CatalogFixture fx;
    Player player;
    std::ostringstream out;
};

TEST_F(MissionRulesTest, MissionFromCatalogUsesTheAccessorWords) {
    Mission m;
    // A state other than 0 beforehand proves that filling the record resets it to in progress.
    m.Mission_State = 4;
    missionFromCatalog(m, fx.db(), 3);
    EXPECT_EQ(m.ID, 3);
    EXPECT_EQ(m.Name, "Ruby Run");
    EXPECT_EQ(m.Type, "Mining");
    EXPECT_EQ(m.Description, "about");
    EXPECT_EQ(m.CBE_Lvl_Req, 3);
    // The row for mission 3 gives none of these values, and they come out as fixed words instead
    // of empty text.
    EXPECT_EQ(m.Item_Req, "No Information");
    EXPECT_EQ(m.Locale_Sector, "No Information");
    EXPECT_EQ(m.Locale_System, "Sol");
    EXPECT_EQ(m.Target_Name, "No Information");
    EXPECT_EQ(m.Target_Ship_Class, "No Information");
    EXPECT_EQ(m.Xarn_Reward, 500);
    EXPECT_EQ(m.Ruby_Reward, 10);
    EXPECT_EQ(m.Draconic_Reward, 5);
    EXPECT_EQ(m.Nuclear_Waste_Reward, 7);
    EXPECT_EQ(m.Item_Reward, "Osprey");
    EXPECT_EQ(m.Mission_State, 0);

    Mission bounty;
    missionFromCatalog(bounty, fx.db(), 5);
    EXPECT_EQ(bounty.Target_Name, "Vex");
    EXPECT_EQ(bounty.Bounty, 750);
    EXPECT_EQ(bounty.Item_Reward, "No Reward");
}

TEST_F(MissionRulesTest, MissingRowGivesAnEmptyMissionInProgress) {
    Mission m;
    // Old values are set first to show that a missing row clears them; only the requested ID is
    // kept.
    m.Name = "Old";
    m.Bounty = 9;
    missionFromCatalog(m, fx.db(), 99);
    EXPECT_EQ(m.ID, 99);
    EXPECT_EQ(m.Name, "");
    EXPECT_EQ(m.Bounty, 0);
    EXPECT_EQ(m.Mission_State, 0);
}

TEST_F(MissionRulesTest, SameNameCannotBeTakenTwiceUntilClosed) {
    EXPECT_TRUE(accept(3));
    EXPECT_TRUE(accept(5));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(accept(3));
    EXPECT_EQ(out.str(), "M21\n");
    ASSERT_EQ(player.Missions.size(), 2u);

    // Closing takes the index in the active list. "Wanted" moves up to index 0, and the closed
    // mission is kept with state 2 in the inactive list, which doesn't stop its name from being
    // accepted again.
    closeMission(player, 0);
    ASSERT_EQ(player.Missions.size(), 1u);
    EXPECT_EQ(player.Missions[0].Name, "Wanted");
    ASSERT_EQ(player.InactiveMissions.size(), 1u);
    EXPECT_EQ(player.InactiveMissions[0].Name, "Ruby Run");
    EXPECT_EQ(player.InactiveMissions[0].Mission_State, 2);
    EXPECT_TRUE(accept(3));
    EXPECT_EQ(player.Missions.back().Name, "Ruby Run");
    closeMission(player, 9);  // outside the list: nothing
    EXPECT_EQ(player.Missions.size(), 2u);
}

TEST_F(MissionRulesTest, MiningPaysWithTheRolledMultiplier) {
    struct Case {
        int number;  // the random number; multiplier = number % 3 + 1
        int pay;
    };
    // The pay is the sum of the amounts asked for, times the multiplier. Rubies 10 and Draconic 5
    // make 15; the offered Xarn and the Nuclear Waste don't count. Number 4 gives 4 % 3 + 1 = 2,
    // hence 30, and number 2 gives 3, hence 45.
    for (const Case& c : {Case{0, 15}, Case{4, 30}, Case{2, 45}}) {
        // Without this reset the second pass would find two closed missions instead of one, and
        // stocks already spent.
        player = Player{};
        player.Xarn = 100;
        player.Rubies = 12;
        player.Draconic = 5;
        player.Nuclear_Waste = 0;
        ASSERT_TRUE(accept(3));
        ScriptedRandom random({c.number});
        // Drops the text of the earlier passes; the check below expects one message only.
        out.str("");
        evaluate(0, random);
        EXPECT_EQ(out.str(), "M2013\n");
        EXPECT_EQ(random.drawn(), 1u);
        EXPECT_EQ(player.Xarn, 100 + c.pay) << c.number;
        EXPECT_EQ(player.Rubies, 2);
        EXPECT_EQ(player.Draconic, 0);
        EXPECT_EQ(player.Nuclear_Waste, 0);  // never asked for
        EXPECT_TRUE(player.Missions.empty());
        ASSERT_EQ(player.InactiveMissions.size(), 1u);
        EXPECT_EQ(player.InactiveMissions[0].Mission_State, 2);
    }
}

TEST_F(MissionRulesTest, MiningShortOfOneResourceChangesNothing) {
    player.Rubies = 10;
    // Rubies are just enough, Draconic is one short of 5. The whole demand has to be checked
    // before anything is taken, otherwise the 10 Rubies would be gone while the mission stays
    // open. No number is drawn either.
    player.Draconic = 4;
    ASSERT_TRUE(accept(3));
    ScriptedRandom random({2});
    evaluate(0, random);
    EXPECT_EQ(out.str(), "M2014\n");
    EXPECT_EQ(random.drawn(), 0u);
    EXPECT_EQ(player.Rubies, 10);
    EXPECT_EQ(player.Draconic, 4);
    EXPECT_EQ(player.Xarn, 0);
    EXPECT_EQ(player.Missions.size(), 1u);
}

TEST_F(MissionRulesTest, XarnOnlyMiningAlwaysCompletesAndPaysNothing) {
    ASSERT_TRUE(accept(4));
    // Number 2 would triple the pay, but Xarn isn't asked for, so the sum is 0 and so is the pay.
    // The 1000 Xarn in the row aren't paid out either.
    ScriptedRandom random({2});
    evaluate(0, random);
    EXPECT_EQ(out.str(), "M2013\n");
    EXPECT_EQ(player.Xarn, 0);
    EXPECT_TRUE(player.Missions.empty());
}

TEST_F(MissionRulesTest, MiningPaymentIsComputedInSinglePrecision) {
    player.Diamonds = 16777217;
    ASSERT_TRUE(accept(7));
    ScriptedRandom random({0});  // multiplier 1
    evaluate(0, random);
    EXPECT_EQ(player.Xarn, 16777216);  // the float cannot hold the odd amount
    EXPECT_EQ(player.Diamonds, 0);     // the amount itself is taken exactly
}

TEST_F(MissionRulesTest, AMiningPaymentBeyond32BitsHoldsAtTheEndOfTheRange) {
    struct Case {
        int mission;
        int multiplierNumber;  // next() % 3 + 1 is the multiplier
        int xarnBefore;
        int xarnAfter;
    };
    // In the last row -2^31 x 3 is first held at -2^31, and only then are the 100 Xarn added,
    // giving -2147483548. Limiting just the final balance would give -2147483648 instead.
    const Case cases[] = {
        {8, 0, 0, 2147483647},             // 2^31 - 1 twice: past the top
        {8, 2, 100, 2147483647},           // three times as much
        {9, 2, 100, 100 - 2147483647 - 1},  // -2^31 x 3 stops at -2^31
    };
    for (const Case& c : cases) {
        player = Player{};
        player.Xarn = c.xarnBefore;
        // Mission 8 asks for the full 2147483647 of both resources, so the player needs that much
        // for it to be paid.
        player.Rubies = 2147483647;
        player.Diamonds = 2147483647;
        ASSERT_TRUE(accept(c.mission));
        ScriptedRandom random({c.multiplierNumber});
        evaluate(0, random);
        EXPECT_EQ(player.Xarn, c.xarnAfter) << c.mission << " x" << c.multiplierNumber + 1;
    }
}

TEST_F(MissionRulesTest, BountyPaysOnlyWhenItsOwnTargetIsDownAndThenCloses) {
    ASSERT_TRUE(accept(5));
    ScriptedRandom random({0});
    evaluate(0, random);
    EXPECT_EQ(out.str(), "M2016\n");
    EXPECT_EQ(player.Xarn, 0);
    ASSERT_EQ(player.Missions.size(), 1u);
    EXPECT_EQ(player.Missions[0].Mission_State, 0);
    // Evaluation looks only at the state and doesn't search for the target itself. With state 0 it
    // reports and leaves the mission open; with this state it pays 750 and closes it.
    player.Missions[0].Mission_State = kMissionPartiallyCompleted;  // its target was destroyed
    evaluate(0, random);
    EXPECT_EQ(out.str(), "M2016\nM2015\n");
    EXPECT_EQ(player.Xarn, 750);
    EXPECT_TRUE(player.Missions.empty());
    ASSERT_EQ(player.InactiveMissions.size(), 1u);
    EXPECT_EQ(player.InactiveMissions[0].Mission_State, 2);
    EXPECT_EQ(random.drawn(), 0u);
}

// A kill marks the oldest bounty that hunts its class and is still open;
// the marked one pays, the other stays open.
TEST_F(MissionRulesTest, KillMarksTheOldestOpenBountyOfItsClass) {
    Mission frigates;
    frigates.Type = "Bounty";
    frigates.Target_Ship_Class = "Frigate";
    Mission battleships = frigates;
    battleships.Target_Ship_Class = "Battleship";
    // The battleship bounty comes first so that picking by position alone would mark the wrong
    // one. The two frigate bounties are alike, so only their order decides between them.
    player.Missions = {battleships, frigates, frigates};
    EXPECT_TRUE(markBountyTarget(player, "Frigate"));
    EXPECT_EQ(player.Missions[0].Mission_State, 0);
    EXPECT_EQ(player.Missions[1].Mission_State, 1);
    EXPECT_EQ(player.Missions[2].Mission_State, 0);
    // The first frigate bounty has state 1 by now and no longer counts as open, so this kill goes
    // to the next one.
    EXPECT_TRUE(markBountyTarget(player, "Frigate"));
    EXPECT_EQ(player.Missions[2].Mission_State, 1);
    EXPECT_FALSE(markBountyTarget(player, "Frigate"));  // none left open
    EXPECT_FALSE(markBountyTarget(player, "Cruiser"));
    EXPECT_EQ(player.Missions[0].Mission_State, 0);
    EXPECT_TRUE(bountyTargetDestroyed(player.Missions[1]));
    EXPECT_FALSE(bountyTargetDestroyed(player.Missions[0]));
}

TEST_F(MissionRulesTest, OtherTypesChangeNothingAndSaySo) {
    ASSERT_TRUE(accept(6));
    ScriptedRandom random({0});
    evaluate(0, random);
    // This sentence is built from the mission's own name instead of a numbered message.
    EXPECT_EQ(out.str(), "Haul cannot be completed at a mission office; it stays in progress.\n");
    EXPECT_EQ(player.Missions.size(), 1u);
    EXPECT_EQ(random.drawn(), 0u);
}

TEST(RelationTest, FirstLookupAddsOneRelationWithARandomAffinity) {
    Player player;
    addRelation(player, "Earth Alliance", 80);
    // A new affinity is number % 41 - 20, so it lies between -20 and 20: 45 gives -16, 0 gives -20
    // and 40 gives 20.
    ScriptedRandom random({45, 0, 40});
    EXPECT_EQ(relationAffinity(player, random, "Earth Alliance"), 80);
    EXPECT_EQ(random.drawn(), 0u);
    EXPECT_EQ(relationAffinity(player, random, "Prokl Unity"), 45 % 41 - 20);
    ASSERT_EQ(player.Relations.size(), 2u);
    EXPECT_EQ(player.Relations[1].Relation_Name, "Prokl Unity");
    // The stored value comes back without a new draw. Drawing again would use up the 0 and return
    // -20.
    EXPECT_EQ(relationAffinity(player, random, "Prokl Unity"), -16);
    EXPECT_EQ(player.Relations.size(), 2u);
    EXPECT_EQ(relationAffinity(player, random, "Groz Hermiteag"), -20);
    EXPECT_EQ(relationAffinity(player, random, "Visar Collectorate"), 20);
}

}  // namespace
}  // namespace vk
