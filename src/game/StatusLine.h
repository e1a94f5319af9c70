#pragma once
// The status line shown above the game menu, the station menu and the
// battle menus under the career rules: the ship's shields, armor and hull
// (current/maximum), the captain's Xarn and Draconic, the rank, the
// experience still needed for the next level and the last port docked at.
#include <cstddef>
#include <string>

namespace vk {

struct Game;
struct GameState;
struct Player;

// The widest a status line may be, so that it fits an 80-column console.
inline constexpr std::size_t kStatusLineWidth = 80;

// Points as the status line shows them: whole numbers, cut toward zero, so
// that a damaged part never looks whole (109.5 of 110 shows 109/110).
long long wholePoints(float points);

// The status line of the player, at most kStatusLineWidth characters:
// "Shields 35/35  Armor 75/75  Hull 115/115  Xarn 200  Draconic 200  Private
// XP to next 4,599  Port Adrana Beta" when that fits; otherwise the points
// share one label ("S/A/H 200/200 400/400 600/600"), then numbers are
// shortened (51.2k), then the labels, and as a last resort the port's name
// is cut, then the rank. An empty `lastPort` (no station docked at yet)
// leaves the port out.
std::string statusLine(const Player& player, const std::string& lastPort);

// The station the captain docked at last, or "" before the first docking.
std::string lastPort(const GameState& state);

// The wingmen's hull in short form, at most kStatusLineWidth characters:
// "Wingmen hull: Ardo 312/400  Bexa 120/300" (current/maximum, short
// numbers), names cut shorter when the line would not fit; empty without
// wingmen.
std::string wingmenStatusLine(const Player& player);

// Prints the status line on a line of its own when the rules show it, and
// below it the wingmen's line where the rules show that.
void printStatusLine(Game& game);

}  // namespace vk
