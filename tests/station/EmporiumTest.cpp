/*
 * Drives the station shop with scripted answers and checks the transcript, the player's resources,
 * the ship's mounts and the station's inventory. Two plain rules come first: which ship class may
 * carry a weapon, and how a catalog cost becomes a shown price. A purchase then takes two calls
 * that share one Purchase: offerScreen prices the offer and records the charge in it, then
 * purchaseStep installs or stores the goods, or refunds them. The list tests cover paging and row
 * numbers by themselves. Answers are read in order, so a script has to follow the prompts exactly.
 */
#include <gtest/gtest.h>

#include "station/Emporium.h"
#include "station/InstallRule.h"
#include "station/StationCatalog.h"
#include "station/StationHarness.h"

namespace vk {
namespace {

using test::StationHarness;

// The rule is a ladder: Frigate, Destroyer, Cruiser, Battlecruiser, Battleship, Commandship,
// Mothership, Titan. A weapon fits when the ship stands on the required rung or higher, so a
// Cruiser weapon fits a Battleship but not a Destroyer.
TEST(InstallRuleTest, RequiredClassAgainstShipClass) {
    struct Case {
        const char* required;
        const char* ship;
        bool fits;
    };
    // The one-word and two-word spellings of Battlecruiser and Commandship share a rung, and the
    // table mixes them on both sides. Matching is case-sensitive, and a required word off the
    // ladder, such as "frigate", "Starbase" or an empty one, fits no ship, not even a Titan.
    const Case cases[] = {
        {"Frigate", "Frigate", true},          {"Frigate", "Titan", true},
        {"Frigate", "Battle Cruiser", true},   {"Destroyer", "Frigate", false},
        {"Destroyer", "Destroyer", true},      {"Destroyer", "Cruiser", true},
        {"Cruiser", "Destroyer", false},       {"Cruiser", "Battleship", true},
        {"Cruiser", "Cruiser", true},          {"Battlecruiser", "Cruiser", false},
        {"Battlecruiser", "Battle Cruiser", true}, {"Battlecruiser", "Battleship", true},
        {"Battleship", "Battlecruiser", false}, {"Battleship", "Battle Cruiser", false},
        {"Battle Cruiser", "Cruiser", false},  {"Battle Cruiser", "Battlecruiser", true},
        {"Command Ship", "Titan", true},       {"Commandship", "Command Ship", true},
        {"Command Ship", "Commandship", true}, {"Command Ship", "Battleship", false},
        {"Titan", "Battle Cruiser", false},    {"Mothership", "Command Ship", false},
        {"Battleship", "Mothership", true},    {"Commandship", "Battleship", false},
        {"Commandship", "Battle Cruiser", false}, {"Commandship", "Mothership", true},
        {"Commandship", "Commandship", true},  {"Mothership", "Frigate", false},
        {"Mothership", "Titan", true},         {"Mothership", "Commandship", false},
        {"Titan", "Mothership", false},        {"Titan", "Titan", true},
        {"frigate", "Frigate", false},         {"Starbase", "Titan", false},
        {"", "Frigate", false},
    };
    for (const Case& c : cases) EXPECT_EQ(weaponFitsClass(c.required, c.ship), c.fits) << c.required << " on " << c.ship;
}

// Fractions are dropped, not rounded: 50 x 1.25 = 62.5 shows as 62, and 3 x 1.25 = 3.75 as 3. The
// item tax falls on the first entry, Xarn, alone: 400 x 0.85 = 340 plus 85 gives 425, while 20 x
// 0.85 = 17 stays 17.
TEST(EmporiumPriceTest, ShownPriceTruncatesAndItemsCarryTheTax) {
    const std::array<int, 8> cost = {1000, 50, 40, 30, 20, 10, 5, 3};
    EXPECT_EQ(shownPrice(cost, 1.25f, false), (PriceList{1250, 62, 50, 37, 25, 12, 6, 3}));
    EXPECT_EQ(shownPrice(cost, 0.8f, false), (PriceList{800, 40, 32, 24, 16, 8, 4, 2}));
    // Items: d = trunc(cost x m), then d + d x 0.25 truncated.
    EXPECT_EQ(shownPrice({400, 20, 0, 0, 0, 0, 0, 0}, 0.85f, true), (PriceList{425, 17, 0, 0, 0, 0, 0, 0}));
    // 401 + 100.25 = 501.25, so the taxed sum is truncated as well.
    EXPECT_EQ(shownPrice({401, 0, 0, 0, 0, 0, 0, 0}, 1.0f, true)[0], 501);
    // A price past 32 bits (a vast cost or multiplier) holds at the largest value.
    EXPECT_EQ(shownPrice({2147483647, 0, 0, 0, 0, 0, 0, 0}, 1.25f, false)[0], 2147483647);
    // The cost itself fits in 32 bits; it is the tax that lifts it to 2,500,000,000 and over the
    // limit.
    EXPECT_EQ(shownPrice({2000000000, 0, 0, 0, 0, 0, 0, 0}, 1.0f, true)[0], 2147483647);
    // The limit works in both directions, and a zero cost stays zero under any multiplier this
    // large. The lowest int is written as a subtraction because 2147483648 is not an int literal.
    EXPECT_EQ(shownPrice({1000, -1000, 0, 0, 0, 0, 0, 0}, 1e30f, false),
              (PriceList{2147483647, -2147483647 - 1, 0, 0, 0, 0, 0, 0}));
}

// A player flying catalog ship 1 beside a fresh station, with the script loaded before the first
// prompt. The default multiplier of 1.25 is the one kLancePrice is worked out for.
struct ShopSetup {
    explicit ShopSetup(std::string input, float multiplier = 1.25f) : h(std::move(input)) {
        h.giveShip(1);
        station = StationHarness::freshStation(multiplier);
    }
    // The assignments follow the PriceList order. held() reads the same positions back through
    // pricedResource, so the two must agree on which index is which resource.
    void resources(const PriceList& r) {
        Player& p = h.game.player;
        p.Xarn = r[0];
        p.Rubies = r[1];
        p.Diamonds = r[2];
        p.Draconic = r[3];
        p.Lithium = r[4];
        p.Uranium = r[5];
        p.Plutonium = r[6];
        p.Nuclear_Waste = r[7];
    }
    PriceList held() const {
        PriceList r{};
        for (int i = 0; i < 8; ++i) r[i] = pricedResource(h.game.player, i);
        return r;
    }
    // Starts from an empty charge, which offerScreen fills in. The Purchase is kept in `last` even
    // when the offer is refused, and a test that goes on to buy must pass that same object to
    // purchaseStep.
    bool offer(const char* category, int id) {
        Purchase p{category, id, {}};
        bool bought = offerScreen(h.game, station, p);
        last = p;
        return bought;
    }
    StationHarness h;
    Station station;
    Purchase last;
};

const PriceList kLancePrice = {1250, 62, 50, 37, 25, 12, 6, 3};  // weapon 5 at 1.25

// The player holds exactly the price, so the screen goes on to the question. The text is compared
// whole, tabs included: the number of tabs differs between resources, and the last line uses a
// space.
TEST(EmporiumTest, WeaponOfferScreenWithItsPriceLines) {
    ShopSetup s("1\n");
    s.resources(kLancePrice);
    EXPECT_TRUE(s.offer("Weapon", 5));
    EXPECT_EQ(s.h.transcript(),
              "Pulse Lance\nDescription:\nA priced lance.\nRequired Ship Class: Frigate\n"
              "Minimum Damage: 10\nMaximum Damage: 20\n"
              "Minimum Targeting Distance: 5\nMinimum Optimum Targeting Distance: 10\n"
              "Maximum Optimum Targeting Distance: 40\nMaximum Targeting Distance: 60\n"
              "Technology Level: 1\nResource Cost: \n"
              "Xarn:\t\t\t1250\nRubies:\t\t62\nDiamonds:\t\t50\nDraconic:\t\t37\nLithium:\t\t25\n"
              "Uranium:\t\t12\nPlutonium:\t\t6\nNuclear Waste: 3\n"
              "Do you want to purchase this weapon?\n1) Yes\n2) No\n>\n\n");
    // The recorded charge equals the printed lines, so what is taken later cannot drift from what
    // was shown.
    EXPECT_EQ(s.last.charged, kLancePrice);
}

// The first 1 accepts the offer and the second chooses to install. Starting with exactly the price
// makes an off-by-one in the comparison or a wrong deduction visible, since all eight holdings
// must end at zero.
TEST(EmporiumTest, ExactlyTheShownPriceBuysAndIsAllThatIsTaken) {
    ShopSetup s("1\n1\n");
    s.resources(kLancePrice);
    ASSERT_TRUE(s.offer("Weapon", 5));
    purchaseStep(s.h.game, s.station, s.last);
    EXPECT_EQ(s.held(), PriceList{});
    EXPECT_EQ(s.h.game.player.laserBanks[0].weapon.ID, 5);
    EXPECT_EQ(s.h.game.player.ULB, 1);
}

// Lowers one resource at a time, for instance 3 Nuclear Waste to 2 with the rest sufficient, so a
// check that skips any single resource fails here. The refusal comes before the question, which
// leaves the scripted 1 unread.
TEST(EmporiumTest, OneUnitShortOfAnyResourceRefusesTheOffer) {
    for (int i = 0; i < 8; ++i) {
        ShopSetup s("1\n");
        PriceList start = kLancePrice;
        --start[i];
        s.resources(start);
        EXPECT_FALSE(s.offer("Weapon", 5)) << i;
        EXPECT_EQ(s.h.count("You do not have enough resources to purchase this item.\n"), 1);
        EXPECT_EQ(s.h.count("Do you want to purchase"), 0);
        EXPECT_EQ(s.held(), start);
    }
}

// 3 and 0 are both outside the menu, so message 12 appears twice and the question three times
// before the 2 declines. Declining an affordable offer returns false and leaves the resources
// alone.
TEST(EmporiumTest, PurchaseQuestionAsksAgainAndNoBuysNothing) {
    ShopSetup s("3\n0\n2\n");
    s.resources(kLancePrice);
    EXPECT_FALSE(s.offer("Weapon", 5));
    EXPECT_EQ(s.h.count("Do you want to purchase this weapon?\n"), 3);
    EXPECT_EQ(s.h.count(s.h.line(12)), 2);
    EXPECT_EQ(s.held(), kLancePrice);
}

TEST(EmporiumTest, OfferLinesFollowTheWeaponsOwnKind) {
    ShopSetup s("2\n2\n2\n");
    s.offer("Weapon", 32);  // missile: only the maximum distance
    std::string t = s.h.transcript();
    EXPECT_EQ(t.find("Minimum Targeting Distance"), std::string::npos);
    // The three lines must be adjacent, which also rules out the optimum distances between them;
    // the search above for "Minimum Targeting Distance" would not match those.
    EXPECT_NE(t.find("Maximum Damage: 20\nMaximum Targeting Distance: 60\nTechnology Level: 1\n"), std::string::npos);
    EXPECT_EQ(t.find("Weight"), std::string::npos);

    // Clearing keeps the checks for absent lines from matching text of the previous weapon.
    s.h.terminal.clearTranscript();
    s.offer("Weapon", 102);  // bomb: its weight, no distances
    t = s.h.transcript();
    EXPECT_NE(t.find("Maximum Damage: 20\nWeight: 7\nTechnology Level: 1\n"), std::string::npos) << t;
    // This shorter text is part of all four distance lines, so one search excludes them all.
    EXPECT_EQ(t.find("Targeting Distance"), std::string::npos);

    s.h.terminal.clearTranscript();
    s.offer("Weapon", 130);  // railgun: both distances, no optimum band
    t = s.h.transcript();
    EXPECT_NE(t.find("Minimum Targeting Distance: 5\nMaximum Targeting Distance: 60\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("Optimum"), std::string::npos);
}

// At multiplier 1.0 the shown price is the catalog cost. Only resources with a price get a line:
// the six zero entries are left out of the expected text.
TEST(EmporiumTest, ShipOfferShowsTheShipsOwnLevelAndPrice) {
    ShopSetup s("2\n", 1.0f);
    s.resources({7000, 70, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(s.offer("Ship", 7));
    EXPECT_EQ(s.h.transcript(),
              "Hull 7\nDescription:\nAbout hull 7\nShip Class: Destroyer\nMaximum Shield Capacity: 350.00\n"
              "Armor Strength: 700.00\nMaximum Hull Integrity: 1400.00\nTotal Hardpoint Locations: 4\n"
              "Laser Hardpoint Locations: 2\nMissile Hardpoint Locations: 1\nBomb Holds: 1\n"
              "Railgun Hardpoint Locations: 0\nHeavy Weapons Bays: 0\nMovement Initiative: 3\n"
              "Technology Level: 7\nResource Cost: \nXarn:\t\t\t7000\nRubies:\t\t70\n"
              "Do you want to purchase this weapon?\n1) Yes\n2) No\n>\n\n");
}

// An item's screen has no technology level or cost heading, and its purchase asks for no install
// choice: the second 1 is already the number of storage slots to buy.
TEST(EmporiumTest, ItemOfferAddsTheCloneTaxAndChargesExactlyIt) {
    ShopSetup s("1\n1\n", 1.0f);
    s.resources({1000, 40, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(s.offer("Item", 2));
    EXPECT_EQ(s.h.transcript(),
              "Improved Clone\nDescription:\nKeeps more of you.\nXarn:\t\t\t1000\nRubies:\t\t40\n"
              "Do you want to purchase this item?\n1) Yes\n2) No\n>\n\n");
    purchaseStep(s.h.game, s.station, s.last);  // a fresh station: one free slot bought for 0
    EXPECT_EQ(s.held(), PriceList{});
    ASSERT_EQ(s.station.inventory.size(), 1u);
    EXPECT_EQ(s.station.inventory[0].IID, 2);
    EXPECT_EQ(s.station.inventory[0].Type, "Item");
}

// The category is rejected before anything is printed, so the scripted 1 stays unread.
TEST(EmporiumTest, UnknownCategoryShowsNothing) {
    ShopSetup s("1\n");
    EXPECT_FALSE(s.offer("Module", 1));
    EXPECT_EQ(s.h.transcript(), "");
}

// Buys weapon `id` for a player flying catalog ship `shipId` and chooses
// "1) Install purchase"; a store buys 2 free slots.
struct InstallCase {
    int weaponId;
    int shipId;
    // False means the weapon must end up in the station's inventory instead.
    bool installed;
};

TEST(EmporiumTest, InstallFollowsTheClassRuleOtherwiseTheWeaponIsStored) {
    const InstallCase cases[] = {
        {7, 6, false},    // "Cruiser" on a Destroyer
        {7, 22, true},    // "Cruiser" on a Battleship
        {8, 1, false},    // "Mothership" on a Frigate
        {8, 36, true},    // "Mothership" on a Titan
        {9, 17, true},    // "Battlecruiser" on a Battle Cruiser
        {9, 16, false},   // "Battlecruiser" on a Cruiser
        {26, 17, false},  // "Battleship" on a Battle Cruiser
        {26, 22, true},   // "Battleship" on a Battleship
        {27, 26, false},  // "Commandship" on a Battleship
        {27, 27, true},   // "Commandship" on a Mothership
        {12, 43, false},  // a class word the rule does not know
    };
    for (const InstallCase& c : cases) {
        // 1 picks the install. The 2 is read when the class rule refuses and the weapon needs
        // storage; after a successful install it stays unread.
        StationHarness h("1\n2\n");
        h.giveShip(c.shipId);
        Station station = StationHarness::freshStation();
        // The Purchase is built by hand with a zero charge, which skips the offer screen and needs
        // no resources.
        purchaseStep(h.game, station, Purchase{"Weapon", c.weaponId, {}});
        const std::string t = h.transcript();
        // An ID of -1 marks a bank that holds no weapon. Weapon 12 stays out even on ship 43,
        // which is in the same class list as the Titan 36, so the refusal comes from its class
        // word and not from the ship's rank.
        EXPECT_EQ(h.game.player.laserBanks[0].weapon.ID, c.installed ? c.weaponId : -1) << c.weaponId << c.shipId;
        EXPECT_EQ(h.game.player.ULB, c.installed ? 1 : 0);
        EXPECT_EQ(station.inventory.empty(), c.installed);
        // The refusal text and the stored result must appear together, and neither may appear
        // after an install.
        EXPECT_EQ(t.find(h.line(12) + "\n" + h.line(13)) != std::string::npos, !c.installed) << t;
        if (!c.installed) {
            ASSERT_FALSE(station.inventory.empty());
            EXPECT_EQ(station.inventory[0].IID, c.weaponId);
            EXPECT_EQ(station.inventory[0].Type, "Weapon");
        }
    }
}

// The first purchase reads 9 and 1, the second 1 and 2: install, then two slots once the hold
// turns out to be full.
TEST(EmporiumTest, ABombGoesIntoABombHoldAndAFullKindIsStored) {
    StationHarness h("9\n1\n1\n2\n");
    h.giveShip(1);
    Station station = StationHarness::freshStation();
    purchaseStep(h.game, station, Purchase{"Weapon", 110, {}});  // invalid option first
    EXPECT_EQ(h.count("Your choice was not bValid.  Please enter a valid choice.\n\n"), 1);
    EXPECT_EQ(h.game.player.bombHolds[0].weapon.ID, 110);
    EXPECT_EQ(h.game.player.bombHolds[0].weapon.Weight, 7);
    EXPECT_EQ(h.game.player.UBH, 1);
    // The laser count stays at 0, which shows that the bomb went by its own kind of mount.
    EXPECT_EQ(h.game.player.ULB, 0);

    // The one bomb hold is armed now: the next bomb is stored, not lost.
    purchaseStep(h.game, station, Purchase{"Weapon", 111, {}});
    EXPECT_EQ(h.game.player.bombHolds.size(), 1u);
    EXPECT_EQ(h.game.player.bombHolds[0].weapon.ID, 110);
    // The inventory has one entry per slot bought, used or not: two were bought and the bomb takes
    // the first.
    ASSERT_EQ(station.inventory.size(), 2u);
    EXPECT_EQ(station.inventory[0].IID, 111);
}

// The answers are yes, store, and 0 slots. The charge of 1250 Xarn has to come back in full, so
// the balances end where they began and nothing is left in the inventory.
TEST(EmporiumTest, StoringAPurchaseThatFindsNoRoomRefundsIt) {
    StationHarness h("1\n2\n0\n");
    h.giveShip(1);
    Station station = StationHarness::freshStation(1.25f);
    Player& p = h.game.player;
    p.Xarn = 1250;
    p.Rubies = 62;
    p.Diamonds = 50;
    p.Draconic = 37;
    p.Lithium = 25;
    p.Uranium = 12;
    p.Plutonium = 6;
    p.Nuclear_Waste = 3;
    Purchase offer{"Weapon", 5, {}};
    ASSERT_TRUE(offerScreen(h.game, station, offer));
    // Takes the offer filled in by offerScreen, as its recorded charge is the amount at stake.
    purchaseStep(h.game, station, offer);  // store, buy no slot
    EXPECT_EQ(h.count(h.line(18)), 1);
    EXPECT_EQ(p.Xarn, 1250);
    EXPECT_EQ(p.Rubies, 62);
    EXPECT_EQ(p.Nuclear_Waste, 3);
    EXPECT_TRUE(station.inventory.empty());
}

// Rows are numbered by ID, and the two menu lines continue from the last row shown. So 11 turns
// the page on page 1 although it is also an ID, and becomes an ordinary row on page 2.
TEST(EmporiumListTest, PagingThroughTheLasers) {
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int id = 1; id <= 30; ++id) {
        ids.push_back(id);
        names.push_back("Weapon " + std::to_string(id));
    }
    // Page 1 offers "11) Next 10 items"; page 2 has 21 as its next-page line.
    StationHarness first("11\n15\n");
    EXPECT_EQ(chooseFromList(first.game, ids, names), 15);
    const std::string t = first.transcript();
    std::string page1 = first.line(1);
    for (int id = 1; id <= 10; ++id) page1 += std::to_string(id) + ") Weapon " + std::to_string(id) + "\n";
    page1 += "11) Next 10 items\n12) Return to weapons menu\n> \n\n";
    std::string page2 = first.line(1);
    for (int id = 11; id <= 20; ++id) page2 += std::to_string(id) + ") Weapon " + std::to_string(id) + "\n";
    page2 += "21) Next 10 items\n22) Return to weapons menu\n> \n\n";
    EXPECT_EQ(t, page1 + page2);

    // The last page has no next-page line.
    StationHarness last("11\n21\n31\n");
    // Ten rows fill the last page exactly, 21 to 30. No further page follows, so 31, which would
    // otherwise have been the next-page line, is the return line and gives 0.
    EXPECT_EQ(chooseFromList(last.game, ids, names), 0);
    EXPECT_NE(last.transcript().find("30) Weapon 30\n31) Return to weapons menu\n> "), std::string::npos);
    EXPECT_EQ(last.count("Next 10 items"), 2);
}

// IDs start at 31 here, which separates numbering by ID from numbering by position. Page 1 has
// rows 31 to 40, 41 for the next page and 42 to return.
TEST(EmporiumListTest, ChoicesOnAPage) {
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int id = 31; id <= 101; ++id) {
        ids.push_back(id);
        names.push_back("M");
    }
    StationHarness a("31\n");
    EXPECT_EQ(chooseFromList(a.game, ids, names), 31);
    StationHarness b("42\n");
    EXPECT_EQ(chooseFromList(b.game, ids, names), 0);
    // A number that is not on the page prints message 5 and falls back to the first row of that
    // page; it does not ask again.
    StationHarness c("50\n");
    EXPECT_EQ(chooseFromList(c.game, ids, names), 31);
    EXPECT_EQ(c.count(c.line(5)), 1);
    // After one page turn the rows are 41 to 50, so 51 would go on and 52 returns.
    StationHarness d("41\n52\n");
    EXPECT_EQ(chooseFromList(d.game, ids, names), 0);
    StationHarness e("41\n45\n");
    EXPECT_EQ(chooseFromList(e.game, ids, names), 45);
    StationHarness f("41\n35\n");  // a row of the first page, shown no more
    EXPECT_EQ(chooseFromList(f.game, ids, names), 41);
    EXPECT_EQ(f.count(f.line(5)), 1);
}

TEST(EmporiumListTest, ShipListsByClass) {
    StationHarness h;
    // Both ends are included, so range(27, 27) holds one ID.
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    };
    EXPECT_EQ(shipListIds(h.game, 1), range(1, 5));
    EXPECT_EQ(shipListIds(h.game, 3), range(11, 16));
    // Hull 21 is a "Battlecruiser" and hull 27 a "Commandship": one class each
    // with the menu's "Battle Cruiser" and "Command Ship".
    EXPECT_EQ(shipListIds(h.game, 4), range(17, 21));
    EXPECT_EQ(shipListIds(h.game, 6), range(27, 27));
    EXPECT_EQ(shipListIds(h.game, 7), range(28, 35));
    EXPECT_EQ(shipListIds(h.game, 8), range(36, 43));
    // Class 0 puts no limit on the list and gives all 43 hulls.
    EXPECT_EQ(shipListIds(h.game, 0), range(1, 43));

    // With no rows the return line takes number 1, so the list still has a way out.
    StationHarness empty("1\n");
    EXPECT_EQ(chooseFromList(empty.game, {}, {}), 0);
    EXPECT_EQ(empty.transcript(), empty.line(1) + "1) Return to weapons menu\n> \n\n");
}

}  // namespace
}  // namespace vk
