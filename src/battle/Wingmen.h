#pragma once
// What the wingmen make of a battle under the rules that hire them: the
// enemies fire at them too, they take a share of the spoils of a battle won,
// they gain its experience, and a wingman whose ship is destroyed is gone.
#include <cstdint>

#include "battle/Outcome.h"

namespace vk {

struct Game;
struct Ship;

// The ship an enemy (a ship or a planetary defense) fires at: the player's,
// or under the rules that let enemies fire at wingmen, one of the ships of
// the player's side still in the battle, drawn with one roll when there is
// more than one.
Ship& enemyFireTarget(Game& game);

// Each wingman whose ship came through the battle takes its share of the
// tally's resources (not of the experience); one line says what they took.
void takeWingmenShare(Game& game, RewardTally& tally);

// Each wingman whose ship came through the battle gains `amount` experience,
// with the level step; a level gained is announced on a line of its own.
void wingmenGainExperience(Game& game, std::int32_t amount);

// Under the rules that lose them: every wingman whose ship was destroyed
// leaves the list, with one line each.
void loseDestroyedWingmen(Game& game);

}  // namespace vk
