#pragma once
// The reward table a battle or a fulfilled contract shows before its gains
// are credited, the tally it shows, and the nine resources by their place
// in it.
#include <array>

#include "model/Adjust.h"

namespace vk {

struct Game;
struct Player;
struct Ship;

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

// The reward table: the player's values before the tally, the new values and
// the tally. `showKills` false leaves the seven kill rows out.
void showRewardTable(Game& game, const RewardTally& tally, bool showKills);

}  // namespace vk
