// The game on the real terminal, wired as the installed program wires it,
// but with the random generator seeded from the command line, so a script
// can play a known session in tmux (reach a battle, for example).
// Usage: vk_seeded_game SEED, in a folder holding vkDatabase.sqlite.
#include <cstdlib>
#include <iostream>

#include "game/Game.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/RealTerminal.h"
#include "shell/MainLoop.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vk_seeded_game SEED\n";
        return 2;
    }
    vk::RealTerminal terminal;
    vk::SystemClock clock;
    vk::LcgRandom random(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
    vk::Console console(terminal);
    vk::Game game(console, random, clock, vk::DataFiles{});
    return vk::runGame(game, vk::standardSteps());
}
