#pragma once
// The captain's career: experience credited with its level step, and what a
// level gained brings under the game's rules (its announcement and the
// promotion to the next rank).
#include <cstdint>
#include <string_view>

namespace vk {

struct Game;

// The rank word one step above `rank`; "Admiral" and a word outside the
// nine rank words stay as they are.
std::string_view rankAbove(std::string_view rank);

// Whether `rank` is already the rank word of combat level `level` or one
// above it (rank word N belongs to level N): a level lost to a clone and won
// back brings no second promotion.
bool rankReachedLevel(std::string_view rank, std::int32_t level);

// Adds `amount` to the player's experience (an add, with the level step).
// When a level was gained, the rules decide whether it is announced ("<name>
// has reached C.E. level <n>.") and whether the captain is promoted ("<name>
// has been promoted to <rank>."), each on a line of its own; a captain whose
// rank already belongs to the new level keeps it. Returns whether
// a level was gained.
bool gainExperience(Game& game, std::int32_t amount);

}  // namespace vk
