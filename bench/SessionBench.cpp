// Peak memory of a whole scripted session: a new game, 20 trips (planets
// and stations in turn, with the battles the trips bring), a save and a
// load, then Quit. The session runs in a child process of its own (this
// program started again with --session-child), which writes its peak
// resident size (VmHWM: the new program's own, not the benchmark process's
// it was forked from) into its folder.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "Captain.h"
#include "SessionScript.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "game/Game.h"
#include "shell/MainLoop.h"

namespace vk::bench {
namespace {

constexpr int kTrips = 20;
constexpr long kAnswerLimit = 50000;  // ends the input of a session that goes astray

// The session's player: creates a captain, travels to a planet and a station
// in turn (a planet battle it leaves at once), repairs and looks
// into the emporium at every station, then saves, loads and quits.
class SessionCaptain final : public CaptainTerminal {
public:
    // The long session visits stations only: a planet's defenses end a
    // captain who stays in their range long enough.
    explicit SessionCaptain(int tripsToMake = kTrips, bool stationsOnly = false)
        : tripsToMake_(tripsToMake), stationsOnly_(stationsOnly) {
        planetTurnLimit = 0;
    }

    long answers() const { return answers_; }

    int trips = 0;
    bool saved = false;
    bool loaded = false;

protected:
    std::string otherAnswer(const std::string& screen) override {
        if (++answers_ > kAnswerLimit) return "";
        if (endsWith(screen, "3) Quit\n> ") && contains(screen, "2) Continue Game")) return "1\n";
        if (endsWith(screen, "Please enter your name: \n> ")) return "Tester\n";
        if (contains(screen, "Choose your starting ship:")) return "5\n";
        if (contains(screen, "Choose your starting laser:")) return "1\n";
        if (contains(screen, "Choose your starting missile:")) return "31\n";
        if (contains(screen, "Choose your starting bomb:")) return "102\n";
        if (endsWith(screen, "7) Quit\n> ") && contains(screen, "1) Show planets within 50LY")) return gameMenu();
        if (contains(screen, "to travel to:\n0) Cancel\n")) return "1\n";
        if (endsWith(screen, "(Y/y)es|(N/n)o\n>")) return "y\n";
        if (endsWith(screen, "8) Depart\n\n>")) {
            ++stationStep_;
            if (stationStep_ == 1) return "1\n";  // repair docks
            if (stationStep_ == 2) return "2\n";  // emporium
            return "8\n";
        }
        if (endsWith(screen, "5) Back to station menu\n>")) return "5\n";
        if (endsWith(screen, "9) Back to station menu\n>")) return "9\n";
        if (endsWith(screen, "4) Back to station menu\n>")) return "4\n";
        // Any other question (a clone facility after a lost battle, a
        // follow-up question): leave it.
        return "0\n";
    }

private:
    std::string gameMenu() {
        turns = 0;
        gaveUp = false;
        stationStep_ = 0;
        if (trips < tripsToMake_) {
            ++trips;
            return trips % 2 && !stationsOnly_ ? "1\n" : "2\n";
        }
        if (!saved) {
            saved = true;
            return "5\n";
        }
        if (!loaded) {
            loaded = true;
            return "6\n";
        }
        return "7\n";
    }

