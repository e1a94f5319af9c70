#pragma once
// The decisions of the ships the player does not steer in a ship battle:
// enemy ships and the player's wingmen. One roll picks a kind of action,
// further rolls refine it; nothing is remembered between turns.
#include <array>

namespace vk {

struct Battle;
struct Game;
struct ShipFight;
struct Ship;
struct Player;

// A ship's hull as a percentage of its maximum, in single precision. A ship
// without a maximum (a stripped record) counts as 0 %.
float hullPercent(const Ship& ship);

// The retreat roll of a retreating ship: 1..100 into `lastRoll`; 16-36 and
// 76-100 succeed. It does not touch `escaped`, the player's own retreat.
bool shipRetreatRoll(Game& game);

// Below 15 % hull against a player at 30 % or more, three long-shot rolls
// may lead to a retreat roll; success marks the ship "Retreated".
void retreatConsideration(Game& game, Ship& ship);

// Rolls the weapon selection band 1..100, prepares the weapons and sets the
// fire mode word for an attack on a ship.
void prepareAutomaticFire(Battle& fight, Ship& attacker);

// The ransom an enemy demands with factor k (1..9): k x 5 % of each of the
// player's holdings, truncated, in the order of the resources.
std::array<int, 9> ransomFor(const Player& player, int k);

// One turn of an enemy ship: attack, talk, move or consider retreating.
void enemyShipDecision(Battle& fight, Ship& ship);

// One turn of a wingman: attack the player's target, wait, move or consider
// retreating.
void wingmanDecision(ShipFight& fight, Player& wingman);

}  // namespace vk
