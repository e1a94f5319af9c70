#pragma once
// New-game creation: the captain's name, the starting ship and its three
// starting weapons, the starting resources, the first level, the starting
// mission and the standing with the three great factions.
namespace vk {

struct Game;

// Turns the freshly constructed player into a playable captain. Reads the
// name and four menu choices; an invalid number falls back to the menu's
// first entry after message 5.
void newGame(Game& game);

}  // namespace vk
