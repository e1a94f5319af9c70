#pragma once
// The storage rules every part of the game reads a station's storage by: the
// space a stored thing takes, the space in use, free slots, and one unit
// leaving a slot. The station's own services (buying slots and space,
// storing a purchase) are in station/Storage.h.
#include <string_view>

#include "model/Adjust.h"

namespace vk {

struct Station;

// The most slots a station's storage has (it sells no more), and the most
// space one slot's units take, in cm³.
inline constexpr int kMaxStorageSlots = 50;
inline constexpr int kSpacePerSlot = 10000;

// Space one stored thing takes, by its Type: a weapon 100 cm³, an item
// 10 cm³, a ship 900 cm³; a free slot (or any other word) nothing.
float storedSize(std::string_view type);

// Recomputes Current_Used_Player_Storage_Space as the sum of the whole parts
// of the slots' sizes and returns it. A filled slot without a size (as a
// loaded save leaves it) counts with the size of its Type.
float usedStorageSpace(Station& station);

// Appends n free slots (IID 0, no units, size 0, Type "none").
void addFreeSlots(Station& station, int n);
// The op (model/Adjust.h) on Max_Player_Storage_Space.
void adjustMaxPlayerStorageSpace(Station& station, float amount, Op op);

// One unit leaves slot k; a slot with fewer than two units is removed (the
// later slots move up). A position outside the inventory changes nothing.
void takeOneUnit(Station& station, int k);

}  // namespace vk
