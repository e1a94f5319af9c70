#pragma once
// The player's choice of a stored weapon spread, which the fire menus of a
// battle and the station's spread editor offer alike.
#include <cstdint>

namespace vk {

struct Game;

// The prompt ">", one number read, two line breaks; the number (or the
// console's "not a number").
int promptAndReadChoice(Game& game);

// A choice of Cancel where the rules let Cancel go back to the fire menu.
inline constexpr std::int32_t kSpreadCancelled = -2;

// -1: nothing can fire; 0: cancelled or no usable spread (kSpreadCancelled
// for Cancel where the rules let it go back); s >= 1: the stored spread to
// fire. A max above 9 counts as 9. With `bombs` (the bomb menu)
// the ship can fire when it carries a bomb, whatever else it has.
std::int32_t chooseSpread(Game& game, std::int32_t max, bool bombs = false);

}  // namespace vk
