#include <gtest/gtest.h>

#include <fstream>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "shell/MainLoop.h"
#include "support/TestGame.h"

namespace vk {
namespace {

// The final newline appears once an entry has been read: where input runs out at a prompt, the
// transcript stops at "> ".
const std::string kStartMenu =
    "||===========================||\n"
    "||VARKANTHORIUM V0.5A Build 3||\n"
    "||===========================||\n"
    "1) New Game\n"
    "2) Continue Game\n"
    "3) Quit\n"
    "> \n";

// The numbering skips 4, which makes 4 an invalid entry in the middle of the range.
const std::string kGameMenu =
    "1) Show planets within 50LY\n"
    "2) Show stations within 200LY\n"
    "3) Ship Status\n"
    "5) Save Game\n"
    "6) Load Game\n"
    "7) Quit\n"
    "> \n";

const std::string kClear = ScriptedTerminal::kClearMarker;
// A pause uses up no line of the script: with "2\n3\n" a pause falls between the two entries and
// the 3 still answers the next menu.
const std::string kPause = ScriptedTerminal::kPauseMarker;

// Steps that record their calls and print a marker line, so a transcript
// shows where the loop handed over.
struct RecordingSteps {
    std::vector<std::string> calls;
    // Returned by both the ship battle and the planet battle, so a test steers whichever one the
    // loop reaches.
    BattleResult battleWord = BattleResult::Won;
    bool intercepted = false;
    bool loadSucceeds = true;  // what the recorded load leaves in `loaded`

    void note(Game& game, const std::string& what) {
        calls.push_back(what);
        game.console.out() << "[" << what << "]\n";
    }

