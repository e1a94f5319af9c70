/*
 * Runs the standard main loop on scripted input, a seeded generator and a fixed clock instead of
 * live ones.
 */
#include "shell/Replay.h"

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "game/Game.h"
#include "shell/MainLoop.h"

namespace vk {

ReplayResult replaySession(std::uint32_t seed, const std::string& input, const std::string& folder,
                           Rules rules, FileWatch* contentWatch) {
    ScriptedTerminal terminal(input);
    LcgRandom random(seed);
    // The seed doubles as the time, so seed 7 also fixes the clock at time value 7.
    FixedClock clock(static_cast<std::time_t>(seed));
    Console console(terminal);
    Game game(console, random, clock, DataFiles::inFolder(folder), rules, contentWatch);
    ReplayResult result;
    result.status = runGame(game, standardSteps());
    // Taken only after the loop returns, so it covers the whole session.
    result.transcript = terminal.transcript();
    return result;
}

}  // namespace vk
