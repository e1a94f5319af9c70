#pragma once
// The rows of the save file's tables, one record per table, one field per
// column in column order. Each record lists its columns through `columns`,
// which hands every column's name and field to a visitor; the writer binds,
// the reader fills and the schema declares the tables through it, so a
// column's name, type and position are written down in one place.
//
// Field types pick the column type: int -> integer, std::int64_t -> 64-bit
// integer, float -> real, std::string -> text.
//
// A std::optional field is a column this game adds to the tables of the
// written save layout. Such a column may be missing from a save, or hold
// NULL: the load then leaves the field empty and the rebuild takes the
// catalog's or a fresh object's value. The game always writes it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk {

// One row of Save_Flags: the flag's name and value.
struct SaveFlag {
    int ID = 0;
    std::string Flag_Name;
    int Flag_Value = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Flag_Name", Flag_Name);
        v("Flag_Value", Flag_Value);
    }
};

struct SavePlayerRow {
    int ID = 1;
    std::string Name;
    std::string Rank;
    int CEXPLvl = 0;
    int Planets_Destroyed = 0;
    int FKills = 0;
    int DKills = 0;
    int CKills = 0;
    int BCKills = 0;
    int BKills = 0;
    int MKills = 0;
    int TKills = 0;
    int CEXP = 0;
    int CEXPTNL = 0;
    int Xarn = 0;
    int Rubies = 0;
    int Diamonds = 0;
    int Draconic = 0;
    int Lithium = 0;
    int Platinum = 0;
    int Uranium = 0;
    int Plutonium = 0;
    int Nuclear_Waste = 0;
    std::string Affiliated;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Name", Name);
        v("Rank", Rank);
        v("CEXPLvl", CEXPLvl);
        v("Planets_Destroyed", Planets_Destroyed);
        v("FKills", FKills);
        v("DKills", DKills);
        v("CKills", CKills);
        v("BCKills", BCKills);
        v("BKills", BKills);
        v("MKills", MKills);
        v("TKills", TKills);
        v("CEXP", CEXP);
        v("CEXPTNL", CEXPTNL);
        v("Xarn", Xarn);
        v("Rubies", Rubies);
        v("Diamonds", Diamonds);
        v("Draconic", Draconic);
        v("Lithium", Lithium);
        v("Platinum", Platinum);
        v("Uranium", Uranium);
        v("Plutonium", Plutonium);
        v("Nuclear_Waste", Nuclear_Waste);
        v("Affiliated", Affiliated);
    }
};

// The ship columns shared by PShip_Data and PWShip_Data.
struct SaveShipColumns {
    std::string Name;
    std::string Class;
    int TLevel = 0;
    float SPoints = 0;
    float APoints = 0;
    float HPoints = 0;
    float MSPoints = 0;
    float MAPoints = 0;
    float MHPoints = 0;
    int MInit = 0;
    int LB = 0;
    int MT = 0;
    int BH = 0;
    int RM = 0;
    int HWB = 0;
    int WHP = 0;
    int ULB = 0;
    int UMT = 0;
    int UBH = 0;
    int URM = 0;
    int UHWB = 0;
    int Max_Weapon_Spreads = 0;

    template <class V>
    void columns(V&& v) {
        v("Name", Name);
        v("Class", Class);
        v("TLevel", TLevel);
        v("SPoints", SPoints);
        v("APoints", APoints);
        v("HPoints", HPoints);
        v("MSPoints", MSPoints);
        v("MAPoints", MAPoints);
        v("MHPoints", MHPoints);
        v("MInit", MInit);
        v("LB", LB);
        v("MT", MT);
        v("BH", BH);
        v("RM", RM);
        v("HWB", HWB);
        v("WHP", WHP);
        v("ULB", ULB);
        v("UMT", UMT);
        v("UBH", UBH);
        v("URM", URM);
        v("UHWB", UHWB);
        v("Max_Weapon_Spreads", Max_Weapon_Spreads);
    }
};

struct SavePlayerShipRow {
    int ID = 1;
    SaveShipColumns ship;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        ship.columns(v);
    }
};

struct SaveSpreadRow {
    int ID = 0;  // the mount's number within its kind
    std::string HPWeapType;
    int Spread_ID = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("HPWeapType", HPWeapType);
        v("Spread_ID", Spread_ID);
    }
};

struct SaveHardpointRow {
    int ID = 0;
    int Weap_ID = 0;
    std::string Weap_Type;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Weap_ID", Weap_ID);
        v("Weap_Type", Weap_Type);
    }
};

