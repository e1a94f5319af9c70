// Faults found by playing the whole game through its station services,
// each pinned by the situation in which a player met it.
#include <gtest/gtest.h>

#include <string>

#include "battle/Outcome.h"
#include "model/Player.h"
#include "shell/Game.h"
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

    ASSERT_FALSE(cloneCheck(game));  // a clone was found and used
    cloneRevival(game);

    EXPECT_NE(t.transcript().find("Kepler Beta Station"), std::string::npos) << t.transcript();
    EXPECT_EQ(t.transcript().find("Ironcairn Chi"), std::string::npos);
    EXPECT_EQ(game.player.cloneStationName, "Kepler Beta");
    EXPECT_EQ(game.state.stations.size(), 2u);
    EXPECT_TRUE(game.state.stations[1].inventory.empty());
    EXPECT_FLOAT_EQ(game.player.HPoints, 115.0f);
}

}  // namespace
}  // namespace vk
