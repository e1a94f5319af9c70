#pragma once
// Weapon fire: the selections that fill a ship's spread 9
// (or pick a stored spread), the player's choosers, and the attack steps that
// build the fire list and run the damage model against one target.
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/SpreadChoice.h"
#include "model/Ship.h"

namespace vk {

struct Battle;
struct Game;
struct Planet;
struct PlanetaryDefense;
struct PlanetaryShield;

// The kind word of a planetary defense's single shot in the fire list.
inline constexpr std::string_view kDefenseShotWord = "defense";

// Empties the fight's fireList and fills it from the attacker's spreads by fireMode.
void buildFireList(Battle& fight, const Ship& attacker);

// ---------------------------------------------------------------------------
// The player's checks and choosers (they read game.player).

// hasShipWeapons (model/Ship.h) and chooseSpread (game/SpreadChoice.h)
// serve the station too.
// -1: nothing can fire; otherwise the kindCode 1, 2, 4 or 5 chosen.
std::int32_t chooseSystem(Game& game);
// The chosen armed laser/missile/railgun/heavy mount (ID and kind word);
// nullopt (the "-1") when nothing can fire.
std::optional<SpreadEntry> chooseWeapon(Game& game);
// The chosen armed bomb mount (kind word "bomb"); nullopt when there is none.
std::optional<SpreadEntry> chooseBomb(Game& game);

// ---------------------------------------------------------------------------
// Selections. Each empties spread 9, refills it and sets selectedSpread to 9
// (a stored spread is selected by the caller setting selectedSpread itself).

// Spread 9 = the one entry (mountId, kindWord).
void prepareSingle(Ship& ship, std::int32_t mountId, std::string_view kindWord);
// Every armed mount of kind code 1..5, in mount order.
void selectSystem(Ship& ship, std::int32_t kindCode);
// All weapons in a random kind order (bombs false), or all bombs (true).
void prepareAllOut(Game& game, Ship& ship, bool bombs);
// A random spread of lasers, missiles, railguns and heavy weapons.
void prepareRandomSpread(Game& game, Ship& ship);
// A random spread of bombs; a ship without bombs prints message 2021 and
// keeps its previous selection.
void prepareRandomBombSpread(Game& game, Ship& ship);
// The automatic one-weapon and one-system selections of computer-controlled
// ships. A ship with nothing in use selects nothing and takes no roll.
void aiPrepareSingle(Game& game, Ship& ship);
void aiPrepareSystem(Game& game, Ship& ship);
void aiPrepareSingleBomb(Game& game, Ship& ship);
void aiPrepareBombSystem(Ship& ship);

// ---------------------------------------------------------------------------
// Attack steps. Afterwards the target's points carry the damage, what the
// damage rules found has been told, and volley.targetDestroyed is clear
// again.

void fireAtShip(Battle& fight, Ship& attacker, Ship& target);
void fireAtShield(Battle& fight, Ship& attacker, PlanetaryShield& shield, Planet& planet);
void fireAtDefense(Battle& fight, Ship& attacker, PlanetaryDefense& defense, Planet& planet);
void bombPopulation(Battle& fight, Ship& attacker, Planet& planet);
// Sets the fire mode to a single shot itself.
void defenseFiresAtShip(Battle& fight, const PlanetaryDefense& defense, Ship& target);
// Prints name + "'s attack missed!" and an empty line.
void announceMiss(Game& game, std::string_view name);

}  // namespace vk
