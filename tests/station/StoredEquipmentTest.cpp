// Taking back what is stored at a station, through the repair docks.
#include <gtest/gtest.h>

#include <optional>

#include "model/StoredCondition.h"
#include "station/Boarding.h"
#include "station/RepairDocks.h"
#include "station/StationCatalog.h"
#include "station/StationHarness.h"
#include "station/StoredEquipment.h"
#include "station/Storage.h"

namespace vk {
namespace {

using test::StationHarness;

StationInventoryItem stored(int id, const char* type, int units = 1) {
    StationInventoryItem slot;
    slot.IID = id;
    slot.Number_Of_Items = units;
    slot.Size = storedSize(type);
    slot.Type = type;
    return slot;
}

// A player on "Hull 1" (a Frigate: two laser banks, a missile turret, a bomb
// hold) with laser 1 in bank 0 and missile 31; the station stores laser 3
// ("Frigate"), "Hull 6" (a Destroyer), a Basic Clone, laser 8
// ("Mothership"), missile 33, and has one free slot.
struct StorageSetup {
    explicit StorageSetup(std::string input) : h(std::move(input)) {
        h.giveShip(1);
        Player& p = h.game.player;
        installWeapon(p, stationDatabase(h.game), 1, "laser");
        installWeapon(p, stationDatabase(h.game), 31, "missile");
        p.Relations.push_back({"Visar Collectorate", 10});
        p.Xarn = 500;
        station = StationHarness::freshStation();
        station.Max_Player_Storage_Space = 5000.0f;
        station.inventory = {stored(3, "Weapon"), stored(6, "Ship"), stored(1, "Item"),
                             stored(8, "Weapon"), stored(33, "Weapon"), StationInventoryItem{}};
        usedStorageSpace(station);
    }
    StationHarness h;
    Station station;
};

const std::string kStorageMenu =
    "Station storage at Tessaly:\n"
    "1) Install a stored weapon\n"
    "2) Board a stored ship\n"
    "3) List what is stored here\n"
    "4) Back to station menu\n"
    ">";

TEST(StoredEquipmentTest, TheDocksOfferStorageOnANewLineAfterTheOthers) {
    // 6 opens the storage menu, 4 leaves it.
    StorageSetup s("6\n4\n");
    repairDocks(s.h.game, s.station);
    EXPECT_EQ(s.h.transcript(), s.h.line(2009) +
                                    "<PAUSE>\n<CLS>\n"
                                    "Please choose how you want to proceed:\n"
                                    "4) Access weapon spread system\n"
                                    "5) Back to station menu\n"
                                    "6) Station storage\n"
                                    ">\n\n" +
                                    kStorageMenu + "\n");
}

TEST(StoredEquipmentTest, InstallingAStoredLaserFreesItsCompartment) {
    // Install (1), the first weapon listed (1), then back (4).
    StorageSetup s("6\n1\n1\n4\n");
    repairDocks(s.h.game, s.station);
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.laserBanks[1].weapon.ID, 3);
    EXPECT_EQ(p.laserBanks[1].weapon.Name, "Weapon 3");
    EXPECT_EQ(p.ULB, 2);
    ASSERT_EQ(s.station.inventory.size(), 6u);  // the compartment stays bought
    EXPECT_EQ(s.station.inventory[0].IID, 0);
    EXPECT_EQ(s.station.inventory[0].Type, "none");
    EXPECT_FLOAT_EQ(s.station.Current_Used_Player_Storage_Space, 900.0f + 10.0f + 200.0f);
    EXPECT_NE(s.h.transcript().find(kStorageMenu + "\n"
                                                   "Which stored weapon do you want to install?\n"
                                                   "0) Cancel\n"
                                                   "1) Weapon 3 (laser, requires Frigate)\n"
                                                   "2) Weapon 8 (laser, requires Mothership)\n"
                                                   "3) Weapon 33 (missile, requires Frigate)\n"
                                                   ">\n"
                                                   "Weapon 3 has been installed on your ship.\n" +
                                    kStorageMenu),
              std::string::npos)
        << s.h.transcript();
}

TEST(StoredEquipmentTest, AWeaponThatCannotBeInstalledStaysStored) {
    struct Case {
        const char* input;
        const char* line;  // printed after the choice; empty for none
        bool invalid;      // message 5
    };
    const Case cases[] = {
        {"6\n1\n2\n4\n", "A Frigate cannot mount Weapon 8; it stays in storage.\n", false},
        // The one missile turret is armed.
        {"6\n1\n3\n4\n", "Your ship has no free missile mount for Weapon 33; it stays in storage.\n", false},
        {"6\n1\n0\n4\n", "", false},
        {"6\n1\n4\n4\n", "", true},
        {"6\n1\n-1\n4\n", "", true},
        {"6\n1\nabc\n4\n", "", true},
    };
    for (const Case& c : cases) {
        StorageSetup s(c.input);
        const std::vector<StationInventoryItem> before = s.station.inventory;
        const Player player = s.h.game.player;
        repairDocks(s.h.game, s.station);
        for (std::size_t k = 0; k < before.size(); ++k) {
            EXPECT_EQ(s.station.inventory[k].IID, before[k].IID) << c.input;
        }
        EXPECT_EQ(s.h.game.player.ULB, player.ULB) << c.input;
        EXPECT_EQ(s.h.game.player.UMT, player.UMT) << c.input;
        EXPECT_TRUE(s.h.game.player.laserBanks[1].isEmpty()) << c.input;
        if (*c.line != '\0') {
            EXPECT_EQ(s.h.count(c.line), 1) << c.input;
        }
        EXPECT_EQ(s.h.count(s.h.line(5)), c.invalid ? 1 : 0) << c.input;
        EXPECT_EQ(s.h.count("has been installed"), 0) << c.input;
        // Every path goes back to the storage menu, which 4 leaves.
        EXPECT_EQ(s.h.count(kStorageMenu), 2) << c.input;
    }
}

TEST(StoredEquipmentTest, BoardingAStoredShipStoresTheCurrentHullInItsPlace) {
    // Board (2), the one ship (1), transfer (1), back (4).
    StorageSetup s("6\n2\n1\n1\n4\n");
    s.h.game.player.HPoints = 3.0f;
    repairDocks(s.h.game, s.station);
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 6");
    EXPECT_EQ(p.Class, "Destroyer");
    EXPECT_FLOAT_EQ(p.HPoints, 1200.0f);
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31);
    EXPECT_EQ(p.Xarn, 500);
    EXPECT_EQ(s.station.inventory[1].IID, 1);
    EXPECT_EQ(s.station.inventory[1].Type, "Ship");
    EXPECT_EQ(s.station.inventory[5].IID, 0);  // nothing else was stored
    EXPECT_NE(s.h.transcript().find("Which stored ship do you want to board?\n"
                                    "0) Cancel\n"
                                    "1) Hull 6 (Destroyer)\n"
                                    ">\n"
                                    "Please choose one of the following options:\n"
                                    "1) Transfer equipment to new ship (non-class compliant equipment will be "
                                    "stored)\n"
                                    "2) Store all equipment\n"
                                    ">\n"
                                    "You are now aboard the Hull 6; the Hull 1 is stored at this station.\n"),
              std::string::npos)
        << s.h.transcript();

