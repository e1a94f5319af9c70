// The end of a career under the career rules: the final account on the
// screen and in a file of its own, the captain in the hall of fame, the best
// captains on the next start menu, and the record screen of Ship Status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "save/HallOfFame.h"
#include "shell/InfoScreens.h"
#include "shell/MainLoop.h"
#include "support/TestGame.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

// Steps that start a captain with a small record and let the first trip end
// in `battleWord`.
MainLoopSteps careerSteps(BattleResult battleWord) {
    // Except for the information screens, which run the real informationDatabase, each step is a
    // small stub. The battle stubs return only a word and leave the player's record alone, so the
    // figures set in newGame are the ones the tests later find in the account.
    MainLoopSteps steps;
    steps.newGame = [](Game& g) {
        g.player.captainName = "Vesper";
        g.player.captainRank = "Sub-Lieutenant";
        g.player.Name = "Arcon";
        g.player.Class = "Frigate";
        g.player.FKills = 4;
        g.player.record.battles = 5;
        g.player.record.won = 4;
        g.player.record.lost = 1;
        g.player.record.xarnEarned = 2500;
        // One amount for each of the five battles above; the account's heading "battles 1 to 5"
        // depends on this length.
        g.player.record.xarnHistory = {300, 700, 900, 1400, 200};
        // Each pair is a rank and the number of the battle that brought it, so {"Sub-Lieutenant",
        // 4} is printed as "Sub-Lieutenant in battle 4".
        g.player.record.promotions = {{"Private First Class", 2}, {"Sub-Lieutenant", 4}};
    };
    steps.loadPlanetNames = [](Game&) {};
    steps.generatePlanets = [](Game& g) {
        Planet planet;
        planet.ID = 1;
        planet.distance = 30;
        g.state.planets.push_back(planet);
    };
    steps.choosePlanet = [](Game& g) {
        // The list has a single planet with ID 1, so the returned 1 fits it both as an ID and as a
        // position counted from one.
        g.state.nearbyPlanets = g.state.planets;
        return 1;
    };
    steps.chooseStation = [](Game&) { return -1; };
    steps.encounterCheck = [](Game&, int) { return false; };
    // The word is captured by value because the steps are used after careerSteps has returned and
    // its parameter is gone.
    steps.shipBattle = [battleWord](Game&) { return battleWord; };
    steps.planetBattle = [battleWord](Game&, Planet&) { return battleWord; };
    steps.visitStation = [](Game&, Station&) {};
    steps.informationScreens = [](Game& g) { informationDatabase(g); };
    steps.save = [](Game&) {};
    steps.load = [](Game&) {};
    steps.cloneRevival = [](Game&) {};
    return steps;
}

// A file that cannot be opened gives an empty string, so a missing account shows up as a failed
// text check and not as an exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The final accounts written into the folder.
std::vector<fs::path> accounts(const fs::path& folder) {
    // Looks only at the folder itself, not below it, and in no fixed order, so a caller may index
    // the result only when it expects a single file.
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(folder)) {
        // rfind with start position 0 can match only at the beginning of the name, which makes
        // this a prefix test.
        if (item.path().filename().string().rfind("vkCaptain-", 0) == 0) found.push_back(item.path());
    }
    return found;
}

