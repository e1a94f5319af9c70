/*
 * Turns affinity values and mission state codes into words.
 */
#include "model/Mission.h"

namespace vk {

// Thresholds are tested from the highest down and the first match wins, so their order matters: 51
// misses 78 and 52 and gives "Warm", while -23 misses -22 and gives "Suspicious".
std::string_view affinityWord(std::int32_t affinity) {
    if (affinity >= 78) return "Allies";
    if (affinity >= 52) return "Friendly";
    if (affinity >= 26) return "Warm";
    if (affinity >= 1) return "Acquaintances";
    if (affinity == 0) return "Ambivalent";
    if (affinity >= -22) return "Cool";
    if (affinity >= -48) return "Suspicious";
    if (affinity >= -74) return "Paranoid";
    return "Enemies";
}

std::string_view missionStateWord(std::int32_t state) {
    switch (state) {
        case kMissionInProgress: return "In Progress";
        case kMissionPartiallyCompleted: return "Partially Completed";
        case kMissionCompleted: return "Completed";
        case kMissionClosed: return "Closed";
        case kMissionFailed: return "Failed";
        default: return "Unknown";
    }
}

}  // namespace vk
