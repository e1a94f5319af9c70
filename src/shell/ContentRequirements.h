#pragma once
// The rows of the static database without which the game cannot be played,
// for the start-up check.
#include <string>
#include <vector>

#include "data/DataFiles.h"
#include "data/StaticDatabaseCheck.h"

namespace vk {

// Every message the game prints, at least one ship type, the weapon IDs the
// enemy fleets are armed from, at least one planet name, the nine ranks and
// the seven races.
std::vector<RequiredRows> gameContentRequirements();

// The start-up check of the game's static database: an empty text when the
// game can start, otherwise the one line that says why not.
std::string startUpProblem(const DataFiles& files);

}  // namespace vk
