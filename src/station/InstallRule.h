#pragma once
// Which ships a weapon may be mounted on, by the weapon's required class.
#include <string_view>

namespace vk {

// True when a weapon requiring class `required` may be mounted on a ship of
// class `shipClass`. The words are compared exactly, except that "Battlecruiser"
// and "Battle Cruiser" (and "Commandship" and "Command Ship") are one class
// on either side: the first five required
// classes exclude the smaller ships, the last three list the ships admitted,
// and a required class that is none of the eight words fits no ship.
bool weaponFitsClass(std::string_view required, std::string_view shipClass);

}  // namespace vk
