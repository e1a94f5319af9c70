#pragma once
// The help of the game menu, asked for with "h" or "?" under the career rules.

namespace vk {

struct Game;

// What each game-menu line does, how fights start, how planets are won and
// where the game keeps its files.
void printGameMenuHelp(Game& game);

}  // namespace vk
