#pragma once
// One slot of a station's storage (the column names of the save table).
#include <cstdint>
#include <string>

namespace vk {

struct StationInventoryItem {
    std::int32_t IID = 0;              // catalog ID of the stored thing; 0 marks a free slot
    std::int32_t Number_Of_Items = 0;  // units in the slot
    float Size = 0.0f;                 // space the stored thing takes, cm3
    std::string Type{"none"};          // "Weapon", "Ship", "Item"; "none" for a free slot
};

}  // namespace vk
