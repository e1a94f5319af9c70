#pragma once
// Copying the game into the save tables' rows, and the rows of the link
// tables back into game objects. The tables whose rows are game objects are
// copied through their column descriptors (copyColumns, SaveRows.h).
#include "save/SaveRows.h"

namespace vk {

struct Ship;
struct Player;
struct Mission;
struct GameState;
struct Station;
struct StationInventoryItem;
struct Planet;
struct PlanetaryDefense;
struct PlanetaryShield;
class GameDatabase;

// An older save kept one shared bounty counter (the "BCounter" flag) instead
// of each bounty's own progress: each count marks the oldest Bounty still
// hunting its target as done, as that many destroyed targets would have.
void markBountiesFromOldCounter(Player& player, int counter);

// A stored stack; its size follows from the kind of the stored thing.
StationInventoryItem storedItemFromRow(const SaveStationItemRow& row);
// The catalog row of the defense or module, then the state the save kept.
PlanetaryDefense defenseFromRow(GameDatabase& catalog, const SaveDefenseRow& row);
PlanetaryShield shieldFromRow(GameDatabase& catalog, const SaveShieldRow& row);

// Fills every row list (not Save_Flags) and the list of visited stations
// from the player and the world. Row-number columns count from 0 in write
// order.
// `keepsRecord`: the rules keep the captain's record, which goes into its
// own tables (none are written otherwise).
void gatherSaveTables(const Player& player, const GameState& state, SaveTables& tables, bool keepsRecord = false);

}  // namespace vk
