// Saves the game did not write itself, or files that are no save at all:
// a save with only the written columns of the planet tables, a revived
// captain's ship after a load, and a file in the save's place that is not
// a save (kept under a new name, never overwritten, while the save goes on).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/ShipBattle.h"
#include "model/WorldGen.h"
#include "save/SaveFailure.h"
#include "save/SaveGame.h"
#include "save/SaveTestSupport.h"
#include "shell/MainLoop.h"
#include "shell/NewGame.h"
#include "station/CloneFacility.h"
#include "support/Permissions.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using testing::PlayFolderTest;
using testing::queryInt;
using testing::runSql;
using testing::Session;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of a folder whose names start with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

class SaveRecoveryTest : public PlayFolderTest {
protected:
    // A new game with a world, a wingman in another ship type, two stations
    // and a clone stored at the second; saved.
    void saveANewGame() {
        Session first(folder(), "Jorun\n0\n0\n0\n0\n");
        Game& game = first.game;
        newGame(game);
        game.state.planetNames.push_back("");
        game.data.menuData.loadPlanetNames(game.state.planetNames);
        generatePlanets(game.state, game.data.defenseData, game.random);
        Player wingman;
        wingman.captainName = "Tam Reyes";
        buildShip(wingman, game.data.shipData, kWingmanShip);
        installWeapon(wingman, game.data.weaponData, 1, "laser");
        game.player.Wingmen.push_back(wingman);
        addStation(game.state, game.random, "Farpoint");
        addStation(game.state, game.random, "Tessaly Dock");
        game.state.stations[1].inventory.push_back({2, 1, 10.0f, "Item"});  // a clone
        ASSERT_TRUE(saveGame(game)) << first.terminal.transcript();
        saved_ = game.player;
    }

    static constexpr int kWingmanShip = 7;  // not the first of its class
    Player saved_;
};

// ---- The written layout ----------------------------------------------------

// Rebuilds the two planet tables with only the columns of the written save
// layout, keeping every row.
const char* const kWrittenPlanetTables =
    "CREATE TABLE d (TID INTEGER, PID INTEGER, PDID INTEGER);"
    "INSERT INTO d SELECT TID, PID, PDID FROM Planetary_Defenses ORDER BY rowid;"
    "DROP TABLE Planetary_Defenses; ALTER TABLE d RENAME TO Planetary_Defenses;"
    "CREATE TABLE s (TID INTEGER, PID INTEGER, MID INTEGER);"
    "INSERT INTO s SELECT TID, PID, MID FROM Planetary_Shields ORDER BY rowid;"
    "DROP TABLE Planetary_Shields; ALTER TABLE s RENAME TO Planetary_Shields;";

// The battle state the saved planets were given before the save.
const char* const kBatteredPlanets =
    "UPDATE Planetary_Defenses SET Integrity = 1.5, Battle_State = 'Destroyed';"
    "UPDATE Planetary_Shields SET Strength = 0, Down = 1, Down_Turns = 2;";

struct AddedColumnsCase {
    const char* what;
    const char* sql;  // run on the battered save
};

void PrintTo(const AddedColumnsCase& c, std::ostream* os) { *os << c.what; }

class AddedColumnsTest : public SaveRecoveryTest,
                         public ::testing::WithParamInterface<AddedColumnsCase> {};

