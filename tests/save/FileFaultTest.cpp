// What the game does when its save file or its folder lets it down: a file
// that is no database, tables missing or added, values of the wrong type, a
// read-only folder or file, a file locked by another connection, a full
// disk. Each run goes through the program's own menus: the failure line is
// shown, the log gets an entry, the earlier save survives, the running game
// stays as it was and the next menu follows.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "model/WorldGen.h"
#include "save/SaveGame.h"
#include "shell/MainLoop.h"
#include "shell/NewGame.h"
#include "support/FaultyDisk.h"
#include "support/Permissions.h"
#include "support/TestGame.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::FaultyDisk;
using test::WithoutPermissionOverride;
using test::TestGame;

// The first line of the start menu. LoadFaultTest looks for it straight after a failure and the
// pause, which proves that a failed Continue Game led back to this menu and not into the game.
const std::string kStartMenuTop = "||===========================||\n";
// The first line of the game menu. Found right after a failure line, its cause and the pause, it
// shows that the running game went on to its next menu.
const std::string kGameMenuTop = "1) Show planets within 50LY\n";
// This and kLoadFailed end in a line break, so a test can append the expected cause directly and
// so require that it stands on the very next line.
const std::string kSaveFailed =
    "Saving did not complete successfully.  Check game log for more details\n";
const std::string kLoadFailed =
    "Loading did not complete successfully.  Check game log for more details\n";
// The marks that a pause and a screen clear leave in a test transcript. Tests put them between a
// failure and the next menu, so the player must have had a pause to read the message before the
// screen went.
const std::string kPauseAndClear = "<PAUSE>\n<CLS>\n";
// The answers to the new game's questions: the captain's name, then four zeros. The menu choice is
// not part of it, so a script that starts at the start menu puts "1\n" in front.
const std::string kNewGameInput = "Jorun\n0\n0\n0\n0\n";

// Rolls for the scripted games: varied enough for world generation.
const std::vector<int> kRolls = {17, 4, 250, 3, 9000, 61, 2, 777, 12, 31000, 5, 140, 8, 23};

// `text` with "{save}" and "{folder}" replaced by the run's save file and
// play folder.
std::string inRun(std::string text, const TestGame& run) {
    // Both values belong to the given run, because every run has its own play folder. Text that
    // holds neither mark comes back unchanged.
    const std::pair<std::string, std::string> places[] = {
        {"{save}", run.folder.file("vkSave.sqlite")}, {"{folder}", run.folder.path().string()}};
    // After a replacement the search goes on from the start of the inserted value, not from behind
    // it. A value must therefore not contain its own mark, or the loop would not end. Repeated
    // marks are replaced one after the other, and the save mark is finished before the folder mark
    // begins.
    for (const auto& [mark, value] : places)
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), value);
    return text;
}

// Reads a file whole and in binary, so that two readings can be compared byte for byte. A file
// that cannot be opened gives an empty string, which makes a later search for a log entry fail
// with an empty log shown.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every table of a database with its rows, each value with its storage type.
// Opened for writing, as the game opens it, so that a journal left behind by
// an interrupted write is rolled back first.
std::string databaseContents(const std::string& path) {
    // The handle starts as null and is closed on the failure path as well, since SQLite usually
    // hands back a handle even when opening fails, and that handle has to be released.
    sqlite3* db = nullptr;
    std::ostringstream out;
    // SQLITE_OPEN_CREATE is left out on purpose of the call: a save file that has vanished gives
    // "<cannot open>", which differs from the expected contents, where a plain sqlite3_open would
    // make a new empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "<cannot open>";
    }
    sqlite3_stmt* tables = nullptr;
    // Sorting by name makes the text independent of the order in which the tables were created, so
    // two dumps can be compared as plain strings.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        out << "[" << name << "]\n";
        sqlite3_stmt* rows = nullptr;
        // A table name cannot be bound as a parameter, so it is put into the SQL inside double
        // quotes. Ordering by rowid keeps the rows in a fixed order, so a reordered or rewritten
        // table shows up as a difference.
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + name + "\" ORDER BY rowid").c_str(), -1, &rows,
                           nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                const unsigned char* text = sqlite3_column_text(rows, c);
                // A NULL value gives a null text pointer, which must not be streamed, so the word
                // NULL is written in its place.
                out << sqlite3_column_type(rows, c) << ":" << (text ? (const char*)text : "NULL")
                    << " ";
            }
            out << "\n";
        }
        // The row statement is finalized inside the loop, before the next table's statement takes
        // over the variable. sqlite3_close refuses to close a connection that still has unfinished
        // statements, and the file would then stay open.
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    return out.str();
}

// Changes a save file from outside the game. The ASSERT macros need a function that returns void,
// and they leave only this helper: the calling test carries on after a failure here, although it
// is marked as failed.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, because the assertion at the end
    // still prints it. SQLite leaves the pointer null when there was no error.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // The connection is closed before the result is asserted, since a failed ASSERT returns at
    // once and would leave the save file open for the game that runs next.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

// Runs SQL on a database file; the number of rows it changed (-1 on an error).
int rowsChangedBy(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    // No callback is passed, so rows that a SELECT returns are dropped. If one of several
    // statements fails, the ones after it do not run and the result below becomes -1.
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // sqlite3_total_changes adds up the changes of the whole connection, where sqlite3_changes
    // would report just the last statement. For SQL that deletes one ship row and then updates one
    // flag row the result is 2.
    const int changed = sqlite3_total_changes(db);
    sqlite3_close(db);
    return rc == SQLITE_OK ? changed : -1;
}

// The parts of a game a save carries, as one text, for comparing games.
std::string describe(const Game& game) {
    // Two games count as equal in these tests when their texts are equal. A field that is not
    // written here, such as a mission's Progress or a stored item's condition, goes unseen by such
    // a comparison, so a newly saved field has to be added here to be covered.
    std::ostringstream s;
    // A wingman is a Player like the captain, so one lambda writes the ship part for both. It ends
    // the line, which is why the caller writes its own part of a wingman's line first.
    auto ship = [&](const Player& p) {
        s << p.Name << "/" << p.Class << "/" << p.TLevel << "/" << p.SPoints << "/" << p.HPoints
          << " mounts";
        // Pointers to the five mount lists are looped over, so the lists are not copied. Each
        // mount is written as its ID and weapon name, so a weapon that moved to another mount
        // changes the text.
        for (const auto* list : {&p.laserBanks, &p.missileTurrets, &p.bombHolds, &p.railgunMounts,
                                 &p.heavyBays})
            for (const Hardpoint& h : *list) s << " " << h.ID << ":" << h.weapon.Name;
        s << "\n";
    };
    const Player& p = game.player;
    s << p.captainName << "/" << p.captainRank << "/" << p.CEXPLvl << "/" << p.CEXP << "/"
      << p.CEXPTNL << " cargo " << p.Xarn << "," << p.Rubies << "," << p.Diamonds << ","
      << p.Uranium << " kills " << p.FKills << "," << p.Planets_Destroyed << "\n";
    ship(p);
    for (const Player& w : p.Wingmen) {
        s << "wingman " << w.captainName << "/" << w.CEXPLvl << " ";
        ship(w);
    }
    // Open and closed missions get different words, so a mission that moved from one list to the
    // other shows up even if its ID is unchanged.
    for (const Mission& m : p.Missions) s << "mission " << m.ID << " " << m.Mission_State << "\n";
    for (const Mission& m : p.InactiveMissions) s << "closed " << m.ID << "\n";
    for (const Relation& r : p.Relations)
        s << "relation " << r.Relation_Name << " " << r.Relation_Affinity << "\n";
    // The stored things follow the station's name on the same line as ID, "x", count, ":" and
    // type. Item 3 with a count of 2 at the second station gives "Tessaly Dock 3x2:Item", the text
    // that SetUp looks for.
    for (const Station& st : game.state.stations) {
        s << "station " << st.ID << " " << st.Name;
        for (const StationInventoryItem& item : st.inventory)
            s << " " << item.IID << "x" << item.Number_Of_Items << ":" << item.Type;
        s << "\n";
    }
    // Of a planet's defenses and shields just the numbers are written, so a changed module of the
    // same count does not alter the text, while a lost or doubled one does.
    for (const Planet& pl : game.state.planets)
        s << "planet " << pl.ID << " " << pl.Name << " " << pl.Current_Pop << " "
          << pl.defenses.size() << " " << pl.shields.size() << " " << pl.Is_Destroyed << "\n";
    return s.str();
}

