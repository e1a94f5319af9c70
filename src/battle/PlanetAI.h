#pragma once
// The decisions of the combatants of a planet battle that the player does
// not steer: the player's wingmen and the planet's defenses. Like the ship
// battle's decisions they are memoryless: one roll picks a kind of action,
// further rolls refine it.

namespace vk {

struct Battle;
struct Game;
struct Planet;
struct PlanetFight;
struct PlanetaryDefense;
struct Player;
struct Ship;

// What the player's side attacks in a planet battle: the shields while one
// is up, then the defenses while any is counted, then the population.
enum class PlanetPhase { None, Shields, Defenses, Bombing };

// Prepares the weapons of a computer-controlled ship for the selection band
// `s` (1..100) and sets the fire mode word: 1-45 one weapon, 46-70 one
// system, 71-88 a random spread, 89-100 everything. With `bombs` the bomb
// variants are used. Takes no roll of its own for the band.
void prepareSelectionFor(Battle& fight, Ship& ship, int s, bool bombs);

// One turn of a wingman in a planet battle: attack (the shield at
// shieldTarget, the defense at wingmanDefenseTarget or the population, by
// `phase`), wait, or consider retreating.
void planetWingmanDecision(PlanetFight& fight, Player& wingman, Planet& planet, PlanetPhase phase);

// One turn of a live planetary defense: it fires at the player's ship,
// misses, or does nothing.
void defenseDecision(Battle& fight, const PlanetaryDefense& defense);

}  // namespace vk
