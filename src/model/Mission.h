#pragma once
// Missions of the player and the player's standing with the parties of the
// galaxy (the records; the rules on them are in model/MissionRules.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

// Mission state codes.
inline constexpr std::int32_t kMissionInProgress = 0;
inline constexpr std::int32_t kMissionPartiallyCompleted = 1;
inline constexpr std::int32_t kMissionCompleted = 2;
inline constexpr std::int32_t kMissionClosed = 3;
inline constexpr std::int32_t kMissionFailed = 4;

// One mission of the player; the field names are the save table's columns.
struct Mission {
    std::int32_t ID = 0;
    std::string Name;
    std::string Description;
    std::string Type;  // "Mining", "Transport", "Stock", "Survey", "Bounty", "Main", "EA"
    std::int32_t CBE_Lvl_Req = 0;
    std::string Ship_Class_Req;
    std::string Item_Req;
    std::int32_t Duration = 0;
    std::string Difficulty;
    std::string Locale_Sector;
    std::string Locale_System;
    std::string Target_Name;
    std::string Target_Ship_Class;
    std::int32_t Bounty = 0;
    std::int32_t Xarn_Reward = 0;
    std::int32_t Ruby_Reward = 0;
    std::int32_t Diamond_Reward = 0;
    std::int32_t Draconic_Reward = 0;
    std::int32_t Lithium_Reward = 0;
    std::int32_t Platinum_Reward = 0;
    std::int32_t Uranium_Reward = 0;
    std::int32_t Plutonium_Reward = 0;
    std::int32_t Nuclear_Waste_Reward = 0;
    std::int32_t CEXP_Reward = 0;
    std::string Item_Reward;
    std::int32_t Mission_State = kMissionInProgress;
    // How far the contract's finish condition has come since it was taken:
    // won encounters for a fleet duty, 1 once the named system was reached
    // (see contractGoal in model/MissionRules.h). On a closed mission: the
    // won encounters since it was paid, as far as the rules count them.
    std::int32_t Progress = 0;
};

// The player's standing with one party.
struct Relation {
    std::string Relation_Name;
    std::int32_t Relation_Affinity = 0;
};

// The standing word of an affinity value: "Allies" (78 and above) down to
// "Enemies" (-75 and below).
std::string_view affinityWord(std::int32_t affinity);
inline std::string_view affinityWord(const Relation& relation) {
    return affinityWord(relation.Relation_Affinity);
}

// "In Progress", "Partially Completed", "Completed", "Closed", "Failed";
// "Unknown" for any other code.
std::string_view missionStateWord(std::int32_t state);
inline std::string_view missionStateWord(const Mission& mission) {
    return missionStateWord(mission.Mission_State);
}

}  // namespace vk
