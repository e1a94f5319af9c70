// The destination lists under the career rules: drawn once, shown again as
// they are until the captain arrives somewhere (also after a save and a
// load), each entry with its owner and the captain's standing; a trip cut
// short by a fight puts its destination first. And the station list on an
// 80x24 screen, whatever the labels' lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "shell/MainLoop.h"
#include "shell/Replay.h"
#include "shell/ShellTestSupport.h"
#include "shell/Travel.h"
#include "support/TestGame.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewGame = "1\nJack\n2\n1\n31\n102\n";
constexpr const char* kStationHeading = "Please choose one of the following stations to travel to:\n";
constexpr const char* kPlanetHeading = "Please choose one of the following planets to travel to:\n";

struct PlayFolder {
    PlayFolder() { fs::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite")); }
    std::string path() const { return folder.path().string(); }
    test::ScratchFolder folder;
};

// Every listing of the kind in the transcript: from its heading to its prompt.
std::vector<std::string> listings(const std::string& text, const std::string& heading) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(heading); at != std::string::npos; at = text.find(heading, at + 1)) {
        const std::size_t prompt = text.find("\n>", at);
        if (prompt == std::string::npos) break;
        found.push_back(text.substr(at, prompt - at));
    }
    return found;
}

TEST(DestinationLists, StayTheSameAcrossOpeningsAndAfterALoadUnderTheCareerRules) {
    // Stations twice, planets, a save, stations again, a load, then both
    // lists once more.
    const std::string input =
        std::string(kNewGame) + "2\n0\n" + "2\n0\n" + "1\n0\n" + "5\n" + "2\n0\n" + "6\n" + "2\n0\n" + "1\n0\n";
    PlayFolder play;
    const std::string text = replaySession(7, input, play.path(), Rules::careerRules()).transcript;
    const std::vector<std::string> stations = listings(text, kStationHeading);
    const std::vector<std::string> planets = listings(text, kPlanetHeading);
    ASSERT_EQ(stations.size(), 4u) << text;
    ASSERT_EQ(planets.size(), 2u) << text;
    for (std::size_t i = 1; i < stations.size(); ++i) EXPECT_EQ(stations[i], stations[0]) << "opening " << i + 1;
    EXPECT_EQ(planets[1], planets[0]);
    EXPECT_NE(text.find("Player data loaded successfully!"), std::string::npos) << text;

    // Under the written rules every opening is a fresh draw.
    PlayFolder writtenPlay;
    const std::string written = replaySession(7, input, writtenPlay.path()).transcript;
    const std::vector<std::string> drawn = listings(written, kStationHeading);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_NE(drawn[1], drawn[0]);
}

// A list saved before it was drawn is drawn anew after the load: the load
// brings back the game as it was saved, lists included.
TEST(DestinationLists, ALoadBringsBackTheListsOfTheSave) {
    const std::string input = std::string(kNewGame) + "5\n" + "2\n0\n" + "6\n" + "2\n0\n";
    PlayFolder play;
    const std::string text = replaySession(7, input, play.path(), Rules::careerRules()).transcript;
    const std::vector<std::string> stations = listings(text, kStationHeading);
    ASSERT_EQ(stations.size(), 2u) << text;
    EXPECT_NE(stations[1], stations[0]);
}

