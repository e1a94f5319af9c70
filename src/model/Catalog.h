#pragma once
// The model's look-ups of static rows: one catalog look-up each, the row
// when there is one.
#include <cstdint>
#include <optional>
#include <string>

#include "data/CatalogRows.h"

namespace vk {

class GameDatabase;

// IDs of 0 or less name no row (0 would select a whole table), so they are
// not looked up at all.
std::optional<ShipRow> findShipRow(GameDatabase& db, std::int32_t id);
std::optional<WeaponRow> findWeaponRow(GameDatabase& db, std::int32_t id);
// The mission row; after it the database's accessors read this row.
std::optional<MissionRow> findMissionRow(GameDatabase& db, std::int32_t id);
std::optional<DefenseRow> findDefenseRow(GameDatabase& db, std::int32_t id);
std::optional<ItemRow> findItemRow(GameDatabase& db, std::int32_t id);
std::optional<ModuleRow> findModuleRow(GameDatabase& db, std::int32_t id);

// The Ship_Data ID of a ship known only by its type name and class: the
// first row with that name, else the first of that class; 0 when neither
// has a row.
std::int32_t findShipTypeId(GameDatabase& db, const std::string& name, const std::string& shipClass);

}  // namespace vk