    // And back again, storing all equipment this time: both weapons go into
    // storage, the free slot takes the first, a bought slot the second.
    StorageSetup back("6\n2\n1\n2\n1\n4\n");
    back.station = s.station;
    back.h.game.player = s.h.game.player;
    back.h.game.player.Xarn = 900;
    repairDocks(back.h.game, back.station);
    const Player& q = back.h.game.player;
    EXPECT_EQ(q.Name, "Hull 1");
    EXPECT_EQ(q.ULB + q.UMT, 0);
    ASSERT_EQ(back.station.inventory.size(), 7u);
    EXPECT_EQ(back.station.inventory[1].IID, 6);
    EXPECT_EQ(back.station.inventory[5].IID, 1);
    EXPECT_EQ(back.station.inventory[6].IID, 31);
    EXPECT_EQ(q.Xarn, 0);  // one slot at 6 x 150
}

// Shields, armor and hull of "Hull 1" (50, 100, 200 at full) as a battle
// left them.
const StoredCondition kWorn{10.0f, 40.0f, 120.0f};

void wear(Ship& ship, const StoredCondition& c) {
    ship.SPoints = c.SPoints.value_or(ship.MSPoints);
    ship.APoints = c.APoints.value_or(ship.MAPoints);
    ship.HPoints = c.HPoints.value_or(ship.MHPoints);
}

