#pragma once
// The condition a ship keeps in a station's storage: taken from the hull the
// player steps off, given back to the hull boarded from storage, and told in
// a short form ("hull 60%") where stored things are listed.
#include <string>

#include "data/CatalogRows.h"
#include "model/StationInventoryItem.h"

namespace vk {

struct Ship;

// The condition `ship`, a ship of catalog type `type`, is stored in: each
// point value held between 0 and the type's maximum, and left empty when it
// stands at that maximum.
StoredCondition storedConditionOf(const Ship& ship, const ShipRow& type);

// A value at or above the type's maximum (a save may hold one a rounding step
// above it) is full strength: it is emptied.
StoredCondition settledCondition(StoredCondition condition, const ShipRow& type);

// A hull boarded from storage, built new at its type's maxima, takes back the
// points it was stored with; an empty point value stays at the maximum.
void restoreStoredCondition(Ship& ship, const StoredCondition& condition);

// "shields 0%, hull 60%": each point value below its type's maximum as a whole
// percent of it, rounded down, in the order shields, armor, hull. Empty for a
// ship at full strength.
std::string conditionText(const StoredCondition& condition, const ShipRow& type);

}  // namespace vk
