#pragma once
// The values a save may hold: a loaded row whose value the game cannot
// produce is refused, naming its column: negative cargo, counts or
// experience; a level outside 0 (a new record) to the top level; a count
// beyond what a ship can have; a negative maximum or a current value above its maximum; a
// ship in play without hull; a price multiplier at or below 0; a station
// level outside its range; a stored slot other than one unit of a known kind
// or a free slot; a mission state that does not exist; a wait longer than
// any in the game; a flag value the game never writes. Values that are
// merely unusual but playable (huge cargo, a battered hull) pass. The checks
// that need the catalog (a stored or mission ID that names nothing) are
// made by the load's restorers.
#include <cstdint>
#include <optional>
#include <string>

#include "data/CatalogRows.h"
#include "save/SaveRows.h"

namespace vk {

// The highest level: the first whose threshold is the largest experience
// the counter holds.
std::int32_t topLevel();

// A value of a row the game cannot hold: its column and what is wrong.
struct ImpossibleValue {
    std::string column;
    std::string what;  // e.g. "holds 2147483647, more than a ship can have (100)"
};

std::optional<ImpossibleValue> impossibleValue(const SavePlayerRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveWingmanRow& row);
// The player's ship: also a hull above 0 unless the ship was given up.
std::optional<ImpossibleValue> impossibleValue(const SavePlayerShipRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveWingmanShipRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveStationRow& row);
// A stored ship's points: none below 0.
std::optional<ImpossibleValue> impossibleValue(const SaveStationItemRow& row);
// A stored ship's points against the maxima of its catalog type: none above
// them by more than a rounding step.
std::optional<ImpossibleValue> storedPointsAboveType(const SaveStationItemRow& row, const ShipRow& type);
std::optional<ImpossibleValue> impossibleValue(const SavePlanetRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveMissionRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveShieldRow& row);
// A flag holds a number; the rule set's row (kRulesFlag) the word of a
// rule set of the game.
std::optional<ImpossibleValue> impossibleValue(const SaveFlag& row);

// The captain's record: no negative count, a history step of at least 1.
std::optional<ImpossibleValue> impossibleValue(const SaveRecordRow& row);
std::optional<ImpossibleValue> impossibleValue(const SavePromotionRow& row);

// Rows of the other tables hold nothing that is checked here.
template <class Row>
std::optional<ImpossibleValue> impossibleValue(const Row&) {
    return std::nullopt;
}

}  // namespace vk
