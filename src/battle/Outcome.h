#pragma once
// What a battle leaves behind: the spoils of the enemy ships, the crediting
// of resources, kills and experience (shown in the reward table of
// game/RewardTable.h), and the stored clone taken when the player's ship
// was destroyed.
#include <array>
#include <string>

#include "game/RewardTable.h"
#include "model/Adjust.h"

namespace vk {

struct Game;
struct Ship;
struct Player;
class Random;

// The tally position of a class's kills, or -1 for a class without one.
int killIndexOfClass(const std::string& shipClass);

// One share of an amount: the whole (1-40), 15 % (41-75) or 25 % (76-100).
int shareOf(Random& random, int amount);

// Loads an enemy ship's cargo from its catalog row and completes it with the
// rolled class values; sets its `expValue`.
void prepareCargo(Game& game, Ship& ship);

// The outcome of a ship battle the player's ship survived. With
// `spoilsWithheld` (the player got away, surrendered or was captured) nothing
// is added, and the table shows that.
void shipBattleOutcome(Game& game, bool spoilsWithheld);

// The player's ship was destroyed: takes the first stored clone, with its
// experience loss, and returns true; without one it prints the game-over
// lines and returns false.
bool takeStoredClone(Game& game);

}  // namespace vk
