#pragma once
// A whole game on a scripted terminal: a scratch folder holding a copy of the
// built content database, scripted input, a fixed random sequence and a
// recorded transcript.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "game/Game.h"

namespace vk::test {

// A fresh folder under the system's temporary directory, removed at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct TestGame {
    // `withContent` copies the built content database into the folder.
    explicit TestGame(std::string input = "", std::vector<int> rolls = {0}, bool withContent = true);

    std::string transcript() const { return terminal.transcript(); }

    ScratchFolder folder;
    ScriptedTerminal terminal;
    ScriptedRandom random;
    FixedClock clock{1700000000};
    Console console{terminal};
    std::unique_ptr<Game> game;
};

}  // namespace vk::test