    int tripsToMake_ = kTrips;
    bool stationsOnly_ = false;
    long answers_ = 0;
    int stationStep_ = 0;
};

// The time of one long scripted session (a new game, many trips with their
// battles, station visits, a save, a load and Quit), played with the static
// file held open and played again with it opened for every lookup.
constexpr int kLongSessionTrips = 140;

struct SessionResult {
    double seconds = 0.0;
    long answers = 0;
    int trips = 0;
    bool complete = false;
};

SessionResult playLongSession(GameDataUse use) {
    ScratchFolder folder;
    std::filesystem::copy_file(contentDb(), folder.file("vkDatabase.sqlite"));
    SessionCaptain terminal(kLongSessionTrips, true);
    Console console(terminal);
    LcgRandom random(20261220);
    FixedClock clock(1700000000);
    SessionResult result;
    // Played as the game plays: in its folder, with the files named as in
    // the working folder and the static file watched.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    {
        InotifyFileWatch contentWatch;
        Game game(console, random, clock, DataFiles{}, Rules::written(), &contentWatch);
        game.data.contentDb.setGameDataUse(use);
        result.seconds = secondsOf([&] { runGame(game, standardSteps()); });
    }
    std::filesystem::current_path(before);
    result.answers = terminal.answers();
    result.trips = terminal.trips;
    result.complete = terminal.trips == kLongSessionTrips && terminal.saved && terminal.loaded;
    return result;
}

void Session_LongScripted(benchmark::State& state) {
    std::vector<double> held;
    std::vector<double> perLookup;
    long answers = 0;
    for (auto _ : state) {
        const SessionResult now = playLongSession(GameDataUse::HeldForRun);
        const SessionResult before = playLongSession(GameDataUse::OpenPerOperation);
        if (!now.complete || !before.complete || now.answers != before.answers) {
            const std::string why = "the long session did not play the same way to its end both times (" +
                                    std::to_string(now.answers) + " and " + std::to_string(before.answers) +
                                    " answers, trips " + std::to_string(now.trips) + " and " +
                                    std::to_string(before.trips) + ")";
            state.SkipWithError(why.c_str());
            return;
        }
        answers = now.answers;
        held.push_back(now.seconds);
        perLookup.push_back(before.seconds);
        state.SetIterationTime(now.seconds);
    }
    state.counters[kGame] = *std::min_element(held.begin(), held.end());
    state.counters[kOldRule] = *std::min_element(perLookup.begin(), perLookup.end());
    state.counters[kInputs] = static_cast<double>(answers);
}
BENCHMARK(Session_LongScripted)->UseManualTime()->Iterations(3);

void Session_PeakMemory(benchmark::State& state) {
    std::vector<double> peaks;
    for (auto _ : state) {
        ScratchFolder folder;
        std::filesystem::copy_file(contentDb(), folder.file("vkDatabase.sqlite"));
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const std::string folderPath = folder.path();
            execl("/proc/self/exe", "vk_bench", "--session-child", folderPath.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) {
            state.SkipWithError("cannot start the session");
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::ifstream note(folder.file("session.txt"));
            std::string text((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
            state.SkipWithError(("the session did not reach its save and load: " + text).c_str());
            return;
        }
        std::ifstream peak(folder.file("peak.txt"));
        double kib = 0.0;
        if (!(peak >> kib)) {
            state.SkipWithError("the session wrote no peak size");
            return;
        }
        peaks.push_back(kib / 1024.0);
    }
    state.counters[kPeakMiB] = peaks.empty() ? 0.0 : *std::max_element(peaks.begin(), peaks.end());
}
BENCHMARK(Session_PeakMemory)->UseManualTime()->Iterations(3);

}  // namespace

int runScriptedSession(const std::string& folder) {
    SessionCaptain terminal;
    Console console(terminal);
    LcgRandom random(20261220);
    FixedClock clock(1700000000);
    const std::filesystem::path where(folder);
    std::filesystem::current_path(where);
    int status = 0;
    {
        InotifyFileWatch contentWatch;
        Game game(console, random, clock, DataFiles::inFolder(folder), Rules::written(), &contentWatch);
        status = runGame(game, standardSteps());
    }
    // The peak resident size of this process, in KiB.
    std::ifstream statusFile("/proc/self/status");
    std::string line;
    while (std::getline(statusFile, line)) {
        if (line.rfind("VmHWM:", 0) == 0) std::ofstream(where / "peak.txt") << line.substr(6) << "\n";
    }
    std::ofstream note(where / "session.txt");
    note << terminal.trips << " trips, saved " << terminal.saved << ", loaded " << terminal.loaded
         << ", exit status " << status << "\n";
    return status == 0 && terminal.trips == kTrips && terminal.saved && terminal.loaded ? 0 : 3;
}

}  // namespace vk::bench
