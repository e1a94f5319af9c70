#pragma once
// What a battle leaves behind: the spoils of the enemy ships, the reward
// table, the crediting of resources, kills and experience, and the clone
// check when the player's ship was destroyed.
#include <array>
#include <string>

#include "model/Adjust.h"

namespace vk {

struct Game;
struct Ship;
struct Player;
class Random;

// Positions in the reward tally: nine resources in display order, Combat
// EXP, then the kills of the seven ship classes.
inline constexpr int kTallyExp = 9;
inline constexpr int kTallyFirstKill = 10;
inline constexpr int kTallySize = 17;
using RewardTally = std::array<int, kTallySize>;

// The nine resources in display order: Xarn, Rubies, Diamonds, Draconic,
// Lithium, Platinum, Uranium, Plutonium, Nuclear Waste.
int resourceAt(const Ship& ship, int index);
void setResourceAt(Ship& ship, int index, int amount);
// The player's resource adjuster for that position.
void adjustResource(Player& player, int index, int amount, Op op);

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

// The reward table: the player's values before the tally, the new values and
// the tally. `showKills` false leaves the seven kill rows out.
void showRewardTable(Game& game, const RewardTally& tally, bool showKills);

// The player's ship was destroyed: takes the first stored clone, with its
// experience loss, and returns true; without one it prints the game-over
// lines and returns false.
bool takeStoredClone(Game& game);

}  // namespace vk
