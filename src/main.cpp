// Wires the game to the real terminal, the 15-bit generator seeded with the
// current time, and the files in the working folder.
#include <iostream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/FileSizeLimit.h"
#include "platform/FileWatch.h"
#include "platform/Random.h"
#include "platform/RealTerminal.h"
#include "shell/CommandLine.h"
#include "shell/ContentRequirements.h"
#include "shell/MainLoop.h"

int main(int argc, char** argv) {
    // The range starts at argv + 1 to leave out the program name, so a start without arguments
    // parses an empty list.
    const vk::CommandLine line = vk::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case vk::CommandLine::Action::Help: std::cout << vk::gameUsage(); return 0;
        case vk::CommandLine::Action::Version: std::cout << vk::versionLine() << '\n'; return 0;
        // Exit status 2 marks a bad command line, while a start-up problem below ends with 1; both
        // write to standard error.
        case vk::CommandLine::Action::UsageError:
            std::cerr << vk::usageErrorText(line.problem);
            return 2;
        case vk::CommandLine::Action::Play: break;
    }
    vk::keepRunningAtTheFileSizeLimit();
    vk::RealTerminal terminal;
    // This runs before the game is built and checks the same default DataFiles value that the game
    // is given below.
    const std::string problem = vk::startUpProblem(vk::DataFiles{});
    if (!problem.empty()) {
        std::cerr << problem << '\n';
        return 1;
    }
    vk::SystemClock clock;
    // The cast keeps only the low 32 bits of the time, so two starts that read the same clock
    // value get the same seed.
    vk::LcgRandom random(static_cast<std::uint32_t>(clock.now()));
    vk::Console console(terminal);
    vk::InotifyFileWatch contentWatch;
    // Everything passed by reference or pointer is declared earlier, so it is destroyed after the
    // game.
    vk::Game game(console, random, clock, vk::DataFiles{}, line.rules, &contentWatch);
    return vk::runGame(game, vk::standardSteps());
}
