#pragma once
// New-game creation: the captain's name, the starting ship and its three
// starting weapons, the starting resources, the first level, the starting
// mission and the standing with the three great factions.
#include <cstddef>

namespace vk {

struct Game;

// The longest captain's name, in characters.
inline constexpr std::size_t kMaxCaptainNameLength = 40;

// Turns the freshly constructed player into a playable captain. Reads the
// name (one word, kept without control characters and cut to
// kMaxCaptainNameLength characters) and four menu choices; an invalid number
// falls back to the menu's first entry after message 5.
void newGame(Game& game);

}  // namespace vk