// A save without the columns this game adds (or with NULL in them) continues
// into the game with every defense and shield as the catalog makes it.
TEST_P(AddedColumnsTest, ContinuesWithFullStrengthDefensesAndShields) {
    saveANewGame();
    runSql(savePath(), kBatteredPlanets);
    const long long defenses = queryInt(savePath(), "SELECT COUNT(*) FROM Planetary_Defenses");
    const long long shields = queryInt(savePath(), "SELECT COUNT(*) FROM Planetary_Shields");
    ASSERT_GT(defenses, 0);
    ASSERT_GT(shields, 0);
    runSql(savePath(), GetParam().sql);

    // "2) Continue Game", then "7) Quit".
    Session second(folder(), "2\n7\n");
    EXPECT_EQ(runGame(second.game, standardSteps()), 0);
    const std::string t = second.terminal.transcript();
    ASSERT_TRUE(second.game.state.loaded) << t;
    EXPECT_EQ(t.find("A problem occured"), std::string::npos) << t;
    long long loadedDefenses = 0;
    long long loadedShields = 0;
    for (const Planet& planet : second.game.state.planets) {
        for (const PlanetaryDefense& d : planet.defenses) {
            ++loadedDefenses;
            EXPECT_FALSE(d.Name.empty());
            EXPECT_EQ(d.Integrity, d.MaxIntegrity) << planet.Name << " " << d.Name;
            EXPECT_EQ(d.battleState, "") << planet.Name << " " << d.Name;
        }
        for (const PlanetaryShield& s : planet.shields) {
            ++loadedShields;
            EXPECT_EQ(s.Strength, s.MaxStrength) << planet.Name << " " << s.Name;
            EXPECT_FALSE(s.down);
            EXPECT_EQ(s.downTurns, 0);
        }
    }
    EXPECT_EQ(loadedDefenses, defenses);
    EXPECT_EQ(loadedShields, shields);
    // The game as loaded is what its next save would write, so nothing of it
    // counts as unsaved, whatever the file lacked.
    EXPECT_FALSE(unsavedProgress(second.game));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddedColumnsTest,
    ::testing::Values(
        AddedColumnsCase{"written layout", kWrittenPlanetTables},
        AddedColumnsCase{"NULL in the added columns",
                         "UPDATE Planetary_Defenses SET Integrity = NULL, Battle_State = NULL;"
                         "UPDATE Planetary_Shields SET Strength = NULL, Down = NULL, "
                         "Down_Turns = NULL;"}),
    [](const ::testing::TestParamInfo<AddedColumnsCase>& info) {
        return std::string(info.param.sql == kWrittenPlanetTables ? "WrittenLayout" : "Nulls");
    });

// The state this game writes still comes back as saved, and a save over a
// file of the written layout writes it again.
TEST_F(SaveRecoveryTest, SavedPlanetStateStillRoundTripsOverAWrittenLayoutFile) {
    saveANewGame();
    runSql(savePath(), kWrittenPlanetTables);
    {
        Session second(folder());
        ASSERT_TRUE(loadGame(second.game));
        for (Planet& p : second.game.state.planets) {
            if (p.defenses.empty()) continue;
            p.defenses[0].Integrity = 7.25f;
            p.defenses[0].battleState = "Destroyed";
            break;
        }
        for (Planet& p : second.game.state.planets) {
            if (p.shields.empty()) continue;
            p.shields[0].Strength = 3.5f;
            p.shields[0].down = true;
            p.shields[0].downTurns = 1;
            break;
        }
        ASSERT_TRUE(saveGame(second.game));
    }
    Session third(folder());
    ASSERT_TRUE(loadGame(third.game));
    int found = 0;
    for (const Planet& p : third.game.state.planets) {
        if (p.defenses.empty()) continue;
        EXPECT_EQ(p.defenses[0].Integrity, 7.25f);
        EXPECT_EQ(p.defenses[0].battleState, "Destroyed");
        ++found;
        break;
    }
    for (const Planet& p : third.game.state.planets) {
        if (p.shields.empty()) continue;
        EXPECT_EQ(p.shields[0].Strength, 3.5f);
        EXPECT_TRUE(p.shields[0].down);
        EXPECT_EQ(p.shields[0].downTurns, 1);
        ++found;
        break;
    }
    EXPECT_EQ(found, 2) << "no planet with a defense, or none with a shield";
}

// ---- The clone step after a load ---------------------------------------------

// A game in the play folder with scripted random numbers, for a battle.
struct BattleSession {
    BattleSession(const std::string& folder, std::string input, std::vector<int> numbers = {})
        : terminal(std::move(input)), console(terminal), random(std::move(numbers), 0),
          clock(1700000000), game(console, random, clock, DataFiles::inFolder(folder)) {}
    ScriptedTerminal terminal;
    Console console;
    test::QueuedRandom random;
    FixedClock clock;
    Game game;
};

