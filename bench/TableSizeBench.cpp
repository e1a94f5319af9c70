// How a new game and the mission offices grow with their tables: the world
// of a content database with 100,000 planet names, and the list of an
// office whose Mission_Data holds 100,000 offers. Both must stay linear in
// the table (well under a second here).
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "model/GameState.h"
#include "model/WorldGen.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "station/MissionOffices.h"
#include "game/Game.h"

namespace vk::bench {
namespace {

// Refills one table of a copied content database by SQL, opens a game on that copy and times a
// single operation that goes through the table. Building the copy and the game stays outside the
// timed call, and each pass checks its result before its time is counted. The count here must
// equal the 100000 written in both SQL texts, because the planet check compares against it.
constexpr int kRows = 100000;

// The handle is closed on failure too, since SQLite usually hands one back even when the open
// fails, and closing null does nothing. An error partway through the script stops it before its
// Commit, and the close then rolls the open transaction back.
bool runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A copy of the content database in the folder, with `sql` run on it.
std::string contentCopy(const ScratchFolder& folder, const std::string& sql) {
    const std::string path = folder.file("vkDatabase.sqlite");
    std::filesystem::copy_file(contentDb(), path);
    // An empty path tells the caller that the SQL failed; a failed copy throws instead.
    return runSql(path, sql) ? path : std::string();
}

void TableSize_NewGameWith100000PlanetNames(benchmark::State& state) {
    ScratchFolder folder;
    // The recursion starts at 1 and adds i + 1 while i is below 100000, so the last row is 100000
    // and the IDs have no gaps.
    const std::string path = contentCopy(
        folder, "Begin; Delete From Planet_Names;"
                " With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 100000)"
                " Insert Into Planet_Names Select i, 'Planet ' || i From n; Commit;");
    if (path.empty()) {
        state.SkipWithError("cannot build the content database");
        return;
    }
    ScriptedTerminal terminal;
    Console console(terminal);
    LcgRandom random(20261231);
    FixedClock clock(1700000000);
    InotifyFileWatch contentWatch;  // the static file watched as the game watches it
    Game game(console, random, clock, DataFiles::inFolder(folder.path()), Rules::written(), &contentWatch);
    std::vector<double> seconds;
    // Each pass fills a new world, but the game and the random generator carry over without
    // reseeding.
    for (auto _ : state) {
        GameState world;
        const double t = secondsOf([&] {
            // Takes index 0 ahead of the loaded names; the count checked below leaves no planet
            // for it.
            world.planetNames.emplace_back();
            game.data.menuData.loadPlanetNames(world.planetNames);
            generatePlanets(world, game.data.defenseData, random);
        });
        if (world.planets.size() != static_cast<std::size_t>(kRows)) {
            state.SkipWithError("the world does not hold a planet for every name");
            return;
        }
        seconds.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters[kGame] = median(seconds);
    state.counters[kCount] = kRows;
}
BENCHMARK(TableSize_NewGameWith100000PlanetNames)->UseManualTime()->Iterations(3);

void TableSize_BountyOfficeWith100000Offers(benchmark::State& state) {
    ScratchFolder folder;
    // The remainder of i by 3 picks the type, which gives 33,333 bounties among the 100,000
    // offers.
    const std::string path = contentCopy(
        folder, "Begin; Delete From Mission_Data;"
                " With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 100000)"
                " Insert Into Mission_Data Select i, 'Offer ' || i, 'About it', i % 5, 'Frigate', 'Null', 10,"
                " 'Easy', 'Null', 'Null', 'Null', 'Null', 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, '0',"
                " Case i % 3 When 0 Then 'Bounty' When 1 Then 'Main' Else 'Mining' End From n; Commit;");
    if (path.empty()) {
        state.SkipWithError("cannot build the content database");
        return;
    }
    std::vector<double> seconds;
    // The scripted answers are used up by one visit, so every pass needs its own terminal and
    // game.
    for (auto _ : state) {
        // Undertake a new bounty, see the list, cancel.
        ScriptedTerminal terminal("1\n0\n");
        Console console(terminal);
        LcgRandom random(1);
        FixedClock clock(1700000000);
        InotifyFileWatch contentWatch;
        Game game(console, random, clock, DataFiles::inFolder(folder.path()), Rules::written(), &contentWatch);
        game.player.CEXPLvl = 3;
        const double t = secondsOf([&] { bountyOffice(game); });
        // 99996 divides by 3, so it is a bounty, and it sits close enough to the table's end to
        // show the list got that far.
        if (terminal.transcript().find("99996) Offer 99996") == std::string::npos) {
            state.SkipWithError("the office did not list the offers");
            return;
        }
        seconds.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters[kGame] = median(seconds);
    state.counters[kCount] = kRows;
}
BENCHMARK(TableSize_BountyOfficeWith100000Offers)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace vk::bench
