// Saving and continuing through the program's own menus: a scripted new
// game is saved from the game menu and continued in a new run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/WorldGen.h"
#include "save/SaveGame.h"
#include "save/SaveTestSupport.h"
#include "shell/MainLoop.h"
#include "shell/NewGame.h"

namespace vk {
namespace {

using testing::PlayFolderTest;
using testing::queryInt;
using testing::runSql;
using testing::Session;

class ContinueGameTest : public PlayFolderTest {
protected:
    // A new game as the start menu makes it, then a few changes of play.
    void playNewGame(Game& game) {
        newGame(game);
        game.state.planetNames.push_back("");
        game.data.menuData.loadPlanetNames(game.state.planetNames);
        generatePlanets(game.state, game.data.defenseData, game.random);
        addStation(game.state, game.random, "Farpoint");
        addStation(game.state, game.random, "Tessaly Dock");
        game.state.stations[1].inventory.push_back({3, 2, 10.0f, "Item"});
        game.player.adjustXarn(333, Op::Add);
        game.player.adjustFKills(4, Op::Set);
        if (!game.state.planets.empty()) game.state.planets[0].Is_Destroyed = true;
    }
};

TEST_F(ContinueGameTest, SavedNewGameContinuesInTheNextRun) {
    Session first(folder(), "Jorun\n0\n0\n0\n0\n");
    playNewGame(first.game);
    ASSERT_EQ(first.game.player.captainName, "Jorun");
    save(first.game);
    ASSERT_TRUE(first.game.state.saved) << first.terminal.transcript();

    // The next run: "2) Continue Game", then "7) Quit".
    Session second(folder(), "2\n7\n");
    EXPECT_EQ(runGame(second.game, standardSteps()), 0);
    const std::string t = second.terminal.transcript();
    EXPECT_NE(t.find("Player data loaded successfully!\n\n<PAUSE>\n<CLS>\n1) Show planets"),
              std::string::npos)
        << t;
    const Player& p = first.game.player;
    const Player& q = second.game.player;
    EXPECT_EQ(q.captainName, "Jorun");
    EXPECT_EQ(q.Xarn, p.Xarn);
    EXPECT_EQ(q.Rubies, p.Rubies);
    EXPECT_EQ(q.FKills, 4);
    EXPECT_EQ(q.CEXPLvl, p.CEXPLvl);
    EXPECT_EQ(q.CEXPTNL, p.CEXPTNL);
    EXPECT_EQ(q.Name, p.Name);
    EXPECT_EQ(q.laserBanks.size(), p.laserBanks.size());
    ASSERT_FALSE(p.laserBanks.empty());
    EXPECT_EQ(q.laserBanks[0].weapon.Name, p.laserBanks[0].weapon.Name);
    EXPECT_EQ(q.Missions.size(), p.Missions.size());
    ASSERT_EQ(q.Relations.size(), 3u);
    EXPECT_EQ(q.Relations[1].Relation_Name, p.Relations[1].Relation_Name);
    EXPECT_EQ(second.game.state.planets.size(), first.game.state.planets.size());
    if (!first.game.state.planets.empty()) {
        EXPECT_TRUE(second.game.state.planets[0].Is_Destroyed);
    }
    ASSERT_EQ(second.game.state.stations.size(), 2u);
    EXPECT_EQ(second.game.state.stations[1].Name, "Tessaly Dock");
    ASSERT_EQ(second.game.state.stations[1].inventory.size(), 1u);
    EXPECT_EQ(second.game.state.stations[1].inventory[0].Number_Of_Items, 2);
}

TEST_F(ContinueGameTest, GameMenuSaveWritesTheRunningGame) {
    Session first(folder(), "Jorun\n0\n0\n0\n0\n");
    playNewGame(first.game);
    ASSERT_TRUE(saveGame(first.game));
    // Continue, then "5) Save Game" after a change the loop cannot see, quit.
    Session second(folder(), "2\n5\n7\n");
    second.game.player.Xarn = -1;  // replaced by the load
    EXPECT_EQ(runGame(second.game, standardSteps()), 0);
    EXPECT_TRUE(second.game.state.saved);
    EXPECT_EQ(queryInt(savePath(), "SELECT Xarn FROM Player_Data"), first.game.player.Xarn);
    EXPECT_NE(second.terminal.transcript().find("Player data saved successfully!"),
              std::string::npos);
}

TEST_F(ContinueGameTest, ContinueWithASaveThatFailsToLoadShowsTheStartMenuAgain) {
    Session first(folder(), "Jorun\n0\n0\n0\n0\n");
    playNewGame(first.game);
    ASSERT_TRUE(saveGame(first.game));
    runSql(savePath(), "DROP TABLE Relationship_Data;");

    // "2) Continue Game" fails; "3) Quit" from the start menu shown again.
    Session second(folder(), "2\n3\n");
    EXPECT_EQ(runGame(second.game, standardSteps()), 0);
    const std::string t = second.terminal.transcript();
    EXPECT_NE(t.find("A problem occured while loading player relation data."), std::string::npos)
        << t;
    const std::string failure =
        "Loading did not complete successfully.  Check game log for more details\n"
        "Problem in the save: table Relationship_Data is missing.\n<PAUSE>\n<CLS>\n";
    ASSERT_NE(t.find(failure), std::string::npos) << t;
    EXPECT_EQ(t.substr(t.find(failure) + failure.size(), 2), "||");  // the start menu
    EXPECT_EQ(t.find("1) Show planets"), std::string::npos);
    EXPECT_TRUE(second.game.player.captainName.empty());
}

// With no save, or only a link to a file that is not there, Continue Game
// and Load Game say so and make no file: not in the folder, not where the
// link points.
struct NothingToLoad {
    const char* name;
    bool danglingLink;
    bool fromGameMenu;  // "6) Load Game" in a running game; else "2) Continue Game"
    bool career;
};

class NothingToLoadTest : public ContinueGameTest, public ::testing::WithParamInterface<NothingToLoad> {};

TEST_P(NothingToLoadTest, ItIsSaidAndNoFileIsMade) {
    const NothingToLoad& c = GetParam();
    namespace fs = std::filesystem;
    const fs::path elsewhere = fs::path(folder()) / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "gone.sqlite";
    if (c.danglingLink) fs::create_symlink(target, savePath());

    Session session(folder(), c.fromGameMenu ? "" : "2\n3\n");
    session.game.rules = c.career ? Rules::careerRules() : Rules::written();
    if (c.fromGameMenu) {
        load(session.game);
    } else {
        EXPECT_EQ(runGame(session.game, standardSteps()), 0);
    }
    const std::string t = session.terminal.transcript();
    EXPECT_FALSE(session.game.state.loaded);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    if (c.danglingLink) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(savePath())));
        EXPECT_NE(t.find("The save file " + savePath() + " is a link to " + target.string() +
                         ", which does not exist; the game makes no file there.\n"),
                  std::string::npos)
            << t;
    } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(savePath())));
        if (c.fromGameMenu)
            EXPECT_NE(t.find("Loading did not complete successfully.  Check game log for more details\n"
                             "There is no saved game in vkSave.sqlite yet; \"5) Save Game\" writes one.\n"),
                      std::string::npos)
                << t;
        else
            EXPECT_NE(t.find(session.game.data.messages.text(2017)), std::string::npos) << t;
    }
    // The written rules print the log's bare mark line; the career rules none.
    const bool markLine = t.find("\n0\n") != std::string::npos || t.rfind("0\n", 0) == 0;
    EXPECT_EQ(markLine, !c.career) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToLoadTest,
    ::testing::Values(NothingToLoad{"continueWithoutASave", false, false, false},
                      NothingToLoad{"continueWithoutASaveCareer", false, false, true},
                      NothingToLoad{"continueWithADanglingLink", true, false, false},
                      NothingToLoad{"continueWithADanglingLinkCareer", true, false, true},
                      NothingToLoad{"loadWithoutASave", false, true, false},
                      NothingToLoad{"loadWithADanglingLink", true, true, true}),
    [](const ::testing::TestParamInfo<NothingToLoad>& info) { return std::string(info.param.name); });