// Loads the save and leaves the player weak and slow, so the enemy acts
// first and demands the ship.
void loadWeakened(Game& game) {
    ASSERT_TRUE(loadGame(game));
    Player& p = game.player;
    p.HPoints = p.MHPoints * 0.2f;
    p.MInit = -1;
    p.CEXP = 1000;
}

// New game, save, continue, surrender the ship in a ship battle with a clone
// stored, then the clone step: the captain wakes in the saved ship type,
// with its mounts and weapons, able to fight.
TEST_F(SaveRecoveryTest, CaptainWhoSurrendersInALoadedGameGetsTheSavedShipBack) {
    saveANewGame();
    ASSERT_NE(saved_.Name, kGivenUpShipName);

    // How many numbers the battle takes before the player's first answer.
    std::size_t setUp = 0;
    {
        BattleSession probe(folder(), "y\n");
        loadWeakened(probe.game);
        const std::size_t before = probe.random.drawn();
        EXPECT_THROW(ShipBattle(probe.game), EndOfInput);
        setUp = probe.random.drawn() - before;
    }
    std::vector<int> numbers(setUp, 0);
    numbers.push_back(test::forRoll(15));  // the enemy talks
    numbers.push_back(test::forRoll(50));  // the player gives up the ship
    numbers.push_back(test::forRoll(2));   // and is let go, not captured
    BattleSession s(folder(), "y\n2\n2\n2\n", numbers);
    loadWeakened(s.game);
    ASSERT_EQ(ShipBattle(s.game), BattleResult::UsedClone) << s.terminal.transcript();
    ASSERT_EQ(s.game.player.Name, kGivenUpShipName);
    cloneRevival(s.game);

    const Player& p = s.game.player;
    EXPECT_EQ(p.Name, saved_.Name);
    EXPECT_EQ(p.Class, saved_.Class);
    EXPECT_EQ(p.TLevel, saved_.TLevel);
    EXPECT_EQ(p.MInit, saved_.MInit);
    EXPECT_EQ(p.WHP, saved_.WHP);
    EXPECT_EQ(p.LB, saved_.LB);
    EXPECT_EQ(p.MT, saved_.MT);
    EXPECT_EQ(p.BH, saved_.BH);
    EXPECT_GT(p.HPoints, 0.0f);
    EXPECT_EQ(p.HPoints, p.MHPoints);
    for (WeaponType type : kAllWeaponTypes) {
        ASSERT_EQ(p.mountsOf(type).size(), saved_.mountsOf(type).size());
        for (std::size_t i = 0; i < p.mountsOf(type).size(); ++i)
            EXPECT_EQ(p.mountsOf(type)[i].weapon.ID, saved_.mountsOf(type)[i].weapon.ID);
    }
    EXPECT_NE(s.terminal.transcript().find("E-Med Facility of Tessaly Dock Station"),
              std::string::npos);
}

// Every loaded ship knows its type again, the wingmen's included: from the
// saved type name, else from the class, else none.
TEST_F(SaveRecoveryTest, LoadedShipsFindTheirTypeByNameThenByClass) {
    saveANewGame();
    const std::string content = folder() + "/vkDatabase.sqlite";
    const long long firstDestroyer =
        queryInt(content, "SELECT MIN(ID) FROM Ship_Data WHERE Class = 'Destroyer'");
    const long long wingmanShip = kWingmanShip;
    ASSERT_GT(firstDestroyer, 0);
    ASSERT_NE(firstDestroyer, wingmanShip);
    struct Case {
        const char* sql;      // run on the save
        long long playerType;  // -1: the type the new game built
        long long wingmanType;
    };
    const Case cases[] = {
        {"", -1, wingmanShip},
        {"UPDATE PWShip_Data SET Name = 'Refitted Hull';", -1, firstDestroyer},
        {"UPDATE PShip_Data SET Name = 'Refitted Hull', Class = 'Pleasure Yacht';", 0,
         wingmanShip},
    };
    const std::string original = fileBytes(savePath());
    for (const Case& c : cases) {
        {
            std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
            out << original;
        }
        if (*c.sql) runSql(savePath(), c.sql);
        Session s(folder());
        ASSERT_TRUE(loadGame(s.game)) << c.sql;
        EXPECT_EQ(s.game.player.shipTypeId, c.playerType < 0 ? saved_.shipTypeId : c.playerType)
            << c.sql;
        ASSERT_EQ(s.game.player.Wingmen.size(), 1u);
        EXPECT_EQ(s.game.player.Wingmen[0].shipTypeId, c.wingmanType) << c.sql;
    }
    EXPECT_GT(saved_.shipTypeId, 0);
}

