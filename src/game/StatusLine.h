#pragma once
// The status line shown above the game menu, the station menu and the
// battle menus under the career rules: the ship's shields, armor and hull
// (current/maximum), the captain's Xarn and Draconic, and the rank.
#include <cstddef>
#include <string>

namespace vk {

struct Game;
struct Player;

// The widest a status line may be, so that it fits an 80-column console.
inline constexpr std::size_t kStatusLineWidth = 80;

// The status line of the player, at most kStatusLineWidth characters:
// "Shields 35/35  Armor 75/75  Hull 115/115  Xarn 200  Draconic 200  Private"
// when that fits; otherwise the points share one label ("S/A/H 200/200
// 400/400 600/600"), then numbers are shortened (51.2k), then the resource
// labels, and as a last resort the rank is cut.
std::string statusLine(const Player& player);

// Prints the status line on a line of its own when the rules show it.
void printStatusLine(Game& game);

}  // namespace vk
