/*
 * Decides whether a weapon's required class admits a ship's class. The required word is first
 * brought to its canonical spelling and then picks one of eight rules, whose ship lists are
 * matched through sameShipClass.
 */
#include "station/InstallRule.h"

#include <initializer_list>

#include "model/Ship.h"

namespace vk {
namespace {

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (sameShipClass(word, w)) return true;
    }
    return false;
}

}  // namespace

bool weaponFitsClass(std::string_view required, std::string_view shipClass) {
    // Both spellings of a class ("Battle Cruiser" / "Battlecruiser") are one
    // class, on either side.
    required = canonicalShipClass(required);
    if (required == "Frigate") return true;
    // From here to Battleship the rules exclude by list, so a ship class word that is on no list
    // is admitted. From Command Ship on the same word is refused.
    if (required == "Destroyer") return !isOneOf(shipClass, {"Frigate"});
    if (required == "Cruiser") return !isOneOf(shipClass, {"Frigate", "Destroyer"});
    if (required == "Battle Cruiser") return !isOneOf(shipClass, {"Frigate", "Destroyer", "Cruiser"});
    if (required == "Battleship") {
        return !isOneOf(shipClass, {"Frigate", "Destroyer", "Cruiser", "Battle Cruiser"});
    }
    if (required == "Command Ship") return isOneOf(shipClass, {"Command Ship", "Mothership", "Titan"});
    if (required == "Mothership") return isOneOf(shipClass, {"Mothership", "Titan"});
    if (required == "Titan") return sameShipClass(shipClass, "Titan");
    return false;
}

}  // namespace vk
