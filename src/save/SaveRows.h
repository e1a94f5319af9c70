#pragma once
// The rows of the save file's tables, one record per table. Each record
// lists its columns, in column order, through `columns` (see SaveColumns.h);
// writer, reader, schema, converters and fingerprint all go through that
// list, so each column's name, type and position are written down once.
//
// Tables whose rows are game objects hold the object itself and list its
// columns from a descriptor table (kPlayerColumns, kShipColumns, ...) bound
// to the object's fields: a new column of such a table is one line there.
// The small tables that link objects (spreads, mounts, stored items,
// defenses, shields) keep a field per column of their own.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/Mission.h"
#include "model/Player.h"
#include "model/Ship.h"
#include "model/World.h"
#include "game/Rules.h"
#include "save/SaveColumns.h"

namespace vk {

// One row of Save_Flags: the flag's name and value. The value is a number,
// except in the row that names the rule set (kRulesFlag), which holds its word.
struct SaveFlag {
    int ID = 0;
    std::string Flag_Name;
    FlagValue Flag_Value = 0;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Flag_Name", Flag_Name);
        v("Flag_Value", Flag_Value);
    }
};

// Player_Data: the player's captain, career and cargo.
inline constexpr std::tuple kPlayerColumns{
    Column{"Name", &Player::captainName},
    Column{"Rank", &Player::captainRank},
    Column{"CEXPLvl", &Player::CEXPLvl},
    Column{"Planets_Destroyed", &Player::Planets_Destroyed},
    Column{"FKills", &Player::FKills},
    Column{"DKills", &Player::DKills},
    Column{"CKills", &Player::CKills},
    Column{"BCKills", &Player::BCKills},
    Column{"BKills", &Player::BKills},
    Column{"MKills", &Player::MKills},
    Column{"TKills", &Player::TKills},
    Column{"CEXP", &Player::CEXP},
    Column{"CEXPTNL", &Player::CEXPTNL},
    Column{"Xarn", &Player::Xarn},
    Column{"Rubies", &Player::Rubies},
    Column{"Diamonds", &Player::Diamonds},
    Column{"Draconic", &Player::Draconic},
    Column{"Lithium", &Player::Lithium},
    Column{"Platinum", &Player::Platinum},
    Column{"Uranium", &Player::Uranium},
    Column{"Plutonium", &Player::Plutonium},
    Column{"Nuclear_Waste", &Player::Nuclear_Waste},
    Column{"Affiliated", &Player::affiliation},
};

struct SavePlayerRow {
    int ID = 1;
    Player player;  // only the columns of kPlayerColumns are kept

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        visitColumns(kPlayerColumns, player, v);
    }
};

// The ship columns shared by PShip_Data and PWShip_Data.
inline constexpr std::tuple kShipColumns{
    Column{"Name", &Ship::Name},
    Column{"Class", &Ship::Class},
    Column{"TLevel", &Ship::TLevel},
    Column{"SPoints", &Ship::SPoints},
    Column{"APoints", &Ship::APoints},
    Column{"HPoints", &Ship::HPoints},
    Column{"MSPoints", &Ship::MSPoints},
    Column{"MAPoints", &Ship::MAPoints},
    Column{"MHPoints", &Ship::MHPoints},
    Column{"MInit", &Ship::MInit},
    Column{"LB", &Ship::LB},
    Column{"MT", &Ship::MT},
    Column{"BH", &Ship::BH},
    Column{"RM", &Ship::RM},
    Column{"HWB", &Ship::HWB},
    Column{"WHP", &Ship::WHP},
    Column{"ULB", &Ship::ULB},
    Column{"UMT", &Ship::UMT},
    Column{"UBH", &Ship::UBH},
    Column{"URM", &Ship::URM},
    Column{"UHWB", &Ship::UHWB},
    Column{"Max_Weapon_Spreads", &Ship::Max_Weapon_Spreads},
};

struct SavePlayerShipRow {
    int ID = 1;
    Ship ship;  // only the columns of kShipColumns are kept

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        visitColumns(kShipColumns, ship, v);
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

// A wingman: the listed columns, then the experience and its next
// threshold, which a hired wingman gains in battle (an older save has
// neither: the level's own threshold is taken).
struct SaveWingmanRow {
    int ID = 0;  // position in the player's wingmen
    std::string Name;
    std::string Rank;
    int CEXPLvl = 0;
    std::optional<int> CEXP;
    std::optional<int> CEXPTNL;

