#pragma once
// Copying the game into the save tables' rows and back.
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

SaveShipColumns shipColumns(const Ship& ship);
// Sets the ship's values from a saved row: the six point values through
// their adjusters with "set", the counts directly.
void restoreShipColumns(Ship& ship, const SaveShipColumns& row);

SaveMissionRow missionRow(const Mission& mission);
Mission missionFromRow(const SaveMissionRow& row);
// An older save kept one shared bounty counter (the "BCounter" flag) instead
// of each bounty's own progress: each count marks the oldest Bounty still
// hunting its target as done, as that many destroyed targets would have.
void markBountiesFromOldCounter(Player& player, int counter);

// A station as saved; its inventory is restored from its own rows.
Station stationFromRow(const SaveStationRow& row);
// A stored stack; its size follows from the kind of the stored thing.
StationInventoryItem storedItemFromRow(const SaveStationItemRow& row);
// A planet as saved, populations through their "set" adjusters; its
// defenses and shields are restored from their own rows.
Planet planetFromRow(const SavePlanetRow& row);
// The catalog row of the defense or module, then the state the save kept.
PlanetaryDefense defenseFromRow(GameDatabase& catalog, const SaveDefenseRow& row);
PlanetaryShield shieldFromRow(GameDatabase& catalog, const SaveShieldRow& row);

// Fills every row list (not Save_Flags) and the list of visited stations
// from the player and the world. Row-number columns count from 0 in write
// order.
void gatherSaveTables(const Player& player, const GameState& state, SaveTables& tables);

}  // namespace vk