    // The steps capture this, so the RecordingSteps must outlive the returned value and stay where
    // it is. They read its fields when called, which lets a test change an outcome after make() or
    // even in the middle of a run.
    MainLoopSteps make() {
        MainLoopSteps steps;
        steps.newGame = [this](Game& g) { note(g, "newGame"); };
        steps.loadPlanetNames = [this](Game& g) { note(g, "loadPlanetNames"); };
        // Gives the loop one planet and one station to travel to. The distance of 30 lies within
        // the 50LY of the menu's planet list.
        steps.generatePlanets = [this](Game& g) {
            note(g, "generatePlanets");
            Planet planet;
            planet.ID = 1;
            planet.distance = 30;
            g.state.planets.push_back(planet);
            g.state.stations.push_back(Station{});
        };
        // The 1 returned matches the ID that generatePlanets gives its only planet.
        steps.choosePlanet = [this](Game& g) {
            note(g, "choosePlanet");
            g.state.nearbyPlanets = g.state.planets;
            return 1;
        };
        steps.chooseStation = [this](Game& g) {
            note(g, "chooseStation");
            return 0;
        };
        steps.encounterCheck = [this](Game& g, int) {
            note(g, "encounterCheck");
            return intercepted;
        };
        steps.shipBattle = [this](Game& g) {
            note(g, "shipBattle");
            return battleWord;
        };
        steps.planetBattle = [this](Game& g, Planet&) {
            note(g, "planetBattle");
            return battleWord;
        };
        steps.visitStation = [this](Game& g, Station&) { note(g, "visitStation"); };
        steps.informationScreens = [this](Game& g) { note(g, "informationScreens"); };
        steps.save = [this](Game& g) { note(g, "save"); };
        // The step returns nothing; the loop learns the outcome from the loaded flag.
        steps.load = [this](Game& g) {
            note(g, "load");
            g.state.loaded = loadSucceeds;
        };
        steps.cloneRevival = [this](Game& g) { note(g, "cloneRevival"); };
        return steps;
    }
};

// Takes the wording from the game's own message table, so these tests pin which message is shown
// and not its text.
std::string message(test::TestGame& t, int number) { return t.game->data.messages.text(number) + "\n"; }

// Short text is returned whole. Without that check, 1 character and a size of 2 would wrap the
// unsigned subtraction to a huge position, and substr would throw.
std::string tailOf(const std::string& text, std::size_t size) {
    return text.size() < size ? text : text.substr(text.size() - size);
}

TEST(MainLoopTest, QuitFromTheStartMenuPausesOnce) {
    test::TestGame t("3\n");
    RecordingSteps steps;
    EXPECT_EQ(runGame(*t.game, steps.make()), 0);
    EXPECT_EQ(t.transcript(), "\n" + kStartMenu + kClear + kPause);
    EXPECT_TRUE(steps.calls.empty());
}

TEST(MainLoopTest, InvalidStartChoiceStartsANewGame) {
    // Numbers outside 1 to 3, entries without digits, and one too large for a 32-bit int. The
    // exact transcript holds a single message 5, so nothing left of the bad entry reaches the game
    // menu.
    for (const char* entry : {"4", "0", "-1", "abc", "99999999999", "+"}) {
        test::TestGame t(std::string(entry) + "\n7\n");
        RecordingSteps steps;
        EXPECT_EQ(runGame(*t.game, steps.make()), 0);
        EXPECT_EQ(t.transcript(), "\n" + kStartMenu + message(t, 5) + kClear + "[newGame]\n[loadPlanetNames]\n" +
                                      "[generatePlanets]\n" + kGameMenu + kClear + kPause)
            << entry;
    }
}

TEST(MainLoopTest, InvalidGameChoiceOpensThePlanetList) {
    // The gap in the numbering, a number past the end and a non-number all act like choice 1.
    for (const char* entry : {"4", "8", "x"}) {
        test::TestGame t(std::string("1\n") + entry + "\n7\n");
        RecordingSteps steps;
        runGame(*t.game, steps.make());
        std::vector<std::string> expected = {"newGame",      "loadPlanetNames", "generatePlanets",
                                             "choosePlanet", "encounterCheck",  "planetBattle"};
        EXPECT_EQ(steps.calls, expected) << entry;
        EXPECT_NE(t.transcript().find(kGameMenu + message(t, 5) + kClear + "[choosePlanet]\n" + kClear),
                  std::string::npos)
            << entry;
    }
}

TEST(MainLoopTest, ContinueWithoutASaveShowsTheStartMenuAgain) {
    test::TestGame t("2\n3\n");
    RecordingSteps steps;
    EXPECT_EQ(runGame(*t.game, steps.make()), 0);
    // Counting the missing table writes the first log entry: its "0" line.
    EXPECT_EQ(t.transcript(), "\n" + kStartMenu + kClear + "0\n" + message(t, 2017) + kPause + kClear + kStartMenu +
                                  kClear + kPause);
    EXPECT_TRUE(steps.calls.empty());
}

// Returns void because the ASSERT macros need it; a failed one leaves only this helper, not the
// calling test. The rows may repeat ID 1 since the table declares no key.
void writeSave(const std::string& path, int playerRows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Player_Data (ID INTEGER, Name TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int i = 0; i < playerRows; ++i)
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO Player_Data VALUES (1, 'Vance')", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    sqlite3_close(db);
}

TEST(MainLoopTest, ContinueWithAnEmptyPlayerTableShowsMessage2017) {
    test::TestGame t("2\n3\n");
    writeSave(t.folder.file("vkSave.sqlite"), 0);
    RecordingSteps steps;
    runGame(*t.game, steps.make());
    EXPECT_EQ(t.transcript(),
              "\n" + kStartMenu + kClear + message(t, 2017) + kPause + kClear + kStartMenu + kClear + kPause);
}

TEST(MainLoopTest, ContinueWithASavedPlayerLoadsAndGoesToTheGameMenu) {
    test::TestGame t("2\n7\n");
    // Two player rows: more than one still counts as a save to continue.
    writeSave(t.folder.file("vkSave.sqlite"), 2);
    RecordingSteps steps;
    EXPECT_EQ(runGame(*t.game, steps.make()), 0);
    EXPECT_EQ(steps.calls, std::vector<std::string>{"load"});
    EXPECT_EQ(t.transcript(), "\n" + kStartMenu + kClear + "[load]\n" + kGameMenu + kClear + kPause);
}

TEST(MainLoopTest, ContinueWithASaveThatDoesNotLoadReturnsToTheStartMenu) {
    test::TestGame t("2\n3\n");
    writeSave(t.folder.file("vkSave.sqlite"), 1);
    RecordingSteps steps;
    steps.loadSucceeds = false;
    EXPECT_EQ(runGame(*t.game, steps.make()), 0);
    EXPECT_EQ(steps.calls, std::vector<std::string>{"load"});
    // After a failed load the loop adds no message or pause of its own before the menu.
    EXPECT_EQ(t.transcript(), "\n" + kStartMenu + kClear + "[load]\n" + kStartMenu + kClear + kPause);
}

TEST(MainLoopTest, ContinueWithAnUnreadableSaveShowsMessage2018) {
    test::TestGame t("2\n3\n");
    {
        // The inner block closes the stream, so the bytes are on disk before runGame opens the
        // file.
        std::ofstream garbage(t.folder.file("vkSave.sqlite"), std::ios::binary);
        garbage << std::string(4096, 'x');
    }
    RecordingSteps steps;
    runGame(*t.game, steps.make());
    EXPECT_TRUE(steps.calls.empty());
    EXPECT_EQ(t.transcript().substr(0, 1 + kStartMenu.size() + kClear.size()), "\n" + kStartMenu + kClear);
    // Message 2018, then the line naming the cause.
    const std::string cause = "The file " + t.folder.file("vkSave.sqlite") +
                              " is not a save of this game (it is not a database).\n";
    EXPECT_NE(t.transcript().find(message(t, 2018) + cause + kPause + kClear + kStartMenu),
              std::string::npos)
        << t.transcript();
}

TEST(MainLoopTest, UsedCloneRunsTheCloneStepOnceWithoutTheMenu) {
    test::TestGame t("1\n1\n2\n7\n");
    RecordingSteps steps;
    steps.intercepted = true;
    steps.battleWord = BattleResult::UsedClone;
    MainLoopSteps wired = steps.make();
    // Replaced because intercepted must be true for the planet trip and false for the station
    // trip. The loop asks for the destination before the encounter check, so the change takes
    // effect on this same trip.
    wired.chooseStation = [&steps](Game& g) {
        steps.note(g, "chooseStation");
        steps.intercepted = false;  // the trip to the station is not intercepted
        return 0;
    };
    runGame(*t.game, wired);
    std::vector<std::string> expected = {"newGame",        "loadPlanetNames", "generatePlanets", "choosePlanet",
                                         "encounterCheck", "shipBattle",      "cloneRevival",    "chooseStation",
                                         "encounterCheck", "visitStation"};
    EXPECT_EQ(steps.calls, expected);
    EXPECT_NE(t.transcript().find("[shipBattle]\n[cloneRevival]\n" + kGameMenu), std::string::npos);
}

// A rank outside the fleet table (an old save's "Ensign") meets no fleet: an
// intercepted trip goes on to the planet or the station as if it were not.
TEST(MainLoopTest, RankWithoutAFleetTravelsOnWhenIntercepted) {
    test::TestGame t("1\n1\n2\n7\n");
    RecordingSteps steps;
    steps.intercepted = true;
    MainLoopSteps wired = steps.make();
    // Interception stays on for both trips, yet no shipBattle is expected; only the rank set here
    // differs from an ordinary new game.
    wired.newGame = [&steps](Game& g) {
        steps.note(g, "newGame");
        g.player.captainRank = "Ensign";
    };
    runGame(*t.game, wired);
    std::vector<std::string> expected = {"newGame",        "loadPlanetNames", "generatePlanets", "choosePlanet",
                                         "encounterCheck", "planetBattle",    "chooseStation",   "encounterCheck",
                                         "visitStation"};
    EXPECT_EQ(steps.calls, expected);
}

TEST(MainLoopTest, DestroyedPausesTwiceAndEndsTheGame) {
    // The third 1 must stay unread: had the loop gone on, it would open the planet list and
    // choosePlanet would follow planetBattle.
    test::TestGame t("1\n1\n1\n");
    RecordingSteps steps;
    steps.battleWord = BattleResult::Destroyed;
    EXPECT_EQ(runGame(*t.game, steps.make()), 0);
    EXPECT_EQ(steps.calls.back(), "planetBattle");
    const std::string tail = "[planetBattle]\n" + kPause + kPause;
    EXPECT_EQ(tailOf(t.transcript(), tail.size()), tail);
}

TEST(MainLoopTest, GameMenuDispatchesEveryChoice) {
    // The leading 1 answers the start menu; the game menu gets 2, 3, 5, 6 and 7.
    test::TestGame t("1\n2\n3\n5\n6\n7\n");
    RecordingSteps steps;
    runGame(*t.game, steps.make());
    std::vector<std::string> expected = {"newGame",        "loadPlanetNames", "generatePlanets",    "chooseStation",
                                         "encounterCheck", "visitStation",    "informationScreens", "save",
                                         "load"};
    EXPECT_EQ(steps.calls, expected);
}

TEST(MainLoopTest, EndOfInputAtAnyPromptEndsQuietly) {
    for (const char* input : {"", "1\n", "1\n1\n", "2\n", "abc"}) {
        test::TestGame t(input);
        RecordingSteps steps;
        EXPECT_EQ(runGame(*t.game, steps.make()), 0) << input;
        // Ending in the bare prompt shows that nothing, not even a clear or a pause, is printed
        // once input runs out.
        EXPECT_EQ(tailOf(t.transcript(), 2), "> ") << input;
    }
}

}  // namespace
}  // namespace vk
