/*
 * Checks how the lists of nearby planets and stations are built and how a destination is picked
 * from them. The build tests fill the world in the game state, script the random draws and read
 * the finished list back from the state. The choose tests pass in a handmade list, script the
 * typed lines and compare the return value and the transcript. Input lines and draws are used up
 * in order, so each script must match the order in which the code asks for them. A chosen planet
 * comes back as its ID, a chosen station as its position in the world's stations, and -1 means no
 * trip.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/ShellTestSupport.h"
#include "shell/Travel.h"

namespace vk {
namespace {

using testing::countOf;
using testing::ShellHarness;

// The affiliation is one that giveStartingRelations rates, so a planet made here shows a relation
// status unless a test changes it.
Planet makePlanet(int id, const std::string& name, bool destroyed = false) {
    Planet planet;
    planet.ID = id;
    planet.Name = name;
    planet.Is_Destroyed = destroyed;
    planet.Affiliation = "Earth Alliance";
    return planet;
}

// A rating of 80 is shown as Allies and one of -100 as Enemies. Visar Collectorate is left out on
// purpose: fifteenPlanets gives it to one planet to get the Unknown affiliation.
void giveStartingRelations(Player& player) {
    player.Relations = {{"Earth Alliance", 80}, {"Juslorth Empire", -100}, {"Sluikan Imperium", -85}};
}

// Takes the draws from a fixed seed, so a test with many redraws runs the same way each time. The
// count has to cover the redraws too, not just one draw for each slot.
std::vector<int> lcgNumbers(std::uint32_t seed, int count) {
    LcgRandom lcg(seed);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(lcg.next());
    return numbers;
}

// ---------------------------------------------------------------------------
TEST(NearbyPlanetsTest, RedrawsDestroyedAndRepeatedNamesThenRollsTheDistance) {
    // Draws: Aria (destroyed), Boreas, distance 8 + 42; the second Boreas
    // (a repeated name), Cygnus, distance 8 + 0.
    ShellHarness h("", {0, 1, 42, 2, 3, 43});
    GameState& state = h.game->state;
    // Two planets share the name Boreas under different IDs, so the test can tell a check on names
    // from a check on IDs.
    state.planets = {makePlanet(1, "Aria", true), makePlanet(2, "Boreas"), makePlanet(3, "Boreas"),
                     makePlanet(4, "Cygnus")};
    // This reference is read again after the list is built, so it relies on the planets vector not
    // being reallocated in between.
    Planet& boreas = state.planets[1];
    boreas.EKS = 1.5f;
    boreas.Current_Pop = 1000;
    boreas.Max_Pop = 4000;
    boreas.Race = "Human";
    // A damaged defense and a knocked-down shield: the listing shows the
    // catalog values of their types instead.
    boreas.defenses.push_back(PlanetaryDefense{});
    // The ID picks the catalog row: Def_Data row 1 of the fixture is the Flak Battery with
    // integrity 500, and Module_Data row 1 is the Basic Deflector with strength 300.
    boreas.defenses[0].ID = 1;
    boreas.defenses[0].Integrity = 5.0f;
    boreas.shields.push_back(PlanetaryShield{});
    boreas.shields[0].ID = 1;
    boreas.shields[0].Strength = 0.0f;

    buildNearbyPlanets(*h.game);

    ASSERT_EQ(state.nearbyPlanets.size(), 2u);  // only two usable names
    const Planet& first = state.nearbyPlanets[0];
    EXPECT_EQ(first.ID, 2);
    EXPECT_EQ(first.Name, "Boreas");
    EXPECT_EQ(first.distance, 50);
    EXPECT_FLOAT_EQ(first.EKS, 1.5f);
    EXPECT_EQ(first.Current_Pop, 1000);
    EXPECT_EQ(first.Max_Pop, 4000);
    EXPECT_EQ(first.Race, "Human");
    ASSERT_EQ(first.defenses.size(), 1u);
    EXPECT_EQ(first.defenses[0].Name, "Flak Battery");
    EXPECT_FLOAT_EQ(first.defenses[0].Integrity, 500.0f);
    ASSERT_EQ(first.shields.size(), 1u);
    EXPECT_EQ(first.shields[0].Name, "Basic Deflector");
    EXPECT_FLOAT_EQ(first.shields[0].Strength, 300.0f);
    EXPECT_EQ(state.nearbyPlanets[1].ID, 4);
    EXPECT_EQ(state.nearbyPlanets[1].Name, "Cygnus");
    // The last scripted number is 43. Distances run from 8 to 50, which is 43 values, so 43 wraps
    // round to 0 and the distance is 8 + 0.
    EXPECT_EQ(state.nearbyPlanets[1].distance, 8);
    // Aria costs one draw, Boreas two, the repeated Boreas one and Cygnus two. A rejected planet
    // draws no distance, and no further draw is made once the usable names have run out.
    EXPECT_EQ(h.random.drawn(), 6u);
    // The world planet keeps its own values.
    EXPECT_FLOAT_EQ(boreas.defenses[0].Integrity, 5.0f);
}

TEST(NearbyPlanetsTest, FillsEverySlotWithDistinctLivingPlanets) {
    ShellHarness h("", lcgNumbers(11, 5000));
    GameState& state = h.game->state;
    for (int i = 1; i <= 24; ++i) {
        // The names repeat from planet 21 on, and planets 7, 14 and 21 are destroyed. That leaves
        // 18 different names among the living, enough for the 15 slots, while repeated and
        // destroyed planets still turn up to be redrawn.
        state.planets.push_back(makePlanet(i, "Planet" + std::to_string(i % 20), i % 7 == 0));
    }
    buildNearbyPlanets(*h.game);
    ASSERT_EQ(state.nearbyPlanets.size(), 15u);
    std::set<std::string> names;
    for (const Planet& planet : state.nearbyPlanets) {
        names.insert(planet.Name);
        EXPECT_FALSE(planet.Is_Destroyed);
        // IDs were given as position plus one, so ID - 1 finds the planet in the world. This
        // checks the source planet and not only the copy in the list.
        EXPECT_FALSE(state.planets[static_cast<std::size_t>(planet.ID - 1)].Is_Destroyed);
        EXPECT_GE(planet.distance, 8);
        EXPECT_LE(planet.distance, 50);
    }
    // The set drops repeats, so 15 names from 15 entries means that no name was listed twice.
    EXPECT_EQ(names.size(), 15u);
}

TEST(NearbyPlanetsTest, ASmallOrEmptyWorldOffersWhatItHas) {
    ShellHarness h("", lcgNumbers(3, 500));
    GameState& state = h.game->state;
    // With no planets there is nothing to draw from, and the call has to return with an empty list
    // instead of drawing again for ever.
    buildNearbyPlanets(*h.game);
    EXPECT_TRUE(state.nearbyPlanets.empty());

    state.planets = {makePlanet(1, "Aria"), makePlanet(2, "Boreas", true), makePlanet(3, "Aria"),
                     makePlanet(4, "Cygnus")};
    buildNearbyPlanets(*h.game);
    ASSERT_EQ(state.nearbyPlanets.size(), 2u);
    std::set<std::string> names{state.nearbyPlanets[0].Name, state.nearbyPlanets[1].Name};
    // Compared as a set because the order of the two names depends on the draws. Of four planets
    // one is destroyed and one repeats Aria, so two names remain.
    EXPECT_EQ(names, (std::set<std::string>{"Aria", "Cygnus"}));
}

// ---------------------------------------------------------------------------
std::vector<Planet> fifteenPlanets() {
    std::vector<Planet> list;
    // IDs are ten times the menu number, so a test can tell a returned ID from a position: choice
    // 2 must give 20.
    for (int i = 1; i <= 15; ++i) list.push_back(makePlanet(i * 10, "World" + std::to_string(i)));
    Planet& boreas = list[1];
    boreas.Name = "Boreas";
    boreas.EKS = 1.25f;
    boreas.Current_Pop = 2500000;
    boreas.Max_Pop = 5000000;
    boreas.defenses.push_back(PlanetaryDefense{});
    boreas.defenses[0].Name = "Flak Battery";
    boreas.defenses[0].Integrity = 500.0f;
    // The third planet covers the other branches of the screen: an affiliation without a relation,
    // a shield but no defenses, and populations below 1000.
    list[2].Affiliation = "Visar Collectorate";
    list[2].shields.push_back(PlanetaryShield{});
    list[2].shields[0].Name = "Basic Deflector";
    list[2].shields[0].Strength = 300.0f;
    list[2].Current_Pop = 512;
    list[2].Max_Pop = 999;
    return list;
}

// Spells out the menu up to its prompt. Entries are numbered from 1 because 0 is taken by Cancel.
std::string planetListText() {
    std::string text = "Please choose one of the following planets to travel to:\n0) Cancel\n";
    const std::vector<Planet> list = fifteenPlanets();
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += std::to_string(i + 1) + ") " + list[i].Name + "\n";
    }
    return text + ">";
}

TEST(ChoosePlanetTest, CancelInvalidDeclineAndConfirm) {
    // One script: cancel, a number past the list, a negative number, a
    // "no" to the confirmation, and a confirmed trip.
    ShellHarness h("0\n16\n-1\n2\nn\n2\ny\n");
    giveStartingRelations(h.game->player);
    Game& game = *h.game;

    EXPECT_EQ(choosePlanet(game, fifteenPlanets()), -1);
    // The planet menu puts two line breaks after the number is read, before anything else is
    // printed. The station menu below has none.
    EXPECT_EQ(h.transcript(), planetListText() + "\n\n");
    // Clearing after each call lets the next comparison cover the output of one call alone.
    h.terminal.clearTranscript();

    // 16 is the first number past the fifteen entries, so this checks the upper edge of the menu.
    EXPECT_EQ(choosePlanet(game, fifteenPlanets()), -1);
    EXPECT_EQ(h.transcript(), planetListText() + "\n\nInvalid option.\n");
    h.terminal.clearTranscript();

    EXPECT_EQ(choosePlanet(game, fifteenPlanets()), -1);
    EXPECT_EQ(h.transcript(), planetListText() + "\n\nInvalid option.\n");
    h.terminal.clearTranscript();

    // The populations are shortened for display: 2500000 becomes 2.5 M and 5000000 becomes 5 M.
    // Defenses are numbered from 0, unlike the menu entries.
    const std::string screen =
        "Displaying known information:\n"
        "Planet Name:\t\tBoreas\n"
        "Planet EKS Rating:\t\t1.25\n"
        "Planet Population:\t\t2.5 M/5 M\n"
        "Affiliation:\t\tEarth Alliance\n"
        "Relation Status:\t\tAllies\n"
        "Planet Defenses:\n"
        "Defensive Structure 0:\t\t\n"
        "Defense Name:\t\tFlak Battery\n"
        "Defense Integrity:\t500.00\n"
        "\n"
        "Planet Shields:\n"
        "No shields detected.\n"
        "\n"
        "Are you sure you wish to travel to this planet?\n"
        "(Y/y)es|(N/n)o\n"
        ">";
    EXPECT_EQ(choosePlanet(game, fifteenPlanets()), -1);
    EXPECT_EQ(h.transcript(), planetListText() + "\n\n" + screen);
    h.terminal.clearTranscript();

    EXPECT_EQ(choosePlanet(game, fifteenPlanets()), 20);  // the ID, not the position
    EXPECT_EQ(h.transcript(), planetListText() + "\n\n" + screen);
    EXPECT_EQ(countOf(h.transcript(), "<CLS>"), 0);
}

TEST(ChoosePlanetTest, UnknownAffiliationShieldsAndSmallPopulations) {
    ShellHarness h("3\ny\n");
    giveStartingRelations(h.game->player);
    EXPECT_EQ(choosePlanet(*h.game, fifteenPlanets()), 30);
    const std::string t = h.transcript();
    // Populations of 512 and 999 are below 1000 and both print as a 0 with two blanks, hence the
    // gaps around the slash. The relation line is left out altogether for an unknown affiliation.
    EXPECT_NE(t.find("Planet Population:\t\t0  /0  \n"
                     "Affiliation:\t\tUnknown\n"
                     "Planet Defenses:\n"
                     "No defenses detected.\n"
                     "\n"
                     "Planet Shields:\n"
                     "Planetary Shield 0:\t\t\n"
                     "Module Name:\t\tBasic Deflector\n"
                     "Shield Strength:\t300.00\n"
                     "\n"
                     "Are you sure"),
              std::string::npos)
        << t;
    EXPECT_EQ(countOf(t, "Relation Status"), 0);
}

// A planet with five defenses and two shields is taller than an 80x24
// screen: its name and population are on the first page, the rest follows
// after a key, and the question is on the last. Through a pipe the same
// screen is one piece.
TEST(ChoosePlanetTest, ATallPlanetScreenPagesOnAWatchedScreenOnly) {
    auto fortified = [] {
        std::vector<Planet> list = fifteenPlanets();
        // Four copies join the defense that is already there, which makes five. The two shields
        // come from resize and keep their default values, since only the height of the screen
        // matters.
        for (int i = 1; i < 5; ++i) list[1].defenses.push_back(list[1].defenses[0]);
        list[1].shields.resize(2);
        return list;
    };
    ShellHarness piped("2\ny\n");
    // The screen size is the one difference between the two games, so any difference in their
    // output comes from paging.
    ShellHarness watched("2\ny\n", {0}, ScreenSize{24, 80});
    giveStartingRelations(piped.game->player);
    giveStartingRelations(watched.game->player);
    EXPECT_EQ(choosePlanet(*piped.game, fortified()), 20);
    EXPECT_EQ(choosePlanet(*watched.game, fortified()), 20);
    const std::string whole = piped.transcript();
    const std::string paged = watched.transcript();
    EXPECT_EQ(countOf(whole, "<MORE>"), 0);
    ASSERT_EQ(countOf(paged, "<MORE>"), 1) << paged;
    // The first empty line in the transcript follows the menu's prompt. The page starts after
    // those two line breaks and ends at the paging mark.
    const std::string firstPage = paged.substr(paged.find("\n\n") + 2, paged.find("<MORE>") - paged.find("\n\n") - 2);
    // rfind with position 0 matches only at the very start, so this tests a prefix.
    EXPECT_EQ(firstPage.rfind("Displaying known information:\nPlanet Name:\t\tBoreas\n", 0), 0u) << firstPage;
    EXPECT_NE(firstPage.find("Planet Population:\t\t2.5 M/5 M\n"), std::string::npos);
    // 23 rows after the read: the two empty lines after the number, then the screen.
    EXPECT_EQ(std::count(firstPage.begin(), firstPage.end(), '\n'), 21) << firstPage;
    std::string joined = paged;
    // The mark and its line break are 7 characters. With them removed the paged text must equal
    // the piped one, so paging neither loses nor repeats a line.
    joined.erase(joined.find("<MORE>\n"), 7);
    EXPECT_EQ(joined, whole);
}

// ---------------------------------------------------------------------------
TEST(NearbyStationsTest, CopiesKnownStationsAndNamesNewOnes) {
    // Slot 1: Aria + Alpha, new; distance 8 + 192. Slot 2: Boreas + Chi, a
    // known station, copied; distance 8 + 0. Slot 3: Aria Alpha again (already
    // listed, drawn again), then Boreas + Epsilon; distance 8 + 100.
    ShellHarness h("", {0, 0, 192, 1, 2, 0, 0, 0, 1, 4, 100});
    GameState& state = h.game->state;
    // Sets the number of slots to fill. Each slot draws a planet, then a name ending, then a
    // distance.
    state.nearbyStationCount = 3;
    state.planets = {makePlanet(1, "Aria"), makePlanet(2, "Boreas")};
    Station known;
    known.Name = "Boreas Chi";
    known.SLevel = 12;
    known.inventory.push_back(StationInventoryItem{31, 2, 40.0f, "Weapon"});
    state.stations.push_back(known);

    buildNearbyStations(*h.game);

    ASSERT_EQ(state.nearbyStations.size(), 3u);
    EXPECT_EQ(state.nearbyStations[0].Name, "Aria Alpha");
    EXPECT_EQ(state.nearbyStations[0].distance, 200);
    // The level is still 0 because a new station is only a name and a distance in the list. Its
    // levels are drawn when the player picks it.
    EXPECT_EQ(state.nearbyStations[0].SLevel, 0);
    EXPECT_EQ(state.nearbyStations[1].Name, "Boreas Chi");
    EXPECT_EQ(state.nearbyStations[1].SLevel, 12);
    ASSERT_EQ(state.nearbyStations[1].inventory.size(), 1u);
    EXPECT_EQ(state.nearbyStations[1].inventory[0].IID, 31);
    // Only the distance is drawn afresh for a known station; its level and inventory come from the
    // world.
    EXPECT_EQ(state.nearbyStations[1].distance, 8);
    EXPECT_EQ(state.nearbyStations[2].Name, "Boreas Epsilon");
    EXPECT_EQ(state.nearbyStations[2].distance, 108);
    // Three slots of three draws make nine, and the repeated Aria Alpha adds two, because it is
    // rejected before a distance is drawn.
    EXPECT_EQ(h.random.drawn(), 11u);
    EXPECT_EQ(state.stations.size(), 1u);  // building the list adds no station
}

TEST(NearbyStationsTest, ASmallWorldOffersEachNameOnce) {
    ShellHarness h("", lcgNumbers(5, 2000));
    GameState& state = h.game->state;
    buildNearbyStations(*h.game);
    EXPECT_TRUE(state.nearbyStations.empty());

    state.planets = {makePlanet(1, "Aria", true)};  // destroyed planets still name stations
    buildNearbyStations(*h.game);
    std::set<std::string> names;
    for (const Station& station : state.nearbyStations) {
        names.insert(station.Name);
        EXPECT_GE(station.distance, 8);
        EXPECT_LE(station.distance, 200);
    }
    // One planet and five name endings allow five names, so the list ends there instead of drawing
    // for ever.
    EXPECT_EQ(state.nearbyStations.size(), 5u);
    EXPECT_EQ(names, (std::set<std::string>{"Aria Alpha", "Aria Beta", "Aria Chi", "Aria Delta",
                                            "Aria Epsilon"}));
}

// ---------------------------------------------------------------------------
std::vector<Station> stationList() {
    // Both entries carry just a name and a distance. Whatever else the screen shows must therefore
    // come from the station in the world.
    Station fresh;
    fresh.Name = "Aria Alpha";
    fresh.distance = 120;
    Station known;
    known.Name = "Boreas Chi";
    known.distance = 30;
    return {fresh, known};
}

TEST(ChooseStationTest, ANewNameIsAddedOnceAndKnownStationsAreReused) {
    // addStation draws disposition, faction, TLevel, SLevel and the price:
    // the first station gets TLevel 4 and SLevel 8; a second one would get
    // TLevel 6 and SLevel 10.
    ShellHarness h("1\nn\n1\ny\n2\ny\n3\n0\n", {0, 0, 3, 7, 20, 1, 1, 5, 9, 30});
    Game& game = *h.game;
    giveStartingRelations(game.player);
    // This refers to the vector and not to one station, so it stays valid when choosing a new
    // station makes the vector grow.
    std::vector<Station>& world = game.state.stations;
    Station known;
    known.ID = 0;
    known.Name = "Boreas Chi";
    known.Affiliation = "Juslorth Empire";
    known.TLevel = 4;
    known.SLevel = 12;
    known.Cost_Multiplier = 1.1f;
    known.inventory.push_back(StationInventoryItem{31, 2, 40.0f, "Weapon"});
    world.push_back(known);

    const std::string list =
        "Please choose one of the following stations to travel to:\n0) Cancel\n"
        "1) Aria Alpha\n2) Boreas Chi\n>";
    const std::string newScreen =
        "Displaying known information:\n"
        "Station Name:\t\tAria Alpha\n"
        "Station Level:\t\t8\n"
        "Technology Level:\t4\n"
        "Affiliation:\t\tEarth Alliance\n"
        "Relation Status:\tAllies\n"
        "Cost Multiplier:\t1.00\n"
        "\n"
        "Are you sure you wish to travel to this station?\n"
        "(Y/y)es|(N/n)o\n"
        ">";

    // Declined: the new station stays in the world.
    EXPECT_EQ(chooseStation(game, stationList()), -1);
    EXPECT_EQ(h.transcript(), list + newScreen);
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[1].Name, "Aria Alpha");
    EXPECT_EQ(world[1].ID, 1);
    // Five draws are exactly one addStation, made before the question because the screen already
    // shows the level and the price.
    EXPECT_EQ(h.random.drawn(), 5u);
    h.terminal.clearTranscript();

    // The same name again: the same station, with the same levels.
    EXPECT_EQ(chooseStation(game, stationList()), 1);
    // The station is found again by name, so nothing is drawn or added. A second addStation would
    // have changed the levels on the screen to 10 and 6.
    EXPECT_EQ(h.transcript(), list + newScreen);
    EXPECT_EQ(world.size(), 2u);
    EXPECT_EQ(h.random.drawn(), 5u);
    EXPECT_EQ(world[1].distance, 120);
    h.terminal.clearTranscript();

    // A station the player knows, with what is stored there.
    EXPECT_EQ(chooseStation(game, stationList()), 0);
    // Levels, affiliation and price are those of the world's station, as the list entry has none
    // of them. Menu choice 2 gives 0 here, the position in the world.
    EXPECT_EQ(h.transcript(), list +
                                  "Displaying known information:\n"
                                  "Station Name:\t\tBoreas Chi\n"
                                  "Station Level:\t\t12\n"
                                  "Technology Level:\t4\n"
                                  "Affiliation:\t\tJuslorth Empire\n"
                                  "Relation Status:\tEnemies\n"
                                  "Cost Multiplier:\t1.10\n"
                                  "\n"
                                  "Are you sure you wish to travel to this station?\n"
                                  "(Y/y)es|(N/n)o\n"
                                  ">");
    EXPECT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0].inventory.size(), 1u);
    // Choosing a station carries the distance of the list entry over to the world's station, while
    // its inventory stays as it was.
    EXPECT_EQ(world[0].distance, 30);
    h.terminal.clearTranscript();

    // Past the end of the list, then cancel: nothing is added.
    EXPECT_EQ(chooseStation(game, stationList()), -1);
    EXPECT_EQ(h.transcript(), list + "Invalid option.\n");
    h.terminal.clearTranscript();
    EXPECT_EQ(chooseStation(game, stationList()), -1);
    EXPECT_EQ(h.transcript(), list);
    EXPECT_EQ(world.size(), 2u);
}

}  // namespace
}  // namespace vk