TEST(StoredEquipmentTest, AHullStoredBelowFullStrengthComesBackAsItWasLeft) {
    // Board "Hull 6" (2, 1, transfer), list (3), back (4).
    StorageSetup s("6\n2\n1\n1\n3\n4\n");
    wear(s.h.game.player, kWorn);
    repairDocks(s.h.game, s.station);
    const Player& p = s.h.game.player;
    ASSERT_EQ(p.Name, "Hull 6");
    EXPECT_FLOAT_EQ(p.SPoints, 300.0f);  // stored new, boarded at full strength
    EXPECT_FLOAT_EQ(p.HPoints, 1200.0f);
    EXPECT_EQ(s.station.inventory[1].IID, 1);
    EXPECT_EQ(s.station.inventory[1].condition, kWorn);
    EXPECT_EQ(s.station.inventory[1].Number_Of_Items, 1);
    EXPECT_NE(s.h.transcript().find("2) Ship: Hull 1 (Frigate, shields 20%, armor 40%, hull 60%)\n"),
              std::string::npos)
        << s.h.transcript();

    // "Hull 6" loses its shields and half its hull, and the player boards the
    // stored "Hull 1" again: it has what it was left with, "Hull 6" is stored
    // as it is now.
    StorageSetup back("6\n2\n1\n1\n4\n");
    back.station = s.station;
    back.h.game.player = p;
    wear(back.h.game.player, {0.0f, std::nullopt, 600.0f});
    repairDocks(back.h.game, back.station);
    const Player& q = back.h.game.player;
    ASSERT_EQ(q.Name, "Hull 1");
    EXPECT_FLOAT_EQ(q.SPoints, 10.0f);
    EXPECT_FLOAT_EQ(q.APoints, 40.0f);
    EXPECT_FLOAT_EQ(q.HPoints, 120.0f);
    EXPECT_FLOAT_EQ(q.MSPoints, 50.0f);
    EXPECT_FLOAT_EQ(q.MAPoints, 100.0f);
    EXPECT_FLOAT_EQ(q.MHPoints, 200.0f);
    EXPECT_EQ(back.station.inventory[1].IID, 6);
    EXPECT_EQ(back.station.inventory[1].condition, (StoredCondition{0.0f, std::nullopt, 600.0f}));
    EXPECT_NE(back.h.transcript().find("Which stored ship do you want to board?\n"
                                       "0) Cancel\n"
                                       "1) Hull 1 (Frigate, shields 20%, armor 40%, hull 60%)\n"),
              std::string::npos)
        << back.h.transcript();
    EXPECT_EQ(q.Xarn, 500);
}

// How a stored ship's slot takes the hull the player leaves: a hull below
// full strength always has a slot of its own; a slot of several units (as a
// save may hold) gives one up and keeps its condition for the rest.
TEST(StoredEquipmentTest, AHullBelowFullStrengthTakesASlotOfItsOwn) {
    struct Slot {
        int id;
        int units;
        StoredCondition condition;
    };
    struct Case {
        const char* what;
        Slot boarded;            // slot 1 before the boarding
        StoredCondition left;    // the condition of the "Hull 1" the player leaves
        Slot boardedAfter;       // slot 1 after
        Slot freeAfter;          // slot 5, free before
        StoredCondition aboard;  // the boarded ship's points, as stored
    };
    const StoredCondition full{};
    const StoredCondition halfHull{std::nullopt, std::nullopt, 600.0f};
    const Case cases[] = {
        {"one full hull, a worn one left", {6, 1, full}, kWorn, {1, 1, kWorn}, {0, 0, full}, full},
        {"one full hull, a full one left", {6, 1, full}, full, {1, 1, full}, {0, 0, full}, full},
        {"one worn hull, a worn one left", {6, 1, halfHull}, kWorn, {1, 1, kWorn}, {0, 0, full}, halfHull},
        {"three full hulls, a worn one left", {6, 3, full}, kWorn, {6, 2, full}, {1, 1, kWorn}, full},
        {"two worn hulls, a full one left", {6, 2, halfHull}, full, {6, 1, halfHull}, {1, 1, full}, halfHull},
        // Hulls of the player's own type: the worn one does not join them.
        {"three full hulls of the same type, a worn one left", {1, 3, full}, kWorn, {1, 2, full},
         {1, 1, kWorn}, full},
        {"three full hulls of the same type, a full one left", {1, 3, full}, full, {1, 2, full},
         {1, 1, full}, full},
    };
    for (const Case& c : cases) {
        StorageSetup s("");
        StationInventoryItem& slot = s.station.inventory[1];
        slot.IID = c.boarded.id;
        slot.Number_Of_Items = c.boarded.units;
        slot.condition = c.boarded.condition;
        wear(s.h.game.player, c.left);
        ASSERT_TRUE(boardShip(s.h.game, s.station, c.boarded.id, true, 1)) << c.what;

        const Player& p = s.h.game.player;
        Ship expected;
        buildShip(expected, stationDatabase(s.h.game), c.boarded.id);
        wear(expected, c.aboard);
        EXPECT_FLOAT_EQ(p.SPoints, expected.SPoints) << c.what;
        EXPECT_FLOAT_EQ(p.APoints, expected.APoints) << c.what;
        EXPECT_FLOAT_EQ(p.HPoints, expected.HPoints) << c.what;
        const Slot after[] = {c.boardedAfter, c.freeAfter};
        const std::size_t positions[] = {1, 5};
        for (std::size_t i = 0; i < 2; ++i) {
            const StationInventoryItem& got = s.station.inventory[positions[i]];
            EXPECT_EQ(got.IID, after[i].id) << c.what << ", slot " << positions[i];
            EXPECT_EQ(got.Number_Of_Items, after[i].units) << c.what << ", slot " << positions[i];
            EXPECT_EQ(got.condition, after[i].condition) << c.what << ", slot " << positions[i];
        }
        // Nothing was bought, and the space counts every stored hull once.
        EXPECT_EQ(s.station.inventory.size(), 6u) << c.what;
        EXPECT_EQ(p.Xarn, 500) << c.what;
        const float ships = c.freeAfter.id != 0 ? 1800.0f : 900.0f;
        EXPECT_FLOAT_EQ(s.station.Current_Used_Player_Storage_Space, 300.0f + 10.0f + ships) << c.what;
        EXPECT_EQ(s.h.transcript(), "") << c.what;
    }
}

