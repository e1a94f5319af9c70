#pragma once
// The ship battle: the player's side against an enemy fleet of a lead ship
// and up to three extra ships, in rounds ordered by initiative.
#include <iosfwd>
#include <string>

namespace vk {

enum class BattleResult;
struct Game;
struct GameState;
struct Ship;
struct ShipFight;

// Runs one whole ship battle in a fight of its own and returns how it ended:
// Won, UsedClone or Destroyed; NoBattle without any output or roll when the
// player's rank meets no fleet.
BattleResult ShipBattle(Game& game);
// The same in a fight the caller made (and may look at afterwards).
BattleResult ShipBattle(ShipFight& fight);

// Rolls the fight's `extraEnemyCount` (0..3) by the player's level.
void rollExtraEnemyCount(ShipFight& fight);

// Fills `turnOrder` (player, wingmen, lead enemy, extra enemies), marks each
// combatant "In Battle" and sorts it by initiative, highest first, keeping
// the insertion order among equals.
void buildTurnOrder(ShipFight& fight);

// Prints message 26 and offers the enemy ships still in the fight (hull
// above 0, "In Battle") one by one; the first one accepted is the result,
// the first ship still in the fight when every one is declined.
int chooseTarget(ShipFight& fight, int enemyCount);
// The first of the enemy ships still in the fight; 0 when there is none.
int firstShipInFight(GameState& state, int enemyCount);
// What the wingmen fire at and move against: the player's target while it
// is still in the fight, otherwise the first enemy ship that is.
Ship& wingmanTarget(ShipFight& fight);

// The status lines of a captain's ship, without the pause.
void printShipStatus(std::ostream& out, const Ship& ship);
// "3) Check Ship Status": the player's ship, then "Pause" and "CLS".
void showOwnStatus(Game& game);
// An enemy ship's status, then "Pause" and "CLS".
void showTargetStatus(Game& game, const Ship& ship);

// The player's retreat roll: 1..100 into `lastRoll`; 16-36 and 76-100 win.
bool retreatRoll(Game& game);

// A disabled ship loses its turn; at downtime 1 it is working again.
void downtimeCountdown(Ship& ship);

// The fire menu: 1..4; anything else prints message 5 and gives 1 (where the
// rules ask again, the menu comes back).
int fireMenu(Game& game);

// The enemy ship numbered `index`: 0 the lead ship, i the i-th extra ship.
Ship& enemyAt(GameState& state, int index);
// The player's current target (`targetIndex`).
Ship& currentTarget(ShipFight& fight);
// The number of enemy ships: the extra ships and the lead ship.
int enemyShipCount(const GameState& state);

}  // namespace vk
