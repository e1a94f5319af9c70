// The benchmark program: runs every benchmark and prints one table, the
// game's time beside the bare SQLite program's and their ratio against the
// goal. `vk_bench --session-child FOLDER` runs the scripted session of the
// memory benchmark alone (the benchmark measures that child's peak memory).
#include <benchmark/benchmark.h>

#include <sched.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SessionScript.h"

namespace vk::bench {

// mkdtemp replaces the trailing XXXXXX inside the string itself, so the pattern has to be a
// writable buffer and holds the real folder name afterwards. On failure the constructor throws,
// which means no destructor runs and nothing is removed.
ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

// Removes the folder with everything in it. The error_code overload keeps a failed removal from
// throwing out of the destructor.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace {

std::string cpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // The first matching line is returned, which gives one name however many processors are
        // listed.
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    }
    return "unknown CPU";
}

// The one-minute load average: the other work on the machine while it ran.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string first;
    // Extraction stops at the first blank, leaving just the first field of the line. The text
    // stays empty when the file cannot be read.
    file >> first;
    return first.empty() ? "unknown" : first;
}

// A time in seconds in the unit that suits it.
std::string formatTime(double seconds) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2);
    // The unit is picked before rounding: 0.0025 gives "2.50 ms", while 0.999999 is still below
    // one second and gives "1000.00 ms".
    if (seconds >= 1.0) s << seconds << " s";
    else if (seconds >= 1e-3) s << seconds * 1e3 << " ms";
    else s << seconds * 1e6 << " us";
    return s.str();
}

std::string formatRatio(double ratio) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(3) << ratio << "x";
    return s.str();
}

