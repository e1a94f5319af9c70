/*
 * Runs the hailing dialogs on typed input and preset random draws, then compares the results and
 * the printed text. A fixture takes the input lines and the draws, and the draws must stand in the
 * order the code asks for them: a relation roll for an unknown party, the greeting roll and its
 * message offset, then for a planet the reply roll and its offset. The first tests take greeting,
 * menu and reply one by one; the ship and planet tests run them as one conversation whose outcome
 * is read from flags on the fight. Messages are looked up by number, so these tests fix which
 * message is chosen, not its wording.
 */
#include <gtest/gtest.h>

#include "battle/Hailing.h"
#include "battle/BattleFixture.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;

// The expected number is a base for the band (47 friendly, 67 neutral, 87 hostile), plus 10 when
// the greeting roll is 180 or more and nobody answers, plus k. Affinity 26 with roll 180 and k 2
// gives 47 + 10 + 2 = 59. Rolls 179 and 180 stand on either side of the cutoff.
TEST(HailingTest, GreetingMessageFollowsBandAnswerAndOffset) {
    struct Case {
        int affinity;
        int g;  // greeting roll 1..300
        int k;  // 0..3
        int message;
        bool answers;
    };
    const Case cases[] = {
        {26, 179, 0, 47, true},   {100, 1, 3, 50, true},    {26, 180, 2, 59, false},
        {25, 10, 1, 68, true},    {24, 300, 3, 80, false},  {-21, 179, 0, 67, true},
        {-22, 200, 0, 77, false}, {-23, 5, 2, 89, true},    {-100, 180, 3, 100, false},
    };
    for (const Case& c : cases) {
        BattleFixture f("", {forRoll(c.g), c.k});
        EXPECT_EQ(hailGreeting(f.game, c.affinity), c.answers) << c.affinity << " " << c.g;
        EXPECT_EQ(f.transcript(), f.message(c.message)) << c.affinity << " " << c.g;
    }
}

// The limits are not symmetric: friendly starts at 26 but hostile already at -23, so 25 and -22
// are the outermost neutral values.
TEST(HailingTest, AffinitiesBetweenTheBandsCountAsNeutral) {
    EXPECT_EQ(affinityBand(25), AffinityBand::Neutral);
    EXPECT_EQ(affinityBand(-22), AffinityBand::Neutral);
    EXPECT_EQ(affinityBand(26), AffinityBand::Friendly);
    EXPECT_EQ(affinityBand(-23), AffinityBand::Hostile);
}

// Option 2 appears from affinity 78 up and option 3 from -74 down; the rows at 77 and -73 miss by
// one. Typing an option that is hidden counts as an invalid entry, which prints message 5 and
// yields 1, the same as a letter or 6.
TEST(HailingTest, MenuOffersEnemyCheckAndSurrenderOnlyAtExtremeAffinities) {
    struct Case {
        int affinity;
        const char* input;
        bool showsTwo;
        bool showsThree;
        int result;
        bool invalid;
    };
    const Case cases[] = {
        {77, "2\n", false, false, 1, true},  {78, "2\n", true, false, 2, false},
        {-73, "3\n", false, false, 1, true}, {-74, "3\n", false, true, 3, false},
        {0, "4\n", false, false, 4, false},  {0, "5\n", false, false, 5, false},
        {0, "x\n", false, false, 1, true},   {0, "6\n", false, false, 1, true},
    };
    for (const Case& c : cases) {
        BattleFixture f(c.input);
        EXPECT_EQ(hailMenu(f.game, c.affinity), c.result) << c.affinity << " " << c.input;
        std::string out = f.transcript();
        std::string expected = f.message(1) + "1) Ask for Information\n";
        if (c.showsTwo) expected += "2) Check for enemies in the area\n";
        if (c.showsThree) expected += "3) Demand surrender\n";
        expected += "4) Ask for trade\n5) Nothing\n>\n\n";
        if (c.invalid) expected += f.message(5);
        EXPECT_EQ(out, expected) << c.affinity << " " << c.input;
    }
}

// Where the rules ask again, an entry the hail menu does not offer is
// answered with message 5 and the menu comes back, until an offered one.
TEST(HailingTest, TheHailMenuAsksAgainAfterAnEntryItDoesNotOfferWhereTheRulesSaySo) {
    // At affinity 0 neither 2 nor 3 is on the menu, so three entries are refused before 5 is taken
    // and the menu is printed four times.
    BattleFixture f("x\n3\n2\n5\n");
    f.game.rules.reaskAtGameAndBattleMenus = true;
    EXPECT_EQ(hailMenu(f.game, 0), 5);
    const std::string menu = f.message(1) + "1) Ask for Information\n4) Ask for trade\n5) Nothing\n>\n\n";
    EXPECT_EQ(f.transcript(), menu + f.message(5) + menu + f.message(5) + menu + f.message(5) + menu);
}

