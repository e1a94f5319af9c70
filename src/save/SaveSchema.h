#pragma once
// The sixteen tables of the save file: their names, flags, insert
// statements and the texts the save and the load print for them.
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "save/SaveRows.h"

namespace vk {

struct SaveTableInfo {
    const char* name;
    const char* flagName;  // nullptr: the table is always written
    const char* insertSql;
    const char* savingText;
    const char* loadingText;  // nullptr: printed by the load's own steps
    const char* activity;     // the load's words for a failed read
};

inline constexpr SaveTableInfo kPlayerDataTable{
    "Player_Data", nullptr,
    "Insert Into Player_Data (ID, Name, Rank, CEXPLvl, Planets_Destroyed, FKills, DKills, CKills, "
    "BCKills, BKills, MKills, TKills, CEXP, CEXPTNL, Xarn, Rubies, Diamonds, Draconic, Lithium, "
    "Platinum, Uranium, Plutonium, Nuclear_Waste, Affiliated) Values "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);",
    "Saving player data", "Loading player data", "loading player data"};

inline constexpr SaveTableInfo kPlayerShipTable{
    "PShip_Data", nullptr,
    "Insert Into PShip_Data (ID, Name, Class, TLevel, SPoints, APoints, HPoints, MSPoints, "
    "MAPoints, MHPoints, MInit, LB, MT, BH, RM, HWB, WHP, ULB, UMT, UBH, URM, UHWB, "
    "Max_Weapon_Spreads) Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);",
    "Saving ship data", "Loading player ship data", "loading player ship data"};

inline constexpr SaveTableInfo kPlayerSpreadsTable{
    "PShip_WSpreads", "PSWSpreads",
    "Insert Into PShip_WSpreads (ID, HPWeapType, Spread_ID) Values (?,?,?);",
    "Saving ship weapon spread data", "Loading player ship weapon spread data",
    "loading player ship spread data"};

inline constexpr SaveTableInfo kPlayerHardpointsTable{
    "PShip_WHPVect", "PSWHPVect",
    "Insert Into PShip_WHPVect (ID, Weap_ID, Weap_Type) Values (?,?,?);",
    "Saving ship weapon data", "Loading player ship weapon hardpoint data",
    "loading player ship weapon hardpoint data"};

inline constexpr SaveTableInfo kWingmenTable{
    "Player_W_Data", "PWData",
    "Insert Into Player_W_Data (ID, Name, Rank, CEXPLvl) Values (?,?,?,?);",
    "Saving player wingmen data", "Loading player wingmen data", "loading wingmen data"};

inline constexpr SaveTableInfo kWingmanShipsTable{
    "PWShip_Data", "PWSData",
    "Insert Into PWShip_Data (TID, WID, Name, Class, TLevel, SPoints, APoints, HPoints, MSPoints, "
    "MAPoints, MHPoints, MInit, LB, MT, BH, RM, HWB, WHP, ULB, UMT, UBH, URM, UHWB, "
    "Max_Weapon_Spreads) Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);",
    "Saving player wingmen ship data", "Loading player wingmen ship data",
    "loading wingmen ship data"};

inline constexpr SaveTableInfo kWingmanSpreadsTable{
    "PWShip_WSpreads", "PWSWSpreads",
    "Insert Into PWShip_WSpreads (ID, HPWeapType, WID, Spread_ID) Values (?,?,?,?);",
    "Saving player wingmen ship weapon spread data",
    "Loading player wingmen ship weapon spread data", "loading wingmen weapon spreads"};

inline constexpr SaveTableInfo kWingmanHardpointsTable{
    "PWShip_WHPVect", "PWSWHPVect",
    "Insert Into PWShip_WHPVect (ID, Weap_ID, Weap_Type, WID) Values (?,?,?,?);",
    "Saving player wingmen ship weapon data",
    "Loading player wingmen ship weapon hardpoint data", "loading wingmen weapon hardpoints"};

inline constexpr SaveTableInfo kMissionsTable{
    "Mission_Data", "PMData",
    "Insert Into Mission_Data (ID, Name, Description, Type, CBE_Lvl_Req, Ship_Class_Req, Item_Req, "
    "Duration, Difficulty, Locale_Sector, Locale_System, Target_Name, Target_Ship_Class, Bounty, "
    "Xarn_Reward, Ruby_Reward, Diamond_Reward, Draconic_Reward, Lithium_Reward, Platinum_Reward, "
    "Uranium_Reward, Plutonium_Reward, Nuclear_Waste_Reward, CEXP_Reward, Item_Reward, "
    "Mission_State, Progress) Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);",
    "Saving player mission data", "Loading player mission data", "loading player mission data"};

