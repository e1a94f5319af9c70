#pragma once
#include <cstdint>
#include <string>

#include "game/Rules.h"
#include "platform/FileWatch.h"

namespace vk {

struct ReplayResult {
    int status = 0;
    std::string transcript;  // "CLS" and "Pause" appear as visible markers
};

// Plays a whole session from the start menu with the given seed and input,
// reading and writing the game's files in `folder`, under the rules a new
// game would take from the command line. `contentWatch` (may be null)
// watches the static file as the game's does.
ReplayResult replaySession(std::uint32_t seed, const std::string& input, const std::string& folder,
                           Rules rules = Rules::written(), FileWatch* contentWatch = nullptr);

}  // namespace vk
