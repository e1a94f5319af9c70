// The station list under the career rules: the stations docked at come
// first, the latest visit first, each marked with what is stored there;
// freshly drawn stations with other names follow.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/ShellTestSupport.h"
#include "shell/Travel.h"
#include "station/StationVisit.h"
#include "support/TestGame.h"

namespace vk {
namespace {

using testing::ShellHarness;

std::vector<int> lcgNumbers(std::uint32_t seed, int count) {
    LcgRandom lcg(seed);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(lcg.next());
    return numbers;
}

// Eight planets: forty station names to draw from.
std::vector<Planet> eightPlanets() {
    std::vector<Planet> planets;
    for (const char* name : {"Aria", "Boreas", "Cygnus", "Dorn", "Eos", "Fenn", "Gale", "Hale"}) {
        Planet planet;
        planet.ID = static_cast<int>(planets.size()) + 1;
        planet.Name = name;
        planets.push_back(planet);
    }
    return planets;
}

Station station(const std::string& name, int lastVisit, std::vector<StationInventoryItem> inventory = {}) {
    Station s;
    s.Name = name;
    s.lastVisit = lastVisit;
    s.inventory = std::move(inventory);
    return s;
}

void expectDistinctNames(const std::vector<Station>& list) {
    std::set<std::string> names;
    for (const Station& s : list) EXPECT_TRUE(names.insert(s.Name).second) << "listed twice: " << s.Name;
}

TEST(CareerStationList, DockedStationsComeFirstLatestVisitFirstWithWhatIsStored) {
    ShellHarness h("0\n", lcgNumbers(11, 4000));
    Game& game = *h.game;
    game.rules = Rules::careerRules();
    GameState& state = game.state;
    state.planets = eightPlanets();
    state.stations = {
        station("Aria Alpha", 1, {{6, 1, 900.0f, "Ship"}, {31, 2, 100.0f, "Weapon"}}),
        station("Dorn Delta", 0),  // seen in a list, never docked at
        station("Boreas Chi", 3),
        station("Cygnus Beta", 2, {{2, 1, 10.0f, "Item"}, {0, 0, 0.0f, "none"}}),
    };

    buildNearbyStations(game);
    const std::vector<Station>& list = state.nearbyStations;
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(list[0].Name, "Boreas Chi");
    EXPECT_EQ(list[1].Name, "Cygnus Beta");
    EXPECT_EQ(list[2].Name, "Aria Alpha");
    ASSERT_EQ(list[2].inventory.size(), 2u);  // a copy of the world station, storage and all
    for (std::size_t i = 3; i < list.size(); ++i) {
        EXPECT_EQ(list[i].lastVisit, 0) << list[i].Name;
        EXPECT_GE(list[i].distance, 8) << list[i].Name;
        EXPECT_LE(list[i].distance, 200) << list[i].Name;
    }
    expectDistinctNames(list);

    EXPECT_EQ(chooseStation(game, list), -1);
    const std::string text = h.transcript();
    // (The fixture's stations have no owner the captain knows, and no prices.)
    EXPECT_NE(text.find("0) Cancel\n"
                        "1) Boreas Chi: owner unknown, prices 0% (visited; nothing stored)\n"
                        "2) Cygnus Beta: owner unknown, prices 0% (visited; stored: 1 clone)\n"
                        "3) Aria Alpha: owner unknown, prices 0% (visited; stored: 1 ship, 2 weapons)\n"
                        "4) "),
              std::string::npos)
        << text;
    EXPECT_EQ(testing::countOf(text, "(visited"), 3) << text;
}

// A ship stored below full strength shows its condition after the ship
// count; the fixture's ship 1 has 80 shield, 40 armor and 150 hull points,
// ship 2 has 100, 50 and 200.
TEST(CareerStationList, ShipsStoredBelowFullStrengthShowTheirCondition) {
    auto ship = [](int id, int units, StoredCondition condition) {
        StationInventoryItem slot{id, units, 900.0f, "Ship"};
        slot.condition = condition;
        return slot;
    };
    const StationInventoryItem laser{31, 1, 100.0f, "Weapon"};
    struct Case {
        std::vector<StationInventoryItem> inventory;
        const char* mark;
    };
    const Case cases[] = {
        {{ship(1, 1, {}), ship(2, 1, {})}, " (visited; stored: 2 ships)"},
        {{ship(1, 1, {std::nullopt, std::nullopt, 75.0f}), laser}, " (visited; stored: 1 ship (hull 50%), 1 weapon)"},
        {{ship(1, 2, {}), ship(1, 1, {0.0f, std::nullopt, std::nullopt}), laser,
          ship(2, 1, {std::nullopt, 25.0f, 150.0f})},
         " (visited; stored: 4 ships (shields 0%; armor 50%, hull 75%), 1 weapon)"},
        // A ship the catalog does not know is counted without a condition.
        {{ship(9, 1, {0.0f, 1.0f, 1.0f})}, " (visited; stored: 1 ship)"},
    };
    for (const Case& c : cases) {
        ShellHarness h;
        h.game->rules = Rules::careerRules();
        EXPECT_EQ(visitMark(*h.game, station("Aria Alpha", 1, c.inventory)), c.mark);
    }
}

// Ten stations docked at besides those that hold something, which are all
// listed; the fresh ones make the list 25 long, and at least ten follow.
TEST(CareerStationList, TenDockedStationsAndEveryOneThatHoldsSomething) {
    struct Case {
        int emptyVisited;    // docked at, nothing stored (the latest visits)
        int holdingVisited;  // docked at, something stored (the oldest visits)
        std::size_t visitedListed;
        std::size_t length;
    };
    const Case cases[] = {{3, 0, 3, 25}, {15, 1, 11, 25}, {2, 20, 22, 32}, {0, 0, 0, 25}};
    for (const Case& c : cases) {
        ShellHarness h("", lcgNumbers(5, 20000));
        Game& game = *h.game;
        game.rules = Rules::careerRules();
        GameState& state = game.state;
        state.planets = eightPlanets();
        int visit = 0;
        for (int i = 0; i < c.holdingVisited; ++i)
            state.stations.push_back(station("Keep " + std::to_string(i), ++visit, {{1, 1, 100.0f, "Weapon"}}));
        for (int i = 0; i < c.emptyVisited; ++i) state.stations.push_back(station("Port " + std::to_string(i), ++visit));

        buildNearbyStations(game);
        const std::vector<Station>& list = state.nearbyStations;
        EXPECT_EQ(list.size(), c.length) << c.emptyVisited << "/" << c.holdingVisited;
        std::size_t visitedListed = 0;
        while (visitedListed < list.size() && list[visitedListed].lastVisit > 0) ++visitedListed;
        EXPECT_EQ(visitedListed, c.visitedListed) << c.emptyVisited << "/" << c.holdingVisited;
        for (std::size_t i = 1; i < visitedListed; ++i) EXPECT_GT(list[i - 1].lastVisit, list[i].lastVisit);
        int holding = 0;
        for (const Station& s : list) holding += s.Name.rfind("Keep ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(holding, c.holdingVisited) << "every station that holds something is listed";
        expectDistinctNames(list);
    }
}

// A world too small for the fresh part: it offers each name not listed yet
// once, and building the list still ends.
TEST(CareerStationList, ASmallWorldOffersEachOtherNameOnce) {
    ShellHarness h("", lcgNumbers(9, 5000));
    Game& game = *h.game;
    game.rules = Rules::careerRules();
    GameState& state = game.state;
    state.planets = {eightPlanets()[0]};
    state.stations = {station("Aria Beta", 1)};
    buildNearbyStations(game);
    ASSERT_EQ(state.nearbyStations.size(), 5u);
    EXPECT_EQ(state.nearbyStations[0].Name, "Aria Beta");
    expectDistinctNames(state.nearbyStations);
}

// Docking counts as the latest visit of the game; under the written rules
// nothing is counted.
TEST(CareerStationList, DockingIsCountedAsTheLatestVisit) {
    for (bool career : {true, false}) {
        test::TestGame t("8\n8\n", {0});
        Game& game = *t.game;
        if (career) game.rules = Rules::careerRules();
        game.state.stations = {station("Aria Alpha", 0), station("Boreas Chi", 4)};
        visitStation(game, game.state.stations[0]);
        EXPECT_EQ(game.state.stations[0].lastVisit, career ? 5 : 0);
        visitStation(game, game.state.stations[1]);
        EXPECT_EQ(game.state.stations[1].lastVisit, career ? 6 : 4);
    }
}

}  // namespace
}  // namespace vk
