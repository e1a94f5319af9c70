// The shell screens over the built content database.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "model/WorldGen.h"
#include "shell/NewGame.h"
#include "shell/ShellTestSupport.h"
#include "shell/Travel.h"

namespace vk {
namespace {

using testing::countOf;
using testing::TempFolder;

// A game over a copy of the built content database.
struct ContentGame {
    // The database is copied into the temporary folder before the Game is built over that folder,
    // so a test works on its own copy and leaves the built file as it was.
    ContentGame(std::string input, std::vector<int> numbers)
        : terminal(std::move(input)), console(terminal), random(std::move(numbers)), clock(0) {
        std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
        game = std::make_unique<Game>(console, random, clock, folder.files());
    }
    // The tests take the existence of the log file as the sign that a catalog lookup failed, even
    // where the resulting values look right.
    bool logged() const { return std::filesystem::exists(folder.file("VK_Log.txt")); }

    // Members are constructed in this order, and console needs terminal to exist already. The game
    // comes last so that it is destroyed before the objects it was built over.
    TempFolder folder;
    ScriptedTerminal terminal;
    Console console;
    ScriptedRandom random;
    FixedClock clock;
    std::unique_ptr<Game> game;
};

// Draws the numbers in advance from a fixed seed, so the scripted source replays the same
// generated world on each run.
std::vector<int> lcgNumbers(std::uint32_t seed, int count) {
    LcgRandom lcg(seed);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(lcg.next());
    return numbers;
}

// The menus name their entries; the catalog rows behind the numbers must
// carry the same names, or the player gets something other than chosen.
TEST(ShellContentTest, EveryStartingChoiceInstallsWhatItsMenuLineNames) {
    // Six passes reach all entries of the longest menus, while ships and bombs wrap around: i = 5
    // gives ship 1, laser 6, missile 36 and bomb 103.
    for (int i = 0; i < 6; ++i) {
        const int ship = i % 5 + 1;
        const int laser = i + 1;
        const int missile = 31 + i;
        const int bomb = 102 + i % 4;
        ContentGame g("Zed\n" + std::to_string(ship) + "\n" + std::to_string(laser) + "\n" +
                          std::to_string(missile) + "\n" + std::to_string(bomb) + "\n",
                      {0});
        newGame(*g.game);
        const Player& p = g.game->player;
        const std::string t = g.terminal.transcript();
        // The leading line end makes the number match in full; without it, "1) " would also be
        // found inside "31) ".
        EXPECT_EQ(countOf(t, "\n" + std::to_string(ship) + ") " + p.Name + "\n"), 1) << t;
        ASSERT_FALSE(p.laserBanks.empty());
        ASSERT_FALSE(p.missileTurrets.empty());
        ASSERT_FALSE(p.bombHolds.empty());
        EXPECT_EQ(p.laserBanks[0].weapon.ID, laser);
        EXPECT_EQ(countOf(t, "\n" + std::to_string(laser) + ") " + p.laserBanks[0].weapon.Name + "\n"), 1)
            << t;
        EXPECT_EQ(p.missileTurrets[0].weapon.ID, missile);
        EXPECT_EQ(countOf(t, "\n" + std::to_string(missile) + ") " + p.missileTurrets[0].weapon.Name +
                                 "\n"),
                  1)
            << t;
        EXPECT_EQ(p.bombHolds[0].weapon.ID, bomb);
        EXPECT_EQ(countOf(t, "\n" + std::to_string(bomb) + ") " + p.bombHolds[0].weapon.Name + "\n"), 1)
            << t;
        EXPECT_EQ(p.Missions.at(0).ID, 3);
        EXPECT_FALSE(p.Missions.at(0).Name.empty());
        EXPECT_EQ(p.CEXPTNL, 4599);
        EXPECT_EQ(countOf(t, "Invalid option."), 0);
        EXPECT_FALSE(g.logged()) << "a catalog lookup failed";
    }
}

// A new captain in a generated world browses both lists and takes a trip.
TEST(ShellContentTest, ANewWorldFillsBothListsAndATripReachesItsDestination) {
    // The first five lines are for newGame, "4" and "y" for the planet choice, and each "7" and
    // "y" for one of the two station choices.
    ContentGame g("Zed\n1\n1\n31\n102\n4\ny\n7\ny\n7\ny\n", lcgNumbers(2024, 200000));
    Game& game = *g.game;
    newGame(game);
    game.state.planetNames.push_back("");
    game.data.menuData.loadPlanetNames(game.state.planetNames);
    generatePlanets(game.state, game.data.defenseData, game.random);
    ASSERT_GE(game.state.planets.size(), 15u);

    buildNearbyPlanets(game);
    ASSERT_EQ(game.state.nearbyPlanets.size(), 15u);
    // List entry 4 is index 3. The result checked next is the planet's ID rather than its place in
    // the list, and IDs count from 1, so planet ID n sits at planets[n - 1].
    const Planet fourth = game.state.nearbyPlanets[3];
    EXPECT_EQ(choosePlanet(game, game.state.nearbyPlanets), fourth.ID);
    EXPECT_EQ(game.state.planets[static_cast<std::size_t>(fourth.ID - 1)].Name, fourth.Name);
    game.state.nearbyPlanets.clear();

    buildNearbyStations(game);
    ASSERT_EQ(game.state.nearbyStations.size(), 25u);
    // A set drops repeats, so a size of 25 proves that no station name is listed twice.
    std::set<std::string> names;
    for (const Station& station : game.state.nearbyStations) names.insert(station.Name);
    EXPECT_EQ(names.size(), 25u);
    const std::string seventh = game.state.nearbyStations[6].Name;
    const int position = chooseStation(game, game.state.nearbyStations);
    // Entry 7 of the list becomes position 0, because the return value refers to state.stations,
    // where the chosen station is the first one stored.
    ASSERT_EQ(position, 0);
    EXPECT_EQ(game.state.stations[0].Name, seventh);
    EXPECT_EQ(game.state.stations[0].distance, game.state.nearbyStations[6].distance);
    game.state.nearbyStations.clear();

    // The next listing copies the known station whenever its name is drawn;
    // choosing it again lands at the same station.
    buildNearbyStations(game);
    std::vector<Station> list = game.state.nearbyStations;
    // Writes the known name into entry 7 of a copy, so the check does not depend on that name
    // being drawn again. The station is recognized by its name, and the count stays at 1 instead
    // of growing to 2.
    list[6].Name = seventh;
    EXPECT_EQ(chooseStation(game, list), 0);
    EXPECT_EQ(game.state.stations.size(), 1u);
    EXPECT_FALSE(g.logged()) << "a catalog lookup failed";
}

}  // namespace
}  // namespace vk
