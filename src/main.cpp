// Wires the game to the real terminal, the 15-bit generator seeded with the
// current time, and the files in the working folder.
#include <iostream>

#include "data/GameDatabase.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/RealTerminal.h"
#include "shell/Game.h"
#include "shell/MainLoop.h"

int main() {
    vk::RealTerminal terminal;
    const std::string problem = vk::checkStaticDatabase(vk::DataFiles{}.gameData);
    if (!problem.empty()) {
        std::cerr << problem << '\n';
        return 1;
    }
    vk::SystemClock clock;
    vk::LcgRandom random(static_cast<std::uint32_t>(clock.now()));
    vk::Console console(terminal);
    vk::Game game(console, random, clock);
    return vk::runGame(game, vk::standardSteps());
}
