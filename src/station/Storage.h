#pragma once
// Station storage: slots (inventory units) holding one kind of thing each,
// and cargohold space in cm³. Purchases that are not installed are stored
// here; when the station has no room the player may buy more, and a purchase
// that still cannot be stored is refunded.
#include <cstdint>
#include <string_view>

#include "station/Purchase.h"

namespace vk {

struct Game;
struct Station;

inline constexpr int kMaxStorageSlots = 50;
inline constexpr int kSlotPriceXarn = 150;  // times the slots the station already has
inline constexpr int kSpaceUnitSize = 500;  // cm³
inline constexpr int kSpaceUnitPriceXarn = 100;
inline constexpr int kSpacePerSlot = 10000;  // cm³

// Space one stored thing takes, by its Type: a weapon 100 cm³, an item
// 10 cm³, a ship 900 cm³; a free slot (or any other word) nothing.
float storedSize(std::string_view type);

// Recomputes Current_Used_Player_Storage_Space as the sum of the whole parts
// of the slots' sizes and returns it. A filled slot without a size (as a
// loaded save leaves it) counts with the size of its Type.
float usedStorageSpace(Station& station);

// Appends n free slots (IID 0, no units, size 0, Type "none").
void addFreeSlots(Station& station, int n);
// "add", "sub" or "set" on Max_Player_Storage_Space; any other word changes
// nothing.
void adjustMaxPlayerStorageSpace(Station& station, float amount, std::string_view op);

// One unit leaves slot k; a slot with fewer than two units is removed (the
// later slots move up). A position outside the inventory changes nothing.
void takeOneUnit(Station& station, int k);

// Stores one unit of the purchase in the station's first free slot, offering
// slots or space first when needed. Returns false when the player declined
// and the purchase was refunded.
bool storeAtStation(Game& game, Station& station, const Purchase& purchase);

// Puts the player's own equipment (an old hull, weapons taken off it) into
// storage. The station never turns these away: without a free slot one more
// slot is made for them, free of charge.
void keepAtStation(Station& station, std::int32_t id, std::string_view type);

// The slot dialog: returns the number of slots bought (0 or more) after
// taking their price from the player.
int slotDialog(Game& game, int slotsNow);

// Answers of the space dialog other than a number of units bought.
inline constexpr int kWantsMoreSlots = -1;
inline constexpr int kDeclinedSpace = -2;

// The space dialog: returns the units of 500 cm³ bought (0 or more) after
// taking their price, or kWantsMoreSlots / kDeclinedSpace.
int spaceDialog(Game& game, float used, float maximum, float needed, int slots);

// Buys the missing space (or more slots): true when something was bought.
bool spacePurchase(Game& game, Station& station, float needed);

}  // namespace vk