// The benchmark's name without the run options Google Benchmark appends
// ("/min_time:2.000", "/iterations:3", "/manual_time").
std::string shortName(const std::string& name) {
    std::string result;
    std::size_t start = 0;
    // Walks the parts between slashes and drops the run options, so
    // "Scaling_SaveLoad/10000/min_time:2.000/manual_time" becomes "Scaling_SaveLoad/10000". The
    // last part sets start to size + 1, which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        const bool option = part.rfind("min_time:", 0) == 0 || part.rfind("iterations:", 0) == 0 ||
                            part == "manual_time" || part == "real_time";
        if (!option) result += (result.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return result;
}

// One printed line, every cell already formatted as text; an empty cell prints as blanks. Finalize
// fills rows by position, so the order of the fields matters there.
struct Row {
    std::string name;
    std::string game;
    std::string bare;
    std::string ratio;
    std::string goal;
    std::string verdict;
    std::string second;       // the second baseline: bare SQLite opening per lookup, or the old rule
    std::string secondRatio;  // the game's time against it
};

// Collects the runs and prints them as one table when all have finished.
class TableReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override {
        cpu_set_t usable;
        CPU_ZERO(&usable);
        // Counts the CPUs this process may be scheduled on, which can be fewer than the machine
        // has; 0 stands for a failed call.
        const int cpus = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 0;
        machine_ = std::to_string(cpus) + " CPUs usable (nproc), " + cpuModel() + ", load average " + loadAverage();
        (void)context;
        // Returning false here would make Google Benchmark skip the benchmarks.
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repeated benchmarks also deliver aggregate runs such as mean and deviation; only the
            // measured runs become rows.
            if (run.run_type != Run::RT_Iteration) continue;
            runs_.push_back(run);
        }
    }

    // Turns the stored runs into rows, then measures the columns, then prints. The rows must be
    // complete first, because the widest cell of a column sets its width.
    void Finalize() override {
        std::vector<Row> rows;
        std::map<std::string, double> scalePerPlanet;
        for (const Run& run : runs_) {
            const std::string name = shortName(run.benchmark_name());
            // A failed run gets its message in the game column and skips the rest, since its
            // counters may never have been set.
            if (run.error_occurred) {
                rows.push_back({name, "error: " + run.error_message, "", "", "", "FAILED", "", ""});
                continue;
            }
            // A missing counter reads as -1. Tests with ">= 0.0" below therefore ask whether the
            // benchmark set the counter at all, while "> 0.0" also keeps a zero from being used as
            // a divisor.
            auto counter = [&](const char* key, double fallback = -1.0) {
                auto it = run.counters.find(key);
                return it == run.counters.end() ? fallback : it->second.value;
            };
            Row row{name, "", "", "", "", "", "", ""};
            const double game = counter(kGame);
            const double bare = counter(kBare);
            const double goal = counter(kGoal);
            const double peak = counter(kPeakMiB);
            // A run with a peak counter is a memory row: the size takes the place of the time. The
            // limit is strict, so exactly 16 MiB counts as MISSED.
            if (peak >= 0.0) {
                std::ostringstream s;
                s << std::fixed << std::setprecision(2) << peak << " MiB";
                row.game = s.str();
                row.goal = "< 16 MiB";
                row.verdict = peak < 16.0 ? "met" : "MISSED";
            } else {
                row.game = formatTime(game);
            }
            if (bare > 0.0) {
                row.bare = formatTime(bare);
                row.ratio = formatRatio(game / bare);
                if (goal > 0.0) {
                    row.goal = "<= " + formatRatio(goal);
                    // Compares the unrounded ratio: against a goal of 1.3, a ratio of 1.3004
                    // prints as "1.300x" and is still MISSED.
                    row.verdict = game / bare <= goal ? "met" : "MISSED";
                }
            }
            // The second baseline: the bare program that opens the file for
            // every lookup, or (a whole session) the game's own code doing so.
            for (const char* key : {kBareOpen, kOldRule}) {
                const double second = counter(key);
                if (second <= 0.0) continue;
                // The mark " (game)" tells the old-rule time apart from a bare SQLite time in the
                // same column. If a run had both counters, the old rule, coming last, would win.
                row.second = formatTime(second) + (std::strcmp(key, kOldRule) == 0 ? " (game)" : "");
                row.secondRatio = formatRatio(game / second);
            }
            // Scaling rows: per-planet times, the largest world against 1000.
            const std::string scalePrefix = "Scaling_SaveLoad/";
            if (name.rfind(scalePrefix, 0) == 0) {
                // Keyed by the size as text. The 10000 row finds its partner only if the 1000 run
                // was reported earlier; otherwise its comparison cells are left alone. With 2.00
                // us at 1000 and 2.50 us at 10000 the ratio is 1.250x, within the 1.3 allowed.
                scalePerPlanet[name.substr(scalePrefix.size())] = game;
                row.name = name + " (per planet)";
                if (name.substr(scalePrefix.size()) == "10000" && scalePerPlanet.count("1000")) {
                    row.bare = "1000: " + formatTime(scalePerPlanet["1000"]);
                    const double ratio = game / scalePerPlanet["1000"];
                    row.ratio = formatRatio(ratio);
                    row.goal = "<= 1.300x";
                    row.verdict = ratio <= 1.3 ? "met" : "MISSED";
                }
            }
            const double turns = counter(kTurns);
            if (turns >= 0.0) {
                std::ostringstream s;
                s << " (" << std::fixed << std::setprecision(1) << turns << " player turns)";
                row.name += s.str();
            }
            const double inputs = counter(kInputs);
            if (inputs >= 0.0) row.name += " (" + std::to_string(static_cast<long>(inputs)) + " inputs)";
            const double count = counter(kCount);
            // A count of one adds nothing to the name, and scaling rows already say "(per
            // planet)".
            if (count > 1.0 && name.rfind(scalePrefix, 0) != 0) {
                row.name += " (x" + std::to_string(static_cast<long>(count)) + ")";
            }
            rows.push_back(row);
        }

        // The headings are an ordinary first row, so they take part in the width calculation too.
        std::vector<Row> table{{"benchmark", "game", "bare, held open", "ratio", "goal", "", "open per lookup",
                                "ratio"}};
        table.insert(table.end(), rows.begin(), rows.end());
        // Seven widths for eight columns: the last column ends the line and needs no padding.
        std::size_t w[7] = {0, 0, 0, 0, 0, 0, 0};
        for (const Row& r : table) {
            w[0] = std::max(w[0], r.name.size());
            w[1] = std::max(w[1], r.game.size());
            w[2] = std::max(w[2], r.bare.size());
            w[3] = std::max(w[3], r.ratio.size());
            w[4] = std::max(w[4], r.goal.size());
            w[5] = std::max(w[5], r.verdict.size());
            w[6] = std::max(w[6], r.second.size());
        }
        std::ostream& out = GetOutputStream();
        out << "Machine: " << machine_ << "\n";
        out << "Times are medians per operation (per lookup, per world, per battle); "
               "(xN) is the number of lookups or rows one operation holds.\n"
               "The goal is against the bare program that keeps the static file open with its statements "
               "prepared;\nthe last two columns compare with the bare program that opens the file for every "
               "lookup.\n\n";
        bool first = true;
        for (const Row& r : table) {
            // left and right stay in force until changed, but setw covers only the next item, so
            // each cell sets its own width. Names and verdicts align left, figures right.
            out << std::left << std::setw(static_cast<int>(w[0])) << r.name << "  " << std::right
                << std::setw(static_cast<int>(w[1])) << r.game << "  " << std::setw(static_cast<int>(w[2]))
                << r.bare << "  " << std::setw(static_cast<int>(w[3])) << r.ratio << "  "
                << std::setw(static_cast<int>(w[4])) << r.goal << "  " << std::left
                << std::setw(static_cast<int>(w[5])) << r.verdict << "  " << std::right
                << std::setw(static_cast<int>(w[6])) << r.second << "  " << r.secondRatio << "\n";
            if (first) {
                // The 22 is seven gaps of two blanks plus eight characters for the unmeasured last
                // column.
                out << std::string(w[0] + w[1] + w[2] + w[3] + w[4] + w[5] + w[6] + 22, '-') << "\n";
                first = false;
            }
        }
        out.flush();
    }

private:
    std::string machine_;
    // Copies, held until Finalize has every run.
    std::vector<Run> runs_;
};

}  // namespace
}  // namespace vk::bench

int main(int argc, char** argv) {
    // Tested before the library sees the arguments, so the child runs the session and no
    // benchmark, and the session's result becomes the exit code.
    if (argc == 3 && std::strcmp(argv[1], "--session-child") == 0) {
        return vk::bench::runScriptedSession(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv; anything left over ends the program
    // with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vk::bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The exit code does not reflect the verdicts: a table with MISSED or FAILED rows also ends
    // with 0.
    return 0;
}
