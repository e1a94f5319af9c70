/*
 * Keeps a station's storage figures in step with its slots. The used space is rebuilt from the
 * whole inventory instead of being adjusted, and taking a unit out ends with that rebuild. Adding
 * free slots needs none, as they take no space.
 */
#include "model/StorageRules.h"

#include <cmath>

#include "model/StationInventoryItem.h"
#include "model/World.h"

namespace vk {

float storedSize(std::string_view type) {
    if (type == kCategoryWeapon) return 100.0f;
    if (type == kCategoryItem) return 10.0f;
    if (type == kCategoryShip) return 900.0f;
    return 0.0f;
}

float usedStorageSpace(Station& station) {
    float used = 0.0f;
    for (const StationInventoryItem& slot : station.inventory) {
        // A slot read back from a save carries no size; its Type tells it.
        const float size = (slot.Size == 0.0f && slot.IID != 0) ? storedSize(slot.Type) : slot.Size;
        // Each size loses its fraction before the sum: two of 10.9 make 20, not 21.
        used += std::trunc(size);
    }
    station.Current_Used_Player_Storage_Space = used;
    return used;
}

void addFreeSlots(Station& station, int n) {
    for (int i = 0; i < n; ++i) station.inventory.push_back(StationInventoryItem{});
}

void adjustMaxPlayerStorageSpace(Station& station, float amount, Op op) {
    applyOp(station.Max_Player_Storage_Space, amount, op);
}

void takeOneUnit(Station& station, int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= station.inventory.size()) return;
    StationInventoryItem& slot = station.inventory[static_cast<std::size_t>(k)];
    if (slot.Number_Of_Items < 2) {
        // After this slot refers to a removed element and must not be used.
        station.inventory.erase(station.inventory.begin() + k);
    } else {
        --slot.Number_Of_Items;
    }
    usedStorageSpace(station);
}

}  // namespace vk