// Each entry names its owner and the captain's standing with it; a planet
// its defenses, a station its prices. The station screen shows what the
// entry showed: the station founded when it was listed.
TEST(DestinationLists, EachEntryNamesItsOwnerAndStanding) {
    const std::string input = std::string(kNewGame) + "1\n0\n" + "2\n1\nn\n";
    PlayFolder play;
    const std::string text = replaySession(7, input, play.path(), Rules::careerRules()).transcript;
    const std::vector<std::string> planets = listings(text, kPlanetHeading);
    const std::vector<std::string> stations = listings(text, kStationHeading);
    ASSERT_EQ(planets.size(), 1u);
    ASSERT_EQ(stations.size(), 1u);
    auto entriesOf = [](const std::string& listing) {
        std::vector<std::string> lines;
        std::istringstream in(listing);
        std::string line;
        std::getline(in, line);  // heading
        std::getline(in, line);  // 0) Cancel
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> planetEntries = entriesOf(planets[0]);
    ASSERT_EQ(planetEntries.size(), 15u);
    int knownOwners = 0;
    for (const std::string& entry : planetEntries) {
        // Every entry names its owner with a standing, "Unknown" for an owner
        // the captain has none with yet.
        EXPECT_NE(entry.find(" ("), std::string::npos) << entry;
        knownOwners += entry.find(" (Unknown)") == std::string::npos ? 1 : 0;
        EXPECT_TRUE(entry.find(" defense") != std::string::npos) << entry;
    }
    EXPECT_GT(knownOwners, 0);
    const std::vector<std::string> stationEntries = entriesOf(stations[0]);
    ASSERT_GE(stationEntries.size(), 10u);
    for (const std::string& entry : stationEntries) EXPECT_NE(entry.find("%"), std::string::npos) << entry;
    // "1) Name: owner..., prices N%": the screen of the first entry shows the same owner.
    const std::string first = stationEntries[0];
    const std::string name = first.substr(3, first.find(':') - 3);
    const std::size_t screen = text.find("Station Name:\t\t" + name + "\n");
    ASSERT_NE(screen, std::string::npos) << text;
    const std::size_t owner = text.find("Affiliation:\t\t", screen);
    ASSERT_NE(owner, std::string::npos);
    const std::string affiliation = text.substr(owner + 14, text.find('\n', owner) - owner - 14);
    EXPECT_NE(affiliation, "Unknown");
    EXPECT_NE(first.find(": " + affiliation + " ("), std::string::npos) << first << " / " << affiliation;
}

// The main loop with real lists and scripted fights: the first trip is cut
// short by a fight, the second arrives.
struct ScriptedTrips {
    std::vector<bool> interceptions;
    std::size_t next = 0;
    int visits = 0;

    MainLoopSteps make() {
        MainLoopSteps steps = standardSteps();
        steps.encounterCheck = [this](Game&, int) { return next < interceptions.size() && interceptions[next++]; };
        steps.shipBattle = [](Game&) { return BattleResult::Won; };
        steps.visitStation = [this](Game&, Station&) { ++visits; };
        return steps;
    }
};

TEST(DestinationLists, ATripCutShortByAFightPutsItsDestinationFirstAndAnArrivalDrawsAnew) {
    // Station 5, intercepted; the list again (cancelled); station 1 (the
    // same destination), arrived; the list again.
    const std::string input = std::string(kNewGame) + "2\n5\ny\n" + "2\n0\n" + "2\n1\ny\n" + "2\n0\n";
    test::ScratchFolder folder;
    fs::copy_file(VK_CONTENT_DB, folder.path() / "vkDatabase.sqlite");
    ScriptedTerminal terminal(input);
    Console console(terminal);
    LcgRandom random(7);
    FixedClock clock(7);
    Game game(console, random, clock, DataFiles::inFolder(folder.path().string()), Rules::careerRules());
    ScriptedTrips trips{{true, false}};
    runGame(game, trips.make());
    const std::string text = terminal.transcript();
    const std::vector<std::string> stations = listings(text, kStationHeading);
    ASSERT_EQ(stations.size(), 4u) << text;
    auto linesOf = [](const std::string& listing) {
        std::vector<std::string> lines;
        std::istringstream in(listing);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> before = linesOf(stations[0]);
    const std::vector<std::string> after = linesOf(stations[1]);
    ASSERT_EQ(after.size(), before.size());
    // Entry 5 leads; entries 1 to 4 follow it; the rest stay in place.
    auto label = [](const std::string& line) { return line.substr(line.find(") ") + 2); };
    EXPECT_EQ(label(after[2]), label(before[6]));
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(label(after[i + 1]), label(before[i])) << i;
    for (std::size_t i = 7; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(stations[2], stations[1]);
    EXPECT_EQ(trips.visits, 1);
    // The arrival drew a new list.
    EXPECT_NE(stations[3], stations[2]);
}

// An owner the captain has no standing with yet (nothing drawn for it:
// neither a hail, a fight nor a repair at its docks). Where the rules name
// such an owner, the lists and the destination's screen give its name and
// the standing "Unknown"; otherwise it is an unknown owner. Listing it draws
// no standing.
TEST(DestinationLists, AnOwnerWithoutAStandingIsNamedWhereTheRulesSaySo) {
    struct Case {
        bool nameUnmet;
        const char* stationEntry;
        const char* stationScreen;
        const char* planetEntry;
        const char* planetScreen;
    };
    const Case cases[] = {
        {true, "2) Vask Beta: Visar Collectorate (Unknown), prices 90%\n",
         "Affiliation:\t\tVisar Collectorate\nRelation Status:\tUnknown\nCost Multiplier:",
         "2) Orrin: Visar Collectorate (Unknown), no defenses\n",
         "Affiliation:\t\tVisar Collectorate\nRelation Status:\t\tUnknown\nPlanet Defenses:"},
        {false, "2) Vask Beta: owner unknown, prices 90%\n", "Affiliation:\t\tUnknown\nCost Multiplier:",
         "2) Orrin: owner unknown, no defenses\n", "Affiliation:\t\tUnknown\nPlanet Defenses:"},
    };
    for (const Case& c : cases) {
        testing::ShellHarness h("2\nn\n2\nn\n");
        Game& game = *h.game;
        game.rules = Rules::careerRules();
        game.rules.nameUnmetOwners = c.nameUnmet;
        game.player.Relations = {{"Earth Alliance", 80}};
        std::vector<Station> stations(2);
        stations[0].Name = "Sturrin Chi";
        stations[0].Affiliation = "Earth Alliance";
        stations[1].Name = "Vask Beta";
        stations[1].Affiliation = "Visar Collectorate";
        for (Station& s : stations) s.Cost_Multiplier = 0.9f;
        std::vector<Planet> planets(2);
        planets[0].Name = "Tessaly";
        planets[0].Affiliation = "Earth Alliance";
        planets[1].Name = "Orrin";
        planets[1].Affiliation = "Visar Collectorate";

        EXPECT_EQ(chooseStation(game, stations), -1);
        EXPECT_EQ(choosePlanet(game, planets), -1);
        const std::string text = h.transcript();
        const char* const parts[] = {"1) Sturrin Chi: Earth Alliance (Allies), prices 90%\n", c.stationEntry,
                                     c.stationScreen, "1) Tessaly: Earth Alliance (Allies), no defenses\n",
                                     c.planetEntry, c.planetScreen};
        for (const char* part : parts)
            EXPECT_NE(text.find(part), std::string::npos) << c.nameUnmet << ": " << part << "\n" << text;
        EXPECT_EQ(game.player.Relations.size(), 1u);
    }
}

// The station list on an 80x24 screen with the longest labels the game
// makes: ten docked stations storing ships below full strength, weapons,
// clones and items. The heading, "0) Cancel", every station and the prompt
// fit the screen, no line is wider than it, and the docked stations'
// names are all there.
TEST(DestinationLists, TheStationListWithLongLabelsFitsAnEightyByTwentyFourScreen) {
    for (const bool career : {true, false}) {
        testing::ShellHarness h("0\n", {0}, ScreenSize{24, 80});
        Game& game = *h.game;
        if (career) game.rules = Rules::careerRules();
        game.player.Relations = {{"Earth Alliance", 80}, {"Juslorth Empire", -100}, {"Sluikan Imperium", 5}};
        std::vector<Station> list;
        const char* owners[] = {"Earth Alliance", "Juslorth Empire", "Sluikan Imperium", "Visar Collectorate"};
        for (int i = 0; i < 27; ++i) {
            Station s;
            s.Name = std::string(i % 2 ? "Harrowgate" : "Ironcairn") + " Epsilon " + std::to_string(i);
            s.Affiliation = owners[i % 4];
            s.Cost_Multiplier = 1.05f;
            if (i < 12) {
                s.lastVisit = 30 - i;
                s.inventory = {{6, 2, 900.0f, "Ship"}, {31, 3, 10.0f, "Weapon"}, {1, 1, 1.0f, "Item"},
                               {7, 1, 1.0f, "Item"}};
            }
            list.push_back(s);
        }
        EXPECT_EQ(chooseStation(game, list), -1);
        const std::string text = h.transcript();
        const std::string listing = text.substr(0, text.find('>') + 1);
        EXPECT_LE(std::count(listing.begin(), listing.end(), '\n') + 1, 24) << listing;
        EXPECT_EQ(listing.rfind(std::string(kStationHeading) + "0) Cancel\n", 0), 0u) << listing;
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
        for (int i = 1; i <= 27; ++i) {
            const std::string number = std::to_string(i) + ") ";
            EXPECT_TRUE(listing.rfind("\n" + number) != std::string::npos ||
                        listing.find("    " + number) != std::string::npos ||
                        listing.find(" " + number) != std::string::npos)
                << number << "\n" << listing;
        }
        // The docked stations keep their names, and under the career rules
        // show that something is stored there.
        for (int i = 0; i < 12; ++i) {
            const std::string name = std::string(i % 2 ? "Harrowgate" : "Ironcairn") + " Epsilon " + std::to_string(i);
            EXPECT_NE(listing.find(name), std::string::npos) << name << "\n" << listing;
        }
        if (career) {
            EXPECT_NE(listing.find("stored"), std::string::npos) << listing;
            // The owners' initials of the short entries are explained under
            // the list, within the same 24 lines.
            EXPECT_NE(listing.find("\nOwners: EA Earth Alliance, JE Juslorth Empire, SI Sluikan Imperium,"),
                      std::string::npos)
                << listing;
            // An owner the captain has no standing with is named as the others.
            EXPECT_NE(listing.find(": VC Unknown"), std::string::npos) << listing;
            EXPECT_NE(listing.find(" Sluikan Imperium,\nVC Visar Collectorate\n>"), std::string::npos) << listing;
            EXPECT_EQ(listing.find("?"), std::string::npos) << listing;
        } else {
            EXPECT_EQ(listing.find("Owners:"), std::string::npos) << listing;
        }
        EXPECT_EQ(h.terminal.pages(), 0) << listing;
    }
}

}  // namespace
}  // namespace vk
