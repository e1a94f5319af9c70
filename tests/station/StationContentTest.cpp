// The station's screens against the real content database: the lists cover
// the kinds they claim, every weapon's class is one the install rule knows,
// and a clone can be bought and stored.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ScriptedTerminal.h"
#include "game/Game.h"
#include "station/CloneFacility.h"
#include "station/Emporium.h"
#include "station/InstallRule.h"
#include "station/StationCatalog.h"

namespace vk {
namespace {

struct ContentGame {
    explicit ContentGame(std::string input = "")
        : terminal(std::move(input)),
          console(terminal),
          random({0}),
          clock(0),
          game(console, random, clock,
               DataFiles::inFolder(std::filesystem::path(VK_CONTENT_DB).parent_path().string())) {}
    ScriptedTerminal terminal;
    Console console;
    ScriptedRandom random;
    FixedClock clock;
    Game game;
};

TEST(StationContentTest, WeaponListsHoldTheirOwnKindAndKnownClasses) {
    ContentGame g;
    struct List {
        IdRange range;
        int typeCode;
    };
    const List lists[] = {{kLaserIds, 1}, {kMissileIds, 2}, {kBombIds, 3}, {kRailgunIds, 4}, {kHeavyIds, 5}};
    for (const List& list : lists) {
        for (int id = list.range.first; id <= list.range.last; ++id) {
            std::optional<WeaponRow> row = weaponRow(g.game, id);
            ASSERT_TRUE(row) << id;
            EXPECT_EQ(row->TypeCode, list.typeCode) << id;
            EXPECT_FALSE(row->Name.empty()) << id;
            // Every one of the rule's eight words admits a Titan; any other word nothing.
            EXPECT_TRUE(weaponFitsClass(row->ShipClassReq, "Titan")) << id << " " << row->ShipClassReq;
        }
    }
}

TEST(StationContentTest, EveryShipIsInTheListOfItsClass) {
    ContentGame g;
    std::size_t total = 0;
    for (int shipClass = 1; shipClass <= 8; ++shipClass) {
        const std::size_t n = shipListIds(g.game, shipClass).size();
        EXPECT_EQ(n == 0, shipClass == 6) << shipClass;
        total += n;
    }
    EXPECT_EQ(total, 43u);
}

TEST(StationContentTest, TheCheapestCloneCanBeBoughtAndStored) {
    // Kind 1, yes to the purchase, one free compartment (0 slots: free).
    ContentGame g("1\n1\n1\n");
    Station station;
    station.Name = "Harbor";
    station.Cost_Multiplier = 1.0f;
    std::optional<ItemRow> clone = itemRow(g.game, 1);
    ASSERT_TRUE(clone);
    const PriceList price = shownPrice(clone->Cost, 1.0f, true);
    Player& p = g.game.player;
    p.Xarn = price[0];
    p.Rubies = price[1];
    p.Diamonds = price[2];
    p.Draconic = price[3];
    p.Lithium = price[4];
    p.Uranium = price[5];
    p.Plutonium = price[6];
    p.Nuclear_Waste = price[7];
    cloneFacility(g.game, station);
    ASSERT_EQ(station.inventory.size(), 1u);
    EXPECT_EQ(station.inventory[0].IID, 1);
    EXPECT_EQ(station.inventory[0].Type, "Item");
    for (int i = 0; i < kPricedResourceCount; ++i) EXPECT_EQ(pricedResource(p, i), 0) << i;
    EXPECT_NE(g.terminal.transcript().find("1) " + clone->Name + "\n"), std::string::npos);
}

}  // namespace
}  // namespace vk