inline constexpr SaveTableInfo kRelationsTable{
    "Relationship_Data", "PRData",
    "Insert Into Relationship_Data (RID, Relation_Name, Relation_Affinity) Values (?,?,?);",
    "Saving player relationship data", "Loading player relationship data",
    "loading player relation data"};

inline constexpr SaveTableInfo kStationsTable{
    "Generated_Stations", "GStats",
    "Insert Into Generated_Stations (ID, Name, Affiliation, Disposition, TLevel, SLevel, "
    "Current_Used_Player_Storage_Space, Max_Player_Storage_Space, "
    "Current_Used_Player_Storage_Slots, Max_Player_Storage_Slots, Cost_Multiplier) Values "
    "(?,?,?,?,?,?,?,?,?,?,?);",
    "Saving station data", "Loading generated station data", "loading station data"};

// The listed columns first; a stored ship's points follow.
inline constexpr SaveTableInfo kStationItemsTable{
    "Player_Station_Inv", "GSInv",
    "Insert Into Player_Station_Inv (TID, SID, IID, Number_Of_Items, Type, SPoints, APoints, "
    "HPoints) Values (?,?,?,?,?,?,?,?);",
    "Saving station inventory data", "Loading station inventory data",
    "loading station inventory data"};

inline constexpr SaveTableInfo kPlanetsTable{
    "Generated_Planets", "GPlanets",
    "Insert Into Generated_Planets (ID, Name, Affiliation, Disposition, Race, Player_Owned, "
    "Is_Destroyed, EKS, Planet_Size, Current_Pop, Max_Pop) Values (?,?,?,?,?,?,?,?,?,?,?);",
    "Saving planet data", "Loading generated planet data", "loading planet data"};

// The listed columns first; the defense's integrity and battle word follow.
inline constexpr SaveTableInfo kDefensesTable{
    "Planetary_Defenses", "GPDef",
    "Insert Into Planetary_Defenses (TID, PID, PDID, Integrity, Battle_State) Values (?,?,?,?,?);",
    "Saving planetary defense data", "Loading planet defense data", "loading planet defense data"};

// The listed columns first; the shield's strength and down state follow.
inline constexpr SaveTableInfo kShieldsTable{
    "Planetary_Shields", "GPShd",
    "Insert Into Planetary_Shields (TID, PID, MID, Strength, Down, Down_Turns) Values "
    "(?,?,?,?,?,?);",
    "Saving planetary shield data", "Loading planet shield data", "loading planet shield data"};

inline constexpr SaveTableInfo kSaveFlagsTable{
    "Save_Flags", nullptr, "Insert Into Save_Flags (ID, Flag_Name, Flag_Value) Values (?,?,?);",
    "Saving save flags", nullptr, "loading save flags"};

// Older saves carried a shared bounty counter in Save_Flags under this name;
// a counter above 0 is read on load (markBountiesFromOldCounter). The game
// writes the row with 0.
inline constexpr const char* kBountyCounterFlag = "BCounter";
// A game played under the career rules carries this row with the value 1; a
// save without it (every save of a written-rules game) is a written-rules game.
inline constexpr const char* kCareerRulesFlag = "Career";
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
    f(kSaveFlagsTable, t.flags);
}

// ---- Column helpers driven by the rows' `columns` lists --------------------

// A column this game adds to the written layout (see SaveRows.h).
template <class T>
struct IsAddedColumn : std::false_type {};
template <class T>
struct IsAddedColumn<std::optional<T>> : std::true_type {};

// The stored type of a field: the value type of an added column.
template <class T>
struct StoredType {
    using type = T;
};
template <class T>
struct StoredType<std::optional<T>> {
    using type = T;
};

template <class T>
constexpr const char* sqlType() {
    using V = typename StoredType<T>::type;
    if constexpr (std::is_same_v<V, std::string>) return "TEXT";
    else if constexpr (std::is_same_v<V, float>) return "REAL";
    else return "INTEGER";
}

// The column names of a row record, in order.
template <class Row>
std::vector<std::string> columnNames() {
    std::vector<std::string> names;
    Row row;
    row.columns([&](const char* name, auto&) { names.emplace_back(name); });
    return names;
}

// The column list of a table: "name TYPE" in column order.
template <class Row>
std::vector<std::pair<std::string, std::string>> columnDeclarations() {
    std::vector<std::pair<std::string, std::string>> columns;
    Row row;
    row.columns([&](const char* name, auto& field) {
        columns.emplace_back(name, sqlType<std::decay_t<decltype(field)>>());
    });
    return columns;
}

