#pragma once
// Saving the running game into vkSave.sqlite and loading it back.
#include <string_view>
#include <vector>

#include "save/SaveRows.h"

namespace vk {

struct Game;

// The game menu's "Save Game": prints the opening lines, saves, prints the
// outcome (kept in the game state's `saved`), then pauses and clears.
void save(Game& game);
// The game menu's "Load Game" and the start menu's "Continue Game": prints
// the opening lines, loads, prints the outcome (kept in the game state's
// `loaded`), then pauses and clears. Only a load without problems replaces
// the running game; otherwise the game stays as it was.
void load(Game& game);

// Copies the whole game into the save tables. False when the save file
// cannot be opened or any write failed; the previous save is then kept.
bool saveGame(Game& game);
// Writes every table of the row lists inside one transaction: either all of
// them are replaced or none. Returns whether the write was committed.
bool writeTables(Game& game, SaveTables& tables);
// Reads the save into a fresh player and world and, when no problem was
// reported, puts them in place of the running game. True when no problem
// was reported.
bool loadGame(Game& game);

// The value of the first flag with exactly that name; 0 when there is none.
int flagValue(const std::vector<SaveFlag>& flags, std::string_view name);

}  // namespace vk
