#pragma once
// What the end of a battle gives back under the game's rules: the shields
// of the player's side.
namespace vk {

struct Game;

// When the rules recharge shields and the player's ship came out of the
// battle (won, escaped or talked out of it), the shields of the player's
// ship and of every wingman still flying return to their maximum, with one
// line saying so. Nothing is printed when every shield was full already.
void rechargeShieldsAfterBattle(Game& game);

}  // namespace vk
