#pragma once
// The station's shop: weapons by kind, ships, and (through the clone
// facility) items. Every offer shows its price at this station; a purchase is
// installed, boarded or stored at the station.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "station/Purchase.h"

namespace vk {

struct Game;
struct Station;

// Catalog ID ranges of the lists.
struct IdRange {
    int first = 0;
    int last = 0;
};
inline constexpr IdRange kLaserIds{1, 30};
inline constexpr IdRange kMissileIds{31, 101};
inline constexpr IdRange kBombIds{102, 125};
inline constexpr IdRange kRailgunIds{126, 140};
inline constexpr IdRange kHeavyIds{141, 155};
inline constexpr IdRange kShipIds{1, 43};
inline constexpr int kListPageSize = 10;

// The emporium, entered after the ship class menu; `shipClass` 1..8 limits
// the ship list to that class. Runs until the player goes back.
void emporium(Game& game, Station& station, int shipClass);

// The weapon kind menu and the purchases made from it.
void weaponsStep(Game& game, Station& station);

// Shows the IDs ten at a time, each with its name, and returns the chosen ID,
// or 0 for "Return to weapons menu". An invalid number prints message 5 and
// gives the first row shown.
int chooseFromList(Game& game, const std::vector<int>& ids, const std::vector<std::string>& names);

// The IDs of the ship list: every ship, or the ships of class 1..8 (by the
// class word of the ship catalog; class 6 has no ships).
std::vector<int> shipListIds(Game& game, int shipClass);

// The price at this station of each of the eight priced resources: the
// catalog cost × the station's multiplier, truncated; an item's Xarn price is
// raised by a quarter (the clone tax).
PriceList shownPrice(const std::array<int, kPricedResourceCount>& cost, float multiplier, bool item);

// The detail screen of `offer.id` in `offer.category` with its price lines,
// the affordability check and the purchase question. True when the player
// buys; `offer.charged` then holds the price that the purchase takes.
bool offerScreen(Game& game, const Station& station, Purchase& offer);

// Takes the shown price and delivers the purchase: installs or stores a
// weapon, boards or stores a ship, stores an item.
void purchaseStep(Game& game, Station& station, const Purchase& purchase);

// Installs a bought weapon when its required class admits the player's ship
// and the ship has a free mount of its kind; otherwise stores it.
void installOrStore(Game& game, Station& station, const Purchase& purchase);

}  // namespace vk