TEST(CareerEndTest, ADeathWithoutACloneWritesTheAccountAndTheHallOfFame) {
    // The first 1 picks New Game and the second the planet list of the main menu. No quit follows:
    // the lost battle with a cloneRevival that does nothing has to end the game by itself.
    test::TestGame t("1\n1\n");
    t.game->rules = Rules::careerRules();
    ASSERT_EQ(runGame(*t.game, careerSteps(BattleResult::Destroyed)), 0);
    const std::string screen = t.transcript();
    EXPECT_NE(screen.find("Final account of captain Vesper"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Battles: 5 (won 4, lost 1, fled 0, ended in talk 0)"), std::string::npos);
    EXPECT_NE(screen.find("Xarn held after each battle, battles 1 to 5:"), std::string::npos);
    EXPECT_NE(screen.find("Vesper has entered the hall of fame with a score of"), std::string::npos) << screen;

    const std::vector<fs::path> written = accounts(t.folder.path());
    // An ASSERT, since the next line reads written[0], which must not happen on an empty list.
    ASSERT_EQ(written.size(), 1u);
    const std::string account = readFile(written[0]);
    EXPECT_NE(account.find("Ship: Arcon (Frigate)"), std::string::npos) << account;
    EXPECT_NE(account.find("Promotions: Private First Class in battle 2, Sub-Lieutenant in battle 4"),
              std::string::npos);
    std::istringstream lines(account);
    // The limit of 80 counts bytes, as size() does, and holds for every line of the account.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;

    const std::vector<HallOfFameEntry> hall = readHallOfFame(t.folder.file(kHallOfFameFileName));
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_EQ(hall[0].name, "Vesper");
    EXPECT_EQ(hall[0].rank, "Sub-Lieutenant");
    EXPECT_EQ(hall[0].battles, 5);
    EXPECT_EQ(hall[0].kills, 4);
    EXPECT_EQ(hall[0].ending, "died");
    EXPECT_EQ(hall[0].date, "2023-11-14");  // the test clock's day
    // Nothing of it went into the save.
    EXPECT_FALSE(fs::exists(t.folder.file("vkSave.sqlite")));
}

TEST(CareerEndTest, TheNextStartMenuShowsTheBestCaptains) {
    // The 3 quits at the start menu, so no captain is created and the two entries added below are
    // the whole hall.
    test::TestGame t("3\n");
    t.game->rules = Rules::careerRules();
    HallOfFameEntry low;
    low.score = 120;
    low.name = "Arden";
    low.rank = "Private";
    low.battles = 1;
    low.ending = "died";
    low.date = "2026-12-30";
    HallOfFameEntry high = low;
    high.score = 4321;
    high.name = "Brisk";
    high.rank = "Admiral";
    high.battles = 137;
    // The lower score goes in first, so finding 4,321 above 120 shows that the menu ranks by score
    // and not by order of entry. An empty string returned means the entry was written.
    ASSERT_EQ(addToHallOfFame(t.folder.file(kHallOfFameFileName), low), "");
    ASSERT_EQ(addToHallOfFame(t.folder.file(kHallOfFameFileName), high), "");
    runGame(*t.game, careerSteps(BattleResult::Won));
    // Matched as one unbroken piece, which pins the place of the list between the title's border
    // and the menu. It also covers the thousands separator and the singular "1 battle".
    EXPECT_NE(t.transcript().find("||===========================||\n"
                                  "Hall of fame:\n"
                                  "1. 4,321  Brisk, Admiral, 137 battles, died 2026-12-30\n"
                                  "2. 120  Arden, Private, 1 battle, died 2026-12-30\n"
                                  "1) New Game\n"),
              std::string::npos)
        << t.transcript();
}

TEST(CareerEndTest, ABrokenHallOfFameNeitherStopsTheStartMenuNorTheNextEntry) {
    test::TestGame t("1\n1\n");
    t.game->rules = Rules::careerRules();
    {
        // The inner block destroys the stream at its end, so the bytes are flushed and the file
        // closed before runGame reads it.
        std::ofstream broken(t.folder.file(kHallOfFameFileName), std::ios::binary);
        // The literal is split after \x7f because a hex escape takes in every hex digit that
        // follows, and the E would become part of it.
        broken << "\x7f" << "ELF\x01\x02\x03\n\t\t\t\n" << std::string(3000, '\xff');
    }
    ASSERT_EQ(runGame(*t.game, careerSteps(BattleResult::Destroyed)), 0);
    EXPECT_EQ(t.transcript().find("Hall of fame:"), std::string::npos);
    const std::vector<HallOfFameEntry> hall = readHallOfFame(t.folder.file(kHallOfFameFileName));
    // One entry means that the unreadable bytes yielded none and did not keep the new captain out.
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_EQ(hall[0].name, "Vesper");
}

TEST(CareerEndTest, AHallOfFameThatCannotBeWrittenIsNamedAndTheGameEndsNormally) {
    test::TestGame t("1\n1\n");
    t.game->rules = Rules::careerRules();
    // A folder where the new file would go.
    fs::create_directory(t.folder.file(std::string(kHallOfFameFileName) + ".new"));
    // create_directory makes one level at a time, so this has to follow the line above. The folder
    // inside keeps the outer one from being empty, and a plain remove fails on a directory that is
    // not empty.
    fs::create_directory(t.folder.file(std::string(kHallOfFameFileName) + ".new/blocker"));
    ASSERT_EQ(runGame(*t.game, careerSteps(BattleResult::Destroyed)), 0);
    // The text is matched only up to the parenthesis, leaving the reason inside it open.
    EXPECT_NE(t.transcript().find("The hall of fame could not be written ("), std::string::npos) << t.transcript();
}

TEST(CareerEndTest, UnderTheWrittenRulesADeathLeavesNoFiles) {
    test::TestGame t("1\n1\n");
    // No rules are set in this test, so this confirms that the fixture's default has the hall off;
    // the same check after the run shows that playing did not turn it on.
    ASSERT_FALSE(t.game->rules.hallOfFame);
    ASSERT_EQ(runGame(*t.game, careerSteps(BattleResult::Destroyed)), 0);
    ASSERT_FALSE(t.game->rules.hallOfFame);
    EXPECT_FALSE(fs::exists(t.folder.file(kHallOfFameFileName)));
    EXPECT_TRUE(accounts(t.folder.path()).empty());
    EXPECT_EQ(t.transcript().find("Final account"), std::string::npos);
}

TEST(CareerEndTest, ShipStatusShowsTheRecordUnderTheCareerRulesOnly) {
    // The keys are new game, information screens, entry 10, leave the screens, quit, and y to the
    // question about quitting without saving.
    test::TestGame career("1\n3\n10\n9\n7\ny\n");
    career.game->rules = Rules::careerRules();
    runGame(*career.game, careerSteps(BattleResult::Won));
    const std::string screen = career.transcript();
    EXPECT_NE(screen.find("10) Captain's Record\n"), std::string::npos);
    EXPECT_NE(screen.find("Captain's record of Vesper, Sub-Lieutenant\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("       0 +-----\n"), std::string::npos) << screen;

    // The same keys without the final y, since quitting under these rules asks nothing. The 10 is
    // still sent, to show that it opens no record screen here.
    test::TestGame written("1\n3\n10\n9\n7\n");
    runGame(*written.game, careerSteps(BattleResult::Won));
    // find is case-sensitive: the capital R matches the menu entry, the small r on the next line
    // the heading of the screen, so both need their own check.
    EXPECT_EQ(written.transcript().find("Captain's Record"), std::string::npos);
    EXPECT_EQ(written.transcript().find("Captain's record of"), std::string::npos);
}

}  // namespace
}  // namespace vk