    template <class V>
    void columns(V&& v) {
        v("ID", ID);
        v("Name", Name);
        v("Rank", Rank);
        v("CEXPLvl", CEXPLvl);
        v("CEXP", CEXP);
        v("CEXPTNL", CEXPTNL);
    }
};

struct SaveWingmanShipRow {
    int TID = 0;
    int WID = 0;
    Ship ship;  // only the columns of kShipColumns are kept

    template <class V>
    void columns(V&& v) {
        v("TID", TID);
        v("WID", WID);
        visitColumns(kShipColumns, ship, v);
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

// Mission_Data: a mission of the player, in progress or not.
inline constexpr std::tuple kMissionColumns{
    Column{"ID", &Mission::ID},
    Column{"Name", &Mission::Name},
    Column{"Description", &Mission::Description},
    Column{"Type", &Mission::Type},
    Column{"CBE_Lvl_Req", &Mission::CBE_Lvl_Req},
    Column{"Ship_Class_Req", &Mission::Ship_Class_Req},
    Column{"Item_Req", &Mission::Item_Req},
    Column{"Duration", &Mission::Duration},
    Column{"Difficulty", &Mission::Difficulty},
    Column{"Locale_Sector", &Mission::Locale_Sector},
    Column{"Locale_System", &Mission::Locale_System},
    Column{"Target_Name", &Mission::Target_Name},
    Column{"Target_Ship_Class", &Mission::Target_Ship_Class},
    Column{"Bounty", &Mission::Bounty},
    Column{"Xarn_Reward", &Mission::Xarn_Reward},
    Column{"Ruby_Reward", &Mission::Ruby_Reward},
    Column{"Diamond_Reward", &Mission::Diamond_Reward},
    Column{"Draconic_Reward", &Mission::Draconic_Reward},
    Column{"Lithium_Reward", &Mission::Lithium_Reward},
    Column{"Platinum_Reward", &Mission::Platinum_Reward},
    Column{"Uranium_Reward", &Mission::Uranium_Reward},
    Column{"Plutonium_Reward", &Mission::Plutonium_Reward},
    Column{"Nuclear_Waste_Reward", &Mission::Nuclear_Waste_Reward},
    Column{"CEXP_Reward", &Mission::CEXP_Reward},
    Column{"Item_Reward", &Mission::Item_Reward},
    Column{"Mission_State", &Mission::Mission_State},
    // How far an Alliance contract has come (0 when an older save lacks it).
    AddedColumn{"Progress", &Mission::Progress},
};

struct SaveMissionRow {
    Mission mission;

    template <class V>
    void columns(V&& v) {
        visitColumns(kMissionColumns, mission, v);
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

// Generated_Stations: a station of the world; its stored items have rows
// of their own. The used slots are counted from them again on load.
inline constexpr std::tuple kStationColumns{
    Column{"ID", &Station::ID},
    Column{"Name", &Station::Name},
    Column{"Affiliation", &Station::Affiliation},
    Column{"Disposition", &Station::Disposition},
    Column{"TLevel", &Station::TLevel},
    Column{"SLevel", &Station::SLevel},
    Column{"Current_Used_Player_Storage_Space", &Station::Current_Used_Player_Storage_Space},
    Column{"Max_Player_Storage_Space", &Station::Max_Player_Storage_Space},
    DerivedColumn{"Current_Used_Player_Storage_Slots", &Station::Current_Used_Player_Storage_Slots},
    Column{"Max_Player_Storage_Slots", &Station::Max_Player_Storage_Slots},
    Column{"Cost_Multiplier", &Station::Cost_Multiplier},
};

struct SaveStationRow {
    Station station;  // only the columns of kStationColumns are kept

    template <class V>
    void columns(V&& v) {
        visitColumns(kStationColumns, station, v);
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

// Generated_Planets: a planet of the world; its defenses and shields have
// rows of their own.
inline constexpr std::tuple kPlanetColumns{
    Column{"ID", &Planet::ID},
    Column{"Name", &Planet::Name},
    Column{"Affiliation", &Planet::Affiliation},
    Column{"Disposition", &Planet::Disposition},
    Column{"Race", &Planet::Race},
    Column{"Player_Owned", &Planet::Player_Owned},
    Column{"Is_Destroyed", &Planet::Is_Destroyed},
    Column{"EKS", &Planet::EKS},
    Column{"Planet_Size", &Planet::Planet_Size},
    Column{"Current_Pop", &Planet::Current_Pop},
    Column{"Max_Pop", &Planet::Max_Pop},
};

struct SavePlanetRow {
    Planet planet;  // only the columns of kPlanetColumns are kept

    template <class V>
    void columns(V&& v) {
        visitColumns(kPlanetColumns, planet, v);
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

// Nearby_Planets: the planet list as it was drawn, in its order, where the
// rules keep it until the captain arrives somewhere. The entry is the world
// planet of that ID, as a list shows it, at the listed distance.
struct SaveNearbyPlanetRow {
    int PID = 0;
    int Distance = 0;

    template <class V>
    void columns(V&& v) {
        v("PID", PID);
        v("Distance", Distance);
    }
};

// Nearby_Stations: the station list as it was drawn. A known station (one
// of the world's, Known = 1) is that station by name; any other entry is a
// station the list founded, with the traits it was founded with.
struct SaveNearbyStationRow {
    std::string Name;
    int Distance = 0;
    int Known = 0;
    std::string Affiliation;
    std::string Disposition;
    int TLevel = 0;
    int SLevel = 0;
    float Cost_Multiplier = 0.0f;

    template <class V>
    void columns(V&& v) {
        v("Name", Name);
        v("Distance", Distance);
        v("Known", Known);
        v("Affiliation", Affiliation);
        v("Disposition", Disposition);
        v("TLevel", TLevel);
        v("SLevel", SLevel);
        v("Cost_Multiplier", Cost_Multiplier);
    }
};

// Captain_Record: the counts of the captain's record, one row (career
// games only).
inline constexpr std::tuple kRecordColumns{
    Column{"Battles", &CaptainRecord::battles},
    Column{"Won", &CaptainRecord::won},
    Column{"Lost", &CaptainRecord::lost},
    Column{"Fled", &CaptainRecord::fled},
    Column{"Talked", &CaptainRecord::talked},
    Column{"Planets_Taken", &CaptainRecord::planetsTaken},
    Column{"Contracts_Paid", &CaptainRecord::contractsPaid},
    Column{"Xarn_Earned", &CaptainRecord::xarnEarned},
    Column{"Clones_Used", &CaptainRecord::clonesUsed},
    Column{"History_Step", &CaptainRecord::historyStep},
};

struct SaveRecordRow {
    CaptainRecord record;  // only the columns of kRecordColumns are kept

    template <class V>
    void columns(V&& v) {
        visitColumns(kRecordColumns, record, v);
    }
};

// Record_Promotions: one row per promotion, in the order they came.
struct SavePromotionRow {
    int RID = 0;
    std::string Rank;
    int Battle = 0;

    template <class V>
    void columns(V&& v) {
        v("RID", RID);
        v("Rank", Rank);
        v("Battle", Battle);
    }
};

// Record_History: the Xarn held after each battle (or span of battles), in
// order, for the chart.
struct SaveHistoryRow {
    int RID = 0;
    int Xarn = 0;

    template <class V>
    void columns(V&& v) {
        v("RID", RID);
        v("Xarn", Xarn);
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
    std::vector<SaveNearbyPlanetRow> nearbyPlanets;
    std::vector<SaveNearbyStationRow> nearbyStations;
    std::vector<SaveRecordRow> record;
    std::vector<SavePromotionRow> promotions;
    std::vector<SaveHistoryRow> history;
    std::vector<SaveFlag> flags;
    // The rule set the game is played under, kept in Save_Flags (kRulesFlag).
    RuleSet rules = RuleSet::Written;
    // The IDs of the stations the player has docked at, the oldest visit
    // first; kept in Save_Flags as one "Visited" row each.
    std::vector<int> visitedStations;

    void clear() { *this = SaveTables{}; }
};

}  // namespace vk
