#include <gtest/gtest.h>

#include <optional>

#include "station/Boarding.h"
#include "station/Emporium.h"
#include "station/StationCatalog.h"
#include "station/StationHarness.h"
#include "station/Storage.h"

namespace vk {
namespace {

using test::StationHarness;

// A player on catalog ship 1 (a Frigate, "Hull 1") with a "Frigate" laser in
// laser bank 0, a "Mothership" laser in bank 1, a missile and an empty bomb
// hold; spreads, a captain and resources that must survive the boarding. The
// station has ten free slots and 5000 cm³, so whatever boarding stores finds
// room.
struct BoardingSetup {
    explicit BoardingSetup(std::string input = "") : h(std::move(input)) {
        h.giveShip(1);
        Player& p = h.game.player;
        GameDatabase& db = stationDatabase(h.game);
        installWeapon(p, db, 1, "laser");
        installWeapon(p, db, 8, "laser");
        installWeapon(p, db, 31, "missile");
        addSpreadEntry(p, 1, 0, "laser");
        addSpreadEntry(p, 1, 0, "missile");
        p.captainName = "Varo";
        p.Xarn = 123;
        p.Platinum = 4;
        p.APoints = 10;
        p.HPoints = 20;
        p.disabled = true;
        station = StationHarness::freshStation();
        addFreeSlots(station, 10);
        station.Max_Player_Storage_Space = 5000.0f;
    }
    StationHarness h;
    Station station;
};

TEST(BoardingTest, TransferKeepsWhatFitsAndStoresTheRestWithTheOldHull) {
    BoardingSetup s;
    boardShip(s.h.game, s.station, 6, true);  // "Hull 6", a Destroyer
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 6");
    EXPECT_EQ(p.Class, "Destroyer");
    EXPECT_FLOAT_EQ(p.SPoints, 300.0f);
    EXPECT_FLOAT_EQ(p.APoints, 600.0f);
    EXPECT_FLOAT_EQ(p.MHPoints, 1200.0f);
    EXPECT_FLOAT_EQ(p.HPoints, 1200.0f);
    EXPECT_FALSE(p.disabled);
    EXPECT_EQ(p.TLevel, 6);
    EXPECT_EQ(p.captainName, "Varo");
    EXPECT_EQ(p.captainRank, "Private");
    EXPECT_EQ(p.Xarn, 123);
    EXPECT_EQ(p.Platinum, 4);
    EXPECT_EQ(p.Max_Weapon_Spreads, 9);
    for (const WeaponSpread& spread : p.spreads) EXPECT_TRUE(spread.empty());

    ASSERT_EQ(p.laserBanks.size(), 2u);
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.laserBanks[0].ID, 0);
    EXPECT_TRUE(p.laserBanks[1].isEmpty());
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31);
    EXPECT_TRUE(p.bombHolds[0].isEmpty());
    EXPECT_EQ(p.ULB, 1);
    EXPECT_EQ(p.UMT, 1);
    EXPECT_EQ(p.UBH, 0);

    // The "Mothership" laser and the old hull; the empty bomb hold is skipped.
    ASSERT_EQ(s.station.inventory.size(), 10u);
    EXPECT_EQ(s.station.inventory[2].IID, 0);
    EXPECT_EQ(s.station.inventory[0].IID, 8);
    EXPECT_EQ(s.station.inventory[0].Type, "Weapon");
    EXPECT_EQ(s.station.inventory[1].IID, 1);
    EXPECT_EQ(s.station.inventory[1].Type, "Ship");
    EXPECT_EQ(s.h.transcript(), "");
}