// ---- A file in the save's place that is not a save ----------------------------

enum class Foreign { Text, Truncated, ContentCopy, ContentLink, Empty };

struct ForeignCase {
    const char* what;
    Foreign kind;
    const char* why;  // what the line says the file is; nullptr: it is a save
};

void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.what; }

class ForeignFileTest : public SaveRecoveryTest, public ::testing::WithParamInterface<ForeignCase> {
protected:
    // Puts the case's file in the save's place; returns the path whose bytes
    // must survive (the link's target for a link).
    std::string placeFile(const ForeignCase& c) {
        const std::string content = folder() + "/content-copy.sqlite";
        switch (c.kind) {
            case Foreign::Text: {
                std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
                out << "Captain's notes: buy more missiles at Farpoint.\n";
                break;
            }
            case Foreign::Truncated: {
                saveANewGame();
                const std::string whole = fileBytes(savePath());
                std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
                out << whole.substr(0, whole.size() / 2);
                break;
            }
            case Foreign::ContentCopy:
                fs::copy_file(folder() + "/vkDatabase.sqlite", savePath());
                break;
            case Foreign::ContentLink:
                fs::copy_file(folder() + "/vkDatabase.sqlite", content);
                fs::create_symlink(content, savePath());
                return content;
            case Foreign::Empty:
                std::ofstream(savePath(), std::ios::binary | std::ios::trunc);
                break;
        }
        return savePath();
    }
};