// A reply roll of 180 or more fails for options 1 to 3, while option 5 succeeds even at 190 and
// 200. The draw k is reduced to the size of the chosen message group: with option 3 at affinity
// 10, k = 5 leaves 5 % 3 = 2, and 257 + 2 = 259.
TEST(HailingTest, PlanetReplyPicksTheGroupOfOptionBandAndSuccess) {
    struct Case {
        int affinity;
        int option;
        int r;  // 1..200
        int k;
        int message;
        bool success;
    };
    const Case cases[] = {
        {50, 1, 179, 2, 109, true},   {50, 1, 180, 5, 118, false},  // k modulo 2
        {0, 1, 1, 1, 128, true},      {0, 2, 200, 2, 199, false},
        {-50, 3, 100, 1, 268, true},  {-50, 3, 190, 0, 277, false},
        {30, 2, 10, 0, 167, true},    {10, 3, 185, 5, 259, false},  // k modulo 3
        {80, 5, 200, 9, 351, true},   {0, 5, 1, 0, 367, true},   {-80, 5, 190, 4, 401, true},
    };
    for (const Case& c : cases) {
        BattleFixture f("", {forRoll(c.r), c.k});
        EXPECT_EQ(planetReply(f.game, c.affinity, c.option), c.success) << c.message;
        EXPECT_EQ(f.transcript(), f.message(c.message)) << c.message;
    }
}

TEST(HailingTest, ShipThatDoesNotAnswerEndsTheEncounterAndAddsTheUnknownParty) {
    // Relation roll 45 % 41 - 20 = -16 (neutral), greeting roll 180: no answer.
    BattleFixture f("", {45, forRoll(180), 1});
    Player& player = f.game.player;
    // The player has no relation with this party yet, so the first draw becomes its affinity and
    // is stored. The greeting then uses that value: neutral and unanswered, 77 plus offset 1 is
    // message 78.
    hailShip(f.fight, player, "Visar", "Visar Collectorate");
    EXPECT_TRUE(f.fight.hailConcluded);
    EXPECT_FALSE(f.fight.hailAnswered);
    EXPECT_EQ(f.transcript(), f.message(78) + f.message(2000));
    ASSERT_EQ(player.Relations.size(), 1u);
    EXPECT_EQ(player.Relations[0].Relation_Name, "Visar Collectorate");
    EXPECT_EQ(player.Relations[0].Relation_Affinity, -16);
}

TEST(HailingTest, ShipHailOptionsConcludeOrNot) {
    struct Case {
        const char* input;
        bool concluded;
        int extraMessage;  // 0: none
    };
    // Asking for information or choosing nothing ends the hail; asking for trade prints message
    // 2001 and leaves it open. Option 3 is on offer at -100, yet for a ship it neither ends the
    // hail nor sets the surrender flag.
    const Case cases[] = {{"1\n", true, 0}, {"5\n", true, 0}, {"4\n", false, 2001}, {"3\n", false, 0}};
    for (const Case& c : cases) {
        BattleFixture f(c.input, {forRoll(1), 0});
        Player& player = f.game.player;
        // A known relation means no relation roll, so the two draws go straight to the greeting:
        // hostile, answered, offset 0, message 87. The size check at the end shows that no second
        // entry is added.
        player.Relations.push_back(Relation{"Juslorth Empire", -100});
        hailShip(f.fight, player, "Juslorth", "Juslorth Empire");
        EXPECT_TRUE(f.fight.hailAnswered);
        EXPECT_EQ(f.fight.hailConcluded, c.concluded) << c.input;
        EXPECT_FALSE(f.fight.hailSurrender);
        std::string out = f.transcript();
        EXPECT_EQ(out.find(f.message(87)), 0u) << out;
        if (c.extraMessage != 0) {
            EXPECT_NE(out.find(f.message(c.extraMessage)), std::string::npos);
        }
        EXPECT_EQ(player.Relations.size(), 1u);
    }
}

TEST(HailingTest, PlanetSurrenderDemandAndTradeRequest) {
    // Affinity -74: option 3 is offered; the reply roll succeeds.
    {
        // Draws in order: greeting roll and offset, then reply roll and offset. The reply is the
        // hostile success group for option 3, 267 + 1 = 268.
        BattleFixture f("3\n", {forRoll(1), 0, forRoll(10), 1});
        f.game.player.Relations.push_back(Relation{"Juslorth Empire", -74});
        hailPlanet(f.fight, f.game.player, "Juslorth", "Juslorth Empire");
        EXPECT_TRUE(f.fight.hailSurrender);
        EXPECT_FALSE(f.fight.hailConcluded);
        EXPECT_NE(f.transcript().find(f.message(268)), std::string::npos);
    }
    // A failed demand leaves the encounter open.
    {
        BattleFixture f("3\n", {forRoll(1), 0, forRoll(199), 0});
        f.game.player.Relations.push_back(Relation{"Juslorth Empire", -74});
        // Set beforehand so that the check below proves hailPlanet clears the flag itself instead
        // of leaving an old value standing.
        f.fight.hailConcluded = true;
        hailPlanet(f.fight, f.game.player, "Juslorth", "Juslorth Empire");
        EXPECT_FALSE(f.fight.hailSurrender);
        EXPECT_FALSE(f.fight.hailConcluded);
    }
    // Asking a friendly planet for information: reply, message 2001, concluded.
    {
        // Affinity 80 is above the limit of 78, so the menu text expected below includes option 2
        // but not option 3.
        BattleFixture f("1\n", {forRoll(1), 0, forRoll(5), 0});
        f.game.player.Relations.push_back(Relation{"Earth Alliance", 80});
        hailPlanet(f.fight, f.game.player, "Human", "Earth Alliance");
        EXPECT_TRUE(f.fight.hailConcluded);
        EXPECT_EQ(f.transcript(), f.message(47) + f.message(1) +
                                      "1) Ask for Information\n2) Check for enemies in the area\n"
                                      "4) Ask for trade\n5) Nothing\n>\n\n" +
                                      f.message(107) + f.message(2001));
    }
}

