#pragma once
// The sixteen tables of the save file: their names, flags and the texts
// the save and the load print for them. Their columns are listed by their
// row records (SaveRows.h), in the order forEachSaveTable gives.
#include <optional>
#include <string_view>

#include "game/Rules.h"
#include "save/SaveRows.h"

namespace vk {

struct SaveTableInfo {
    const char* name;
    const char* flagName;  // nullptr: the table is always written
    const char* savingText;
    const char* loadingText;  // nullptr: printed by the load's own steps
    const char* activity;     // the load's words for a failed read
    // A table this game adds to the save layout: its flag row is written
    // only when it has rows (a save without the row skips the table), so a
    // game that never fills it saves exactly as before.
    bool addedTable = false;
};

inline constexpr SaveTableInfo kPlayerDataTable{
    "Player_Data", nullptr,
    "Saving player data", "Loading player data", "loading player data"};

inline constexpr SaveTableInfo kPlayerShipTable{
    "PShip_Data", nullptr,
    "Saving ship data", "Loading player ship data", "loading player ship data"};

inline constexpr SaveTableInfo kPlayerSpreadsTable{
    "PShip_WSpreads", "PSWSpreads",
    "Saving ship weapon spread data", "Loading player ship weapon spread data",
    "loading player ship spread data"};

inline constexpr SaveTableInfo kPlayerHardpointsTable{
    "PShip_WHPVect", "PSWHPVect",
    "Saving ship weapon data", "Loading player ship weapon hardpoint data",
    "loading player ship weapon hardpoint data"};

inline constexpr SaveTableInfo kWingmenTable{
    "Player_W_Data", "PWData",
    "Saving player wingmen data", "Loading player wingmen data", "loading wingmen data"};

inline constexpr SaveTableInfo kWingmanShipsTable{
    "PWShip_Data", "PWSData",
    "Saving player wingmen ship data", "Loading player wingmen ship data",
    "loading wingmen ship data"};

inline constexpr SaveTableInfo kWingmanSpreadsTable{
    "PWShip_WSpreads", "PWSWSpreads",
    "Saving player wingmen ship weapon spread data",
    "Loading player wingmen ship weapon spread data", "loading wingmen weapon spreads"};

inline constexpr SaveTableInfo kWingmanHardpointsTable{
    "PWShip_WHPVect", "PWSWHPVect",
    "Saving player wingmen ship weapon data",
    "Loading player wingmen ship weapon hardpoint data", "loading wingmen weapon hardpoints"};

inline constexpr SaveTableInfo kMissionsTable{
    "Mission_Data", "PMData",
    "Saving player mission data", "Loading player mission data", "loading player mission data"};

inline constexpr SaveTableInfo kRelationsTable{
    "Relationship_Data", "PRData",
    "Saving player relationship data", "Loading player relationship data",
    "loading player relation data"};

inline constexpr SaveTableInfo kStationsTable{
    "Generated_Stations", "GStats",
    "Saving station data", "Loading generated station data", "loading station data"};

// The listed columns first; a stored ship's points follow.
inline constexpr SaveTableInfo kStationItemsTable{
    "Player_Station_Inv", "GSInv",
    "Saving station inventory data", "Loading station inventory data",
    "loading station inventory data"};

inline constexpr SaveTableInfo kPlanetsTable{
    "Generated_Planets", "GPlanets",
    "Saving planet data", "Loading generated planet data", "loading planet data"};

// The listed columns first; the defense's integrity and battle word follow.
inline constexpr SaveTableInfo kDefensesTable{
    "Planetary_Defenses", "GPDef",
    "Saving planetary defense data", "Loading planet defense data", "loading planet defense data"};

// The listed columns first; the shield's strength and down state follow.
inline constexpr SaveTableInfo kShieldsTable{
    "Planetary_Shields", "GPShd",
    "Saving planetary shield data", "Loading planet shield data", "loading planet shield data"};

// The destination lists kept until the captain arrives somewhere.
inline constexpr SaveTableInfo kNearbyPlanetsTable{
    "Nearby_Planets", "NPlanets",
    "Saving the planet list", "Loading the planet list", "loading the planet list", true};

inline constexpr SaveTableInfo kNearbyStationsTable{
    "Nearby_Stations", "NStations",
    "Saving the station list", "Loading the station list", "loading the station list", true};

// The captain's record of a career game: its counts, promotions and the
// Xarn after each battle. Added tables: a game without a record writes none.
inline constexpr SaveTableInfo kRecordTable{
    "Captain_Record", "CRecord",
    "Saving the captain's record", "Loading the captain's record", "loading the captain's record", true};
inline constexpr SaveTableInfo kPromotionsTable{
    "Record_Promotions", "CRPromos",
    "Saving the promotions", "Loading the promotions", "loading the promotions", true};
inline constexpr SaveTableInfo kHistoryTable{
    "Record_History", "CRHistory",
    "Saving the record's history", "Loading the record's history", "loading the record's history", true};

inline constexpr SaveTableInfo kSaveFlagsTable{
    "Save_Flags", nullptr,
    "Saving save flags", nullptr, "loading save flags"};

// Older saves carried a shared bounty counter in Save_Flags under this name;
// a counter above 0 is read on load (markBountiesFromOldCounter). The game
// writes the row with 0.
inline constexpr const char* kBountyCounterFlag = "BCounter";
// The rule set of the game, by its word (kRuleSetWords). A save without
// the row is a written-rules game: that game writes none, so its saves stay
// as they were.
inline constexpr const char* kRulesFlag = "Rules";
// Older saves of a career game carry this row with the value 1 instead.
inline constexpr const char* kOldCareerFlag = "Career";

// The words of the rule sets in the "Rules" row.
struct RuleSetWord {
    RuleSet set;
    std::string_view word;
};
inline constexpr RuleSetWord kRuleSetWords[] = {
    {RuleSet::Written, "written"},
    {RuleSet::Career, "career"},
};

inline std::string_view ruleSetWord(RuleSet set) {
    for (const RuleSetWord& entry : kRuleSetWords)
        if (entry.set == set) return entry.word;
    return {};
}

inline std::optional<RuleSet> ruleSetOfWord(std::string_view word) {
    for (const RuleSetWord& entry : kRuleSetWords)
        if (entry.word == word) return entry.set;
    return std::nullopt;
}
// Each station the player has docked at is one Save_Flags row of this name
// whose value is the station's ID, in the order of the visits.
inline constexpr const char* kVisitedStationFlag = "Visited";

// Calls f(info, rows) for every table in write order, Save_Flags last.
template <class F>
void forEachSaveTable(SaveTables& t, F&& f) {
    f(kPlayerDataTable, t.playerData);
    f(kPlayerShipTable, t.playerShip);
    f(kPlayerSpreadsTable, t.playerSpreads);
    f(kPlayerHardpointsTable, t.playerHardpoints);
    f(kWingmenTable, t.wingmen);
    f(kWingmanShipsTable, t.wingmanShips);
    f(kWingmanSpreadsTable, t.wingmanSpreads);
    f(kWingmanHardpointsTable, t.wingmanHardpoints);
    f(kMissionsTable, t.missions);
    f(kRelationsTable, t.relations);
    f(kStationsTable, t.stations);
    f(kStationItemsTable, t.stationItems);
    f(kPlanetsTable, t.planets);
    f(kDefensesTable, t.defenses);
    f(kShieldsTable, t.shields);
    f(kNearbyPlanetsTable, t.nearbyPlanets);
    f(kNearbyStationsTable, t.nearbyStations);
    f(kRecordTable, t.record);
    f(kPromotionsTable, t.promotions);
    f(kHistoryTable, t.history);
    f(kSaveFlagsTable, t.flags);
}

}  // namespace vk