struct SaveWingmanRow {
    int ID = 0;  // position in the player's wingmen
    std::string Name;
    std::string Rank;
    int CEXPLvl = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Name", Name);
        v("Rank", Rank);
        v("CEXPLvl", CEXPLvl);
    }
};

struct SaveWingmanShipRow {
    int TID = 0;
    int WID = 0;
    SaveShipColumns ship;

    template <class V>
    void columns(V&& v) {
        v("TID", TID);
        v("WID", WID);
        ship.columns(v);
    }
};

struct SaveWingmanSpreadRow {
    int ID = 0;
    std::string HPWeapType;
    int WID = 0;
    int Spread_ID = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("HPWeapType", HPWeapType);
        v("WID", WID);
        v("Spread_ID", Spread_ID);
    }
};

struct SaveWingmanHardpointRow {
    int ID = 0;
    int Weap_ID = 0;
    std::string Weap_Type;
    int WID = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Weap_ID", Weap_ID);
        v("Weap_Type", Weap_Type);
        v("WID", WID);
    }
};

struct SaveMissionRow {
    int ID = 0;
    std::string Name;
    std::string Description;
    std::string Type;
    int CBE_Lvl_Req = 0;
    std::string Ship_Class_Req;
    std::string Item_Req;
    int Duration = 0;
    std::string Difficulty;
    std::string Locale_Sector;
    std::string Locale_System;
    std::string Target_Name;
    std::string Target_Ship_Class;
    int Bounty = 0;
    int Xarn_Reward = 0;
    int Ruby_Reward = 0;
    int Diamond_Reward = 0;
    int Draconic_Reward = 0;
    int Lithium_Reward = 0;
    int Platinum_Reward = 0;
    int Uranium_Reward = 0;
    int Plutonium_Reward = 0;
    int Nuclear_Waste_Reward = 0;
    int CEXP_Reward = 0;
    std::string Item_Reward;
    int Mission_State = 0;
    // Added by this game: how far an Alliance contract has come (0 when an
    // older save lacks it).
    std::optional<int> Progress;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Name", Name);
        v("Description", Description);
        v("Type", Type);
        v("CBE_Lvl_Req", CBE_Lvl_Req);
        v("Ship_Class_Req", Ship_Class_Req);
        v("Item_Req", Item_Req);
        v("Duration", Duration);
        v("Difficulty", Difficulty);
        v("Locale_Sector", Locale_Sector);
        v("Locale_System", Locale_System);
        v("Target_Name", Target_Name);
        v("Target_Ship_Class", Target_Ship_Class);
        v("Bounty", Bounty);
        v("Xarn_Reward", Xarn_Reward);
        v("Ruby_Reward", Ruby_Reward);
        v("Diamond_Reward", Diamond_Reward);
        v("Draconic_Reward", Draconic_Reward);
        v("Lithium_Reward", Lithium_Reward);
        v("Platinum_Reward", Platinum_Reward);
        v("Uranium_Reward", Uranium_Reward);
        v("Plutonium_Reward", Plutonium_Reward);
        v("Nuclear_Waste_Reward", Nuclear_Waste_Reward);
        v("CEXP_Reward", CEXP_Reward);
        v("Item_Reward", Item_Reward);
        v("Mission_State", Mission_State);
        v("Progress", Progress);
    }
};

struct SaveRelationRow {
    int RID = 0;
    std::string Relation_Name;
    int Relation_Affinity = 0;

    template <class V>
    void columns(V&& v) {
        v("RID", RID);
        v("Relation_Name", Relation_Name);
        v("Relation_Affinity", Relation_Affinity);
    }
};

struct SaveStationRow {
    int ID = 0;
    std::string Name;
    std::string Affiliation;
    std::string Disposition;
    int TLevel = 0;
    int SLevel = 0;
    float Current_Used_Player_Storage_Space = 0;
    float Max_Player_Storage_Space = 0;
    int Current_Used_Player_Storage_Slots = 0;
    int Max_Player_Storage_Slots = 0;
    float Cost_Multiplier = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Name", Name);
        v("Affiliation", Affiliation);
        v("Disposition", Disposition);
        v("TLevel", TLevel);
        v("SLevel", SLevel);
        v("Current_Used_Player_Storage_Space", Current_Used_Player_Storage_Space);
        v("Max_Player_Storage_Space", Max_Player_Storage_Space);
        v("Current_Used_Player_Storage_Slots", Current_Used_Player_Storage_Slots);
        v("Max_Player_Storage_Slots", Max_Player_Storage_Slots);
        v("Cost_Multiplier", Cost_Multiplier);
    }
};

