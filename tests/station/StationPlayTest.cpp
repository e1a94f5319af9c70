// Faults found by playing the whole game through its station services,
// each pinned by the situation in which a player met it.
#include <gtest/gtest.h>

#include <string>

#include "battle/Outcome.h"
#include "model/Player.h"
#include "model/Ship.h"
#include "game/Game.h"
#include "station/CloneFacility.h"
#include "support/TestGame.h"

namespace vk {
namespace {

Station stationNamed(const std::string& name, std::int32_t id) {
    Station station;
    station.ID = id;
    station.Name = name;
    return station;
}

StationInventoryItem storedClone(std::int32_t kind) {
    StationInventoryItem slot;
    slot.IID = kind;
    slot.Number_Of_Items = 1;
    slot.Type = "Item";
    return slot;
}

// The destroyed captain wakes where the clone that was used was kept: the
// clone check found it in the second station's storage, so the clone step
// names that station, and it founds no new one.
TEST(CloneStep, WakesAtTheStationWhoseCloneWasUsed) {
    test::TestGame t;
    Game& game = *t.game;
    game.state.stations.push_back(stationNamed("Ironcairn Chi", 0));
    game.state.stations.push_back(stationNamed("Kepler Beta", 1));
    game.state.stations[1].inventory.push_back(storedClone(2));
    game.player.CEXP = 1000;
    game.player.HPoints = 0.0f;
    game.player.MHPoints = 115.0f;

    ASSERT_TRUE(takeStoredClone(game));  // a clone was found and used
    cloneRevival(game);

    EXPECT_NE(t.transcript().find("Kepler Beta Station"), std::string::npos) << t.transcript();
    EXPECT_EQ(t.transcript().find("Ironcairn Chi"), std::string::npos);
    EXPECT_EQ(game.player.cloneStationName, "Kepler Beta");
    EXPECT_EQ(game.state.stations.size(), 2u);
    EXPECT_TRUE(game.state.stations[1].inventory.empty());
    EXPECT_FLOAT_EQ(game.player.HPoints, 115.0f);
}

// A captain who gave the ship up in a surrender and woke in a clone gets
// the ship back able to fly and fire: its name, class, initiative and mount
// counts come back from the catalog, and the weapons on its mounts stay.
TEST(CloneStep, RecoversAShipGivenUpInASurrender) {
    test::TestGame t;
    Game& game = *t.game;
    Player& player = game.player;
    buildShip(player, game.data.shipData, 1);
    installWeapon(player, game.data.weaponData, 1, "laser");
    const Ship before = player;
    ASSERT_GT(before.LB, 0);
    ASSERT_GT(before.MInit, 0);

    clearShip(player);
    ASSERT_EQ(player.LB, 0);
    cloneRevival(game);

    EXPECT_EQ(player.Name, before.Name);
    EXPECT_EQ(player.Class, before.Class);
    EXPECT_EQ(player.MInit, before.MInit);
    EXPECT_EQ(player.WHP, before.WHP);
    EXPECT_EQ(player.LB, before.LB);
    EXPECT_EQ(player.MT, before.MT);
    EXPECT_EQ(player.BH, before.BH);
    EXPECT_FLOAT_EQ(player.HPoints, before.MHPoints);
    EXPECT_EQ(player.mountsOf(WeaponType::Laser).size(), before.mountsOf(WeaponType::Laser).size());
    EXPECT_EQ(player.mountsOf(WeaponType::Laser)[0].weapon.ID, 1);
}

// A ship whose type has no catalog row keeps what it has; only its points
// are restored.
TEST(CloneStep, AGivenUpShipOfUnknownTypeIsLeftAsItIs) {
    test::TestGame t;
    Game& game = *t.game;
    Player& player = game.player;
    player.MHPoints = 50.0f;
    player.shipTypeId = 0;
    clearShip(player);
    cloneRevival(game);
    EXPECT_EQ(player.Name, kGivenUpShipName);
    EXPECT_FLOAT_EQ(player.HPoints, 50.0f);
}

}  // namespace
}  // namespace vk
