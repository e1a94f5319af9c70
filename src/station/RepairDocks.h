#pragma once
// The repair docks: armor, hull or both restored to full for a price per
// percentage point of damage that depends on the player's standing with the
// station's owner; also the way into the weapon spread system.
#include <cstdint>

#include "station/RepairPricing.h"

namespace vk {

struct Game;
struct Station;

// repairMenu results.
inline constexpr int kRepairNothing = 0;
inline constexpr int kRepairArmor = 1;
inline constexpr int kRepairHull = 2;
inline constexpr int kRepairBoth = 3;
inline constexpr int kRepairSpreads = 4;
inline constexpr int kRepairBack = 5;

// One pass of the docks: introduction, one choice, at most one repair.
void repairDocks(Game& game, Station& station);

int repairMenu(Game& game);

// The player's affinity with the station's owner; the first visit to a party
// the player has no relation with creates one at -20..20.
std::int32_t stationAffinity(Game& game, const Station& station);

// Show the price and ask for confirmation.
bool offerArmorRepair(Game& game, std::int32_t affinity, const RepairPrices& prices);
bool offerHullRepair(Game& game, std::int32_t affinity, const RepairPrices& prices);
bool offerFullRepair(Game& game, std::int32_t affinity, const RepairPrices& prices);

}  // namespace vk
