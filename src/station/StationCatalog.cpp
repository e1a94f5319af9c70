/*
 * Looks up single catalog rows by loading an ID and a table name into the station's catalog
 * instance and taking the first row found. The row functions share that instance, and catalogName
 * goes through them.
 */
#include "station/StationCatalog.h"

#include "game/Game.h"

namespace vk {

GameDatabase& stationDatabase(Game& game) { return game.data.stationData; }

std::optional<WeaponRow> weaponRow(Game& game, int id) {
    GameDatabase& db = stationDatabase(game);
    db.load(id, "Weapon_Data");
    if (db.weapons.empty()) return std::nullopt;
    // Returned by value, so the caller's row does not depend on what the shared instance loads
    // next.
    return db.weapons.front();
}

std::optional<ShipRow> shipRow(Game& game, int id) {
    GameDatabase& db = stationDatabase(game);
    db.load(id, "Ship_Data");
    if (db.ships.empty()) return std::nullopt;
    return db.ships.front();
}

std::optional<ItemRow> itemRow(Game& game, int id) {
    GameDatabase& db = stationDatabase(game);
    db.load(id, "Item_Data");
    if (db.items.empty()) return std::nullopt;
    return db.items.front();
}

std::string catalogName(Game& game, std::string_view category, int id) {
    if (category == "Weapon") {
        if (std::optional<WeaponRow> row = weaponRow(game, id)) return row->Name;
    } else if (category == "Ship") {
        if (std::optional<ShipRow> row = shipRow(game, id)) return row->Name;
    } else if (category == "Item") {
        if (std::optional<ItemRow> row = itemRow(game, id)) return row->Name;
    }
    // Reached for an unknown category, without any lookup, as well as for a missing row.
    return {};
}

}  // namespace vk