// Under the career rules "Transfer" asks about each weapon that could move
// (its class fits and a mount of its kind is free): a "y" moves it, anything
// else stores it with the weapons that do not fit. The "Mothership" laser is
// not asked about.
TEST(BoardingTest, TransferUnderTheCareerRulesAsksWhichWeaponsMove) {
    BoardingSetup s("n\ny\n");
    s.h.game.rules = Rules::careerRules();
    boardShip(s.h.game, s.station, 6, true);  // "Hull 6", a Destroyer
    const Player& p = s.h.game.player;
    const std::string text = s.h.transcript();
    EXPECT_NE(text.find("Move the Weapon 1 to the Hull 6? (y/n) \nMove the Weapon 31 to the Hull 6? (y/n) \n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Move the Weapon 8"), std::string::npos) << text;
    EXPECT_TRUE(p.laserBanks[0].isEmpty());
    EXPECT_EQ(p.ULB, 0);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31);
    EXPECT_EQ(p.UMT, 1);
    // Stored in mount order: the laser turned down, the "Mothership" laser,
    // then the old hull.
    ASSERT_GE(s.station.inventory.size(), 3u);
    EXPECT_EQ(s.station.inventory[0].IID, 1);
    EXPECT_EQ(s.station.inventory[0].Type, "Weapon");
    EXPECT_EQ(s.station.inventory[1].IID, 8);
    EXPECT_EQ(s.station.inventory[2].Type, "Ship");
    EXPECT_NE(text.find("2 weapons are kept at"), std::string::npos) << text;

    // "Store all" asks nothing.
    BoardingSetup all;
    all.h.game.rules = Rules::careerRules();
    boardShip(all.h.game, all.station, 6, false);
    EXPECT_EQ(all.h.transcript().find("Move the"), std::string::npos) << all.h.transcript();
}

TEST(BoardingTest, FrigateWeaponsStayOnABattleCruiser) {
    BoardingSetup s;
    s.h.game.player.laserBanks[1].weapon.ShipClassReq = "Battlecruiser";
    boardShip(s.h.game, s.station, 17, true);
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Class, "Battle Cruiser");
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.laserBanks[1].weapon.ID, 8);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31);
    EXPECT_EQ(s.station.inventory[0].Type, "Ship");
    EXPECT_EQ(s.station.inventory[1].IID, 0);
}

TEST(BoardingTest, WeaponsWithoutAFreeMountAreStored) {
    BoardingSetup s;
    Player& p = s.h.game.player;
    // A third laser bank on the old ship: the new hull has only two.
    Hardpoint extra;
    extra.ID = 2;
    extra.Weap_Type = "laser";
    p.laserBanks.push_back(extra);
    installWeapon(p, stationDatabase(s.h.game), 3, "laser");
    boardShip(s.h.game, s.station, 36, true);  // a Titan takes the Mothership laser too
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.laserBanks[1].weapon.ID, 8);
    EXPECT_EQ(s.station.inventory[0].IID, 3);
    EXPECT_EQ(s.station.inventory[1].IID, 1);
    EXPECT_EQ(s.station.inventory[2].IID, 0);
}

TEST(BoardingTest, StoreAllTakesEveryWeaponOff) {
    BoardingSetup s;
    boardShip(s.h.game, s.station, 2, false);
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 2");
    EXPECT_EQ(p.ULB + p.UMT + p.UBH, 0);
    for (const Hardpoint& mount : p.laserBanks) EXPECT_TRUE(mount.isEmpty());
    EXPECT_EQ(s.station.inventory[0].IID, 1);
    EXPECT_EQ(s.station.inventory[1].IID, 8);
    EXPECT_EQ(s.station.inventory[2].IID, 31);
    EXPECT_EQ(s.station.inventory[3].Type, "Ship");
    EXPECT_EQ(s.station.inventory[4].IID, 0);
}

TEST(BoardingTest, BuyingAndBoardingThroughThePurchaseStep) {
    // Yes to the ship, "1) Assemble and Board Ship", "1) Transfer equipment".
    BoardingSetup s("1\n1\n1\n");
    s.h.game.player.Xarn = 6000;
    s.h.game.player.Rubies = 60;
    s.station.Cost_Multiplier = 1.0f;
    Purchase offer{"Ship", 6, {}};
    ASSERT_TRUE(offerScreen(s.h.game, s.station, offer));
    purchaseStep(s.h.game, s.station, offer);
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 6");
    EXPECT_EQ(p.Xarn, 0);
    EXPECT_EQ(p.Rubies, 0);
    EXPECT_NE(s.h.transcript().find("Please choose one of the following options:\n1) Assemble and Board Ship\n"
                                    "2) Store Ship\n>Please choose one of the following options:\n"
                                    "1) Transfer equipment to new ship (non-class compliant equipment will be "
                                    "stored)\n2) Store all equipment\n>\n"),
              std::string::npos)
        << s.h.transcript();
}