// A slot of a station's storage: the listed columns, then the shield, armor
// and hull points of a stored ship that was in use. Each of these is NULL
// (or missing, in an older save) where the ship stands at its type's
// maximum, as a hull stored new does.
struct SaveStationItemRow {
    int TID = 0;
    int SID = 0;
    int IID = 0;
    int Number_Of_Items = 0;
    std::string Type;
    std::optional<float> SPoints;
    std::optional<float> APoints;
    std::optional<float> HPoints;

    // Whether the slot holds a ship, the only stored thing with points.
    bool holdsAShip() const { return IID != 0 && Type == "Ship"; }

    template <class V>
    void columns(V&& v) {
        v("TID", TID);
        v("SID", SID);
        v("IID", IID);
        v("Number_Of_Items", Number_Of_Items);
        v("Type", Type);
        v("SPoints", SPoints);
        v("APoints", APoints);
        v("HPoints", HPoints);
    }
};

struct SavePlanetRow {
    int ID = 0;
    std::string Name;
    std::string Affiliation;
    std::string Disposition;
    std::string Race;
    int Player_Owned = 0;
    int Is_Destroyed = 0;
    float EKS = 0;
    float Planet_Size = 0;
    std::int64_t Current_Pop = 0;
    std::int64_t Max_Pop = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Name", Name);
        v("Affiliation", Affiliation);
        v("Disposition", Disposition);
        v("Race", Race);
        v("Player_Owned", Player_Owned);
        v("Is_Destroyed", Is_Destroyed);
        v("EKS", EKS);
        v("Planet_Size", Planet_Size);
        v("Current_Pop", Current_Pop);
        v("Max_Pop", Max_Pop);
    }
};

// A planet's defense: the catalog ID, then the state a battle leaves behind
// (current integrity and the battle word), so a destroyed defense stays
// destroyed after a load. Without them the defense is as the catalog has it.
struct SaveDefenseRow {
    int TID = 0;
    int PID = 0;
    int PDID = 0;
    std::optional<float> Integrity;
    std::optional<std::string> Battle_State;

    template <class V>
    void columns(V&& v) {
        v("TID", TID);
        v("PID", PID);
        v("PDID", PDID);
        v("Integrity", Integrity);
        v("Battle_State", Battle_State);
    }
};

// A planet's shield module: the catalog ID, then its current strength and
// whether (and for how long) it is knocked out. Without them the shield is
// at full strength and up.
struct SaveShieldRow {
    int TID = 0;
    int PID = 0;
    int MID = 0;
    std::optional<float> Strength;
    std::optional<int> Down;
    std::optional<int> Down_Turns;

    template <class V>
    void columns(V&& v) {
        v("TID", TID);
        v("PID", PID);
        v("MID", MID);
        v("Strength", Strength);
        v("Down", Down);
        v("Down_Turns", Down_Turns);
    }
};

// One row list per save table, in the order the tables are written.
struct SaveTables {
    std::vector<SavePlayerRow> playerData;
    std::vector<SavePlayerShipRow> playerShip;
    std::vector<SaveSpreadRow> playerSpreads;
    std::vector<SaveHardpointRow> playerHardpoints;
    std::vector<SaveWingmanRow> wingmen;
    std::vector<SaveWingmanShipRow> wingmanShips;
    std::vector<SaveWingmanSpreadRow> wingmanSpreads;
    std::vector<SaveWingmanHardpointRow> wingmanHardpoints;
    std::vector<SaveMissionRow> missions;
    std::vector<SaveRelationRow> relations;
    std::vector<SaveStationRow> stations;
    std::vector<SaveStationItemRow> stationItems;
    std::vector<SavePlanetRow> planets;
    std::vector<SaveDefenseRow> defenses;
    std::vector<SaveShieldRow> shields;
    std::vector<SaveFlag> flags;
    // Kept in Save_Flags as "Career" when the game is played under the career
    // rules; the row is left out for the written rules.
    bool careerRules = false;
    // The IDs of the stations the player has docked at, the oldest visit
    // first; kept in Save_Flags as one "Visited" row each.
    std::vector<int> visitedStations;

    void clear() { *this = SaveTables{}; }
};

}  // namespace vk
