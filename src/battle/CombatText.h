#pragma once
// What a fight says: the lines of the damage rules' results, in the order the
// rules found them, with the pauses that let the player read them; and small
// output helpers shared by the combat steps.
//
// The damage rules (Damage.cpp) print nothing: they add what happened to the
// fight's report as the events below, and the attack step tells the report
// when the attack is over.
#include <string>
#include <variant>
#include <vector>

namespace vk {

struct Battle;
struct Game;

// A ship's layer took a volley: "<attacker> has done <amount> damage to
// <target>'s <layer>.", with the spill-over onto <next> when `spills`.
struct VolleyHit {
    std::string attacker, target, layer, next;
    float amount = 0.0f;
    float spilled = 0.0f;
    bool spills = false;
    // The layer's points before the hit, where the hit may take them all
    // (the hull, or a layer the volley spills over from); negative: not
    // known.
    float left = -1.0f;
};
// The volley destroyed the target's ship.
struct ShipDestroyed {
    std::string attacker, target;
};
// A damage type or a running effect hurt a layer: "<target> has suffered
// <amount> damage to their <layer> caused by <cause>.", with the spill-over
// onto their <next> when `spills`.
struct TypeDamage {
    std::string target, layer, cause, next;
    float amount = 0.0f;
    float spilled = 0.0f;
    bool spills = false;
    // The layer's points before a hit that spills over from it; negative:
    // not known.
    float left = -1.0f;
};
// A damage type raised the attacker's damage from `from` to `to`.
struct DamageRaised {
    std::string attacker, cause;
    float from = 0.0f;
    float to = 0.0f;
};
// The attacker started a running effect on the target.
struct EffectInflicted {
    std::string attacker, target, effect;
    int turns = 0;
};
// An EM pulse disabled the target's ship.
struct PulseDisabled {
    std::string target;
    int turns = 0;
};
// A planet's shield system took a volley; `collapsed`: it went down for
// `downTurns`.
struct ShieldSystemHit {
    std::string attacker, planet, shield;
    float amount = 0.0f;
    bool collapsed = false;
    int downTurns = 0;
};
// A planet's defense system took a volley; `destroyed`: it has no integrity left.
struct DefenseSystemHit {
    std::string attacker, planet, defense;
    float amount = 0.0f;
    bool destroyed = false;
    float left = -1.0f;  // the integrity before the hit; negative: not known
};
// A volley killed part of a population; `wiped`: all of it.
struct PopulationHit {
    std::string attacker, planet;
    float amount = 0.0f;
    bool wiped = false;
    double left = -1.0;  // the population before the hit; negative: not known
};
// `count` of the attacker's weapons of one name could not reach the target:
// it was `distance` km away, beyond the weapon's reach.
struct OutOfReach {
    std::string attacker, weapon, target;
    int count = 1;
    float distance = 0.0f;
    int reach = 0;
};
// The attack fired no weapon at all (a rolled spread that came out empty).
struct NoWeaponFired {
    std::string attacker;
};
// The player reads what has been said so far ("Pause", then "CLS").
struct ReadPause {};

using CombatEvent = std::variant<VolleyHit, ShipDestroyed, TypeDamage, DamageRaised, EffectInflicted,
                                 PulseDisabled, ShieldSystemHit, DefenseSystemHit, PopulationHit, OutOfReach,
                                 NoWeaponFired, ReadPause>;
using CombatReport = std::vector<CombatEvent>;

// Prints the events of the fight's report in their order and empties it.
void tellCombat(Battle& fight);
// Prints one event: every line is followed by an empty one.
void tellEvent(Game& game, const CombatEvent& event);

// Current over maximum as a percentage in single precision; a maximum of 0
// shows as 0 % instead of a division by zero.
float percentOf(float current, float maximum);

// A float in the game's number format: fixed notation, two decimals.
std::string twoDecimals(float value);

// "Pause", then "CLS".
void pauseThenClear(Game& game);

}  // namespace vk