TEST(BoardingTest, AStoredShipLeavesThePlayersShipAlone) {
    BoardingSetup s("2\n1\n");
    purchaseStep(s.h.game, s.station, Purchase{"Ship", 6, {}});
    EXPECT_EQ(s.h.game.player.Name, "Hull 1");
    EXPECT_FLOAT_EQ(s.h.game.player.HPoints, 20.0f);
    EXPECT_EQ(s.station.inventory[0].IID, 6);
    EXPECT_EQ(s.station.inventory[0].Type, "Ship");
    // A hull bought and stored is new: nothing of the player's damage.
    EXPECT_FALSE(s.station.inventory[0].condition.belowFull());
}

// "Hull 1" with 10 armor and 20 hull points of 100 and 200: a bought ship
// boarded with "Store all" leaves it in storage as it is, and boarding it
// again from storage gives those points back.
TEST(BoardingTest, TheOldHullIsStoredWithItsDamageAndBoardedBackWithIt) {
    // Yes to "Hull 6", "1) Assemble and Board Ship", "2) Store all equipment".
    BoardingSetup s("1\n1\n2\n");
    s.h.game.player.Xarn = 6000;
    s.h.game.player.Rubies = 60;
    s.station.Cost_Multiplier = 1.0f;
    Purchase offer{"Ship", 6, {}};
    ASSERT_TRUE(offerScreen(s.h.game, s.station, offer));
    purchaseStep(s.h.game, s.station, offer);
    ASSERT_EQ(s.h.game.player.Name, "Hull 6");
    EXPECT_FLOAT_EQ(s.h.game.player.HPoints, 1200.0f);
    ASSERT_EQ(s.station.inventory[3].Type, "Ship");
    const StationInventoryItem& old = s.station.inventory[3];
    EXPECT_EQ(old.IID, 1);
    EXPECT_EQ(old.Number_Of_Items, 1);
    EXPECT_EQ(old.condition, (StoredCondition{std::nullopt, 10.0f, 20.0f}));
    EXPECT_EQ(s.h.game.player.Xarn, 0);  // the ship's price, and nothing for its storage

    ASSERT_TRUE(boardShip(s.h.game, s.station, 1, false, 3));
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 1");
    EXPECT_FLOAT_EQ(p.SPoints, 50.0f);
    EXPECT_FLOAT_EQ(p.APoints, 10.0f);
    EXPECT_FLOAT_EQ(p.HPoints, 20.0f);
    EXPECT_FLOAT_EQ(p.MAPoints, 100.0f);
    EXPECT_FLOAT_EQ(p.MHPoints, 200.0f);
    // "Hull 6" was left at full strength.
    EXPECT_EQ(s.station.inventory[3].IID, 6);
    EXPECT_FALSE(s.station.inventory[3].condition.belowFull());
}

void fillWithWeapons(Station& station, int n) {
    for (int i = 0; i < n; ++i) {
        StationInventoryItem slot;
        slot.IID = 40 + i;
        slot.Number_Of_Items = 1;
        slot.Size = storedSize("Weapon");
        slot.Type = "Weapon";
        station.inventory.push_back(slot);
    }
}

