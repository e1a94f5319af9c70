// The career rules' economy at a station: what the first compartment costs,
// menus on the paths that spend asking again instead of taking a default,
// contracts that cannot be farmed, bounties that pay what they show, and
// the resource exchange.
#include <gtest/gtest.h>

#include <string>

#include "model/MissionRules.h"
#include "station/CloneFacility.h"
#include "station/Emporium.h"
#include "station/Exchange.h"
#include "station/MissionOffices.h"
#include "station/RepairDocks.h"
#include "station/StationHarness.h"
#include "station/StationVisit.h"
#include "station/Storage.h"
#include "support/TestGame.h"
#include "support/TextCount.h"

namespace vk {
namespace {

using test::StationHarness;

Rules rulesOf(bool career) { return career ? Rules::careerRules() : Rules::written(); }

using test::countOf;

// ---- Compartments --------------------------------------------------------

TEST(CareerEconomy, TheFirstCompartmentCostsThePriceOfOneUnderCareerRules) {
    struct Case {
        bool career;
        int slotsOwned;
        const char* bought;
        std::int32_t price;
    };
    const Case cases[] = {
        {true, 0, "1", 150},  {true, 0, "3", 450},    {true, 2, "3", 900},
        {false, 0, "1", 0},   {false, 0, "3", 0},     {false, 2, "3", 900},
    };
    for (const Case& c : cases) {
        StationHarness h(std::string(c.bought) + "\n");
        h.game.rules = rulesOf(c.career);
        h.game.player.Xarn = 1000;
        EXPECT_EQ(slotDialog(h.game, c.slotsOwned), std::stoi(c.bought));
        EXPECT_EQ(h.game.player.Xarn, 1000 - c.price) << c.career << " " << c.slotsOwned << " " << c.bought;
    }
    // A captain without the price of the first one is told so and asked again.
    StationHarness poor("1\n0\n");
    poor.game.rules = Rules::careerRules();
    poor.game.player.Xarn = 149;
    EXPECT_EQ(slotDialog(poor.game, 0), 0);
    EXPECT_EQ(poor.game.player.Xarn, 149);
    EXPECT_NE(poor.transcript().find("the required 150 Xarn"), std::string::npos) << poor.transcript();
}

// ---- Entries a menu does not offer ---------------------------------------

// Each spending path, entered with a word and an out-of-range number before
// the entry that leaves: under the career rules each asks again with
// message 5 and nothing is bought; under the written rules the emporium's
// defaults lead on to the first offer (which still asks before it sells).
TEST(CareerEconomy, OnThePathsThatSpendAnEntryNotOfferedAsksAgain) {
    struct Case {
        const char* path;
        const char* input;
        int invalid;  // message 5 expected this often under career rules
        int menusShown;
        const char* menuLine;  // a line printed once per showing of the menu
    };
    const Case cases[] = {
        {"emporium", "y\n77\n4\n", 2, 3, "3) Modules\n"},
        {"weapon kinds", "1\ny\n0\n6\n4\n", 2, 3, "6) Back to market menu\n"},
        {"laser list", "1\n1\nx\n50\n12\n6\n4\n", 2, 3, "Return to weapons menu\n"},
        {"purchase question", "1\n1\n5\n3\nq\n2\n6\n4\n", 2, 3, "Do you want to purchase this weapon?\n"},
    };
    for (const Case& c : cases) {
        StationHarness h(c.input);
        h.game.rules = Rules::careerRules();
        h.giveShip(1);
        h.game.player.Xarn = 100000;
        h.game.player.Rubies = 1000;
        h.game.player.Diamonds = 1000;
        h.game.player.Draconic = 1000;
        h.game.player.Lithium = 1000;
        h.game.player.Uranium = 1000;
        h.game.player.Plutonium = 1000;
        h.game.player.Nuclear_Waste = 1000;
        Station station = StationHarness::freshStation();
        addFreeSlots(station, 3);
        emporium(h.game, station, 1);
        const std::string t = h.transcript();
        EXPECT_EQ(h.count(h.line(5)), c.invalid) << c.path << "\n" << t;
        EXPECT_EQ(countOf(t, c.menuLine), c.menusShown) << c.path << "\n" << t;
        EXPECT_EQ(h.game.player.Xarn, 100000) << c.path;
        EXPECT_EQ(h.count(h.line(12)), 0) << c.path;
    }
}

TEST(CareerEconomy, TheStationMenusAskAgainInsteadOfOpeningTheDocksOrAnOffice) {
    struct Case {
        const char* path;
        const char* input;
        const char* menuLine;
    };
    const Case cases[] = {
        {"station menu", "0\nzz\n8\n", "8) Depart\n"},
        {"ship class menu", "2\n10\nk\n9\n8\n", "9) Back to station menu\n"},
        {"repair menu", "1\n9\nb\n5\n8\n", "5) Back to station menu\n"},
        {"clone facility", "6\n0\nc\n4\n8\n", "4) Return to station menu\n"},
        {"bounty office", "4\n4\nd\n3\n8\n", "3) Leave the bounty office\n"},
    };
    for (const Case& c : cases) {
        StationHarness h(c.input);
        h.game.rules = Rules::careerRules();
        h.giveShip(1);
        h.game.player.Xarn = 5000;
        h.game.player.APoints = 1.0f;  // a repair to offer
        Station station = StationHarness::freshStation();
        visitStation(h.game, station);
        const std::string t = h.transcript();
        EXPECT_EQ(h.count(h.line(5)), 2) << c.path << "\n" << t;
        EXPECT_EQ(countOf(t, c.menuLine), 3) << c.path << "\n" << t;
        EXPECT_EQ(h.game.player.Xarn, 5000) << c.path;
        EXPECT_EQ(h.count("[2009 docks]"), c.path == std::string("repair menu") ? 1 : 0) << c.path << "\n" << t;
    }
}

// The written rules keep their defaults: a number the station menu does not
// offer opens the docks, and one the office menu does not offer the list.
TEST(CareerEconomy, UnderTheWrittenRulesTheDefaultsStay) {
    StationHarness h("0\n5\n8\n");
    h.giveShip(1);
    Station station = StationHarness::freshStation();
    visitStation(h.game, station);
    EXPECT_EQ(h.count("[2009 docks]"), 1) << h.transcript();
    EXPECT_EQ(h.count(h.line(5)), 0);
    EXPECT_EQ(h.count("9) Resource Exchange"), 0);
}

// ---- Contracts -----------------------------------------------------------

struct Office {
    Office(const std::string& input, const std::string& stationName) : t(input) {
        game().rules = Rules::careerRules();
        game().player.captainName = "Jorun";
        game().player.CEXPLvl = 1;
        game().player.CEXPTNL = 4599;
        game().player.Missions.clear();
        station.Name = stationName;
        station.Max_Player_Storage_Space = 1000.0f;
        addFreeSlots(station, 3);
    }
    Game& game() { return *t.game; }
    bool lists(const std::string& line) const { return t.transcript().find(line) != std::string::npos; }
    test::TestGame t;
    Station station;
};

// The errand that was farmed: "Dispatch to Ironcairn" taken at an Ironcairn
// station paid in full at every later docking there.
TEST(CareerEconomy, AnErrandIsNotOfferedInItsOwnSystem) {
    Office there("1\n0\n", "Ironcairn Beta");
    fieldOffice(there.game(), &there.station);
    EXPECT_FALSE(there.lists("5) Dispatch to Ironcairn\n")) << there.t.transcript();
    EXPECT_TRUE(there.lists("4) Picket Duty\n"));

    Office elsewhere("1\n5\ny\n", "Farpoint Alpha");
    fieldOffice(elsewhere.game(), &elsewhere.station);
    EXPECT_TRUE(elsewhere.lists("5) Dispatch to Ironcairn\n"));
    ASSERT_EQ(elsewhere.game().player.Missions.size(), 1u);
    // Docking again where it was taken does nothing for it; arriving at
    // Ironcairn does.
    noteArrival(elsewhere.game().player, systemOfStation(elsewhere.station.Name));
    EXPECT_EQ(elsewhere.game().player.Missions[0].Progress, 0);
    noteArrival(elsewhere.game().player, "Ironcairn");
    EXPECT_EQ(elsewhere.game().player.Missions[0].Progress, 1);
}

TEST(CareerEconomy, APaidContractRestsForFiveWonEncountersBeforeItIsOfferedAgain) {
    // Report Picket Duty (3 won encounters), then look at the offers after
    // 0, 4 and 5 more won encounters.
    Office o("2\n1\n1\n0\n1\n0\n1\n0\n", "Farpoint Alpha");
    Game& game = o.game();
    ASSERT_TRUE(acceptMission(game.player, game.data.missionData, game.data.messages, game.console.out(), 4));
    for (int i = 0; i < 3; ++i) countWonEncounter(game.player, game.rules.contractRestWins);
    fieldOffice(game, &o.station);
    ASSERT_EQ(game.player.Xarn, 300) << o.t.transcript();
    for (int wins : {0, 4, 1}) {
        for (int i = 0; i < wins; ++i) countWonEncounter(game.player, game.rules.contractRestWins);
        o.t.terminal.clearTranscript();
        fieldOffice(game, &o.station);
        EXPECT_EQ(o.lists("4) Picket Duty\n"), wins == 1) << wins << "\n" << o.t.transcript();
        EXPECT_TRUE(o.lists("0) Cancel\n"));
    }
}

// A bounty names a target only as a ship class; under the career rules its
// payment brings the experience its offer shows too.
TEST(CareerEconomy, ABountyPaysTheExperienceItsOfferShows) {
    for (bool career : {true, false}) {
        Office o("2\n1\n", "Farpoint Alpha");
        Game& game = o.game();
        game.rules = rulesOf(career);
        // Clearing the Lanes: 450 Xarn, 150 EXP, any frigate.
        ASSERT_TRUE(acceptMission(game.player, game.data.missionData, game.data.messages, game.console.out(), 2));
        ASSERT_TRUE(markBountyTarget(game.player, "Frigate"));
        bountyOffice(game, &o.station);
        EXPECT_EQ(game.player.Xarn, 450) << career;
        EXPECT_EQ(game.player.CEXP, career ? 150 : 0) << career;
        EXPECT_TRUE(game.player.Missions.empty());
        EXPECT_EQ(o.lists("You gain 150 experience.\n"), career);
    }
}

// ---- The exchange --------------------------------------------------------

TEST(CareerEconomy, ExchangePricesFollowTheStandingAndTradingAloneNeverPays) {
    const std::int32_t standings[] = {100, 78, 77, 52, 51, 26, 25, 1, 0, -1, -22, -23, -48, -49, -74};
    for (int r = 0; r < kExchangeResourceCount; ++r) {
        double lowestBuy = 1e18, highestSell = 0, lastBuy = 0;
        for (std::int32_t a : standings) {
            const std::optional<ExchangeRate> rate = exchangeRate(r, a);
            ASSERT_TRUE(rate) << r << " " << a;
            // The worse the standing, the more it asks and the less it pays.
            EXPECT_GE(rate->buy, lastBuy) << exchangeResourceName(r) << " " << a;
            lastBuy = rate->buy;
            lowestBuy = std::min(lowestBuy, rate->buy);
            highestSell = std::max(highestSell, rate->sell);
            // Whole amounts: buying rounds up, selling down.
            EXPECT_GE(exchangeBuyCost(r, a, 7), 7 * rate->buy - 1e-9);
            EXPECT_LE(exchangeSellPay(r, a, 7), 7 * rate->sell + 1e-9);
        }
        EXPECT_LT(highestSell, lowestBuy) << exchangeResourceName(r);
        EXPECT_GT(exchangeRate(r, -20)->buy, exchangeRate(r, 80)->buy) << "first met is dearer than allied";
        EXPECT_FALSE(exchangeRate(r, -75)) << "enemies do not trade";
        EXPECT_FALSE(exchangeRate(r, -100));
    }
}

// A mining contract pays 1 to 3 Xarn a unit delivered: buying the delivery
// at the best prices never brings more than it cost.
TEST(CareerEconomy, NoShippedMiningContractPaysForADeliveryBoughtAtTheExchange) {
    test::TestGame t;
    Game& game = *t.game;
    int mining = 0;
    for (std::int32_t id = 1; id <= 28; ++id) {
        Mission m;
        missionFromCatalog(m, game.data.missionData, id);
        if (m.Type != "Mining") continue;
        ++mining;
        const std::int32_t delivered[kExchangeResourceCount] = {m.Ruby_Reward,    m.Diamond_Reward, m.Draconic_Reward,
                                                                m.Lithium_Reward, m.Platinum_Reward, m.Uranium_Reward,
                                                                m.Plutonium_Reward, 0};
        long long cost = 0, units = 0;
        for (int r = 0; r < kExchangeResourceCount; ++r) {
            cost += exchangeBuyCost(r, 100, delivered[r]);
            units += delivered[r];
        }
        EXPECT_GE(cost, 3 * units) << m.Name;
    }
    EXPECT_GE(mining, 3);
}

struct Exchange {
    Exchange(const std::string& input, std::int32_t affinity) : h(input) {
        h.game.rules = Rules::careerRules();
        h.giveShip(1);
        station = StationHarness::freshStation(1.0f, "Earth Alliance");
        h.game.player.Relations = {Relation{"Earth Alliance", affinity}};
        h.game.player.Xarn = 1000;
        h.game.player.Draconic = 50;
    }
    bool has(const std::string& part) const { return h.transcript().find(part) != std::string::npos; }
    StationHarness h;
    Station station;
};

TEST(CareerEconomy, TheExchangeBuysAndSellsAtTheStandingsPrices) {
    // Buy 100 Rubies (3 Xarn each at allies), refuse a sale of more Draconic
    // than held, sell 50 Draconic (1 Xarn each), then leave; words and numbers
    // outside the menus are asked again.
    Exchange e("x\n1\n9\n1\n100\n2\n3\n60\n50\n7\n3\n", 80);
    resourceExchange(e.h.game, e.station);
    const Player& p = e.h.game.player;
    EXPECT_EQ(p.Rubies, 100);
    EXPECT_EQ(p.Draconic, 0);
    EXPECT_EQ(p.Xarn, 1000 - 300 + 50);
    EXPECT_TRUE(e.has("You bought 100 Rubies for 300 Xarn.\n")) << e.h.transcript();
    EXPECT_TRUE(e.has("You hold 50 Draconic.\n"));
    EXPECT_TRUE(e.has("You sold 50 Draconic for 50 Xarn.\n"));
    EXPECT_EQ(e.h.count(e.h.line(5)), 3);
    // Prices and holdings, with the status line above them.
    EXPECT_TRUE(e.has("Resource Exchange of Tessaly Station\nYour standing with Earth Alliance: 80 (Allies).\n"))
        << e.h.transcript();
    EXPECT_TRUE(e.has("3) Draconic                50      2.00      1.00\n")) << e.h.transcript();
    EXPECT_TRUE(e.has("Shields ") || e.has("S/A/H ")) << e.h.transcript();
}

TEST(CareerEconomy, TheExchangeRefusesWhatThePlayerCannotPayAndEnemiesTradeNothing) {
    Exchange poor("1\n1\n400\n0\n3\n", 80);  // 400 Rubies cost 1,200 Xarn
    resourceExchange(poor.h.game, poor.station);
    EXPECT_EQ(poor.h.game.player.Xarn, 1000);
    EXPECT_EQ(poor.h.game.player.Rubies, 0);
    EXPECT_TRUE(poor.has("400 Rubies cost 1,200 Xarn; you hold 1,000.\n")) << poor.h.transcript();

    Exchange enemy("", -85);
    resourceExchange(enemy.h.game, enemy.station);
    EXPECT_TRUE(enemy.has("Tessaly Station does not trade with you.\nYour standing with Earth Alliance: -85 (Enemies).\n"))
        << enemy.h.transcript();
    EXPECT_EQ(enemy.h.game.player.Xarn, 1000);
}

}  // namespace
}  // namespace vk