// "5) Save Game" over the file: a file that is not a save is kept under a
// new name beside it, with one line saying so and a log entry, and the save
// is written; a later save finds its own file.
TEST_P(ForeignFileTest, SaveKeepsTheFileUnderANewNameAndWritesTheSave) {
    const ForeignCase& c = GetParam();
    const std::string kept = placeFile(c);
    const std::string keptBytes = fileBytes(kept);
    const long long missions =
        c.kind == Foreign::ContentLink ? queryInt(kept, "SELECT COUNT(*) FROM Mission_Data") : 0;

    Session session(folder());
    session.game.player.captainName = "Mara Vosk";
    session.game.player.adjustXarn(4321, Op::Set);
    save(session.game);
    const std::string t = session.terminal.transcript();
    ASSERT_TRUE(session.game.state.saved) << t;
    EXPECT_NE(t.find("Player data saved successfully!"), std::string::npos) << t;

    const std::vector<std::string> broken = filesStartingWith(folder(), "vkSave.sqlite.broken-");
    if (c.why == nullptr) {
        EXPECT_TRUE(broken.empty());
        EXPECT_EQ(t.find("is not a save"), std::string::npos) << t;
    } else {
        ASSERT_EQ(broken.size(), 1u) << t;
        EXPECT_TRUE(std::regex_match(broken[0], std::regex(R"(vkSave\.sqlite\.broken-\d{8}-\d{6})")))
            << broken[0];
        const std::regex line("(^|\\n)The file " + std::regex_replace(savePath(), std::regex(R"([.+])"), R"(\$&)") +
                              " is not a save of this game \\(" + c.why +
                              "[^\\n]*\\); it is kept as " + broken[0] +
                              " beside it, and a new save is written\\.\\n");
        EXPECT_TRUE(std::regex_search(t, line)) << t;
        const std::string keptAs = folder() + "/" + broken[0];
        if (c.kind == Foreign::ContentLink) {
            // The link was moved, not its target.
            ASSERT_TRUE(fs::is_symlink(keptAs));
            EXPECT_EQ(fs::read_symlink(keptAs), fs::path(kept));
            EXPECT_EQ(queryInt(kept, "SELECT COUNT(*) FROM Mission_Data"), missions);
            EXPECT_FALSE(fs::is_symlink(savePath()));
        }
        // The kept file (for a link: its target) is as it was.
        EXPECT_TRUE(fileBytes(c.kind == Foreign::ContentLink ? kept : keptAs) == keptBytes)
            << "the kept file changed";
        const std::string log = fileBytes(logPath());
        EXPECT_NE(log.find("kept as " + keptAs), std::string::npos) << log;
    }

    // The new save loads, and a second save finds its own file.
    Session later(folder());
    ASSERT_TRUE(loadGame(later.game)) << later.terminal.transcript();
    EXPECT_EQ(later.game.player.captainName, "Mara Vosk");
    EXPECT_EQ(later.game.player.Xarn, 4321);
    later.terminal.clearTranscript();
    save(later.game);
    EXPECT_TRUE(later.game.state.saved);
    EXPECT_EQ(later.terminal.transcript().find("is not a save"), std::string::npos);
    EXPECT_EQ(filesStartingWith(folder(), "vkSave.sqlite.broken-").size(), broken.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignFileTest,
    ::testing::Values(ForeignCase{"text file", Foreign::Text, "it is not a database"},
                      ForeignCase{"truncated save", Foreign::Truncated, "it is damaged: "},
                      ForeignCase{"copy of the content database", Foreign::ContentCopy,
                                  "it holds none of the save's tables"},
                      ForeignCase{"link to the content database", Foreign::ContentLink,
                                  "it holds none of the save's tables"},
                      ForeignCase{"empty file", Foreign::Empty, nullptr}),
    [](const ::testing::TestParamInfo<ForeignCase>& info) {
        std::string name;
        for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Two files set aside within the same second: the second gets a name of
// its own, and the first kept file is not overwritten.
TEST_F(SaveRecoveryTest, AKeptFileIsNeverOverwritten) {
    Session session(folder());
    const std::string notes[] = {"first notes\n", "second notes\n"};
    for (const std::string& text : notes) {
        {
            std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
            out << text;
        }
        ASSERT_TRUE(saveGame(session.game)) << session.terminal.transcript();
    }
    std::vector<std::string> kept = filesStartingWith(folder(), "vkSave.sqlite.broken-");
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1], kept[0] + "-2");
    EXPECT_EQ(fileBytes(folder() + "/" + kept[0]), notes[0]);
    EXPECT_EQ(fileBytes(folder() + "/" + kept[1]), notes[1]);
}

// A save locked by another program is no foreign file: the save fails and
// the file stays byte for byte, with nothing set aside.
TEST_F(SaveRecoveryTest, ALockedSaveFailsAndStaysByteForByte) {
    saveANewGame();
    const std::string before = fileBytes(savePath());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(savePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Session session(folder());
    session.game.player.captainName = "Changed";
    save(session.game);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const std::string t = session.terminal.transcript();
    EXPECT_FALSE(session.game.state.saved);
    EXPECT_NE(t.find("Saving did not complete successfully.  Check game log for more details\n"
                     "The save file " + savePath() + " is locked by another program"),
              std::string::npos)
        << t;
    EXPECT_TRUE(fileBytes(savePath()) == before);
    EXPECT_TRUE(filesStartingWith(folder(), "vkSave.sqlite.broken-").empty());
}

// A file that is not a save in a folder that cannot be written: nothing can
// be moved, so the save fails, names the folder, and the file stays.
TEST_F(SaveRecoveryTest, AForeignFileInAReadOnlyFolderStaysAndTheSaveFails) {
    {
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        out << "not a save\n";
    }
    Session session(folder());
    fs::permissions(folder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    bool faultInPlace = true;
    {
        test::WithoutPermissionOverride bind;
        std::ofstream probe(folder() + "/probe");
        if (probe.is_open()) {
            faultInPlace = false;
        } else {
            save(session.game);
        }
    }
    fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add);
    if (!faultInPlace) GTEST_SKIP() << "this process writes to read-only folders";
    const std::string t = session.terminal.transcript();
    EXPECT_FALSE(session.game.state.saved);
    EXPECT_NE(t.find("Saving did not complete successfully.  Check game log for more details\n"
                     "The play folder " + folder() + " is read-only, so the game cannot save there."),
              std::string::npos)
        << t;
    EXPECT_EQ(fileBytes(savePath()), "not a save\n");
    EXPECT_TRUE(filesStartingWith(folder(), "vkSave.sqlite.broken-").empty());
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// Zeroes the root page of a table of the save, as a damaged disk would.
void zeroRootPage(const std::string& path, const std::string& table) {
    const long long root =
        testing::queryInt(path, "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'");
    const long long pageSize = testing::queryInt(path, "PRAGMA page_size");
    ASSERT_GT(root, 1);
    ASSERT_GT(pageSize, 0);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>((root - 1) * pageSize));
    const std::string zeros(static_cast<std::size_t>(pageSize), '\0');
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// A table whose page was zeroed ends before the rows it counts, which
// leaves SQLite without an error: the load says the file is damaged, not
// "not an error"; and the page check's verdict is one line without the
// heading SQLite puts over it.
TEST_F(SaveRecoveryTest, AZeroedPageIsNamedAsDamageInOneLine) {
    saveANewGame();
    zeroRootPage(savePath(), "Generated_Planets");

    Session later(folder());
    load(later.game);
    const std::string t = later.terminal.transcript();
    EXPECT_EQ(t.find("not an error"), std::string::npos) << t;
    EXPECT_NE(t.find("table Generated_Planets could not be read: it holds fewer rows than it counts, so the file "
                     "is damaged"),
              std::string::npos)
        << t;

    bool failed = false;
    DbConnection db(later.game.data.errorLog, later.game.data.files);
    db.openSave(failed, SaveOpen::ExistingOnly);
    const FailureCause cause = inspectSaveFile(db, !failed, true);
    db.closeConnection(failed);
    EXPECT_EQ(cause.detail.rfind("it is damaged: ", 0), 0u) << cause.detail;
    EXPECT_EQ(cause.detail.find("***"), std::string::npos) << cause.detail;
    EXPECT_EQ(cause.detail.find('\n'), std::string::npos) << cause.detail;
    EXPECT_GT(cause.detail.size(), std::string("it is damaged: ").size()) << cause.detail;
}

// A stray byte in a table's text in the save: SQLite's error quotes the
// text to the end of the table, and a table written over several lines by
// hand brings its line breaks; the player reads the cause in one line.
TEST_F(SaveRecoveryTest, ADamagedTableTextIsNamedInOneLine) {
    saveANewGame();
    const std::string sql = testing::queryText(savePath(), "SELECT sql FROM sqlite_master WHERE name = 'Player_Data'");
    ASSERT_NE(sql.find("Name TEXT"), std::string::npos) << sql;
    testing::runSql(savePath(),
                    "PRAGMA writable_schema = ON;"
                    "UPDATE sqlite_master SET sql = replace(replace(sql, ', ', ',' || char(10) || '    '), "
                    "'Name TEXT', '`ame TEXT') WHERE name = 'Player_Data';");

    Session later(folder());
    bool failed = false;
    DbConnection db(later.game.data.errorLog, later.game.data.files);
    db.openSave(failed, SaveOpen::ExistingOnly);
    const FailureCause cause = inspectSaveFile(db, !failed, true);
    db.closeConnection(failed);
    EXPECT_EQ(cause.kind, SaveTrouble::NotASave);
    EXPECT_EQ(cause.detail.rfind("it is damaged: malformed database schema (Player_Data) - unrecognized token: "
                                 "\"`ame TEXT, Rank TEXT, ",
                                 0),
              0u)
        << cause.detail;
    EXPECT_EQ(cause.detail.find('\n'), std::string::npos) << cause.detail;
    EXPECT_LE(cause.detail.size(), 200u) << cause.detail;
}

}  // namespace
}  // namespace vk