// The station of a player who filled all 50 slots: boarding a bought ship
// with "Store all" finds no room for the three weapons and the old hull.
struct FullStation {
    explicit FullStation(const std::string& input) : s(input) {
        s.station.inventory.clear();
        fillWithWeapons(s.station, kMaxStorageSlots);
        s.station.Max_Player_Storage_Space = 100000.0f;
        before = s.station.inventory;
        Player& p = s.h.game.player;
        p.Xarn = 6500;
        p.Rubies = 60;
    }
    // Yes to "Hull 6" (6000 Xarn, 60 Rubies), "1) Assemble and Board Ship",
    // "2) Store all equipment".
    static constexpr const char* kBuyAndStoreAll = "1\n1\n2\n";
    void buyShip() {
        Purchase offer{"Ship", 6, {}};
        ASSERT_TRUE(offerScreen(s.h.game, s.station, offer));
        purchaseStep(s.h.game, s.station, offer);
    }
    // Yes to weapon 3 (100 Xarn), "2) Store purchase".
    void buyAndStoreWeapon() {
        Purchase offer{"Weapon", 3, {}};
        ASSERT_TRUE(offerScreen(s.h.game, s.station, offer));
        purchaseStep(s.h.game, s.station, offer);
    }
    bool inventoryUnchanged() const {
        if (s.station.inventory.size() != before.size()) return false;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (s.station.inventory[i].IID != before[i].IID || s.station.inventory[i].Type != before[i].Type) {
                return false;
            }
        }
        return true;
    }
    BoardingSetup s;
    std::vector<StationInventoryItem> before;
};

const std::string kNoMoreSlots = "This station cannot give you more than 50 inventory units.\n";
const std::string kLeaveOrCancel = "1) Leave it behind\n2) Cancel the boarding\n>";

TEST(BoardingTest, CancellingAtAFullStationRefundsTheShipAndLeavesEverythingAsItWas) {
    // Invalid answers to the question are answered with message 5; 0 cancels.
    // Then a weapon is bought and stored: its slot dialog can be left too.
    FullStation f(std::string(FullStation::kBuyAndStoreAll) + "-1\nx\n9\n0\n1\n2\n");
    f.buyShip();
    const Player& p = f.s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 1");
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 1);
    EXPECT_EQ(p.laserBanks[1].weapon.ID, 8);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31);
    EXPECT_EQ(p.ULB, 2);
    EXPECT_EQ(p.spreads[1].size(), 2u);
    EXPECT_EQ(p.Xarn, 6500);
    EXPECT_EQ(p.Rubies, 60);
    EXPECT_TRUE(f.inventoryUnchanged());
    const std::string t = f.s.h.transcript();
    EXPECT_NE(t.find(f.s.h.line(16) + kNoMoreSlots + "There is no room at this station for Weapon 1.\n" +
                     kLeaveOrCancel + "\n" + f.s.h.line(5) + kLeaveOrCancel + "\n" + f.s.h.line(5) +
                     kLeaveOrCancel + "\n" + f.s.h.line(5) + kLeaveOrCancel +
                     "\nThe boarding is cancelled.\nThe ship's price has been refunded.\n"),
              std::string::npos)
        << t;

    f.buyAndStoreWeapon();
    EXPECT_EQ(p.Xarn, 6500);
    EXPECT_TRUE(f.inventoryUnchanged());
    EXPECT_EQ(f.s.h.count(kNoMoreSlots), 2);
    EXPECT_EQ(f.s.h.count("How many compartments do you want to buy?"), 0);
    EXPECT_EQ(f.s.h.transcript().substr(f.s.h.transcript().size() - f.s.h.line(18).size()), f.s.h.line(18));
}

TEST(BoardingTest, LeavingEverythingBehindAtAFullStationBoardsWithoutStoring) {
    FullStation f(std::string(FullStation::kBuyAndStoreAll) + "1\n1\n1\n1\n1\n2\n");
    f.buyShip();
    const Player& p = f.s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 6");
    EXPECT_EQ(p.ULB + p.UMT + p.UBH, 0);
    EXPECT_EQ(p.Xarn, 500);  // the ship, charged once
    EXPECT_EQ(p.Rubies, 0);
    EXPECT_TRUE(f.inventoryUnchanged());
    for (const char* name : {"Weapon 1", "Weapon 8", "Weapon 31", "Hull 1"}) {
        EXPECT_EQ(f.s.h.count(std::string("There is no room at this station for ") + name + ".\n"), 1) << name;
        EXPECT_EQ(f.s.h.count(std::string(name) + " is left behind.\n"), 1) << name;
    }
    f.buyAndStoreWeapon();
    EXPECT_EQ(p.Xarn, 500);
    EXPECT_LE(f.s.station.inventory.size(), static_cast<std::size_t>(kMaxStorageSlots));
}

