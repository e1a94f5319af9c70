#include "station/InstallRule.h"

#include <initializer_list>

namespace vk {
namespace {

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (word == w) return true;
    }
    return false;
}

}  // namespace

bool weaponFitsClass(std::string_view required, std::string_view shipClass) {
    if (required == "Frigate") return true;
    if (required == "Destroyer") return !isOneOf(shipClass, {"Frigate"});
    if (required == "Cruiser") return !isOneOf(shipClass, {"Frigate", "Destroyer"});
    if (required == "Battlecruiser") return !isOneOf(shipClass, {"Frigate", "Destroyer", "Cruiser"});
    if (required == "Battleship") {
        return !isOneOf(shipClass, {"Frigate", "Destroyer", "Cruiser", "Battlecruiser"});
    }
    if (required == "Commandship") return isOneOf(shipClass, {"Commandship", "Mothership", "Titan"});
    if (required == "Mothership") return isOneOf(shipClass, {"Mothership", "Titan"});
    if (required == "Titan") return shipClass == "Titan";
    return false;
}

}  // namespace vk
