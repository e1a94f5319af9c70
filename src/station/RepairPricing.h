#pragma once
// The arithmetic of the repair docks: what a percentage point of damage costs
// at a given affinity, and how much of a part is damaged.
#include <cstdint>

namespace vk {

// Price of one percentage point of damage, in the four resources the docks
// charge.
struct RepairPrices {
    std::int32_t xarn = 0;
    std::int32_t rubies = 0;
    std::int32_t diamonds = 0;
    std::int32_t draconic = 0;

    bool operator==(const RepairPrices&) const = default;
};

// The price row for the player's affinity with the station's owner. 75 and
// 76 share the row of 52..74 (the word there is still "Friendly").
RepairPrices repairPrices(std::int32_t affinity);

// Whole percentage points by which a part (armor or hull) is damaged: the
// share left is rounded to two decimals, then half up to a whole number.
// A part at or above its maximum, or with no maximum, is not damaged; a part
// below zero counts as 100 % damaged.
std::int32_t damagePercentage(float current, float maximum);

}  // namespace vk