TEST(BoardingTest, WhatBoardingStoresTakesItsSpaceAndThePlayerPaysForItOnce) {
    // Eight weapons take 800 of 1000 cm³. Storing all: two weapons fill the
    // space, the third needs 100 cm³ more (one unit), the old hull 900 more
    // after that, of which two units buy 1000.
    BoardingSetup s("1\n2\n");
    s.station.inventory.clear();
    fillWithWeapons(s.station, 8);
    addFreeSlots(s.station, 10);
    s.station.Max_Player_Storage_Space = 1000.0f;
    s.h.game.player.Xarn = 1000;
    EXPECT_TRUE(boardShip(s.h.game, s.station, 2, false));
    EXPECT_EQ(s.h.game.player.Name, "Hull 2");
    EXPECT_EQ(s.h.game.player.Xarn, 700);
    EXPECT_EQ(s.h.count(s.h.line(20)), 2);
    EXPECT_NE(s.h.transcript().find("You currently have 1000.00 of 1000.00 cargohold space used.  You require at "
                                    "least 100.00 cm³ more"),
              std::string::npos);
    EXPECT_NE(s.h.transcript().find("You currently have 1100.00 of 1500.00 cargohold space used.  You require at "
                                    "least 500.00 cm³ more"),
              std::string::npos);
    EXPECT_FLOAT_EQ(s.station.Max_Player_Storage_Space, 2500.0f);
    EXPECT_FLOAT_EQ(usedStorageSpace(s.station), 2000.0f);
    EXPECT_EQ(s.station.inventory[10].IID, 31);
    EXPECT_EQ(s.station.inventory[11].Type, "Ship");

    // A purchase stored afterwards finds the 500 cm³ left, with no dialog.
    const std::size_t shown = s.h.transcript().size();
    EXPECT_TRUE(storeAtStation(s.h.game, s.station, Purchase{"Weapon", 3, {}}));
    EXPECT_EQ(s.h.transcript().size(), shown);
}

TEST(BoardingTest, NoRoomForTheOldHullLeavesItOrUndoesTheWholeBoarding) {
    // Two free slots take the first two weapons; one more slot (300 Xarn) is
    // bought for the missile; no slot is bought for the hull.
    struct Case {
        const char* answer;
        bool boarded;
    };
    for (const Case c : {Case{"1", true}, Case{"2", false}}) {
        BoardingSetup s(std::string("1\n0\n") + c.answer + "\n");
        s.station.inventory.clear();
        addFreeSlots(s.station, 2);
        s.h.game.player.Xarn = 1000;
        EXPECT_EQ(boardShip(s.h.game, s.station, 2, false), c.boarded) << c.answer;
        const Player& p = s.h.game.player;
        EXPECT_EQ(p.Xarn, 700) << c.answer;  // the slot stays bought
        ASSERT_EQ(s.station.inventory.size(), 3u) << c.answer;
        EXPECT_EQ(s.h.count("There is no room at this station for Hull 1.\n"), 1) << c.answer;
        if (c.boarded) {
            EXPECT_EQ(p.Name, "Hull 2");
            EXPECT_EQ(s.station.inventory[0].IID, 1);
            EXPECT_EQ(s.station.inventory[1].IID, 8);
            EXPECT_EQ(s.station.inventory[2].IID, 31);
            EXPECT_EQ(s.h.count("Hull 1 is left behind.\n"), 1);
        } else {
            EXPECT_EQ(p.Name, "Hull 1");
            EXPECT_EQ(p.laserBanks[1].weapon.ID, 8);
            EXPECT_EQ(p.UMT, 1);
            for (const StationInventoryItem& slot : s.station.inventory) EXPECT_EQ(slot.IID, 0);
            EXPECT_FLOAT_EQ(usedStorageSpace(s.station), 0.0f);
            EXPECT_EQ(s.h.count("The boarding is cancelled.\n"), 1);
        }
    }
}

}  // namespace
}  // namespace vk
