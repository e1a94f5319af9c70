// Replays a session for a bug report or a golden transcript: runs the game
// with a fixed seed and an input file in a scratch copy of a play folder and
// prints the transcript, with "CLS" and "Pause" shown as markers.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/ContentRequirements.h"
#include "shell/Replay.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: vkreplay [--career] SEED INPUT_FILE PLAY_FOLDER [--write EXPECTED_FILE]\n"
    "       vkreplay --help | --version\n"
    "  SEED seeds the random generator (a number 0..4294967295).\n"
    "  INPUT_FILE holds what was typed, one entry per line.\n"
    "  PLAY_FOLDER holds vkDatabase.sqlite and, optionally, vkSave.sqlite;\n"
    "  it is copied to a scratch folder first and never changed.\n"
    "  --career plays a new game under the career rules.\n";

int usageError(const std::string& problem) {
    std::cerr << "vkreplay: " << problem << '\n' << kUsage;
    return 2;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

bool parseSeed(const std::string& text, std::uint32_t& seed) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, seed);
    return !text.empty() && error == std::errc() && rest == end;
}

// The files the game can leave in the scratch folder: the three it copies,
// the log it sets aside at its cap, and SQLite's side files. A signal handler can only unlink known names, so
// they are spelled out here and built before the game starts.
constexpr std::array<const char*, 10> kScratchFiles = {
    "vkDatabase.sqlite", "vkSave.sqlite",     "VK_Log.txt", "VK_Log.txt.1",
    "vkSave.sqlite-journal", "vkSave.sqlite-wal", "vkSave.sqlite-shm",
    "vkDatabase.sqlite-journal", "vkDatabase.sqlite-wal", "vkDatabase.sqlite-shm"};

// The signals after which the scratch folder is removed before the tool ends.
constexpr std::array<int, 6> kCleanedUpSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGPIPE};

// Removes the scratch folder on every way out: normal return, an error, an
// exception, or a signal such as the one `timeout` sends. The paths live in
// fixed buffers the signal handler can reach; this tool has one scratch
// folder per process.
struct ScratchFolder {
    static inline char folder[4096] = {};
    static inline char files[kScratchFiles.size()][4096] = {};

    static bool create() {
        std::string pattern = (fs::temp_directory_path() / "vk-replay-XXXXXX").string();
        if (pattern.size() + 40 >= sizeof folder) return false;
        // The signals wait while the folder is made and its names are
        // written down: one arriving in between would otherwise find a
        // folder the handler does not know yet, or half a name.
        sigset_t signals, previous;
        sigemptyset(&signals);
        for (int signal : kCleanedUpSignals) sigaddset(&signals, signal);
        sigprocmask(SIG_BLOCK, &signals, &previous);
        const bool made = mkdtemp(pattern.data()) != nullptr;
        if (made) {
            std::strcpy(folder, pattern.c_str());
            for (std::size_t i = 0; i < kScratchFiles.size(); ++i) {
                const std::string file = pattern + "/" + kScratchFiles[i];
                std::memcpy(files[i], file.c_str(), file.size() + 1);  // fits: checked above
            }
            for (int signal : kCleanedUpSignals) ::signal(signal, onSignal);
        }
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        return made;
    }
    // Only async-signal-safe calls, so the handler may use it too.
    static void remove() {
        if (folder[0] == '\0') return;
        for (const char* file : files) ::unlink(file);
        ::rmdir(folder);
        folder[0] = '\0';
    }
    static void onSignal(int signal) {
        remove();
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (folder[0] != '\0') fs::remove_all(folder, ignored);
        remove();
    }
};

int run(const std::vector<std::string>& arguments) {
    vk::Rules rules = vk::Rules::written();
    std::vector<std::string> positional;
    std::string writeTo;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (argument == "-V" || argument == "--version") {
            std::cout << vk::versionLine("vkreplay") << '\n';
            return 0;
        }
        if (argument == "--career") {
            rules = vk::Rules::careerRules();
        } else if (argument == "--write") {
            if (i + 1 >= arguments.size()) return usageError("--write needs a file name");
            writeTo = arguments[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            return usageError("unknown option '" + argument + "'");
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 3) return usageError("expected SEED INPUT_FILE PLAY_FOLDER");
    std::uint32_t seed = 0;
    if (!parseSeed(positional[0], seed)) return usageError("the seed '" + positional[0] + "' is not a number");
    std::string input;
    std::error_code error;
    // A folder opens like a file but reads as nothing, which would replay an
    // empty session.
    if (fs::is_directory(positional[1], error))
        return usageError("the input file " + positional[1] + " is a folder");
    if (!readFile(positional[1], input)) return usageError("cannot read the input file " + positional[1]);
    const fs::path play = positional[2];
    if (!fs::is_regular_file(play / "vkDatabase.sqlite", error))
        return usageError("the play folder " + play.string() + " holds no vkDatabase.sqlite");
    // The game itself would not start on this content; neither does its replay.
    const std::string problem = vk::startUpProblem(vk::DataFiles::inFolder(play.string()));
    if (!problem.empty()) {
        std::cerr << "vkreplay: " << problem << '\n';
        return 1;
    }

    ScratchFolder scratch;
    if (!ScratchFolder::create()) {
        std::cerr << "vkreplay: cannot create a scratch folder\n";
        return 1;
    }
    for (const char* name : {"vkDatabase.sqlite", "vkSave.sqlite", "VK_Log.txt"}) {
        const fs::path from = play / name;
        if (fs::exists(from, error) && !fs::copy_file(from, fs::path(ScratchFolder::folder) / name, error)) {
            std::cerr << "vkreplay: cannot copy " << from.string() << ": " << error.message() << '\n';
            return 1;
        }
    }
    // The static file watched as the game watches it.
    vk::InotifyFileWatch contentWatch;
    vk::ReplayResult result = vk::replaySession(seed, input, ScratchFolder::folder, rules, &contentWatch);
    if (!writeTo.empty()) {
        std::ofstream expected(writeTo, std::ios::binary);
        expected << result.transcript;
        if (!expected) {
            std::cerr << "vkreplay: cannot write " << writeTo << '\n';
            return 1;
        }
    } else {
        std::cout << result.transcript;
    }
    return result.status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& failure) {
        std::cerr << "vkreplay: " << failure.what() << '\n';
        return 1;
    }
}
