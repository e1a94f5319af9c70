// Wingmen for hire at the bar under the career rules, with the real content:
// what a captain brings and costs, hiring, the limit, dismissing, and the
// repair of a wingman's ship at the docks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/BattleFixture.h"
#include "model/Catalog.h"
#include "station/Emporium.h"
#include "station/Hiring.h"
#include "station/Purchase.h"
#include "station/InstallRule.h"
#include "station/RepairDocks.h"
#include "station/RepairPricing.h"
#include "station/StationCatalog.h"
#include "station/StationVisit.h"

namespace vk {
namespace {

using test::BattleFixture;

Station bar(float multiplier = 1.0f) {
    Station station;
    station.Name = "Tessaly";
    station.Affiliation = "Earth Alliance";
    station.Cost_Multiplier = multiplier;
    return station;
}

// A career captain of the given rank in a destroyer, rich enough for any
// captain at the bar.
void richCaptain(Game& game, const std::string& rank) {
    game.rules = Rules::careerRules();
    test::startingCaptain(game);
    game.player.captainRank = rank;
    for (int i = 0; i < kPricedResourceCount; ++i) adjustPricedResource(game.player, i, 10'000'000, Op::Set);
}

// The screen with its lines joined, so a search finds a sentence wherever
// it was broken to fit 80 columns.
std::string flat(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

PriceList held(const Player& player) {
    PriceList amounts{};
    for (int i = 0; i < kPricedResourceCount; ++i) amounts[i] = pricedResource(player, i);
    return amounts;
}

TEST(HiringTest, ACaptainForHireBringsAShipOfHisRankWithEveryMountArmedAndItsPrice) {
    for (const char* rank : {"Private", "Lieutenant", "Admiral"}) {
        BattleFixture f("", {}, 0);
        richCaptain(f.game, rank);
        f.random.setFallback(5);  // the highest rank and ship of every range that 5 reaches
        const Station station = bar(1.1f);
        const HireOffer offer = drawHireOffer(f.game, station);
        const Player& c = offer.captain;
        EXPECT_LE(rankStep(c.captainRank), rankStep(rank)) << rank;
        EXPECT_GE(rankStep(c.captainRank), 0);
        EXPECT_EQ(c.CEXPLvl, rankStep(c.captainRank) + 1);
        EXPECT_EQ(c.CEXPTNL, cexpThreshold(c.CEXPLvl));
        EXPECT_FALSE(c.captainName.empty());
        EXPECT_NE(c.captainName, f.game.player.captainName);
        EXPECT_GT(c.MHPoints, 0.0f);
        EXPECT_EQ(c.HPoints, c.MHPoints);
        // Every laser and missile mount carries a weapon made for the class
        // (or one that fits it), and the price is the emporium's for the
        // hull and each weapon at this station, with the signing fee.
        PriceList expected = shownPrice(shipRow(f.game, c.shipTypeId)->Cost, station.Cost_Multiplier, false);
        for (WeaponType type : kAllWeaponTypes) {
            for (const Hardpoint& mount : c.mountsOf(type)) {
                if (type == WeaponType::Laser || type == WeaponType::Missile) {
                    EXPECT_TRUE(mount.isArmed()) << rank;
                }
                if (!mount.isArmed()) continue;
                const std::optional<WeaponRow> row = weaponRow(f.game, mount.weapon.ID);
                ASSERT_TRUE(row);
                EXPECT_TRUE(sameShipClass(row->ShipClassReq, c.Class) || weaponFitsClass(row->ShipClassReq, c.Class));
                const PriceList part = shownPrice(row->Cost, station.Cost_Multiplier, false);
                for (int i = 0; i < kPricedResourceCount; ++i) expected[i] += part[i];
            }
        }
        for (std::int32_t& amount : expected) amount /= 2;  // the captain owns the other half
        expected[0] += kSigningFeePerLevel * c.CEXPLvl;
        EXPECT_EQ(offer.price, expected) << rank;
        for (const std::string& line : offerLines(f.game, offer, 3)) EXPECT_LE(line.size(), 80u) << line;
    }
}

// An offer reads as one block under its number: its figure lines stand
// three columns in, and a line too long for the screen goes on five columns
// in, never at the left edge, with no word lost at the breaks.
TEST(HiringTest, AnOffersLongLinesGoOnIndentedUnderTheirStart) {
    BattleFixture f("", {}, 0);
    richCaptain(f.game, "Admiral");
    f.random.setFallback(5);
    const HireOffer offer = drawHireOffer(f.game, bar(1.1f));
    const std::vector<std::string> lines = offerLines(f.game, offer, 3);
    ASSERT_GE(lines.size(), 5u);  // the price of an Admiral's ship takes more than one line
    EXPECT_EQ(lines[0].rfind("3) ", 0), 0u) << lines[0];
    std::string words;
    int continued = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_LE(line.size(), 80u) << line;
        const bool starts = line.rfind("   ", 0) == 0 && line[3] != ' ';
        const bool goesOn = line.rfind("     ", 0) == 0 && line.size() > 5 && line[5] != ' ';
        EXPECT_TRUE(starts || goesOn) << line;
        continued += goesOn;
        words += " " + line.substr(line.find_first_not_of(' '));
    }
    EXPECT_GT(continued, 0);
    const std::string price = "Price: " + priceText(offer.price) + "; takes 10% of the spoils of every battle won";
    EXPECT_NE(words.find(price), std::string::npos) << words;
}

TEST(HiringTest, TheRankOfACaptainForHireIsNeverAboveThePlayers) {
    BattleFixture f("", {}, 0);
    richCaptain(f.game, "Sub-Lieutenant");
    // A roll of 8 would be an admiral if the range were not the player's.
    f.random.push({8, 0});
    const HireOffer offer = drawHireOffer(f.game, bar());
    EXPECT_LE(rankStep(offer.captain.captainRank), 2);
}

TEST(HiringTest, HiringChargesThePriceAndTheCaptainJoinsTheFleet) {
    BattleFixture f("3\n1\ny\n4\n8\n");
    richCaptain(f.game, "Lieutenant");
    Station station = bar();
    const PriceList before = held(f.game.player);
    visitStation(f.game, station);
    ASSERT_EQ(f.game.player.Wingmen.size(), 1u);
    const Player& wingman = f.game.player.Wingmen[0];
    const std::string screen = flat(f.transcript());
    EXPECT_NE(screen.find("3) Bar: captains for hire "), std::string::npos);
    EXPECT_NE(screen.find("Captains for hire at Tessaly (your wingmen: 0 of 3):"), std::string::npos) << screen;
    EXPECT_NE(screen.find(wingman.captainName + " joins your fleet in the " + wingman.Name), std::string::npos);
    EXPECT_NE(screen.find("takes 10% of the spoils of every battle won"), std::string::npos);
    // The price shown at the question is what went.
    const std::size_t question = screen.find("Hire " + wingman.captainName + " and the ");
    ASSERT_NE(question, std::string::npos);
    PriceList paid{};
    for (int i = 0; i < kPricedResourceCount; ++i) paid[i] = before[i] - pricedResource(f.game.player, i);
    EXPECT_NE(screen.find(priceText(paid), question), std::string::npos);
    EXPECT_GT(paid[0], 0);
    // Two captains are left at the bar: the menu has 1, 2, then 3 dismiss.
    EXPECT_NE(screen.find("3) Dismiss a wingman 4) Back to station menu "), std::string::npos);
}

TEST(HiringTest, NoFourthWingmanAndNoHireWithoutThePrice) {
    // The bar offers three: 4 dismisses, 5 goes back.
    BattleFixture f("3\n1\n5\n8\n");
    richCaptain(f.game, "Lieutenant");
    f.game.player.Wingmen.resize(kMaxWingmen);
    for (std::size_t i = 0; i < kMaxWingmen; ++i) f.game.player.Wingmen[i].captainName = "W" + std::to_string(i);
    Station station = bar();
    visitStation(f.game, station);
    EXPECT_EQ(f.game.player.Wingmen.size(), kMaxWingmen);
    EXPECT_NE(flat(f.transcript()).find("You already fly with 3 wingmen. Dismiss one before you hire another."),
              std::string::npos);

    BattleFixture poor("3\n1\n5\n8\n");
    richCaptain(poor.game, "Lieutenant");
    poor.game.player.Xarn = 10;
    const PriceList before = held(poor.game.player);
    Station other = bar();
    visitStation(poor.game, other);
    EXPECT_TRUE(poor.game.player.Wingmen.empty());
    EXPECT_EQ(held(poor.game.player), before);
    EXPECT_NE(flat(poor.transcript()).find("will not fly for less. You are short of"), std::string::npos);
}

TEST(HiringTest, AWingmanCanBeDismissedAndTheBarKeepsItsCaptainsForTheVisit) {
    // Hire the first, dismiss him (menu: 1, 2 offers, 3 dismiss, 4 back).
    BattleFixture f("3\n1\ny\n3\n1\ny\n4\n3\n4\n8\n");
    richCaptain(f.game, "Lieutenant");
    Station station = bar();
    visitStation(f.game, station);
    EXPECT_TRUE(f.game.player.Wingmen.empty());
    const std::string screen = flat(f.transcript());
    EXPECT_NE(screen.find(" leaves your fleet."), std::string::npos) << screen;
    // The second visit to the bar in the same docking offers the same two
    // captains who were left, not three new ones.
    EXPECT_NE(screen.find("Captains for hire at Tessaly (your wingmen: 0 of 3):", screen.find("leaves your fleet")),
              std::string::npos);
    EXPECT_TRUE(f.game.state.hireOffers.empty());  // gone with the departure
}

TEST(HiringTest, UnderTheWrittenRulesTheBarHasNothingToDo) {
    BattleFixture f("3\n8\n");
    test::startingCaptain(f.game);
    Station station = bar();
    visitStation(f.game, station);
    EXPECT_NE(f.transcript().find("3) Bar\n"), std::string::npos);
    EXPECT_NE(f.transcript().find(f.message(2001)), std::string::npos);
    EXPECT_EQ(f.transcript().find("Captains for hire"), std::string::npos);
}

TEST(WingmanRepairTest, TheDocksRepairAWingmansShipAtTheStationsPricesPerPercentagePoint) {
    // Docks: the introduction, then 7, wingman 1, confirm; back at the
    // station menu, depart.
    BattleFixture f("1\n7\n1\ny\n8\n");
    richCaptain(f.game, "Lieutenant");
    Station station = bar();
    f.game.player.Relations.push_back({"Earth Alliance", 80});
    HireOffer offer = drawHireOffer(f.game, station);
    Player wingman = offer.captain;
    wingman.APoints = wingman.MAPoints * 0.3f;  // armor damaged by 70 %
    wingman.HPoints = wingman.MHPoints * 0.5f;  // hull by 50 %
    f.game.player.Wingmen.push_back(wingman);
    const PriceList before = held(f.game.player);
    visitStation(f.game, station);
    const Player& repaired = f.game.player.Wingmen[0];
    EXPECT_EQ(repaired.APoints, repaired.MAPoints);
    EXPECT_EQ(repaired.HPoints, repaired.MHPoints);
    // Allied prices: 2 / 1 / 1 / 3 a point, 120 points.
    const RepairPrices prices = repairPrices(80);
    EXPECT_EQ(before[0] - f.game.player.Xarn, prices.xarn * 120);
    EXPECT_EQ(before[1] - f.game.player.Rubies, prices.rubies * 120);
    EXPECT_EQ(before[2] - f.game.player.Diamonds, prices.diamonds * 120);
    EXPECT_EQ(before[3] - f.game.player.Draconic, prices.draconic * 120);
    const std::string screen = flat(f.transcript());
    EXPECT_NE(screen.find("7) Repair wingmen's ships "), std::string::npos);
    EXPECT_NE(screen.find("1) " + wingman.captainName + "'s " + wingman.Name + ": armor damaged by 70%, hull by 50%"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find(wingman.captainName + "'s " + wingman.Name + " repaired to full strength for 240 Xarn"),
              std::string::npos);
}

TEST(WingmanRepairTest, AWingmansRepairThatCannotBePaidTakesNothing) {
    BattleFixture f("1\n7\n1\ny\n8\n");
    richCaptain(f.game, "Lieutenant");
    f.game.player.Draconic = 1;
    Station station = bar();
    f.game.player.Relations.push_back({"Earth Alliance", 80});
    Player wingman = drawHireOffer(f.game, station).captain;
    wingman.HPoints = wingman.MHPoints * 0.5f;
    f.game.player.Wingmen.push_back(wingman);
    const PriceList before = held(f.game.player);
    visitStation(f.game, station);
    EXPECT_EQ(held(f.game.player), before);
    EXPECT_LT(f.game.player.Wingmen[0].HPoints, f.game.player.Wingmen[0].MHPoints);
    EXPECT_NE(f.transcript().find("You are short of"), std::string::npos);
}

}  // namespace
}  // namespace vk