// The program's own steps, with a new game that also has a wingman, two
// stations and something stored, so every kind of saved table has rows.
MainLoopSteps playSteps() {
    // Starting from the standard steps keeps the program's own menus, save and load in the run;
    // just the two steps that build the new world are replaced below.
    MainLoopSteps steps = standardSteps();
    steps.newGame = [](Game& game) {
        newGame(game);
        // The wingman is a full copy of the new captain, so he flies the same ship with the same
        // mounts. The copy is taken before the cargo and kills are changed below, so those changes
        // do not reach him.
        Player wingman = game.player;
        // SetUp searches the loaded game for this name to make sure that the wingman really went
        // through the save.
        wingman.captainName = "Tam Reyes";
        wingman.CEXPLvl = 2;
        game.player.Wingmen.push_back(wingman);
        addStation(game.state, game.random, "Farpoint");
        addStation(game.state, game.random, "Tessaly Dock");
        // Index 1 is the Tessaly Dock and needs both stations added just before. The entry is item
        // 3 with a count of 2; the stored-thing cases of HostileSaveTest find it again by IID = 3
        // and edit it.
        game.state.stations[1].inventory.push_back({3, 2, 10.0f, "Item"});
        game.player.adjustXarn(333, Op::Add);
        // Op::Set makes the kill count 4 whatever it was before, while the Xarn above is added to
        // what the new game gave.
        game.player.adjustFKills(4, Op::Set);
    };
    // The original step is copied out before it is replaced, and the lambda keeps that copy by
    // value. A call through steps.generatePlanets would reach the new lambda again and not return,
    // and a reference to this local would dangle after playSteps returns.
    const auto generatePlanets = steps.generatePlanets;
    steps.generatePlanets = [generatePlanets](Game& game) {
        generatePlanets(game);
        // A planet with two defenses and a shield module, so the planet
        // tables have rows whatever the rolls gave.
        Planet& planet = game.state.planets.at(0);
        // An empty defense is appended first and then filled in place from the catalog entries 1
        // and 2. The earlier at(0) throws if generation gave no planet, so a missing planet ends
        // the test there and not in a later comparison.
        for (int id : {1, 2}) {
            planet.defenses.emplace_back();
            fillDefense(planet.defenses.back(), game.data.defenseData, id);
        }
        planet.shields.emplace_back();
        fillShield(planet.shields.back(), game.data.defenseData, 1);
    };
    return steps;
}

// Builds one run of the game: scripted input, fixed rolls and a play folder of its own. An empty
// saveFile means a folder without a save. Otherwise the save is copied in, so a test may damage,
// lock or overwrite its file while the source stays as it was.
std::unique_ptr<TestGame> runWithSave(const std::string& input, const std::string& saveFile) {
    auto run = std::make_unique<TestGame>(input, kRolls);
    if (saveFile.empty()) return run;
    fs::copy_file(saveFile, run->folder.file("vkSave.sqlite"));
    // A journal left by an interrupted write belongs to the save.
    if (fs::exists(saveFile + "-journal"))
        fs::copy_file(saveFile + "-journal", run->folder.file("vkSave.sqlite-journal"));
    return run;
}

// Fixture that makes a real save through the menus before each test and remembers it twice: as the
// raw contents of its tables and as the game that comes back when it is loaded. Tests work on
// copies of that save and compare against these two records, so a fault can be checked both in the
// file and in play.
class FileFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The earlier save: a new game, "5) Save Game", "7) Quit".
        first_ = runWithSave("1\n" + kNewGameInput + "5\n7\n", "");
        // The run must end by its own Quit. The script answers the start menu, the new game's
        // questions and two choices of the game menu, so a changed menu or an added question makes
        // this setup fail first.
        ASSERT_EQ(runGame(*first_->game, playSteps()), 0);
        ASSERT_TRUE(first_->game->state.saved) << first_->transcript();
        // The contents are read after the run has ended, so the save is finished and no step of
        // the game is still at work on the file.
        savedContents_ = databaseContents(firstSave());
        // What the earlier save gives back when it loads.
        auto reference = runWithSave("", firstSave());
        // The reference comes from a load and not from the game that saved, so later loads are
        // compared with what a load gives back. A second run in its own folder is used, which
        // leaves the first save untouched.
        ASSERT_TRUE(loadGame(*reference->game)) << reference->transcript();
        savedGame_ = describe(*reference->game);
        // These two checks make sure the reference text really holds a wingman and a stored item.
        // Without them a save that dropped both would still equal itself in later comparisons, and
        // the tests would pass on too little data.
        ASSERT_NE(savedGame_.find("wingman Tam Reyes"), std::string::npos) << savedGame_;
        ASSERT_NE(savedGame_.find("Tessaly Dock 3x2:Item"), std::string::npos) << savedGame_;
    }

    // The path points into the folder of first_, so it is good for as long as the fixture holds
    // that run.
    std::string firstSave() const { return first_->folder.file("vkSave.sqlite"); }

    // The earlier save is still there, whole, and loads without a problem.
    void expectEarlierSaveKept(const std::string& savePath) {
        // The comparison is wrapped in EXPECT_TRUE, since EXPECT_EQ would print both dumps in full
        // on a failure. The message shows the first 400 characters of the contents as they are
        // now.
        EXPECT_TRUE(databaseContents(savePath) == savedContents_)
            << "the save file's tables changed; now:\n"
            << databaseContents(savePath).substr(0, 400);
        // The file is loaded from a copy in a new folder, together with a journal if one is left,
        // so this shows what the next start of the game would find.
        auto later = runWithSave("", savePath);
        EXPECT_TRUE(loadGame(*later->game)) << later->transcript().substr(0, 2000);
        EXPECT_TRUE(describe(*later->game) == savedGame_)
            << describe(*later->game).substr(0, 400);
    }

    // Owns the run that wrote the earlier save and with it the play folder. It has to live as long
    // as the test, because firstSave() is copied from again and again.
    std::unique_ptr<TestGame> first_;
    // The tables of the earlier save as text from databaseContents, compared after a failed save
    // to show that nothing was written for good.
    std::string savedContents_;
    // The earlier save as describe() tells it after a load. It is compared with loaded games, not
    // with the one that was saved.
    std::string savedGame_;
};

