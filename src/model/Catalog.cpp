/*
 * Fetches single static rows by ID through the game database. A finder asks the database to load
 * one table's row, then reads the first entry of the matching cache. The result is a copy, or
 * nullopt when there is no row, so it does not depend on the cache afterwards.
 */
#include "model/Catalog.h"

#include "data/GameDatabase.h"

namespace vk {
namespace {

// The cache must come in by reference: it is a member of `db` that is read only after the load,
// and a copy made at the call would show its earlier contents.
template <class Row>
std::optional<Row> firstRow(GameDatabase& db, std::int32_t id, const char* table,
                            const std::vector<Row>& cache) {
    if (id <= 0) return std::nullopt;
    db.load(id, table, "select from");
    if (cache.empty()) return std::nullopt;
    return cache.front();
}

}  // namespace

std::optional<ShipRow> findShipRow(GameDatabase& db, std::int32_t id) {
    return firstRow(db, id, "Ship_Data", db.ships);
}

std::optional<WeaponRow> findWeaponRow(GameDatabase& db, std::int32_t id) {
    return firstRow(db, id, "Weapon_Data", db.weapons);
}

std::optional<MissionRow> findMissionRow(GameDatabase& db, std::int32_t id) {
    if (id <= 0) return std::nullopt;
    db.load(id, "Mission_Data", "select from");
    // The Mission_Data cache always keeps an empty record after the row, so
    // a missing row shows as an empty first record.
    if (db.missions.empty() || db.missions.front().ID != id) return std::nullopt;
    return db.missions.front();
}

std::optional<DefenseRow> findDefenseRow(GameDatabase& db, std::int32_t id) {
    return firstRow(db, id, "Def_Data", db.defenses);
}

std::optional<ItemRow> findItemRow(GameDatabase& db, std::int32_t id) {
    return firstRow(db, id, "Item_Data", db.items);
}

std::optional<ModuleRow> findModuleRow(GameDatabase& db, std::int32_t id) {
    return firstRow(db, id, "Module_Data", db.modules);
}

std::int32_t findShipTypeId(GameDatabase& db, const std::string& name, const std::string& shipClass) {
    // The class is queried only when the name gives no positive ID: a name result of 7 is returned
    // at once, a 0 falls through.
    if (const int id = db.shipIdWhere("Name", name); id > 0) return id;
    return db.shipIdWhere("Class", shipClass);
}

}  // namespace vk
