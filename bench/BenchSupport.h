#pragma once
// Shared pieces of the benchmark suite: paired timing of the game's code
// against a bare SQLite program doing the same work, scratch folders, and
// the names of the counters the table reporter prints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "data/DataFiles.h"

namespace vk::bench {

// Counter names read by the table reporter.
inline constexpr const char* kGame = "game_s";       // seconds per operation, the game's code
inline constexpr const char* kBare = "bare_s";       // seconds per operation, bare SQLite, file held open
inline constexpr const char* kBareOpen = "bare_open_s";  // the same, opening the file for every lookup
inline constexpr const char* kOldRule = "old_rule_s";    // the game's code opening the file for every lookup
inline constexpr const char* kGoal = "goal";         // the largest ratio allowed
inline constexpr const char* kPeakMiB = "peak_MiB";  // peak resident memory of a session
inline constexpr const char* kCount = "count";       // how many lookups or rows one operation holds
inline constexpr const char* kInputs = "inputs";     // answers a scripted session gave
inline constexpr const char* kTurns = "turns";       // battle turns of the player, on average

// The content database built with the game.
inline std::string contentDb() { return VK_CONTENT_DB; }

// A scratch folder removed again at the end of the benchmark.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The content database, a save file and a log in the scratch folder.
inline DataFiles benchFiles(const ScratchFolder& folder) {
    return DataFiles{contentDb(), folder.file("vkSave.sqlite"), folder.file("VK_Log.txt")};
}

// A stream buffer that throws everything away (the game's console output).
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

inline double secondsOf(const std::function<void()>& op) {
    const auto start = std::chrono::steady_clock::now();
    op();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Runs the game's operation and the bare one alternately, one after the
// other in every iteration (the order swapping each time), so both see the
// same machine load. An iteration counts as the time of both (the minimum
// time of a benchmark bounds how long it runs, however fast the game is). Each operation covers `perOp` units (lookups, planets);
// the counters give the seconds per unit of each and their goal.
// How the samples of a paired run are summed up: the median for many short
// operations, the fastest for a few long ones (on a busy machine the noise
// only ever adds time).
enum class Summary { Median, Fastest };

inline double summarise(const std::vector<double>& values, Summary summary) {
    if (values.empty()) return 0.0;
    if (summary == Summary::Fastest) return *std::min_element(values.begin(), values.end());
    return median(values);
}

inline void runPaired(benchmark::State& state, const std::function<void()>& gameOp,
                      const std::function<void()>& bareOp, double goal, double perOp = 1.0,
                      Summary summary = Summary::Median) {
    std::vector<double> game;
    std::vector<double> bare;
    bool gameFirst = true;
    for (auto _ : state) {
        double g = 0.0;
        double b = 0.0;
        if (gameFirst) {
            g = secondsOf(gameOp);
            b = secondsOf(bareOp);
        } else {
            b = secondsOf(bareOp);
            g = secondsOf(gameOp);
        }
        gameFirst = !gameFirst;
        game.push_back(g);
        bare.push_back(b);
        state.SetIterationTime(g + b);
    }
    state.counters[kGame] = summarise(game, summary) / perOp;
    state.counters[kBare] = summarise(bare, summary) / perOp;
    state.counters[kGoal] = goal;
    state.counters[kCount] = perOp;
}

// The same with a second baseline: the bare program that opens the static
// file for every lookup, as the game did before it held the file open. The
// three run in turn, in an order that rotates with every iteration.
inline void runAgainstBoth(benchmark::State& state, const std::function<void()>& gameOp,
                           const std::function<void()>& bareHeldOp, const std::function<void()>& bareOpenOp,
                           double goal, double perOp = 1.0, Summary summary = Summary::Median) {
    std::vector<double> times[3];
    const std::function<void()>* ops[3] = {&gameOp, &bareHeldOp, &bareOpenOp};
    int first = 0;
    for (auto _ : state) {
        double all = 0.0;
        for (int k = 0; k < 3; ++k) {
            const int which = (first + k) % 3;
            const double t = secondsOf(*ops[which]);
            times[which].push_back(t);
            all += t;
        }
        first = (first + 1) % 3;
        state.SetIterationTime(all);
    }
    state.counters[kGame] = summarise(times[0], summary) / perOp;
    state.counters[kBare] = summarise(times[1], summary) / perOp;
    state.counters[kBareOpen] = summarise(times[2], summary) / perOp;
    state.counters[kGoal] = goal;
    state.counters[kCount] = perOp;
}

}  // namespace vk::bench