// Turns a case's description into a test name, since GoogleTest accepts just letters, digits and
// underscores there: "disk full half-way" becomes "disk_full_half_way". Names must differ within
// one table, so two descriptions that differ only in punctuation would clash. The cast is needed
// because isalnum is undefined for negative char values.
std::string nameOf(const char* what) {
    std::string name;
    for (char ch : std::string(what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// ---- Faults met while saving ------------------------------------------------

enum class SaveFaultKind { ExclusiveLock, ReservedLock, ReadOnlyFolder, ReadOnlyFile, DiskFull };

// One way for a save to fail, with what must then be seen in the log and on the screen. The kind
// selects how the test makes the fault, and the texts are checked after the run has ended.
struct SaveFault {
    const char* what;
    SaveFaultKind kind;
    double diskShare;      // DiskFull: share of the save's bytes that still fit
    const char* bugName;   // the log entry's bug name
    const char* logText;   // part of the log entry's description
    const char* problem;   // a "A problem occured while ..." line, or nullptr
    const char* cause;     // the line after the failure line ({save}, {folder}: the run's)
};

// GoogleTest finds this function by the type's namespace and uses it to print the parameter.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.what; }

// Joins the fixture with the table of faults. SetUp runs for each case, so every fault meets a
// fresh earlier save and no case sees the damage of another.
class SaveFaultTest : public FileFaultTest, public ::testing::WithParamInterface<SaveFault> {
protected:
    // Bytes a successful second save writes into its folder.
    std::int64_t bytesOfASecondSave() {
        // The measuring is done on a copy in another folder. The disk object is declared after the
        // run and so goes away first, while the folder it watches still exists.
        auto run = runWithSave("", firstSave());
        FaultyDisk disk(run->folder.path().string());
        // With this setting the save has to go through, as the check below demands, and the disk
        // serves to count the bytes that were written.
        disk.allowBytes(-1);
        EXPECT_TRUE(saveGame(*run->game));
        return disk.bytesWritten();
    }
};

TEST_P(SaveFaultTest, SaveFailsAndKeepsTheEarlierSaveAndTheRunningGame) {
    const SaveFault& c = GetParam();
    // The full-disk cases are given as shares of a real save, so the byte count is measured first.
    // The other kinds do not use it and skip the additional save.
    const std::int64_t saveBytes = c.kind == SaveFaultKind::DiskFull ? bytesOfASecondSave() : 0;
    if (c.kind == SaveFaultKind::DiskFull) {
        // With a count of 0 the shares 0.0, 0.5 and 0.99 would all allow 0 bytes, and the three
        // disk cases would test the same thing.
        ASSERT_GT(saveBytes, 0);
    }

    // "2) Continue Game", play on, "5) Save Game" meets the fault, "7) Quit".
    auto run = runWithSave("2\n5\n7\n", firstSave());
    const std::string folder = run->folder.path().string();
    const std::string savePath = run->folder.file("vkSave.sqlite");
    const std::string logPath = run->folder.file("VK_Log.txt");
    {
        // A log from earlier runs: appending needs no right to the folder.
        std::ofstream log(logPath);
    }

    // The second connection lives outside the save step because its lock must last through the
    // failed save and the menu that follows. It stays null for the kinds that lock nothing.
    sqlite3* other = nullptr;
    std::unique_ptr<WithoutPermissionOverride> bind;
    std::unique_ptr<FaultyDisk> disk;
    // Becomes false when the process can still write in spite of the removed permissions. The save
    // is then left out and the test is skipped after everything has been put back.
    bool faultInPlace = true;
    std::string runningGame;
    MainLoopSteps steps = playSteps();
    // The fault is made inside the save step, after Continue Game has loaded the file, so the load
    // works and the save alone meets the fault. The lambda uses the locals above by reference,
    // which holds because runGame is called within this test.
    steps.save = [&](Game& game) {
        // The running game is made different from the file in name, cargo and number of stations.
        // A partly written save would then show in the tables, and a game reset to the saved state
        // would no longer match runningGame, which is taken after the changes.
        game.player.captainName = "Jorun Halloran";
        game.player.adjustXarn(1000, Op::Add);
        game.state.stations.pop_back();
        runningGame = describe(game);
        switch (c.kind) {
            case SaveFaultKind::ExclusiveLock:
            case SaveFaultKind::ReservedLock:
                ASSERT_EQ(sqlite3_open(savePath.c_str(), &other), SQLITE_OK);
                // BEGIN EXCLUSIVE shuts out readers too, so the save is stopped earlier, with "SQL
                // Code 1" in the table below. BEGIN IMMEDIATE still lets others read and refuses
                // their writes, and the save gets as far as "SQL Code 3". A failed ASSERT in here
                // leaves just the lambda.
                ASSERT_EQ(sqlite3_exec(other,
                                       c.kind == SaveFaultKind::ExclusiveLock ? "BEGIN EXCLUSIVE"
                                                                              : "BEGIN IMMEDIATE",
                                       nullptr, nullptr, nullptr),
                          SQLITE_OK);
                break;
            case SaveFaultKind::ReadOnlyFolder:
            case SaveFaultKind::ReadOnlyFile: {
                const std::string& target =
                    c.kind == SaveFaultKind::ReadOnlyFolder ? folder : savePath;
                // The write bits are taken from owner, group and others, while reading stays
                // possible. The save file can therefore still be opened and read, and it is the
                // write that gets refused.
                fs::permissions(target, fs::perms::owner_write | fs::perms::group_write |
                                            fs::perms::others_write,
                                fs::perm_options::remove);
                // Root may write in spite of missing write bits. This object takes that right away
                // for as long as it exists, so the removed permissions also count when the tests
                // run as root.
                bind = std::make_unique<WithoutPermissionOverride>();
                // Root keeps writing when its override could not be taken away.
                const std::string probe = c.kind == SaveFaultKind::ReadOnlyFolder
                                              ? folder + "/probe"
                                              : savePath;
                // For the folder the probe has to be a new file: an existing save in a read-only
                // folder can still be opened for writing, but SQLite has to create its journal
                // there. For the read-only file the save itself is opened, and closed again
                // unchanged.
                const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
                if (fd >= 0) {
                    ::close(fd);
                    // The probe was created by the open call, so it is removed from the folder
                    // again. In the other case the path is the save itself and must stay.
                    if (c.kind == SaveFaultKind::ReadOnlyFolder) fs::remove(probe);
                    faultInPlace = false;
                }
                break;
            }
            case SaveFaultKind::DiskFull:
                disk = std::make_unique<FaultyDisk>(folder);
                // The share is turned into whole bytes by cutting off the fraction. If a save
                // writes 100000 bytes, the shares 0.0, 0.5 and 0.99 let 0, 50000 and 99000 bytes
                // through, so the disk fills at the start, half-way or shortly before the end.
                disk->allowBytes(static_cast<std::int64_t>(saveBytes * c.diskShare));
                break;
        }
        if (faultInPlace) save(game);
        // The right to override permissions comes back as soon as the save is over. For the other
        // kinds the pointer is empty and the reset does nothing.
        bind.reset();
        if (disk) {
            // A save that stayed below the limit would prove nothing about a full disk, so at
            // least one write must have been refused. The disk is lifted afterwards, and the rest
            // of the run and the checks can write again.
            EXPECT_GT(disk->refusedWrites(), 0) << "the save never met the full disk";
            disk.reset();
        }
    };
    // The failed save must not end the program: the run goes on to the scripted "7" and returns 0,
    // as after a normal quit.
    EXPECT_EQ(runGame(*run->game, steps), 0);
    if (other) {
        // The lock has to go before the file is checked, or databaseContents and the copies made
        // from it would meet a locked database. Nothing was changed under the lock, so the
        // rollback just ends the transaction.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    // The permissions are given back before the skip and the checks below. Reading the contents
    // opens the file for writing, and the folder must be writable for its files to be removed.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(savePath, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add);
    if (!faultInPlace)
        GTEST_SKIP() << "this process writes to read-only files and folders (root whose "
                        "permission override could not be dropped); the fault cannot be made";

    const Game& game = *run->game;
    const std::string t = run->transcript();
    // The flag must be false after a failed save, even though the same run has loaded a game with
    // success before.
    EXPECT_FALSE(game.state.saved);
    // The failure line and its cause, then the game menu again, which "7"
    // answered.
    EXPECT_NE(t.find(kSaveFailed + inRun(c.cause, *run) + "\n" + kPauseAndClear + kGameMenuTop),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("Player data saved successfully!"), std::string::npos) << t;
    // Some faults have no such line of their own; in the table just the exclusive lock, which is
    // met while "saving data", names one.
    if (c.problem) {
        EXPECT_NE(t.find(std::string("A problem occured while ") + c.problem + "."),
                  std::string::npos)
            << t;
    }
    const std::string log = fileBytes(logPath);
    // The search takes in the line break after the name, so "SQL Code 1" would not be found in a
    // longer code that merely begins with it.
    EXPECT_NE(log.find(std::string("Bug Name: ") + c.bugName + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logText), std::string::npos) << log;
    // The game in memory must keep the changes made in the save step, so that the player can
    // remove the cause and save again.
    EXPECT_EQ(describe(game), runningGame);
    expectEarlierSaveKept(savePath);
}

// One text for saves and loads, since the cause and the advice are the same for both. The mark is
// filled in by inRun, because the folder of a run is not known until the run exists.
const char* const kLockedCause =
    "The save file {save} is locked by another program (another game saving, or a database "
    "tool). Close it, or wait a moment, and try again.";
const char* const kDiskFullCause = "The disk that holds {folder} is full. Free some space and try again.";

// The number after the kind is read for DiskFull and is 0 elsewhere. The two locks differ in the
// log's name and in the problem line, while the player is told the same cause. The three disk
// cases share their texts and differ in how far the save gets before it is stopped; each must
// leave the old tables whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFaultTest,
    ::testing::Values(
        SaveFault{"save file locked by another connection", SaveFaultKind::ExclusiveLock, 0,
                  "SQL Code 1", "database is locked", "saving data", kLockedCause},
        SaveFault{"save file being written by another connection", SaveFaultKind::ReservedLock, 0,
                  "SQL Code 3", "database is locked", nullptr, kLockedCause},
        SaveFault{"read-only working folder", SaveFaultKind::ReadOnlyFolder, 0, "SQL Code 3",
                  "attempt to write a readonly database", nullptr,
                  "The play folder {folder} is read-only, so the game cannot save there. Make it "
                  "writable, or play from another folder."},
        SaveFault{"read-only save file", SaveFaultKind::ReadOnlyFile, 0, "SQL Code 3",
                  "attempt to write a readonly database", nullptr,
                  "The save file {save} is read-only. Make it writable and try again."},
        SaveFault{"disk full at the first byte", SaveFaultKind::DiskFull, 0.0, "SQL Code 3",
                  "database or disk is full", nullptr, kDiskFullCause},
        SaveFault{"disk full half-way", SaveFaultKind::DiskFull, 0.5, "SQL Code 3",
                  "database or disk is full", nullptr, kDiskFullCause},
        SaveFault{"disk full at the last write", SaveFaultKind::DiskFull, 0.99, "SQL Code 3",
                  "database or disk is full", nullptr, kDiskFullCause}),
    [](const ::testing::TestParamInfo<SaveFault>& info) { return nameOf(info.param.what); });

// ---- Waiting for the file, and what the player is told ----------------------

// Holds the save file locked by another connection, as another program
// would, until release() (or the end of the object).
class LockedElsewhere {
public:
    // A constructor cannot use ASSERT, which returns from the function, so success is kept in
    // locked_ and the test asserts locked() before it relies on the lock.
    explicit LockedElsewhere(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK)
            locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The transaction is ended before the connection is closed. After an earlier release() the
    // first call does nothing, and sqlite3_close accepts a null handle.
    ~LockedElsewhere() {
        release();
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }
    // May be called more than once: locked_ is cleared, so the rollback is sent a single time even
    // when the destructor follows.
    void release() {
        if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// Uses the steady clock, which does not jump when the system time is set, so a measured wait
// cannot come out negative or far too long.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Another program that lets the file go within the busy timeout: the save
// waits for it and goes through.
TEST_F(FileFaultTest, SaveWaitsForAFileThatIsLetGoWithinTwoSeconds) {
    auto run = runWithSave("", firstSave());
    LockedElsewhere other(run->folder.file("vkSave.sqlite"));
    ASSERT_TRUE(other.locked());
    std::thread letGo([&] {
        // Half a second is long enough for the save to run into the lock and well within the two
        // seconds it is ready to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other.release();
    });
    const auto start = std::chrono::steady_clock::now();
    run->game->player.captainName = "Jorun Halloran";
    save(*run->game);
    const double waited = secondsSince(start);
    // The thread must be joined before it goes out of scope, or the program is ended. For this
    // reason no ASSERT, which could return early, stands between its start and this line. The join
    // also means that the thread is done with `other` before that object is destroyed.
    letGo.join();
    EXPECT_TRUE(run->game->state.saved) << run->transcript();
    // The thread starts its sleep of 0.5 seconds before the clock is read, so the measured wait
    // may be a little shorter. The limit of 0.4 allows for that and still shows that the save did
    // wait.
    EXPECT_GE(waited, 0.4);
    // Reading the file back from a new run shows that the changed name was really written, and not
    // merely that the save reported success.
    auto later = runWithSave("", run->folder.file("vkSave.sqlite"));
    ASSERT_TRUE(loadGame(*later->game));
    EXPECT_EQ(later->game->player.captainName, "Jorun Halloran");
}

// A file that stays locked: the save waits about two seconds, then fails
// and says the file is locked; so does a load.
TEST_F(FileFaultTest, AFileThatStaysLockedIsReportedAfterAboutTwoSeconds) {
    auto run = runWithSave("", firstSave());
    LockedElsewhere other(run->folder.file("vkSave.sqlite"));
    ASSERT_TRUE(other.locked());
    // The save and the load meet the same lock in turn, and each has to wait out the timeout for
    // itself.
    for (bool saving : {true, false}) {
        // The transcript is emptied for each round, so the text found for the load cannot come
        // from the save before it.
        run->terminal.clearTranscript();
        const auto start = std::chrono::steady_clock::now();
        saving ? save(*run->game) : load(*run->game);
        const double waited = secondsSince(start);
        // The lower limit is slightly under two seconds to allow for timer slack. The upper one is
        // generous, so a busy machine passes while a wait without end would not.
        EXPECT_GE(waited, 1.9) << saving;
        EXPECT_LT(waited, 30.0) << saving;
        EXPECT_NE(run->transcript().find((saving ? kSaveFailed : kLoadFailed) +
                                         inRun(kLockedCause, *run) + "\n"),
                  std::string::npos)
            << run->transcript();
    }
}

// Two games saving in the same folder at the same time wait for each other;
// every save goes through.
TEST_F(FileFaultTest, TwoGamesSavingInOneFolderWaitForEachOther) {
    auto one = runWithSave("", firstSave());
    ASSERT_TRUE(loadGame(*one->game));
    // The second game is given the data files of the first one's folder, so both write the same
    // save file through connections of their own.
    const DataFiles files = DataFiles::inFolder(one->folder.path().string());
    TestGame twoRun("", kRolls, false);
    // twoRun lends its console, random numbers and clock to this game, whose files lie in the
    // other folder. Each game thus has its own console, and the two threads do not write into one
    // transcript.
    Game two(twoRun.console, twoRun.random, twoRun.clock, files);
    ASSERT_TRUE(loadGame(two));
    two.player.captainName = "Second Game";

    int savedOne = 0;
    int savedTwo = 0;
    // Each thread uses its own game and counts in its own variable. savedTwo is read after the
    // join, so the counters need no lock.
    std::thread other([&] {
        for (int i = 0; i < 6; ++i) savedTwo += saveGame(two) ? 1 : 0;
    });
    // Both sides try six saves, so their writes can meet at different moments. A save that gave up
    // at the other's lock instead of waiting would leave one of the counts below 6.
    for (int i = 0; i < 6; ++i) savedOne += saveGame(*one->game) ? 1 : 0;
    other.join();
    EXPECT_EQ(savedOne, 6) << one->transcript().substr(0, 3000);
    EXPECT_EQ(savedTwo, 6) << twoRun.transcript().substr(0, 3000);
    // A final load shows that the saves taken in turn left a file that is whole, whichever game
    // wrote last.
    auto later = runWithSave("", one->folder.file("vkSave.sqlite"));
    EXPECT_TRUE(loadGame(*later->game));
}

// A read-only play folder is named the first time a save fails there; the
// next failed save says it briefly.
TEST_F(FileFaultTest, AReadOnlyPlayFolderIsNamedOnceAtTheFirstFailedSave) {
    auto run = runWithSave("", firstSave());
    const std::string folder = run->folder.path().string();
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    bool faultInPlace = true;
    {
        // The block ends the object's life, and with it the loss of root's rights, before the
        // folder's permissions are put back below.
        WithoutPermissionOverride bind;
        // Creating a file tests exactly what the save needs from the folder. If it works, the
        // fault cannot be made here, and both saves are left out.
        const int fd = ::open((folder + "/probe").c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd >= 0) {
            ::close(fd);
            faultInPlace = false;
        } else {
            // Two saves of the same running game: the first has to explain the read-only folder in
            // full, and the second has to be brief. The game object remembers between them, so
            // both must use the same run.
            save(*run->game);
            save(*run->game);
        }
    }
    // Done before the skip and before the first ASSERT, both of which leave the test, so the
    // folder is writable again on every path.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    if (!faultInPlace) GTEST_SKIP() << "this process writes to read-only folders";
    const std::string t = run->transcript();
    // No log could be made in the folder either, and the line says so.
    const std::string noLog =
        " The game log " + run->folder.file("VK_Log.txt") + " could not be written either.\n";
    // The note about the log follows the cause on the same line, and its line break ends the
    // expected text.
    const std::string named =
        kSaveFailed + "The play folder " + folder +
        " is read-only, so the game cannot save there. Make it writable, or play from another "
        "folder." + noLog;
    const std::size_t first = t.find(named);
    ASSERT_NE(first, std::string::npos) << t;
    // The search starts one character behind the first match, so it fails the test if the second
    // save repeated the long explanation.
    EXPECT_EQ(t.find(named, first + 1), std::string::npos) << t;
    // Searching from the first match on also checks the order: the short line has to come after
    // the long one.
    EXPECT_NE(t.find(kSaveFailed + "The play folder is still read-only." + noLog, first),
              std::string::npos)
        << t;
}

// A full disk that also keeps the log from being written: the line says both.
TEST_F(FileFaultTest, AFullDiskThatKeepsTheLogFromBeingWrittenSaysSoToo) {
    auto run = runWithSave("", firstSave());
    const std::string log = run->folder.file("VK_Log.txt");
    fs::create_directory(log);  // no log file can be opened there
    {
        FaultyDisk disk(run->folder.path().string());
        // A limit of 0 bytes refuses the save from its first write on. The block lifts the limit
        // again before the results are checked.
        disk.allowBytes(0);
        save(*run->game);
    }
    EXPECT_FALSE(run->game->state.saved);
    // The cause and the remark about the log form one line, followed directly by the pause. The
    // log's path is written out in full, so the player can see which file is meant.
    EXPECT_NE(run->transcript().find(kSaveFailed + inRun(kDiskFullCause, *run) + " The game log " +
                                     log + " could not be written either.\n" + kPauseAndClear),
              std::string::npos)
        << run->transcript();
}

// ---- Faults met while loading ----------------------------------------------

struct LoadFault {
    const char* what;
    const char* sql;            // run on a copy of the earlier save
    const char* bytes;          // without `sql`: what the file then holds; neither: the file
                                // stays as it is and another connection locks it
    const char* continueLines;  // what "Continue Game" shows before the start menu returns;
                                // nullptr: the load's failure line and `cause`
    const char* problem;        // the load's "A problem occured while ..." activity
    const char* bugName;        // the log entry's bug name
    const char* logText;        // part of the log entry's description
    const char* cause;          // the line after the load's failure line
};

void PrintTo(const LoadFault& c, std::ostream* os) { *os << c.what; }

class LoadFaultTest : public FileFaultTest, public ::testing::WithParamInterface<LoadFault> {};

// The same broken file is met twice in one run: from the start menu, where no game exists yet, and
// from a running game that must not change. Between the two a new game is started, so the script
// also proves that a failed Continue Game leaves the program usable.
TEST_P(LoadFaultTest, LoadFailsAndKeepsTheFileAndTheRunningGame) {
    const LoadFault& c = GetParam();
    // "2) Continue Game" meets the fault and the start menu returns; "1) New
    // Game", then "6) Load Game" meets it again, then "7) Quit".
    auto run = runWithSave("2\n1\n" + kNewGameInput + "6\n7\n", firstSave());
    const std::string savePath = run->folder.file("vkSave.sqlite");
    sqlite3* other = nullptr;
    // The order of the tests matters: SQL is run if there is any, else the file is replaced by the
    // bytes, else it is locked. An empty string is not a null pointer, so the case with empty
    // bytes gets an empty file and not a lock.
    if (c.sql) {
        runSql(savePath, c.sql);
    } else if (c.bytes) {
        // The stream is closed at the end of this branch, so the new contents are on file before
        // they are read back below.
        std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
        out << c.bytes;
    } else {
        ASSERT_EQ(sqlite3_open(savePath.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Taken after the damage and before the run, so the comparison at the end covers both failed
    // loads.
    const std::string brokenFile = fileBytes(savePath);

    std::string before;
    std::string after;
    MainLoopSteps steps = playSteps();
    steps.load = [&](Game& game) {
        // Continue Game and Load Game both come through this step. An empty captain's name tells
        // them apart, because it is not set until a game has been started or loaded.
        if (game.player.captainName.empty()) {  // the continue
            load(game);
            // A continue that loads would lead the rest of the input astray.
            if (game.state.loaded) {
                ADD_FAILURE() << "the broken save was continued";
                // Ends the input at once. If the broken save did load, the rest of the script,
                // written for the start menu, would be taken as answers to the game menu.
                throw EndOfInput();
            }
            return;
        }
        // The cargo is changed right before the load, so the running game holds something that no
        // file contains, and a partly applied load would show in the comparison.
        game.player.adjustXarn(55, Op::Add);
        before = describe(game);
        load(game);
        after = describe(game);
    };
    EXPECT_EQ(runGame(*run->game, steps), 0);
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    const Game& game = *run->game;
    const std::string t = run->transcript();
    // The flag is checked after the second load, so it speaks for Load Game; the step above checks
    // it for Continue Game.
    EXPECT_FALSE(game.state.loaded);
    // Continue Game: its failure lines (without its own: the load's failure
    // line and cause), then the start menu again.
    const std::string continueLines =
        c.continueLines ? std::string(c.continueLines) + "\n" : kLoadFailed + c.cause + "\n";
    // The whole sequence has to stand together: the failure lines, the pause, the cleared screen
    // and then the start menu. inRun is applied to the complete text because some of the lines
    // name the save file.
    const std::size_t continued = t.find(inRun(continueLines, *run) + kPauseAndClear + kStartMenuTop);
    EXPECT_NE(continued, std::string::npos) << t;
    // Load Game: the failure line and its cause, then the game menu again.
    EXPECT_NE(t.find(kLoadFailed + inRun(c.cause, *run) + "\n" + kPauseAndClear + kGameMenuTop,
                     continued),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(std::string("A problem occured while ") + c.problem + "."), std::string::npos)
        << t;
    const std::string log = fileBytes(run->folder.file("VK_Log.txt"));
    EXPECT_NE(log.find(std::string("Bug Name: ") + c.bugName + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logText), std::string::npos) << log;
    // Both texts are filled by the second load alone. If the script never got there they would be
    // equal and empty, and the next check would pass for nothing.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after, before);
    EXPECT_EQ(fileBytes(savePath), brokenFile);  // the failed loads changed nothing
}

// What Continue Game shows for a save that cannot be opened, and for one
// without a captain; a load that fails prints its failure line and cause.
const char* const kNoCaptain = "No saved captain was found. Start a new game first.";
// Shared by the text-file case for both ways of loading: Continue Game shows it after its general
// line, Load Game as the cause.
const char* const kNotADatabase = "The file {save} is not a save of this game (it is not a database).";

// A null in the third text place means that Continue Game shows the same failure line and cause as
// Load Game. The cases with a text there give it a message of its own. In this table "SQL Code 1"
// goes with a file that is locked or no database, "SQL Code 3" with a missing table and "SQL Code
// 6" with a missing column or a value that cannot be used.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFaultTest,
    ::testing::Values(
        LoadFault{"text file instead of a database", nullptr,
                  "Captain's notes: buy more missiles at Farpoint.\n"
                  "Captain's notes: never trust the Tessaly Dock traders.\n"
                  "Captain's notes: the save is somewhere else.\n"
                  "................................................................\n",
                  "The save file could not be opened or read. The details were written to "
                  "VK_Log.txt.\nThe file {save} is not a save of this game (it is not a database).",
                  "loading player data", "SQL Code 1", "file is not a database", kNotADatabase},
        LoadFault{"save file locked by another connection", nullptr, nullptr,
                  "The save file could not be opened or read. The details were written to "
                  "VK_Log.txt.\nThe save file {save} is locked by another program (another game "
                  "saving, or a database tool). Close it, or wait a moment, and try again.",
                  "loading player data", "SQL Code 1", "database is locked", kLockedCause},
        // What "6) Load Game" meets before the first save: no file (the load
        // leaves an empty one, as the first save would) or an empty one.
        LoadFault{"empty save file", nullptr, "", kNoCaptain, "loading save flags", "SQL Code 3",
                  "no such table: Save_Flags",
                  "There is no saved game in vkSave.sqlite yet; \"5) Save Game\" writes one."},
        LoadFault{"no Player_Data table", "DROP TABLE Player_Data;", nullptr, kNoCaptain,
                  "loading player data", "SQL Code 3", "no such table: Player_Data",
                  "Problem in the save: table Player_Data is missing."},
        LoadFault{"no Save_Flags table", "DROP TABLE Save_Flags;", nullptr, nullptr,
                  "loading save flags", "SQL Code 3", "no such table: Save_Flags",
                  "Problem in the save: table Save_Flags is missing."},
        LoadFault{"no Generated_Stations table", "DROP TABLE Generated_Stations;", nullptr, nullptr,
                  "loading station data", "SQL Code 3", "no such table: Generated_Stations",
                  "Problem in the save: table Generated_Stations is missing."},
        LoadFault{"no Relation_Affinity column",
                  "ALTER TABLE Relationship_Data DROP COLUMN Relation_Affinity;", nullptr, nullptr,
                  "loading player relation data", "SQL Code 6",
                  "Data returned equals NULL (table Relationship_Data, row 1, column "
                  "Relation_Affinity is missing)",
                  "Problem in the save: table Relationship_Data, row 1, "
                  "column Relation_Affinity is missing."},
        LoadFault{"text in an integer column", "UPDATE Player_Data SET Xarn = 'plenty';", nullptr, nullptr,
                  "loading player data", "SQL Code 6",
                  "table Player_Data, row 1, column Xarn holds text where an integer belongs",
                  "Problem in the save: table Player_Data, row 1, column Xarn "
                  "holds text where an integer belongs."},
        LoadFault{"integer beyond 32 bits", "UPDATE Player_Data SET CEXP = 99999999999;", nullptr, nullptr,
                  "loading player data", "SQL Code 6",
                  "table Player_Data, row 1, column CEXP holds an integer beyond 32 bits",
                  "Problem in the save: table Player_Data, row 1, column CEXP "
                  "holds an integer beyond 32 bits."},
        LoadFault{"fraction in an integer column", "UPDATE Generated_Stations SET TLevel = 2.5;",
                  nullptr, nullptr,
                  "loading station data", "SQL Code 6",
                  "table Generated_Stations, row 1, column TLevel holds a real where an integer "
                  "belongs",
                  "Problem in the save: table Generated_Stations, row 1, column "
                  "TLevel holds a real where an integer belongs."},
        LoadFault{"text in a real column", "UPDATE PShip_Data SET SPoints = 'full';", nullptr, nullptr,
                  "loading player ship data", "SQL Code 6",
                  "table PShip_Data, row 1, column SPoints holds text where a real belongs",
                  "Problem in the save: table PShip_Data, row 1, column SPoints "
                  "holds text where a real belongs."},
        LoadFault{"NULL in an integer column",
                  "UPDATE Player_Station_Inv SET Number_Of_Items = NULL WHERE TID = 0;", nullptr, nullptr,
                  "loading station inventory data", "SQL Code 6",
                  "Data returned equals NULL (table Player_Station_Inv, row 1, column "
                  "Number_Of_Items holds NULL where a value belongs)",
                  "Problem in the save: table Player_Station_Inv, row 1, column "
                  "Number_Of_Items holds NULL where a value belongs."},
        LoadFault{"bytes in a text column", "UPDATE Player_W_Data SET Name = x'00ff10';", nullptr, nullptr,
                  "loading wingmen data", "SQL Code 6",
                  "table Player_W_Data, row 1, column Name holds bytes where text belongs",
                  "Problem in the save: table Player_W_Data, row 1, column Name "
                  "holds bytes where text belongs."},
        LoadFault{"text in a flag value", "UPDATE Save_Flags SET Flag_Value = 'yes';", nullptr, nullptr,
                  "loading save flags", "SQL Code 6",
                  "table Save_Flags, row 1, column Flag_Value holds text where an integer belongs",
                  "Problem in the save: table Save_Flags, row 1, column "
                  "Flag_Value holds text where an integer belongs."}),
    [](const ::testing::TestParamInfo<LoadFault>& info) { return nameOf(info.param.what); });

// ---- Saves edited to values the game cannot hold --------------------------

// One column of a real save changed: a value the game cannot hold is refused
// with one line naming its table, row and column; a merely unusual one loads.
struct HostileSave {
    const char* what;
    const char* sql;      // run on the earlier save
    const char* refusal;  // where the load names the value; nullptr: it loads
    // A plain function pointer, which a lambda without captures converts to. Cases with a refusal
    // leave it null; a case that is meant to load must give one, since the test calls it without
    // asking.
    bool (*played)(const Game&) = nullptr;  // for a save that loads: the value came in
};

void PrintTo(const HostileSave& c, std::ostream* os) { *os << c.what; }

// Shared by several tables below, each with a prefix of its own, so a description has to be unique
// within its table and not across them.
class HostileSaveTest : public FileFaultTest, public ::testing::WithParamInterface<HostileSave> {};

// A case edits a copy of the earlier save and loads it straight, without the menus. The refusal
// decides which half of the test applies: null means the value must arrive in the game, a text
// means that the place is named and the running game is kept.
TEST_P(HostileSaveTest, ImpossibleValuesAreRefusedWithTheirPlaceAndUnusualOnesLoad) {
    const HostileSave& c = GetParam();
    auto run = runWithSave("", firstSave());
    const std::string savePath = run->folder.file("vkSave.sqlite");
    // An edit that matches no row would leave a sound save, and the case would then test nothing.
    // An SQL error gives -1 and fails here as well.
    ASSERT_GT(rowsChangedBy(savePath, c.sql), 0) << c.sql;
    Game& game = *run->game;
    // The save holds another captain's name, so a refused load that still replaced the player
    // would be seen in the comparison at the end.
    game.player.captainName = "Running Game";
    const std::string before = describe(game);
    load(game);
    const std::string t = run->transcript();
    if (c.refusal == nullptr) {
        EXPECT_TRUE(game.state.loaded) << t;
        EXPECT_EQ(t.find("A problem occured"), std::string::npos) << t;
        // Loading alone is not enough: the unusual value itself has to be found in the game, or it
        // may have been dropped or corrected without a word.
        EXPECT_TRUE(c.played(game)) << describe(game);
        return;
    }
    EXPECT_FALSE(game.state.loaded);
    // The full stop and the pause right after the refusal show that one cause is given on the
    // screen and no list of further ones.
    EXPECT_NE(t.find(kLoadFailed + "Problem in the save: " + c.refusal + ".\n" + kPauseAndClear),
              std::string::npos)
        << t;
    // The log must name the same place as the screen, so the same text is searched for in both.
    EXPECT_NE(fileBytes(run->folder.file("VK_Log.txt")).find(c.refusal), std::string::npos);
    EXPECT_EQ(describe(game), before);
}

// The first row of a table, as the load counts rows.
#define VK_FIRST(table) " WHERE rowid = (SELECT MIN(rowid) FROM " table ")"

// Many limits are tested from both sides. A spread limit of 2147483647 is refused and 10 loads; a
// shield wait of 99 or -1 is refused and 2 loads. Points get a small allowance for rounding: with
// a maximum of 100, shields of 100.001 load while 150 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSaveTest,
    ::testing::Values(
        HostileSave{"spread limit of 2147483647",
                    "UPDATE PShip_Data SET Max_Weapon_Spreads = 2147483647;",
                    "table PShip_Data, row 1, column Max_Weapon_Spreads holds 2147483647, more "
                    "than a ship can have (10)"},
        HostileSave{"a hundred thousand laser banks", "UPDATE PShip_Data SET LB = 100000;",
                    "table PShip_Data, row 1, column LB holds 100000, more than a ship can have "
                    "(100)"},
        HostileSave{"too many hardpoints", "UPDATE PShip_Data SET WHP = 501;",
                    "table PShip_Data, row 1, column WHP holds 501, more than a ship can have "
                    "(500)"},
        HostileSave{"negative missile turrets in use", "UPDATE PWShip_Data SET UMT = -1;",
                    "table PWShip_Data, row 1, column UMT holds -1, a negative count"},
        HostileSave{"negative maximum hull", "UPDATE PShip_Data SET MHPoints = -5, HPoints = -5;",
                    "table PShip_Data, row 1, column MHPoints holds -5, a negative maximum"},
        HostileSave{"shields above their maximum",
                    "UPDATE PShip_Data SET MSPoints = 100, SPoints = 150;",
                    "table PShip_Data, row 1, column SPoints holds 150, above its maximum "
                    "MSPoints (100)"},
        HostileSave{"shields beyond a 32-bit float", "UPDATE PShip_Data SET SPoints = 1e300;",
                    "table PShip_Data, row 1, column SPoints holds a real beyond what the game "
                    "holds"},
        HostileSave{"shield down for 99 turns",
                    "UPDATE Planetary_Shields SET Down = 1, Down_Turns = 99" VK_FIRST("Planetary_Shields") ";",
                    "table Planetary_Shields, row 1, column Down_Turns holds 99, outside the wait "
                    "of a knocked-out shield (0 to 2)"},
        HostileSave{"shield down for -1 turns",
                    "UPDATE Planetary_Shields SET Down_Turns = -1" VK_FIRST("Planetary_Shields") ";",
                    "table Planetary_Shields, row 1, column Down_Turns holds -1, outside the wait "
                    "of a knocked-out shield (0 to 2)"},
        HostileSave{"weapon that is not in the catalog",
                    "UPDATE PShip_WHPVect SET Weap_ID = 99999" VK_FIRST("PShip_WHPVect") ";",
                    "table PShip_WHPVect, row 1, column Weap_ID holds 99999, which names no weapon "
                    "of the game's catalog"},
        HostileSave{"wingman weapon that is not in the catalog",
                    "UPDATE PWShip_WHPVect SET Weap_ID = 99999" VK_FIRST("PWShip_WHPVect") ";",
                    "table PWShip_WHPVect, row 1, column Weap_ID holds 99999, which names no "
                    "weapon of the game's catalog"},
        HostileSave{"defense that is not in the catalog",
                    "UPDATE Planetary_Defenses SET PDID = 99999" VK_FIRST("Planetary_Defenses") ";",
                    "table Planetary_Defenses, row 1, column PDID holds 99999, which names no "
                    "planetary defense of the game's catalog"},
        HostileSave{"shield module that is not in the catalog",
                    "UPDATE Planetary_Shields SET MID = 0" VK_FIRST("Planetary_Shields") ";",
                    "table Planetary_Shields, row 1, column MID holds 0, which names no planetary "
                    "shield module of the game's catalog"},
        HostileSave{"negative population limit",
                    "UPDATE Generated_Planets SET Max_Pop = -1" VK_FIRST("Generated_Planets") ";",
                    "table Generated_Planets, row 1, column Max_Pop holds -1, a negative maximum"},
        HostileSave{"population above its limit",
                    "UPDATE Generated_Planets SET Max_Pop = 1000, Current_Pop = 1001" VK_FIRST("Generated_Planets") ";",
                    "table Generated_Planets, row 1, column Current_Pop holds 1001, above its "
                    "maximum Max_Pop (1000)"},
        HostileSave{"negative storage slots",
                    "UPDATE Generated_Stations SET Max_Player_Storage_Slots = -3" VK_FIRST("Generated_Stations") ";",
                    "table Generated_Stations, row 1, column Max_Player_Storage_Slots holds -3, a "
                    "negative maximum"},
        // The stored clone of the save becomes a stored Harrowfin (100 shield,
        // 180 armor, 255 hull points at full strength).
        HostileSave{"stored hull below nothing",
                    "UPDATE Player_Station_Inv SET IID = 7, Type = 'Ship', Number_Of_Items = 1, HPoints = -5 WHERE IID = 3;",
                    "table Player_Station_Inv, row 1, column HPoints holds -5, negative points of a stored ship"},
        HostileSave{"stored shields above the type's maximum",
                    "UPDATE Player_Station_Inv SET IID = 7, Type = 'Ship', Number_Of_Items = 1, SPoints = 150 WHERE IID = 3;",
                    "table Player_Station_Inv, row 1, column SPoints holds 150, above the maximum of its ship type "
                    "Harrowfin (100)"},
        HostileSave{"stored armor above the type's maximum",
                    "UPDATE Player_Station_Inv SET IID = 7, Type = 'Ship', Number_Of_Items = 1, SPoints = 3, APoints = 180.5 "
                    "WHERE IID = 3;",
                    "table Player_Station_Inv, row 1, column APoints holds 180.5, above the maximum of its ship type "
                    "Harrowfin (180)"},
        HostileSave{"a worn stored hull",
                    "UPDATE Player_Station_Inv SET IID = 7, Type = 'Ship', Number_Of_Items = 1, SPoints = 0, HPoints = 12.5 "
                    "WHERE IID = 3;",
                    nullptr,
                    [](const Game& g) {
                        // The values stand for shields, armor and hull. The edit sets shields to 0
                        // and hull to 12.5 and leaves the armor column alone, so armor has no
                        // value, which is not the same as 0. Both numbers are exact in a float, so
                        // comparing with == works.
                        return g.state.stations[1].inventory.at(0).condition ==
                               StoredCondition{0.0f, std::nullopt, 12.5f};
                    }},
        HostileSave{"stored shields a rounding step above the maximum",
                    "UPDATE Player_Station_Inv SET IID = 7, Type = 'Ship', Number_Of_Items = 1, SPoints = 100.001, "
                    "HPoints = 255 WHERE IID = 3;",
                    nullptr,
                    [](const Game& g) {
                        const StationInventoryItem& item = g.state.stations[1].inventory.at(0);
                        // Shields of 100.001 on a maximum of 100 and a hull of 255 on 255 count as
                        // full strength, so the ship must not be taken for a worn one.
                        return item.Type == "Ship" && !item.condition.belowFull();
                    }},
        HostileSave{"points on a stored item that is not a ship",
                    "UPDATE Player_Station_Inv SET HPoints = -5, SPoints = 1e6 WHERE IID = 3;", nullptr,
                    [](const Game& g) {
                        const StationInventoryItem& item = g.state.stations[1].inventory.at(0);
                        // The stored thing keeps the type Item, so the -5 and the 1e6 in its point
                        // columns are neither refused nor taken over: it does not count as below
                        // full.
                        return item.Type == "Item" && !item.condition.belowFull();
                    }},
        HostileSave{"the most Xarn there is", "UPDATE Player_Data SET Xarn = 2147483647;", nullptr,
                    [](const Game& g) { return g.player.Xarn == 2147483647; }},
        HostileSave{"a battered hull", "UPDATE PShip_Data SET HPoints = 0.5;", nullptr,
                    [](const Game& g) { return g.player.HPoints == 0.5f; }},
        HostileSave{"shields a rounding step above their maximum",
                    "UPDATE PShip_Data SET MSPoints = 100, SPoints = 100.001;", nullptr,
                    [](const Game& g) { return g.player.SPoints > g.player.MSPoints; }},
        HostileSave{"the highest spread limit", "UPDATE PShip_Data SET Max_Weapon_Spreads = 10;",
                    nullptr, [](const Game& g) { return g.player.Max_Weapon_Spreads == 10; }},
        HostileSave{"shield down for the longest wait",
                    "UPDATE Planetary_Shields SET Down = 1, Down_Turns = 2" VK_FIRST("Planetary_Shields") ";",
                    nullptr,
                    [](const Game& g) {
                        // All planets are searched, so the check does not depend on which planet
                        // owns the first shield row. playSteps puts a shield on planet 0, which
                        // means there is a row to edit.
                        for (const Planet& p : g.state.planets)
                            for (const PlanetaryShield& s : p.shields)
                                if (s.down && s.downTurns == 2) return true;
                        return false;
                    }},
        HostileSave{"empty mount", "UPDATE PShip_WHPVect SET Weap_ID = -1;", nullptr,
                    [](const Game& g) {
                        // The edit has no WHERE and so empties the player's mounts of every weapon
                        // type. A Weap_ID of -1 is the mark for an empty mount, in contrast to
                        // 99999, which names no weapon and is refused.
                        for (WeaponType type : kAllWeaponTypes)
                            for (const Hardpoint& h : g.player.mountsOf(type))
                                if (!h.isEmpty()) return false;
                        return true;
                    }}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// Values the game cannot produce, one table of them per checked table.
INSTANTIATE_TEST_SUITE_P(
    PlayerData, HostileSaveTest,
    ::testing::Values(
        HostileSave{"negative Xarn", "UPDATE Player_Data SET Xarn = -500;",
                    "table Player_Data, row 1, column Xarn holds -500, a negative amount of cargo"},
        HostileSave{"negative plutonium", "UPDATE Player_Data SET Plutonium = -1;",
                    "table Player_Data, row 1, column Plutonium holds -1, a negative amount of cargo"},
        HostileSave{"negative kills", "UPDATE Player_Data SET FKills = -3;",
                    "table Player_Data, row 1, column FKills holds -3, a negative count"},
        HostileSave{"negative experience", "UPDATE Player_Data SET CEXP = -1;",
                    "table Player_Data, row 1, column CEXP holds -1, a negative count"},
        HostileSave{"a level below every level", "UPDATE Player_Data SET CEXPLvl = -3;",
                    "table Player_Data, row 1, column CEXPLvl holds -3, outside the levels 0 to 466845"},
        HostileSave{"a level above the top", "UPDATE Player_Data SET CEXPLvl = 466846;",
                    "table Player_Data, row 1, column CEXPLvl holds 466846, outside the levels 0 to 466845"},
        HostileSave{"the top level", "UPDATE Player_Data SET CEXPLvl = 466845;", nullptr,
                    [](const Game& g) { return g.player.CEXPLvl == 466845; }},
        HostileSave{"a level of 99", "UPDATE Player_Data SET CEXPLvl = 99;", nullptr,
                    [](const Game& g) { return g.player.CEXPLvl == 99; }}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// A ship in play needs hull above 0, so both -20 and 0 are refused. A ship whose name and class
// are a single blank is one that was given up, and there 0 points are right and must load.
INSTANTIATE_TEST_SUITE_P(
    ShipData, HostileSaveTest,
    ::testing::Values(
        HostileSave{"hull below nothing", "UPDATE PShip_Data SET HPoints = -20;",
                    "table PShip_Data, row 1, column HPoints holds -20, no hull left on a ship in play"},
        HostileSave{"no hull", "UPDATE PShip_Data SET HPoints = 0;",
                    "table PShip_Data, row 1, column HPoints holds 0, no hull left on a ship in play"},
        HostileSave{"a given-up ship without points",
                    "UPDATE PShip_Data SET Name = ' ', Class = ' ', SPoints = 0, APoints = 0, HPoints = 0;",
                    nullptr, [](const Game& g) { return g.player.Name == " " && g.player.HPoints == 0.0f; }},
        HostileSave{"a wingman's level below every level", "UPDATE Player_W_Data SET CEXPLvl = -1;",
                    "table Player_W_Data, row 1, column CEXPLvl holds -1, outside the levels 0 to 466845"}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// The wingman of the earlier save flies an Arcon (110 hull points, two
// laser banks, one missile turret, one bomb hold).
INSTANTIATE_TEST_SUITE_P(
    Wingmen, HostileSaveTest,
    ::testing::Values(
        HostileSave{"a wingman's ship without hull", "UPDATE PWShip_Data SET HPoints = 0;",
                    "table PWShip_Data, row 1, column HPoints holds 0, no hull left on a wingman's ship"},
        HostileSave{"a wingman's hull below nothing", "UPDATE PWShip_Data SET HPoints = -20;",
                    "table PWShip_Data, row 1, column HPoints holds -20, no hull left on a wingman's ship"},
        HostileSave{"a battered wingman's ship", "UPDATE PWShip_Data SET HPoints = 0.5;", nullptr,
                    [](const Game& g) { return g.player.Wingmen.at(0).HPoints == 0.5f; }},
        HostileSave{"a wingman's ship of no known type",
                    "UPDATE PWShip_Data SET Name = 'Ghost Hull', Class = 'Ghost';",
                    "table PWShip_Data, row 1, column Name names no ship type of the game's catalog, and "
                    "neither does its Class"},
        HostileSave{"a wingman's refitted ship of a known class", "UPDATE PWShip_Data SET Name = 'Refitted Hull';",
                    nullptr, [](const Game& g) { return g.player.Wingmen.at(0).shipTypeId > 0; }},
        HostileSave{"two ships for one wingman",
                    "CREATE TEMP TABLE copied AS SELECT * FROM PWShip_Data; UPDATE copied SET TID = TID + 100;"
                    "INSERT INTO PWShip_Data SELECT * FROM copied;",
                    "table PWShip_Data, row 2, column WID names wingman 0, whose ship an earlier row holds"},
        HostileSave{"a wingman without a ship",
                    "INSERT INTO Player_W_Data (ID, Name, Rank, CEXPLvl, CEXP, CEXPTNL)"
                    " VALUES (1, 'Ora Vell', 'Private', 1, 0, 4599);",
                    "table Player_W_Data, row 2, column ID names a wingman whose ship no row of PWShip_Data "
                    "holds"},
        HostileSave{"a wingman whose ship table is not saved",
                    "DELETE FROM PWShip_Data; UPDATE Save_Flags SET Flag_Value = 0 WHERE Flag_Name = 'PWSData';",
                    "table Player_W_Data, row 1, column ID names a wingman whose ship no row of PWShip_Data "
                    "holds"},
        HostileSave{"more laser banks in use than a wingman's ship has", "UPDATE PWShip_Data SET ULB = 3;",
                    "table PWShip_Data, row 1, column ULB holds 3, more than its LB (2)"},
        HostileSave{"a mount beyond a wingman's ship's count", "UPDATE PWShip_Data SET LB = 1, ULB = 1;",
                    "table PWShip_WHPVect, row 2, column WID names wingman 0 for a laser mount beyond the 1 his "
                    "ship has"},
        HostileSave{"a wingman's negative experience", "UPDATE Player_W_Data SET CEXP = -1;",
                    "table Player_W_Data, row 1, column CEXP holds -1, a negative count"},
        HostileSave{"a wingman's negative next threshold", "UPDATE Player_W_Data SET CEXPTNL = -5;",
                    "table Player_W_Data, row 1, column CEXPTNL holds -5, a negative count"},
        HostileSave{"a wingman's level above the top", "UPDATE Player_W_Data SET CEXPLvl = 466846;",
                    "table Player_W_Data, row 1, column CEXPLvl holds 466846, outside the levels 0 to 466845"}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// The values lie just outside the limits: a price multiplier of 0 is refused like a negative one,
// 11 is one above the highest technology level, and 0 is one below the lowest station level.
INSTANTIATE_TEST_SUITE_P(
    Stations, HostileSaveTest,
    ::testing::Values(
        HostileSave{"prices that pay the player",
                    "UPDATE Generated_Stations SET Cost_Multiplier = -1" VK_FIRST("Generated_Stations") ";",
                    "table Generated_Stations, row 1, column Cost_Multiplier holds -1, a price multiplier at "
                    "or below 0"},
        HostileSave{"free prices",
                    "UPDATE Generated_Stations SET Cost_Multiplier = 0" VK_FIRST("Generated_Stations") ";",
                    "table Generated_Stations, row 1, column Cost_Multiplier holds 0, a price multiplier at "
                    "or below 0"},
        HostileSave{"a technology level of 11",
                    "UPDATE Generated_Stations SET TLevel = 11" VK_FIRST("Generated_Stations") ";",
                    "table Generated_Stations, row 1, column TLevel holds 11, outside the station levels 1 "
                    "to 10"},
        HostileSave{"a station level of 0",
                    "UPDATE Generated_Stations SET SLevel = 0" VK_FIRST("Generated_Stations") ";",
                    "table Generated_Stations, row 1, column SLevel holds 0, outside the station levels 1 "
                    "to 20"}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// The kind of a stored thing decides in which catalog its IID is looked up, so the same 99999 is
// refused with three different words. In the last case the query counts k from 1 to 50 and adds 50
// free slots to the one stored thing; the 51st row is the first beyond the station's 50.
INSTANTIATE_TEST_SUITE_P(
    StationInventory, HostileSaveTest,
    ::testing::Values(
        HostileSave{"a stored item that names nothing", "UPDATE Player_Station_Inv SET IID = 99999;",
                    "table Player_Station_Inv, row 1, column IID holds 99999, which names no item of the "
                    "game's catalog"},
        HostileSave{"a stored ship that names nothing",
                    "UPDATE Player_Station_Inv SET IID = 99999, Type = 'Ship', Number_Of_Items = 1;",
                    "table Player_Station_Inv, row 1, column IID holds 99999, which names no ship of the "
                    "game's catalog"},
        HostileSave{"a stored weapon that names nothing",
                    "UPDATE Player_Station_Inv SET IID = 99999, Type = 'Weapon', Number_Of_Items = 1;",
                    "table Player_Station_Inv, row 1, column IID holds 99999, which names no weapon of the "
                    "game's catalog"},
        HostileSave{"a stored thing of no known kind", "UPDATE Player_Station_Inv SET Type = 'Widget';",
                    "table Player_Station_Inv, row 1, column Type holds a word that names no kind of stored "
                    "thing (Weapon, Ship or Item)"},
        HostileSave{"the most units a slot can hold", "UPDATE Player_Station_Inv SET Number_Of_Items = 2147483647;",
                    "table Player_Station_Inv, row 1, column Number_Of_Items holds 2147483647, outside the 1 to "
                    "1000 units a slot holds of it"},
        HostileSave{"a stored thing without units", "UPDATE Player_Station_Inv SET Number_Of_Items = 0;",
                    "table Player_Station_Inv, row 1, column Number_Of_Items holds 0, outside the 1 to 1000 "
                    "units a slot holds of it"},
        HostileSave{"a free slot with units",
                    "UPDATE Player_Station_Inv SET IID = 0, Type = 'none', Number_Of_Items = 4;",
                    "table Player_Station_Inv, row 1, column Number_Of_Items holds 4 in a free slot"},
        HostileSave{"fifty-one slots at one station",
                    "INSERT INTO Player_Station_Inv (TID, SID, IID, Number_Of_Items, Type) "
                    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 50) "
                    "SELECT 100 + k, (SELECT SID FROM Player_Station_Inv LIMIT 1), 0, 0, 'none' FROM n;",
                    "table Player_Station_Inv, row 51, column SID names station 1, which holds 50 slots "
                    "already, the most a station has"}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// Mission states run from 0 to 4, and a value on either side is tried. The edits touch the first
// row alone, which is why each refusal names row 1.
INSTANTIATE_TEST_SUITE_P(
    Missions, HostileSaveTest,
    ::testing::Values(
        HostileSave{"a mission that is not in the catalog",
                    "UPDATE Mission_Data SET ID = 99999" VK_FIRST("Mission_Data") ";",
                    "table Mission_Data, row 1, column ID holds 99999, which names no mission of the game's "
                    "catalog"},
        HostileSave{"a mission state of 99", "UPDATE Mission_Data SET Mission_State = 99" VK_FIRST("Mission_Data") ";",
                    "table Mission_Data, row 1, column Mission_State holds 99, which is no mission state (0 "
                    "to 4)"},
        HostileSave{"a negative mission state",
                    "UPDATE Mission_Data SET Mission_State = -1" VK_FIRST("Mission_Data") ";",
                    "table Mission_Data, row 1, column Mission_State holds -1, which is no mission state (0 "
                    "to 4)"},
        HostileSave{"negative contract progress", "UPDATE Mission_Data SET Progress = -2" VK_FIRST("Mission_Data") ";",
                    "table Mission_Data, row 1, column Progress holds -2, a negative count"}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// These two columns are integers used as yes or no. Other numbers are refused and not read as
// true, so neither 2 nor -1 passes for a set flag.
INSTANTIATE_TEST_SUITE_P(
    Planets, HostileSaveTest,
    ::testing::Values(HostileSave{"a planet owned twice",
                                  "UPDATE Generated_Planets SET Player_Owned = 2" VK_FIRST("Generated_Planets") ";",
                                  "table Generated_Planets, row 1, column Player_Owned holds 2 where 0 or 1 belongs"},
                      HostileSave{"a planet destroyed -1 times",
                                  "UPDATE Generated_Planets SET Is_Destroyed = -1" VK_FIRST("Generated_Planets") ";",
                                  "table Generated_Planets, row 1, column Is_Destroyed holds -1 where 0 or 1 belongs"}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });

// A save under the written rules has fourteen flag rows, the bounty counter being the last, so a
// row added with ID 900 is counted as row 15. The row named Career takes 0 or 1, and with 1 the
// game must come back under the career rules.
INSTANTIATE_TEST_SUITE_P(
    SaveFlags, HostileSaveTest,
    ::testing::Values(
        HostileSave{"a career row of 2",
                    "INSERT INTO Save_Flags (ID, Flag_Name, Flag_Value) VALUES (900, 'Career', 2);",
                    "table Save_Flags, row 15, column Flag_Value holds 2 where 0 or 1 belongs"},
        HostileSave{"a career row of -1",
                    "INSERT INTO Save_Flags (ID, Flag_Name, Flag_Value) VALUES (900, 'Career', -1);",
                    "table Save_Flags, row 15, column Flag_Value holds -1 where 0 or 1 belongs"},
        HostileSave{"a table flag of 2", "UPDATE Save_Flags SET Flag_Value = 2 WHERE Flag_Name = 'GStats';",
                    "table Save_Flags, row 9, column Flag_Value holds 2 where 0 or 1 belongs"},
        HostileSave{"a negative bounty counter", "UPDATE Save_Flags SET Flag_Value = -1 WHERE Flag_Name = 'BCounter';",
                    "table Save_Flags, row 14, column Flag_Value holds -1, a negative count"},
        HostileSave{"an older career row", "INSERT INTO Save_Flags (ID, Flag_Name, Flag_Value) VALUES (900, 'Career', 1);",
                    nullptr, [](const Game& g) { return g.rules.career(); }}),
    [](const ::testing::TestParamInfo<HostileSave>& info) { return nameOf(info.param.what); });
#undef VK_FIRST

// A save with thousands of bad rows: each cause is logged once, with the
// count of the rows like it, and the screen gets a few lines, not one per
// value.
TEST_F(FileFaultTest, ManyBadRowsLogEachCauseOnceWithItsCount) {
    auto run = runWithSave("", firstSave());
    const std::string savePath = run->folder.file("vkSave.sqlite");
    // Every planet thrice over, then text in six number columns of each.
    runSql(savePath,
           "INSERT INTO Generated_Planets SELECT * FROM Generated_Planets;"
           "INSERT INTO Generated_Planets SELECT * FROM Generated_Planets;"
           "UPDATE Generated_Planets SET ID = 'x', Player_Owned = 'x', Is_Destroyed = 'x', EKS = 'x', "
           "Current_Pop = 'x', Max_Pop = 'x';");
    // Setting a column to itself changes nothing but makes SQLite count each row, which gives the
    // size of the table. Each of the two inserts above doubles the table, so it holds four times
    // the saved planets.
    const int rows = rowsChangedBy(savePath, "UPDATE Generated_Planets SET Race = Race;");
    // The test is about large numbers of bad rows, so it insists on more than 100 before the few
    // log entries below mean anything.
    ASSERT_GT(rows, 100);
    Game& game = *run->game;
    load(game);
    EXPECT_FALSE(game.state.loaded);
    const std::string log = fileBytes(run->folder.file("VK_Log.txt"));
    std::size_t entries = 0;
    // Counts the log entries by their first words, moving one character past each match to find
    // the next.
    for (std::size_t at = log.find("Bug Name: "); at != std::string::npos; at = log.find("Bug Name: ", at + 1))
        ++entries;
    EXPECT_LE(entries, 4u) << log;
    // Six columns of each row hold text, so with 200 rows there would be 1200 bad values. The log
    // names the first one and counts the rest, 1199 in that example.
    const int values = rows * 6;
    EXPECT_NE(log.find("Bug Description: Data returned has the wrong type: table Generated_Planets, row 1, column ID "
                       "holds text where an integer belongs ... and " +
                       withThousands(static_cast<std::uint64_t>(values - 1)) + " more rows like it\n"),
              std::string::npos)
        << log;
    std::size_t markLines = 0;
    std::istringstream lines(run->transcript());
    // Counts transcript lines that consist of a single 0 or 1. The comparison gives a bool, which
    // adds 1 for such a line and 0 for others.
    for (std::string line; std::getline(lines, line);) markLines += line == "0" || line == "1";
    EXPECT_LE(markLines, 4u) << run->transcript();
}

// A save cut short: the file ends in the middle of its tables.
TEST_F(FileFaultTest, TruncatedSaveFailsToLoadAndTheRunningGameStays) {
    auto run = runWithSave("1\n" + kNewGameInput + "6\n7\n", firstSave());
    const std::string savePath = run->folder.file("vkSave.sqlite");
    const std::string whole = fileBytes(savePath);
    // Half of the file is kept, so with more than 8192 bytes over 4096 remain. The start of the
    // file is then still there, and the expected message speaks of a damaged database and not of a
    // file that is none.
    ASSERT_GT(whole.size(), 8192u);
    {
        std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
        out << whole.substr(0, whole.size() / 2);
    }
    std::string before;
    std::string after;
    MainLoopSteps steps = playSteps();
    // The script starts a new game first, so this step is reached through Load Game alone and
    // needs no test for Continue Game.
    steps.load = [&](Game& game) {
        before = describe(game);
        load(game);
        after = describe(game);
    };
    EXPECT_EQ(runGame(*run->game, steps), 0);
    const std::string t = run->transcript();
    // The cause carries SQLite's own words in brackets, and the game menu must follow, so the
    // running game went on after the damaged file.
    EXPECT_NE(t.find(kLoadFailed +
                     inRun("The file {save} is not a save of this game (it is damaged: database "
                           "disk image is malformed).\n",
                           *run) +
                     kPauseAndClear + kGameMenuTop),
              std::string::npos)
        << t;
    // The text stops before the activity, so the test does not depend on which table the cut
    // happens to hit first.
    EXPECT_NE(t.find("A problem occured while loading"), std::string::npos) << t;
    EXPECT_NE(fileBytes(run->folder.file("VK_Log.txt")).find("database disk image is malformed"),
              std::string::npos);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after, before);
}

// Tables and columns the game does not know are no fault: the save loads,
// and a later save leaves them in place.
TEST_F(FileFaultTest, UnknownTablesAndColumnsAreLeftAlone) {
    auto run = runWithSave("2\n5\n7\n", firstSave());
    const std::string savePath = run->folder.file("vkSave.sqlite");
    // The edits are made before the run, so both the load and the save in the script meet the
    // unknown table and the unknown column.
    runSql(savePath,
           "CREATE TABLE Captains_Log (Entry TEXT);"
           "INSERT INTO Captains_Log VALUES ('Day 1: left Earth');"
           "ALTER TABLE Player_Data ADD COLUMN Notes TEXT;");
    EXPECT_EQ(runGame(*run->game, playSteps()), 0);
    const std::string t = run->transcript();
    EXPECT_TRUE(run->game->state.loaded) << t;
    EXPECT_TRUE(run->game->state.saved) << t;
    // The game was continued and saved without a change, so it must equal the reference from
    // SetUp; the additional table and column leave no trace in play.
    EXPECT_EQ(describe(*run->game), savedGame_);
    // The 3 is SQLite's type code for text, and the dump puts a blank after each value, hence the
    // one before the line break.
    EXPECT_NE(databaseContents(savePath).find("[Captains_Log]\n3:Day 1: left Earth \n"),
              std::string::npos);
    // The game makes its log when it has something to report, so a log file that does not exist
    // shows that neither the load nor the save found a problem.
    EXPECT_FALSE(fs::exists(run->folder.file("VK_Log.txt")));
}

}  // namespace
}  // namespace vk
