#include <gtest/gtest.h>

#include "station/Emporium.h"
#include "station/StationCatalog.h"
#include "station/StationHarness.h"

namespace vk {
namespace {

using test::StationHarness;

// A player on catalog ship 1 (a Frigate, "Hull 1") with a "Frigate" laser in
// laser bank 0, a "Mothership" laser in bank 1, a missile and an empty bomb
// hold; spreads, a captain and resources that must survive the boarding.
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
    ASSERT_EQ(s.station.inventory.size(), 2u);
    EXPECT_EQ(s.station.inventory[0].IID, 8);
    EXPECT_EQ(s.station.inventory[0].Type, "Weapon");
    EXPECT_EQ(s.station.inventory[1].IID, 1);
    EXPECT_EQ(s.station.inventory[1].Type, "Ship");
    EXPECT_EQ(s.h.transcript(), "");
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
    ASSERT_EQ(s.station.inventory.size(), 1u);
    EXPECT_EQ(s.station.inventory[0].Type, "Ship");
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
    ASSERT_EQ(s.station.inventory.size(), 2u);
    EXPECT_EQ(s.station.inventory[0].IID, 3);
    EXPECT_EQ(s.station.inventory[1].IID, 1);
}

TEST(BoardingTest, StoreAllTakesEveryWeaponOff) {
    BoardingSetup s;
    boardShip(s.h.game, s.station, 2, false);
    const Player& p = s.h.game.player;
    EXPECT_EQ(p.Name, "Hull 2");
    EXPECT_EQ(p.ULB + p.UMT + p.UBH, 0);
    for (const Hardpoint& mount : p.laserBanks) EXPECT_TRUE(mount.isEmpty());
    ASSERT_EQ(s.station.inventory.size(), 4u);
    EXPECT_EQ(s.station.inventory[0].IID, 1);
    EXPECT_EQ(s.station.inventory[1].IID, 8);
    EXPECT_EQ(s.station.inventory[2].IID, 31);
    EXPECT_EQ(s.station.inventory[3].Type, "Ship");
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
    ASSERT_EQ(s.station.inventory.size(), 1u);
    EXPECT_EQ(s.station.inventory[0].IID, 6);
    EXPECT_EQ(s.station.inventory[0].Type, "Ship");
}

}  // namespace
}  // namespace vk
