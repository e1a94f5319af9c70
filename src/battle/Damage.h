#pragma once
// The damage model: damage rolls, the range rules, the damage types with
// their running effects, and the layered application of a volley to ships,
// planetary shields, planetary defenses and populations. The working values
// of the attack in progress live in the fight (Battle::volley).
//
// The rules print nothing: what they find (each hit, spill-over, raise,
// effect and where the player gets to read it) goes to the fight's report
// in the order found, and the attack step has the combat text tell it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk {

struct Battle;
struct Game;
struct Ship;
struct Weapon;
enum class WeaponType : std::int32_t;
struct Planet;
struct PlanetaryDefense;
struct PlanetaryShield;
class Random;

// The damage type families. A word the game does not know has no effect.
enum class DamageFamily { Plain, Piercing, Napalm, Nanite, Emp };

// What a damage type word means: its family, level (1..3) and constants.
struct DamageTypeInfo {
    DamageFamily family = DamageFamily::Plain;
    int level = 0;
    std::int32_t turns = 0;  // napalm, nanite, EM pulse
    float factor = 0.0f;     // napalm: share of the hit per tick; nanite: the
                             // fraction of each layer kept per tick; EM pulse:
                             // the raise factor
};

// The meaning of an exact damage type word ("null", "piercing1", ...,
// "emp3"); nullopt for "null" and for every word the game does not know.
std::optional<DamageTypeInfo> damageTypeInfo(std::string_view word);

// Where a planet volley goes.
enum class PlanetTarget { Shield, Defense, Population };

// min + (next random number modulo (max - min + 1)), as a float. One roll.
float damageRoll(Random& random, std::int32_t min, std::int32_t max);

// floor(d * 100 + 0.5) / 100, the distance rounding.
float roundToHundredths(float d);

// How a weapon's range rule treats a ship at a distance (km, as
// shipDistance gives it). Best: the weapon does its full damage there (a
// laser within its optimum band does double, a missile short of its range
// hits, railguns and heavy weapons have no range rule). Reach: it hits with
// its plain damage (a laser outside its band). Out: it does nothing (a
// missile at or beyond its range; a bomb is never fired at a ship).
// The damage rules and the tactical picture both read it.
enum class RangeFit { Out, Reach, Best };
RangeFit rangeFit(WeaponType type, const Weapon& weapon, float distance);

// Sets volleyDamage, bonusDamage, pendingDamage and hitDamage to 0.
void resetVolley(Battle& fight);

// Rolls every weapon of state.fireList against a ship, applying the damage
// type effects on the way and stopping once the target is destroyed; then
// ticks the target's running effects. Sets volley.targetDistance.
void computeShipVolley(Battle& fight, Ship& attacker, Ship& target);

// The same for a planetary target: lasers, missiles, railguns and heavy
// weapons roll without a distance rule, bombs add their bomb damage. Damage
// types have no effect on planets.
void computePlanetVolley(Battle& fight, Ship& attacker, PlanetTarget kind);

// The shot of a planetary defense at a ship: one roll of the defense's
// damage range, no damage type effect.
void computePlanetVolley(Battle& fight, const PlanetaryDefense& defense);

// The effect of volley.currentDamageType for the hit just rolled.
void applyDamageType(Battle& fight, const Ship& attacker, Ship& target);

// Appends a running effect (component "Armor").
void addEffect(Ship& ship, std::string_view effectName, std::int32_t turns, float amount);

// One tick of every running effect of the ship; finished ones are dropped.
void tickEffects(Battle& fight, Ship& ship);

// Puts volley.pendingDamage on shields, armor and hull, in this order.
// `attackerName` is the attacker's captainName, or the defense's name when a
// planetary defense fires.
void applyVolleyToShip(Battle& fight, std::string_view attackerName, Ship& target);

// Put volley.pendingDamage on a planet's shield system, one defense or its
// population. `planet` gives the name for the messages.
void applyVolleyToShield(Battle& fight, std::string_view attackerName, PlanetaryShield& shield,
                         const Planet& planet);
void applyVolleyToDefense(Battle& fight, std::string_view attackerName, PlanetaryDefense& defense,
                          const Planet& planet);
void applyVolleyToPopulation(Battle& fight, std::string_view attackerName, Planet& planet);

// Disables a ship for n turns: shields to 0, the mounts' EM-pulse switches
// toggled, disabled and downtime set.
void applyEmp(Ship& ship, std::int32_t n);

}  // namespace vk
