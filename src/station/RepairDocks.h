#pragma once
// The repair docks: armor, hull or both restored to full for a price per
// percentage point of damage that depends on the player's standing with the
// station's owner; also the way into the weapon spread system and into the
// player's storage at this station.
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
inline constexpr int kRepairStorage = 6;
inline constexpr int kRepairWingmen = 7;

// One pass of the docks: introduction, one choice, at most one repair.
void repairDocks(Game& game, Station& station);

// The docks' menu: 0 (nothing to do), 1 armor, 2 hull, 3 both, 4 the spread
// editor, 5 back, 6 the station storage, 7 the wingmen's ships (where the
// rules hire wingmen and one flies with the player).
int repairMenu(Game& game);

// The player's affinity with the station's owner; the first visit to a party
// the player has no relation with creates one at -20..20.
std::int32_t stationAffinity(Game& game, const Station& station);

// The repair of the wingmen's ships: one line for each wingman whose armor
// or hull is damaged, with the price of bringing both back to full at this
// station's prices; the chosen one is repaired when the player confirms and
// can pay.
void repairWingmen(Game& game, const RepairPrices& prices);

// Show the price and ask for confirmation.
bool offerArmorRepair(Game& game, std::int32_t affinity, const RepairPrices& prices);
bool offerHullRepair(Game& game, std::int32_t affinity, const RepairPrices& prices);
bool offerFullRepair(Game& game, std::int32_t affinity, const RepairPrices& prices);

}  // namespace vk