TEST(StoredEquipmentTest, BoardingNextToAVastStoreOfTheOldHullStillSaysItWasStored) {
    // Board (2), the one ship (1), transfer (1), back (4).
    StorageSetup s("6\n2\n1\n1\n4\n");
    s.station.inventory[2] = stored(1, "Ship", 2147483647);  // "Hull 1", the player's own type
    repairDocks(s.h.game, s.station);
    EXPECT_EQ(s.h.game.player.Name, "Hull 6");
    EXPECT_NE(s.h.transcript().find("You are now aboard the Hull 6; the Hull 1 is stored at this station.\n"),
              std::string::npos)
        << s.h.transcript();
}

TEST(StoredEquipmentTest, ACancelledBoardingOfAStoredShipChangesNothing) {
    // Store all: the first weapon takes the free slot, the second finds none
    // (0 slots bought) and the boarding is cancelled.
    StorageSetup s("6\n2\n1\n2\n0\n2\n4\n");
    repairDocks(s.h.game, s.station);
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 1");
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31);
    EXPECT_EQ(p.Xarn, 500);
    EXPECT_EQ(s.station.inventory[1].IID, 6);
    EXPECT_EQ(s.station.inventory[1].Type, "Ship");
    EXPECT_EQ(s.station.inventory[5].IID, 0);
    EXPECT_EQ(s.h.count("There is no room at this station for Weapon 31.\n"), 1);
    EXPECT_EQ(s.h.count("The boarding is cancelled.\n"), 1);
    EXPECT_EQ(s.h.count("You are now aboard"), 0);
}

TEST(StoredEquipmentTest, TheListSaysWhatEachStoredThingIs) {
    StorageSetup s("6\n3\n4\n");
    s.station.inventory[2].Number_Of_Items = 2;
    repairDocks(s.h.game, s.station);
    EXPECT_NE(s.h.transcript().find(kStorageMenu + "\n"
                                                   "Stored at Tessaly:\n"
                                                   "1) Weapon: Weapon 3 (laser, requires Frigate)\n"
                                                   "2) Ship: Hull 6 (Destroyer)\n"
                                                   "3) Item: Basic Clone x2\n"
                                                   "4) Weapon: Weapon 8 (laser, requires Mothership)\n"
                                                   "5) Weapon: Weapon 33 (missile, requires Frigate)\n"
                                                   "Compartments in use: 5 of 6.  Cargo space used: "
                                                   "1210.00 of 5000.00 cm³.\n\n" +
                                    kStorageMenu),
              std::string::npos)
        << s.h.transcript();
}

TEST(StoredEquipmentTest, AnEmptyStorageSaysSoEverywhere) {
    StorageSetup s("6\n1\n2\n3\n0\n");
    s.station.inventory = {StationInventoryItem{}};
    repairDocks(s.h.game, s.station);
    const std::string t = s.h.transcript();
    EXPECT_EQ(s.h.count("No weapons are stored at this station.\n"), 1);
    EXPECT_EQ(s.h.count("No ships are stored at this station.\n"), 1);
    EXPECT_EQ(s.h.count("Nothing is stored at this station.\n"), 1);
    EXPECT_EQ(s.h.count(kStorageMenu), 4);
    EXPECT_EQ(s.h.count(s.h.line(5)), 0);  // 0 leaves the menu without complaint
}

