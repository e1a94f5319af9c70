#pragma once
// New-game creation: the captain's name, the starting ship and its three
// starting weapons, the starting resources, the first level, the starting
// mission and the standing with the three great factions.
#include <cstddef>
#include <vector>

#include "data/StaticDatabaseCheck.h"

namespace vk {

struct Game;

// The mission every new captain starts with (a Mission_Data ID).
inline constexpr int kStartingMissionId = 3;

// The catalog IDs the starting menus offer: the ships (Ship_Data) and the
// lasers, missiles and bombs (Weapon_Data).
std::vector<IdSpan> startingShipIds();
std::vector<IdSpan> startingWeaponIds();

// The longest captain's name, in characters.
inline constexpr std::size_t kMaxCaptainNameLength = 40;

// Turns the freshly constructed player into a playable captain. Reads the
// name (one word, kept without control characters and cut to
// kMaxCaptainNameLength characters) and four menu choices; an invalid number
// falls back to the menu's first entry after message 5.
void newGame(Game& game);

}  // namespace vk
