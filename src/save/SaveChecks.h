#pragma once
// The values a save may hold: a loaded row whose value the game cannot hold
// (a count beyond what a ship can have, a negative maximum, a current value
// above its maximum, a wait longer than any in the game) is refused.
// Values that are merely unusual but playable (negative or huge resources,
// negative kill counts, a battered hull) pass.
#include <optional>
#include <string>

#include "data/CatalogRows.h"
#include "save/SaveRows.h"

namespace vk {

// A value of a row the game cannot hold: its column and what is wrong.
struct ImpossibleValue {
    std::string column;
    std::string what;  // e.g. "holds 2147483647, more than a ship can have (100)"
};

std::optional<ImpossibleValue> impossibleValue(const SavePlayerShipRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveWingmanShipRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveStationRow& row);
// A stored ship's points: none below 0.
std::optional<ImpossibleValue> impossibleValue(const SaveStationItemRow& row);
// A stored ship's points against the maxima of its catalog type: none above
// them by more than a rounding step.
std::optional<ImpossibleValue> storedPointsAboveType(const SaveStationItemRow& row, const ShipRow& type);
std::optional<ImpossibleValue> impossibleValue(const SavePlanetRow& row);
std::optional<ImpossibleValue> impossibleValue(const SaveShieldRow& row);
// A flag holds a number; the rule set's row (kRulesFlag) the word of a
// rule set of the game.
std::optional<ImpossibleValue> impossibleValue(const SaveFlag& row);

// Rows of the other tables hold nothing that is checked here.
template <class Row>
std::optional<ImpossibleValue> impossibleValue(const Row&) {
    return std::nullopt;
}

}  // namespace vk