namespace detail {

template <class T>
int bindValue(sqlite3_stmt* statement, int index, const T& field) {
    if constexpr (IsAddedColumn<T>::value) {
        if (!field) return sqlite3_bind_null(statement, index);
        return bindValue(statement, index, *field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return sqlite3_bind_text(statement, index, field.c_str(), static_cast<int>(field.size()),
                                 SQLITE_TRANSIENT);
    } else if constexpr (std::is_same_v<T, float>) {
        return sqlite3_bind_double(statement, index, static_cast<double>(field));
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return sqlite3_bind_int64(statement, index, field);
    } else {
        return sqlite3_bind_int(statement, index, field);
    }
}

}  // namespace detail

// Binds every column of the row to the statement, from parameter 1 on.
// Returns SQLITE_OK or the first binder's error.
template <class Row>
int bindRow(sqlite3_stmt* statement, Row& row) {
    int index = 1;
    int result = SQLITE_OK;
    row.columns([&](const char*, auto& field) {
        const int rc = detail::bindValue(statement, index, field);
        if (result == SQLITE_OK) result = rc;
        ++index;
    });
    return result;
}

// What a stored value is, in the words of the load's log entries.
inline const char* storedKind(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "bytes";
        default: return "NULL";
    }
}

// Where each column of the row record stands in the statement's result, by
// name (as SQLite compares names: ignoring letter case); -1 for a column the
// result lacks. Columns the record does not know are never read.
template <class Row>
std::vector<int> columnPositions(sqlite3_stmt* statement) {
    const int count = sqlite3_column_count(statement);
    std::vector<int> positions;
    for (const std::string& name : columnNames<Row>()) {
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            const char* stored = sqlite3_column_name(statement, i);
            if (stored != nullptr && sqlite3_stricmp(stored, name.c_str()) == 0) found = i;
        }
        positions.push_back(found);
    }
    return positions;
}

namespace detail {

// Reads one stored value into a field that is not an added column; returns
// what is wrong with it, or nullptr when it fits.
template <class T>
const char* readValue(sqlite3_stmt* statement, int column, int stored, T& field,
                      std::string& problem) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (stored == SQLITE_BLOB) {
            field.clear();
            problem = "bytes where text belongs";
            return problem.c_str();
        }
        const unsigned char* text = sqlite3_column_text(statement, column);
        field.assign(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    } else if constexpr (std::is_same_v<T, float>) {
        if (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT) {
            field = 0.0f;
            problem = std::string(storedKind(stored)) + " where a real belongs";
            return problem.c_str();
        }
        const double value = sqlite3_column_double(statement, column);
        // Infinity, or a number no 32-bit float holds, is no point value.
        if (!(value >= -std::numeric_limits<float>::max() &&
              value <= std::numeric_limits<float>::max())) {
            field = 0.0f;
            problem = "a real beyond what the game holds";
            return problem.c_str();
        }
        field = static_cast<float>(value);
    } else {
        if (stored != SQLITE_INTEGER) {
            field = 0;
            problem = std::string(storedKind(stored)) + " where an integer belongs";
            return problem.c_str();
        }
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        if constexpr (!std::is_same_v<T, std::int64_t>) {
            if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
                field = 0;
                problem = "an integer beyond 32 bits";
                return problem.c_str();
            }
        }
        field = static_cast<T>(value);
    }
    return nullptr;
}

}  // namespace detail

// Reads the current result row into the record, each column from the result
// position `positions` gives it (see columnPositions).
// A column the result lacks, or a NULL, leaves its field empty or zero and
// calls onNull(column name, whether the column is missing) -- except for the
// added columns, which are then left empty without a call. A value that its
// field cannot hold calls onWrongType(column name, what the column holds):
// text or bytes in a number column, a fraction or a number beyond 32 bits in
// an integer column, a real beyond 32-bit floats, bytes in a text column.
// Numbers in a text column are taken as their text.
template <class Row, class OnNull, class OnWrongType>
void readRow(sqlite3_stmt* statement, const std::vector<int>& positions, Row& row,
             OnNull&& onNull, OnWrongType&& onWrongType) {
    std::size_t index = 0;
    row.columns([&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        const int column = index < positions.size() ? positions[index] : -1;
        ++index;
        const int stored = column >= 0 ? sqlite3_column_type(statement, column) : SQLITE_NULL;
        if (stored == SQLITE_NULL) {
            field = T{};
            if constexpr (!IsAddedColumn<T>::value) onNull(name, column < 0);
            return;
        }
        std::string problem;
        if constexpr (IsAddedColumn<T>::value) {
            typename StoredType<T>::type value{};
            if (detail::readValue(statement, column, stored, value, problem) != nullptr) {
                field.reset();
                onWrongType(name, problem);
            } else {
                field = std::move(value);
            }
        } else if (detail::readValue(statement, column, stored, field, problem) != nullptr) {
            onWrongType(name, problem);
        }
    });
}

}  // namespace vk