TEST_F(ContinueGameTest, ControlSequencesInSavedNamesNeverReachTheTerminal) {
    Session first(folder(), "Jorun\n0\n0\n0\n0\n");
    playNewGame(first.game);
    ASSERT_TRUE(saveGame(first.game));
    // Names edited to clear the screen, retitle the window (OSC), move the
    // cursor and (as a C1 control in UTF-8) start an escape sequence.
    runSql(savePath(),
           "UPDATE Player_Data SET Name = 'Jo' || char(27) || '[2J' || char(27) || ']0;owned' || char(7) || 'run',"
           " Rank = Rank || char(27) || 'c';"
           "UPDATE PShip_Data SET Name = Name || char(155) || '2J';"
           "UPDATE Generated_Stations SET Name = Name || char(27) || '[H';"
           "UPDATE Generated_Planets SET Name = Name || char(13) || char(27) || '[2J';"
           "UPDATE Relationship_Data SET Relation_Name = Relation_Name || char(8) || char(127);");

    // Continue; the player, ship, relation and asset screens; the planet
    // list; quit.
    Session second(folder(), "2\n3\n1\n2\n5\n8\n9\n1\n0\n7\n");
    EXPECT_EQ(runGame(second.game, standardSteps()), 0);
    ASSERT_EQ(second.game.player.captainName.substr(0, 3), "Jo\x1b");  // loaded as saved
    const std::string t = second.terminal.transcript();
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto byte = static_cast<unsigned char>(t[i]);
        const bool control = (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f ||
                             (byte == 0xc2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) <= 0x9f &&
                              static_cast<unsigned char>(t[i + 1]) >= 0x80);
        ASSERT_FALSE(control) << "control byte " << int(byte) << " at " << i << " in:\n" << t.substr(i > 80 ? i - 80 : 0, 160);
    }
    EXPECT_NE(t.find("Jo?[2J?]0;owned?run"), std::string::npos) << t;
    EXPECT_NE(t.find("Tessaly Dock?[H's Inventory:"), std::string::npos) << t;
    EXPECT_NE(t.find("Juslorth Empire??"), std::string::npos) << t;
    EXPECT_NE(t.find("??[2J"), std::string::npos) << t;  // a planet's carriage return and escape
    EXPECT_NE(t.find("?2J"), std::string::npos) << t;
}

}  // namespace
}  // namespace vk
