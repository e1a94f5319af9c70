/*
 * Checks repair pricing as plain functions, then plays visits to the repair docks from scripted
 * input and compares the text shown, the resources held and the ship's points. A repair runs from
 * the menu choice through the station owner's affinity, which picks a price row, to the damage
 * percentage that multiplies it and the yes or no that settles it. The fixture's game carries over
 * between calls, so a second visit in one test reads on in the same script and adds to the same
 * transcript.
 */
#include <gtest/gtest.h>

#include "model/Mission.h"
#include "station/RepairDocks.h"
#include "station/RepairPricing.h"
#include "station/StationHarness.h"

namespace vk {
namespace {

using test::StationHarness;

// Both edges of each price band are sampled, since an off-by-one in a threshold moves just the
// edge values: 77 still pays the cheapest row, 76 the next. Affinity 0 is a band of its own
// between 1 and -1.
TEST(RepairPricingTest, PriceRowsByAffinity) {
    struct Case {
        int affinity;
        RepairPrices prices;
    };
    const Case cases[] = {
        {200, {2, 1, 1, 3}},    {77, {2, 1, 1, 3}},     {76, {4, 2, 1, 7}},     {75, {4, 2, 1, 7}},
        {74, {4, 2, 1, 7}},     {52, {4, 2, 1, 7}},     {51, {5, 3, 3, 8}},     {26, {5, 3, 3, 8}},
        {25, {8, 5, 4, 10}},    {1, {8, 5, 4, 10}},     {0, {10, 6, 7, 11}},    {-1, {13, 9, 8, 12}},
        {-22, {13, 9, 8, 12}},  {-23, {18, 11, 10, 16}}, {-48, {18, 11, 10, 16}}, {-49, {22, 16, 14, 20}},
        {-74, {22, 16, 14, 20}}, {-75, {28, 19, 20, 35}}, {-500, {28, 19, 20, 35}},
    };
    for (const Case& c : cases) EXPECT_EQ(repairPrices(c.affinity), c.prices) << c.affinity;
}

// The percentage left is rounded, not the damage, and the two differ at a half: 50.5 % left rounds
// up to 51, so the damage is 49, where rounding 49.5 % damage would give 50. Results stay within 0
// to 100, and a maximum of 0 counts as undamaged.
TEST(RepairPricingTest, DamageIsRoundedHalfUpFromTwoDecimals) {
    struct Case {
        float current;
        float maximum;
        int damage;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 100}, {30.0f, 100.0f, 70}, {99.7f, 100.0f, 0}, {100.0f, 100.0f, 0},
        {0.0f, 250.0f, 100}, {50.5f, 100.0f, 49}, {50.49f, 100.0f, 50}, {99.4f, 100.0f, 1},
        {1.0f, 3.0f, 67},    // 33.33 % left
        {2.0f, 3.0f, 33},    // 66.67 % left
        {120.0f, 100.0f, 0},  // above the maximum: nothing to pay for
        {-20.0f, 100.0f, 100}, {5.0f, 0.0f, 0},
        // Far outside 32 bits once scaled to a percentage.
        {1e30f, 1.0f, 0}, {-1e30f, 1.0f, 100}, {1e38f, 1e-3f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(damagePercentage(c.current, c.maximum), c.damage) << c.current << " of " << c.maximum;
    }
}

// The one relation added here has affinity 10, in the band from 1 to 25, so a percentage point
// costs 8, 5, 4 and 10. Tests that need another price row change Relations[0]; those that need an
// unknown owner change the station's affiliation.
struct DocksSetup {
    explicit DocksSetup(std::string input, std::vector<int> rolls = {0}) : h(std::move(input), std::move(rolls)) {
        h.giveShip(1);
        station = StationHarness::freshStation();
        h.game.player.Relations.push_back({"Visar Collectorate", 10});
    }
    void armor(float current, float maximum) {
        h.game.player.APoints = current;
        h.game.player.MAPoints = maximum;
    }
    void hull(float current, float maximum) {
        h.game.player.HPoints = current;
        h.game.player.MHPoints = maximum;
    }
    void resources(int xarn, int rubies, int diamonds, int draconic) {
        Player& p = h.game.player;
        p.Xarn = xarn;
        p.Rubies = rubies;
        p.Diamonds = diamonds;
        p.Draconic = draconic;
    }
    // Same order as the arguments of resources(), so a starting stock compares directly with what
    // is left.
    std::array<int, 4> held() const {
        const Player& p = h.game.player;
        return {p.Xarn, p.Rubies, p.Diamonds, p.Draconic};
    }
    StationHarness h;
    Station station;
};

TEST(RepairDocksTest, ArmorRepairShowsPricesAndTakesExactlyThem) {
    DocksSetup s("1\ny\n");
    s.armor(30, 100);
    // Exactly 70 points at the affinity 10 prices: 70 * 8, 70 * 5, 70 * 4 and 70 * 10. A stock
    // equal to the price is enough and ends at zero.
    s.resources(560, 350, 280, 700);
    repairDocks(s.h.game, s.station);

    EXPECT_EQ(s.h.transcript(),
              s.h.line(2009) +
                  "<PAUSE>\n<CLS>\n"
                  "Please choose how you want to proceed:\n"
                  "1) Repair Armor\n"
                  "4) Access weapon spread system\n"
                  "5) Back to station menu\n"
                  "6) Station storage\n"
                  ">\n\n"
                  "Due to your current affinity with the entity that owns this station, 10, the cost for repairing "
                  "your armor to full strength will be, per percentage point (rounded):\n"
                  "Xarn Cost: 8\nRuby Cost: 5\nDiamond Cost: 4\nDraconic Cost: 10\n\n"
                  "Your armor is damaged by 70%.  The total cost to repair will be: \n"
                  "Xarn Cost: 560\nRuby Cost: 350\nDiamond Cost: 280\nDraconic Cost: 700\n\n"
                  "Continue with Repair?\n(Y/y)es, (N/n)o\n>");
    EXPECT_EQ(s.held(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(s.h.game.player.APoints, 100.0f);
}

// Each row lacks one unit of a different resource while the other three are exact, so taking
// resources one by one before finding the shortage would show in the held amounts.
TEST(RepairDocksTest, OneUnitShortOfAnyResourcePaysNothing) {
    const std::array<std::array<int, 4>, 4> shortOf = {{
        {559, 350, 280, 700}, {560, 349, 280, 700}, {560, 350, 279, 700}, {560, 350, 280, 699}}};
    for (const auto& start : shortOf) {
        DocksSetup s("1\ny\n");
        s.armor(30, 100);
        s.resources(start[0], start[1], start[2], start[3]);
        repairDocks(s.h.game, s.station);
        EXPECT_EQ(s.held(), start);
        EXPECT_FLOAT_EQ(s.h.game.player.APoints, 30.0f);
        EXPECT_EQ(s.h.count(s.h.line(2024) + "\n"), 1) << start[0];
        EXPECT_EQ(s.h.count(s.h.line(2013)), 0);
    }
}

// At affinity 80 a point costs 2, 1, 1 and 3. The 7 Xarn above the price must survive, which shows
// that the price is subtracted and the stock not just cleared.
TEST(RepairDocksTest, FullRepairChargesTheSumOfBothParts) {
    // Armor 0 of 250 (100 %) and hull 50 of 100 (50 %) at affinity 80.
    DocksSetup s("3\nY\n");
    s.h.game.player.Relations[0].Relation_Affinity = 80;
    s.armor(0, 250);
    s.hull(50, 100);
    s.resources(300 + 7, 150, 150, 450);
    repairDocks(s.h.game, s.station);
    const std::string t = s.h.transcript();
    EXPECT_NE(t.find("1) Repair Armor\n2) Repair Hull\n3) Repair Both\n"), std::string::npos);
    EXPECT_NE(t.find("Your armor is damaged by 100%.  The cost to repair will be: \n"
                     "Xarn Cost: 200\nRuby Cost: 100\nDiamond Cost: 100\nDraconic Cost: 300\n\n"
                     "Your hull is damaged by 50%.  The cost to repair will be: \n"
                     "Xarn Cost: 100\nRuby Cost: 50\nDiamond Cost: 50\nDraconic Cost: 150\n\n"
                     "The total cost to repair will be: \n"
                     "Xarn Cost: 300\nRuby Cost: 150\nDiamond Cost: 150\nDraconic Cost: 450\n\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(s.held(), (std::array<int, 4>{7, 0, 0, 0}));
    EXPECT_FLOAT_EQ(s.h.game.player.APoints, 250.0f);
    EXPECT_FLOAT_EQ(s.h.game.player.HPoints, 100.0f);
}

// 449 Draconic would pay for the armor (300) or the hull (150) alone, but not for both (450), so
// the sum must be checked before either part is paid for or restored.
TEST(RepairDocksTest, FullRepairShortOfOnePartsPriceRepairsNothing) {
    DocksSetup s("3\ny\n");
    s.h.game.player.Relations[0].Relation_Affinity = 80;
    s.armor(0, 250);
    s.hull(50, 100);
    s.resources(300, 150, 150, 449);
    repairDocks(s.h.game, s.station);
    EXPECT_EQ(s.h.count(s.h.line(2024) + "\n"), 1);
    EXPECT_EQ(s.held(), (std::array<int, 4>{300, 150, 150, 449}));
    EXPECT_FLOAT_EQ(s.h.game.player.APoints, 0.0f);
    EXPECT_FLOAT_EQ(s.h.game.player.HPoints, 50.0f);
}

// 99.7 % left rounds to 100, so the price is 0 and an empty stock can pay. The menu still accepts
// choice 1, so it goes by the points and not by the rounded percentage.
TEST(RepairDocksTest, AlmostFullArmorIsRepairedForFree) {
    DocksSetup s("1\ny\n");
    s.armor(99.7f, 100);
    s.resources(0, 0, 0, 0);
    repairDocks(s.h.game, s.station);
    EXPECT_NE(s.h.transcript().find("Your armor is damaged by 0%."), std::string::npos);
    EXPECT_FLOAT_EQ(s.h.game.player.APoints, 100.0f);
    EXPECT_EQ(s.held(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(RepairDocksTest, HullRepairAndADeclinedOffer) {
    DocksSetup s("2\ny\n2\nn\n");
    s.hull(150, 200);  // 25 % at affinity 10
    s.resources(1000, 1000, 1000, 1000);
    repairDocks(s.h.game, s.station);
    EXPECT_NE(s.h.transcript().find("Your hull is damaged by 25%.  The total cost to repair will be: \n"
                                    "Xarn Cost: 200\nRuby Cost: 125\nDiamond Cost: 100\nDraconic Cost: 250\n\n"),
              std::string::npos);
    EXPECT_EQ(s.held(), (std::array<int, 4>{800, 875, 900, 750}));
    EXPECT_FLOAT_EQ(s.h.game.player.HPoints, 200.0f);

    // The second offer is affordable: 50 points cost 400, 250, 200 and 500, less than what is
    // left. Only the n can therefore keep the hull at 100.
    s.hull(100, 200);
    repairDocks(s.h.game, s.station);
    EXPECT_EQ(s.h.count(s.h.line(29)), 1);
    EXPECT_EQ(s.held(), (std::array<int, 4>{800, 875, 900, 750}));
    EXPECT_FLOAT_EQ(s.h.game.player.HPoints, 100.0f);
}

// Calls the menu alone, without prices or payment. Choosing a repair that is not needed gives
// kRepairNothing and a message of its own; 3 needs damage to both parts. A number off the menu and
// a non-number both act as going back.
TEST(RepairDocksTest, MenuShowsOnlyWhatIsDamagedAndChecksEveryNumber) {
    struct Case {
        float armor;
        float hull;
        const char* input;
        int result;
        int message;  // printed by the menu, 0 for none
    };
    const Case cases[] = {
        {100, 150, "3\n", kRepairNothing, 2012}, {100, 150, "1\n", kRepairNothing, 2010},
        {100, 150, "2\n", kRepairHull, 0},       {50, 200, "2\n", kRepairNothing, 2011},
        {50, 200, "1\n", kRepairArmor, 0},       {50, 150, "3\n", kRepairBoth, 0},
        {100, 200, "4\n", kRepairSpreads, 0},    {100, 200, "5\n", kRepairBack, 0},
        {100, 200, "6\n", kRepairStorage, 0},
        {100, 200, "7\n", kRepairBack, 5},       {100, 200, "x\n", kRepairBack, 5},
    };
    for (const Case& c : cases) {
        DocksSetup s(c.input);
        s.armor(c.armor, 100);
        s.hull(c.hull, 200);
        EXPECT_EQ(repairMenu(s.h.game), c.result) << c.input << c.armor << c.hull;
        const std::string t = s.h.transcript();
        EXPECT_EQ(t.find("1) Repair Armor") != std::string::npos, c.armor < 100);
        EXPECT_EQ(t.find("2) Repair Hull") != std::string::npos, c.hull < 200);
        EXPECT_EQ(t.find("3) Repair Both") != std::string::npos, c.armor < 100 && c.hull < 200);
        if (c.message != 0) {
            EXPECT_EQ(s.h.count(s.h.line(c.message)), 1) << c.input;
        }
    }
}

// Two rolls are supplied though one is expected: a second draw would take the 3 and raise the
// drawn count to 2.
TEST(RepairDocksTest, FirstPassAtAnUnknownPartyCreatesTheRelationOnce) {
    // 45 % 41 - 20 = -16.
    // Each pass opens the spread editor, cancels its creation (0) and leaves it (4).
    DocksSetup s("4\n0\n4\n4\n0\n4\n", {45, 3});
    s.station.Affiliation = "Groz Hermiteag";
    const std::size_t before = s.h.game.player.Relations.size();
    repairDocks(s.h.game, s.station);
    // Stops the test if nothing was added, since back() would then be the fixture's own relation
    // and the next checks would mislead.
    ASSERT_EQ(s.h.game.player.Relations.size(), before + 1);
    EXPECT_EQ(s.h.game.player.Relations.back().Relation_Name, "Groz Hermiteag");
    EXPECT_EQ(s.h.game.player.Relations.back().Relation_Affinity, -16);
    EXPECT_EQ(s.h.random.drawn(), 1u);
    EXPECT_EQ(s.h.count("Please choose one of the following empty weapon spreads: \n"), 1);

    repairDocks(s.h.game, s.station);
    EXPECT_EQ(s.h.game.player.Relations.size(), before + 1);
    EXPECT_EQ(s.h.random.drawn(), 1u);
}

// The relation must be made only after the menu answer is known to be something other than going
// back. The 7 belongs here because the menu turns it into kRepairBack.
TEST(RepairDocksTest, BackAndInvalidChoicesLeaveBeforeTheRelationIsMade) {
    for (const char* input : {"5\n", "7\n"}) {
        DocksSetup s(input);
        s.station.Affiliation = "Prokl Unity";
        const std::size_t before = s.h.game.player.Relations.size();
        repairDocks(s.h.game, s.station);
        EXPECT_EQ(s.h.game.player.Relations.size(), before) << input;
        EXPECT_EQ(s.h.random.drawn(), 0u);
    }
}

}  // namespace
}  // namespace vk