// Under the career rules a weapon comes off into storage and goes back on:
// the mount is empty in between, its spreads forget it, the compartment and
// the space are taken and freed again. The written rules offer no such line.
TEST(StoredEquipmentTest, AWeaponTakenOffIsStoredAndCanBePutBack) {
    // Storage (6), take off (5), the missile (the 2nd armed mount), back
    // (4); then at the next visit storage (6), install (1), the missile (the
    // 4th stored weapon, after weapons 3, 8 and 33), back (4).
    StorageSetup s("6\n5\n2\n4\n" "6\n1\n4\n4\n");
    s.h.game.rules = Rules::careerRules();
    Player& p = s.h.game.player;
    addSpreadEntry(p, 1, 0, "laser");
    addSpreadEntry(p, 1, 0, "missile");
    s.station.inventory.back() = StationInventoryItem{};
    repairDocks(s.h.game, s.station);
    std::string text = s.h.transcript();
    EXPECT_NE(text.find("4) Back to station menu\n5) Take an installed weapon off into storage\n>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Which installed weapon do you want to take off?\n0) Cancel\n"
                        "1) Weapon 1 (laser mount 1)\n2) Weapon 31 (missile mount 1)\n>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Weapon 31 has been taken off your ship and stored at Tessaly.\n"), std::string::npos) << text;
    EXPECT_TRUE(p.missileTurrets[0].isEmpty());
    EXPECT_EQ(p.UMT, 0);
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.spreads[1], (WeaponSpread{{0, "laser"}})) << "the spread no longer names the empty turret";
    ASSERT_EQ(s.station.inventory.back().IID, 31);
    EXPECT_EQ(s.station.inventory.back().Type, "Weapon");
    const float withMissile = usedStorageSpace(s.station);

    // Back on: the next visit to the storage installs it again.
    const std::size_t before = s.station.inventory.size();
    repairDocks(s.h.game, s.station);
    text = s.h.transcript();
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31) << text;
    EXPECT_EQ(p.UMT, 1);
    EXPECT_EQ(s.station.inventory.size(), before);
    EXPECT_EQ(s.station.inventory.back().IID, 0) << "the compartment is free again";
    EXPECT_LT(usedStorageSpace(s.station), withMissile);

    // The written rules show no fifth line and refuse the number.
    StorageSetup written("6\n5\n");
    repairDocks(written.h.game, written.station);
    EXPECT_EQ(written.h.transcript().find("Take an installed weapon off"), std::string::npos);
    EXPECT_NE(written.h.transcript().find(written.h.line(5)), std::string::npos);
    EXPECT_EQ(written.h.game.player.missileTurrets[0].weapon.ID, 31);
}

// A full station offers room first; turned down, the weapon stays on the
// ship. A ship without weapons has nothing to take off.
TEST(StoredEquipmentTest, AWeaponWithoutRoomOrAShipWithoutWeaponsStaysAsItIs) {
    StorageSetup s("6\n5\n1\n0\n4\n");
    s.h.game.rules = Rules::careerRules();
    s.station.inventory.back() = stored(33, "Weapon");
    s.station.Max_Player_Storage_Slots = 6;
    repairDocks(s.h.game, s.station);
    EXPECT_EQ(s.h.game.player.laserBanks[0].weapon.ID, 1) << s.h.transcript();
    EXPECT_NE(s.h.transcript().find("There is no room at this station for Weapon 1; it stays on your ship.\n"),
              std::string::npos)
        << s.h.transcript();

    StorageSetup bare("6\n5\n4\n");
    bare.h.game.rules = Rules::careerRules();
    Player& p = bare.h.game.player;
    p.laserBanks[0].weapon = Weapon{};
    p.missileTurrets[0].weapon = Weapon{};
    repairDocks(bare.h.game, bare.station);
    EXPECT_NE(bare.h.transcript().find("No weapons are installed on your ship.\n"), std::string::npos)
        << bare.h.transcript();
}

TEST(StoredEquipmentTest, AnInvalidStorageMenuNumberGoesBack) {
    for (const char* input : {"6\n7\n", "6\n-2\n", "6\nq\n"}) {
        StorageSetup s(input);
        repairDocks(s.h.game, s.station);
        EXPECT_EQ(s.h.count(kStorageMenu), 1) << input;
        EXPECT_EQ(s.h.transcript().substr(s.h.transcript().size() - s.h.line(5).size()), s.h.line(5)) << input;
    }
}

}  // namespace
}  // namespace vk
