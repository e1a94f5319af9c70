#include "station/StationCatalog.h"

#include "game/Game.h"

namespace vk {

GameDatabase& stationDatabase(Game& game) { return game.data.stationData; }

std::optional<WeaponRow> weaponRow(Game& game, int id) {
    GameDatabase& db = stationDatabase(game);
    db.load(id, "Weapon_Data");
    if (db.weapons.empty()) return std::nullopt;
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

}  // namespace vk
