#pragma once
// One slot of a station's storage (the column names of the save table).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk {

// Category words of the things a station sells and stores (the Type of a
// storage slot).
inline constexpr std::string_view kCategoryWeapon = "Weapon";
inline constexpr std::string_view kCategoryShip = "Ship";
inline constexpr std::string_view kCategoryItem = "Item";

// The points a stored ship was left with when the player stepped off it.
// Each one is empty while it stands at the ship type's maximum: a hull bought
// and stored new, and everything that is not a ship, has none at all. Every
// unit of a slot is in the slot's condition; the game stores a hull below
// full strength in a slot of its own.
struct StoredCondition {
    std::optional<float> SPoints;
    std::optional<float> APoints;
    std::optional<float> HPoints;

    bool belowFull() const { return SPoints || APoints || HPoints; }
    bool operator==(const StoredCondition&) const = default;
};

struct StationInventoryItem {
    std::int32_t IID = 0;              // catalog ID of the stored thing; 0 marks a free slot
    std::int32_t Number_Of_Items = 0;  // units in the slot
    float Size = 0.0f;                 // space the stored thing takes, cm3
    std::string Type{"none"};          // "Weapon", "Ship", "Item"; "none" for a free slot
    StoredCondition condition{};       // of a stored ship; empty at full strength
};

}  // namespace vk
