#pragma once
// What every battle, a ship battle or a planet battle, puts back when it
// ends, whatever its ending.
namespace vk {

struct Game;
struct Ship;

// Clears the states that last only for one battle: on the player's ship and
// every wingman's the EM-pulse switches and turns of the weapons, `disabled`,
// `disabledAux`, `downtime` and the running napalm and nanite effects; and the
// battle flags of the game state (`battleOver`, `escaped`, `fightStarted`,
// `hailSurrender`, `hailConcluded`, `playerAttacked`, `enemiesEngaged`).
// A saved game keeps none of these, so play and a save and load agree.
void endBattleStates(Game& game);

// The per-battle states of one ship of the player's side.
void clearBattleStates(Ship& ship);

}  // namespace vk