// Any other entry prints message 5; it takes the second option, except in
// the terms, where giving up the ship takes a deliberate 2.
TEST(HailingTest, TwoOptionDialogsOnAnyOtherEntry) {
    using Dialog = bool (*)(Game&);
    struct Case {
        Dialog dialog;
        int heading;
        const char* first;
        const char* second;
        // Differs per dialog, so it is kept with the dialog and looked up for entries marked -1.
        bool otherEntry;  // the result of an entry other than 1 or 2
    };
    const Case dialogs[] = {
        {hailAnswerDialog, 2002, "1) Ignore it", "2) Answer the hail", true},
        {termsDialog, 2005, "1) Tell them to go to hell", "2) Accept their terms...", false},
        {surrenderOfferDialog, 2006, "1) Ask them to retransmit their message",
         "2) Demand that they cease hostile activities and prepare to be boarded", true},
    };
    struct Entry {
        const char* input;
        int result;  // 0 false, 1 true, -1 the dialog's answer to another entry
        bool invalid;
    };
    // "21" must be refused as a whole; reading just its first digit would accept it as 2.
    const Entry entries[] = {{"1\n", 0, false}, {"2\n", 1, false}, {"3\n", -1, true},
                             {"0\n", -1, true}, {"no\n", -1, true}, {"21\n", -1, true}};
    for (const Case& d : dialogs) {
        for (const Entry& e : entries) {
            BattleFixture f(e.input);
            const bool expectedResult = e.result < 0 ? d.otherEntry : e.result == 1;
            EXPECT_EQ(d.dialog(f.game), expectedResult) << d.heading << " " << e.input;
            std::string expected = f.message(d.heading) + d.first + "\n" + d.second + "\n>";
            if (e.invalid) expected += f.message(5);
            EXPECT_EQ(f.transcript(), expected);
        }
    }
}

// Amounts go by position: 10 at index 0 is Xarn, 3 at index 3 Draconic, 1 at index 5 Platinum and
// 7 at index 8 Nuclear Waste. Zero amounts get no line, and with nothing demanded the heading and
// the question are still printed.
TEST(HailingTest, RansomDialogListsOnlyTheAmountsDemanded) {
    {
        BattleFixture f("Y\n");
        EXPECT_TRUE(ransomDialog(f.game, {10, 0, 0, 3, 0, 1, 0, 0, 7}));
        EXPECT_EQ(f.transcript(), f.message(1000) +
                                      "Ransom:\nXarn: 10\nDraconic: 3\nPlatinum: 1\nNuclear Waste: 7\n"
                                      "\n\nPay the ransom?\n(y)es/(n)o:>");
    }
    {
        BattleFixture f("n\n");
        EXPECT_FALSE(ransomDialog(f.game, {}));
        EXPECT_EQ(f.transcript(), f.message(1000) + "Ransom:\n\n\nPay the ransom?\n(y)es/(n)o:>");
    }
}

// An answer that is neither yes nor no pays nothing: message 5 and refusal.
TEST(HailingTest, RansomDialogTakesAnyOtherAnswerAsARefusal) {
    struct Case {
        const char* input;
        bool pays;
        bool invalid;
    };
    // Both cases of y and n are accepted across these two ransom tests. The digits 1 and 2, valid
    // in the other dialogs, are refused here with message 5.
    const Case cases[] = {{"y\n", true, false}, {"N\n", false, false}, {"1\n", false, true},
                          {"x\n", false, true},  {"2\n", false, true}};
    for (const Case& c : cases) {
        BattleFixture f(c.input);
        EXPECT_EQ(ransomDialog(f.game, {10}), c.pays) << c.input;
        const std::string shown = f.message(1000) + "Ransom:\nXarn: 10\n\n\nPay the ransom?\n(y)es/(n)o:>";
        EXPECT_EQ(f.transcript(), shown + (c.invalid ? f.message(5) : "")) << c.input;
    }
}

}  // namespace
}  // namespace vk
