#pragma once
// The planet battle: the player's side against one planet's shields, its
// defenses and, once both are overcome, its population. It runs on the
// turn structure of the ship battle with a start, a pre-battle menu and a
// player's turn of its own.
#include <string>

#include "battle/PlanetAI.h"

namespace vk {

enum class BattleResult;
struct Game;
struct Planet;
struct PlanetFight;
struct PlanetaryDefense;
struct PlanetaryShield;
struct Player;

// Runs one whole planet battle on the planet (changed in place) and returns
// how it ended: Won, UsedClone or Destroyed, or the result reached before
// when the player's own state is "Captured" or "Retreated".
BattleResult PlanetBattle(Game& game, Planet& planet);
// The same in a fight the caller made (and may look at afterwards).
BattleResult PlanetBattle(PlanetFight& fight, Planet& planet);

// The planet mode of the enemy count: the fight's `extraEnemyCount` = the
// planet's live defenses. Takes no roll.
void rollExtraEnemyCount(PlanetFight& fight, const Planet& planet);

// Fills `turnOrder` with the player, the wingmen and every defense of the
// planet (initiative 0), marks the ships and the live defenses "In Battle"
// and sorts it stably, highest initiative first.
void buildPlanetTurnOrder(PlanetFight& fight, Planet& planet);

// Prints message 26 and offers the defenses that are not "Destroyed", from
// the first on and starting over after the last, until one is accepted;
// returns its position (0 for a planet without defenses).
int chooseDefense(Game& game, const Planet& planet);

// The status of the player's ship and of every wingman's ship, then one
// "Pause" and "CLS".
void showFleetStatus(Game& game);
// The three planetary displays, each ending with "Pause" and "CLS".
void showShieldStatus(Game& game, const PlanetaryShield& shield);
void showDefenseStatus(Game& game, const PlanetaryDefense& defense);
void showPlanetInfo(Game& game, const Planet& planet);

// Points `shieldTarget` at the first shield that is up when it is unset or
// its shield is down (unchanged when none is up). True when a shield is up.
bool refreshShieldTarget(PlanetFight& fight, const Planet& planet);

// Carries out a fire-menu choice (shield and defense phases) or a bomb-menu
// choice (bombing phase) of the player's ship.
void planetFireOrder(PlanetFight& fight, Planet& planet, int choice, PlanetPhase mode);

// The shields' upkeep after the player's entry: up shields below their
// maximum regenerate (without a cap), a shield that just went down is only
// unmarked, the others count down and come back at 15 % plus regeneration.
void shieldUpkeep(Game& game, Planet& planet);

// One planet-battle turn of a wingman that may act.
void wingmanPlanetTurn(PlanetFight& fight, Player& wingman, Planet& planet);

}  // namespace vk
