#pragma once
#include <array>
#include <string>

#include "data/ColumnMap.h"

namespace vk {

// The twelve tables of vkDatabase.sqlite, in the order the catalog checks them.
inline constexpr std::array<const char*, 12> kStaticTables = {
    "Ship_Data",    "Weapon_Data", "Mission_Data", "Msg_Data",   "Rank_Data",   "Race_Data",
    "Dispo_Data",   "Planet_Names", "Def_Data",    "Module_Data", "Item_Data",  "Name_DB"};

// Ship_Data: one ship type. Column 0 (the ID) is not read.
struct ShipRow {
    std::string Name;          // 1
    std::string Description;   // 2
    std::string Class;         // 3 class word ("Frigate" ... "Titan")
    float SPoints = 0;         // 4 maximum shield capacity
    float APoints = 0;         // 5 armor strength
    float HPoints = 0;         // 6 maximum hull integrity
    int WHP = 0;               // 7 total hardpoint locations
    int LB = 0;                // 8 laser hardpoints
    int MT = 0;                // 9 missile hardpoints
    int RM = 0;                // 10 railgun hardpoints
    int HWB = 0;               // 11 heavy weapons bays
    int BH = 0;                // 12 bomb holds
    int MInit = 0;             // 13 movement initiative
    int TLevel = 0;            // 14 technology level
    // 15-20: what an enemy of this type carries: Xarn, Rubies, Diamonds,
    // Draconic, Uranium, Plutonium.
    std::array<int, 6> Cargo{};
    // 21-28: the ship's price in Xarn, Rubies, Diamonds, Draconic, Lithium,
    // Uranium, Plutonium, Nuclear Waste.
    std::array<int, 8> Cost{};
};

// Weapon_Data: one weapon type.
struct WeaponRow {
    int ID = 0;                // 0
    std::string Name;          // 1
    std::string Description;   // 2
    float MinDamage = 0;       // 3 (used as an integer, fraction cut)
    float MaxDamage = 0;       // 4
    float Weight = 0;          // 5 (bombs)
    int MinRange = 0;          // 6
    int MinOptRange = 0;       // 7
    int MaxOptRange = 0;       // 8
    int MaxRange = 0;          // 9
    int TLevel = 0;            // 10
    std::string ShipClassReq;  // 11
    // 12-19: price in Xarn, Rubies, Diamonds, Draconic, Lithium, Uranium,
    // Plutonium, Nuclear Waste.
    std::array<int, 8> Cost{};
    int TypeCode = 0;          // 20: 1 laser, 2 missile, 3 bomb, 4 rail, 5 heavy
    std::string DamageType;    // 21
};

// Mission_Data: one mission offer.
struct MissionRow {
    int ID = 0;                     // 0
    std::string Name;               // 1
    std::string Description;        // 2
    int CBE_Lvl_Req = 0;            // 3
    std::string Ship_Class_Req;     // 4
    std::string Item_Req;           // 5
    int Duration = 0;               // 6
    std::string Difficulty;         // 7
    std::string Locale_Sector;      // 8
    std::string Locale_System;      // 9
    std::string Target_Name;        // 10
    std::string Target_Ship_Class;  // 11
    int Bounty = 0;                 // 12
    int Xarn_Reward = 0;            // 13
    int Ruby_Reward = 0;            // 14
    int Diamond_Reward = 0;         // 15
    int Draconic_Reward = 0;        // 16
    int Lithium_Reward = 0;         // 17
    int Platinum_Reward = 0;        // 18
    int Uranium_Reward = 0;         // 19
    int Plutonium_Reward = 0;       // 20
    int Nuclear_Waste_Reward = 0;   // 21
    int CEXP_Reward = 0;            // 22
    std::string Item_Reward;        // 23: "0", "S" + ship ID or "W" + weapon ID
    std::string Type;               // 24
};

// Def_Data: one planetary defense type. Columns 0, 2 and 10-18 are not read.
struct DefenseRow {
    std::string Name;        // 1
    std::string DamageType;  // 3 damage type word, or "Null"
    int Code = 0;            // 4 read by the planet battle as a character
    int Param5 = 0;          // 5
    float Integrity = 0;     // 6
    float MinDamage = 0;     // 7 (used as an integer, fraction cut)
    float MaxDamage = 0;     // 8 (used as an integer, fraction cut)
    int Param9 = 0;          // 9
    int ExpValue = 0;        // 19 experience for destroying it
};

// Module_Data: one planetary shield module. Columns 0, 2 and 7-15 are not read.
struct ModuleRow {
    std::string Name;        // 1
    int Param3 = 0;          // 3
    int Param4 = 0;          // 4
    float Strength = 0;      // 5
    float Regeneration = 0;  // 6
};

// Item_Data: one purchasable item. Column 4 is not read.
struct ItemRow {
    int ID = 0;               // 0
    std::string Name;         // 1
    std::string Description;  // 2
    std::string Note;         // 3 (read, not used by the game)
    // 5-12: price in Xarn, Rubies, Diamonds, Draconic, Lithium, Uranium,
    // Plutonium, Nuclear Waste.
    std::array<int, 8> Cost{};
};

// Planet_Names: one planet name. `Tag` is set and read by nothing.
struct PlanetNameEntry {
    std::string Name;  // 1
    int Tag = 0;
};

// The most mounts of one kind a ship can have, and of all kinds together:
// the content's ship types and a save's ships are held to them.
inline constexpr int kMostMountsOfAKind = 100;
inline constexpr int kMostHardpoints = 5 * kMostMountsOfAKind;

// Column maps of the static tables, built once and kept for the run.
// Msg_Data, Rank_Data, Race_Data, Dispo_Data and Name_DB use
// textTableColumns (column 1).
const ColumnMap<ShipRow>& shipColumns();
const ColumnMap<WeaponRow>& weaponColumns();
const ColumnMap<MissionRow>& missionColumns();
const ColumnMap<DefenseRow>& defenseColumns();
const ColumnMap<ModuleRow>& moduleColumns();
const ColumnMap<ItemRow>& itemColumns();
const ColumnMap<PlanetNameEntry>& planetNameColumns();
const ColumnMap<std::string>& textTableColumns();

}  // namespace vk
