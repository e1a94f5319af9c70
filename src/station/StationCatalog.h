#pragma once
// Catalog rows the station's screens read, looked up one at a time through
// the station's own catalog instance.
#include <optional>
#include <string>
#include <string_view>

#include "data/CatalogRows.h"

namespace vk {

struct Game;
class GameDatabase;

// The catalog instance of the station and emporium screens.
GameDatabase& stationDatabase(Game& game);

// A row of the static catalog, or nullopt when the ID has none.
std::optional<WeaponRow> weaponRow(Game& game, int id);
std::optional<ShipRow> shipRow(Game& game, int id);
std::optional<ItemRow> itemRow(Game& game, int id);

// The catalog name of catalog ID `id` of a category ("Weapon", "Ship",
// "Item"); empty when there is no such row.
std::string catalogName(Game& game, std::string_view category, int id);

}  // namespace vk
