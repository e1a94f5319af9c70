#pragma once
// The generated world: planets with their defenses and shields, and stations.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Ship.h"
#include "model/StationInventoryItem.h"

namespace vk {

inline constexpr std::string_view kAllied = "Allied";
inline constexpr std::string_view kNeutral = "Neutral";
inline constexpr std::string_view kHostile = "Hostile";

// One planetary defense, filled from a Def_Data row.
struct PlanetaryDefense {
    std::int32_t ID = 0;           // Def_Data row
    std::string Name;              // column 1
    float Integrity = 0.0f;        // column 6
    float MaxIntegrity = 0.0f;     // column 6
    std::string DamageType;        // column 3 ("Null" arrives as "No Damage Type")
    std::int32_t CodeChar = 0;     // column 4, read by the planet battle as a character
    std::int32_t ParamA = 0;       // column 5
    std::int32_t MinDamage = 0;    // column 7, fraction cut
    std::int32_t MaxDamage = 0;    // column 8, fraction cut
    std::int32_t ParamB = 0;       // column 9
    std::int32_t expValue = 0;     // column 19
    std::string battleState;       // "In Battle" / "Destroyed" during a planet battle
    std::vector<DamageEffect> activeEffects;  // left empty by generation
    std::string note;                         // left empty by generation
};

// A knocked-out planetary shield waits this many upkeep steps before it
// comes back; no shield waits longer.
inline constexpr std::int32_t kShieldDownTurns = 2;

// One planetary shield module, filled from a Module_Data row.
struct PlanetaryShield {
    std::int32_t ID = 0;         // Module_Data row
    std::string Name;            // column 1
    float Strength = 0.0f;       // column 5
    float MaxStrength = 0.0f;    // column 5
    float Regeneration = 0.0f;   // column 6, added in every upkeep step
    std::int32_t ParamA = 0;     // column 3
    std::int32_t ParamB = 0;     // column 4
    bool down = false;           // knocked out
    std::int32_t downTurns = 0;  // upkeep steps before it comes back
    bool justDown = false;       // went down since the last upkeep step
};

struct Planet {
    std::vector<PlanetaryDefense> defenses;
    std::vector<PlanetaryShield> shields;
    std::vector<std::int32_t> reserved;  // no step of world generation fills it
    std::int32_t ID = 0;                 // position in planets + 1
    std::string Name;
    std::string Disposition;  // "Allied", "Neutral", "Hostile"
    std::string Affiliation;
    std::string Race;
    float EKS = 0.0f;          // 0.001 .. 5.5
    float Planet_Size = 0.0f;  // 1.0 .. 10.0
    std::int64_t Current_Pop = 0;
    std::int64_t Max_Pop = 0;
    bool Player_Owned = false;
    bool Is_Destroyed = false;
    std::int32_t distance = 0;  // light years, rolled per listing
    // Display values of the population formatter.
    std::string popDigits;   // the value written in decimal
    std::string popLetter;   // magnitude letter
    float popScaled = 0.0f;  // the scaled value
    std::string currentPopText;
    std::string maxPopText;

    // Population adjusters (model/Adjust.h), 64-bit arithmetic.
    void adjustCurrentPop(std::int64_t amount, Op op);
    void adjustMaxPop(std::int64_t amount, Op op);
};

struct Station {
    std::vector<StationInventoryItem> inventory;
    std::int32_t ID = 0;  // position in stations
    std::string Name{"default"};
    std::string Disposition{"Default"};
    std::string Affiliation;
    std::int32_t TLevel = 0;  // 1..10
    std::int32_t SLevel = 0;  // 1..20
    float Cost_Multiplier = 0.0f;
    float Current_Used_Player_Storage_Space = 0.0f;
    float Max_Player_Storage_Space = 1000.0f;
    std::int32_t Max_Player_Storage_Slots = 10;
    std::int32_t distance = 0;  // light years, rolled when the station list is built
    // When the player last docked here, counted over the whole game (1 the
    // first visit, then 2, 3 ...); 0: never. Kept only where the rules list
    // visited stations first.
    std::int32_t lastVisit = 0;

    std::int32_t Current_Used_Player_Storage_Slots() const {
        return static_cast<std::int32_t>(inventory.size());
    }
};

// Factions rolled 1..7 by both generators.
struct Faction {
    std::string_view affiliation;
    std::string_view race;
    std::string_view forcedDisposition;  // empty: the disposition roll stands
};
inline constexpr std::array<Faction, 7> kFactions = {{
    {"Earth Alliance", "Human", kAllied},
    {"Sluikan Imperium", "Sluikan", kHostile},
    {"Juslorth Empire", "Juslorth", kHostile},
    {"Visar Collectorate", "Visar", ""},
    {"Adent Council", "Adent", ""},
    {"Prokl Unity", "Prokl", ""},
    {"Groz Hermiteag", "Groz", ""},
}};

}  // namespace vk
