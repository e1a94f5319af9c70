#include "battle/Damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/Battle.h"
#include "battle/CombatText.h"
#include "battle/Movement.h"
#include "battle/WeaponFire.h"
#include "game/Game.h"
#include "model/Saturating.h"

namespace vk {

namespace {

// The two effect names are stored in DamageEffect::effectName, compared in tickEffects and printed
// in messages; the two layer names are the values of DamageEffect::component.
constexpr std::string_view kNapalm = "Napalm";
constexpr std::string_view kNanite = "Nanite";
constexpr std::string_view kArmor = "Armor";
constexpr std::string_view kHull = "Hull";

struct NamedDamageType {
    std::string_view word;
    DamageTypeInfo info;
};

// The meaning of the last number depends on the family: for piercing1 and piercing3 the bonus on
// what passes the shields, for napalm the share of the hit that burns each turn, for nanite the
// fraction a layer keeps per tick, for EMP the strengthening of the hit. The number before it is
// the duration in turns, 0 for piercing.
constexpr std::array<NamedDamageType, 12> kDamageTypes = {{
    {"piercing1", {DamageFamily::Piercing, 1, 0, 0.25f}},
    {"piercing2", {DamageFamily::Piercing, 2, 0, 0.4f}},
    {"piercing3", {DamageFamily::Piercing, 3, 0, 0.58f}},
    {"napalm1", {DamageFamily::Napalm, 1, 2, 0.15f}},
    {"napalm2", {DamageFamily::Napalm, 2, 4, 0.28f}},
    {"napalm3", {DamageFamily::Napalm, 3, 6, 0.46f}},
    {"nanite1", {DamageFamily::Nanite, 1, 2, 0.95f}},
    {"nanite2", {DamageFamily::Nanite, 2, 4, 0.92f}},
    {"nanite3", {DamageFamily::Nanite, 3, 8, 0.85f}},
    {"emp1", {DamageFamily::Emp, 1, 1, 0.1f}},
    {"emp2", {DamageFamily::Emp, 2, 3, 0.19f}},
    {"emp3", {DamageFamily::Emp, 3, 7, 0.24f}},
}};

// The piercing3 bonus after the armor, and the piercing2 one.
constexpr float kPiercing3HullFactor = 1.45f;
constexpr float kPiercing2HullBonus = 0.4f;

std::string str(std::string_view v) { return std::string(v); }

// What the rules found goes to the fight's report, which the combat text
// tells once the attack is over.
void note(Battle& fight, CombatEvent event) { fight.report.push_back(std::move(event)); }
// The player reads what the report holds so far.
void pause(Battle& fight) { note(fight, ReadPause{}); }

// A damage type or an effect hurt the target's layer. `left` is what the
// layer had before the hit (negative: not told), so that a hit taking the
// last of a hull can tell only what was left.
void suffered(Battle& fight, const Ship& target, const char* layer, float x, std::string_view cause,
              float left = -1.0f) {
    note(fight, TypeDamage{target.captainName, layer, str(cause), "", x, 0.0f, false, left});
}

// The same with the spill-over onto the next layer, which had `left`
// points. Where the combat text is tidy, a layer that had none is passed
// over without a line, as a plain volley passes it.
void spilled(Battle& fight, const Ship& target, const char* layer, float x, float y, std::string_view cause,
             const char* next, float left) {
    if (left <= 0.0f && fight.game.rules.tidyCombatText) return;
    note(fight, TypeDamage{target.captainName, layer, str(cause), next, x, y, true, left});
}

void raised(Battle& fight, std::string_view attackerName, float x, float y, std::string_view cause) {
    note(fight, DamageRaised{str(attackerName), str(cause), x, y});
}

void inflicted(Battle& fight, std::string_view attackerName, const Ship& target, std::string_view effect,
               std::int32_t turns) {
    note(fight, EffectInflicted{str(attackerName), target.captainName, str(effect), turns});
}

// The mount a fire list entry names: position ID in the kind's list.
const Weapon* weaponOf(const Ship& ship, WeaponType type, std::int32_t id) {
    const auto& mounts = ship.mountsOf(type);
    // An ID outside the list gives null, which callers skip. Otherwise the pointer aims into the
    // ship's own mount list, so it must not be kept across a change of that list.
    if (id < 0 || static_cast<std::size_t>(id) >= mounts.size()) return nullptr;
    return &mounts[static_cast<std::size_t>(id)].weapon;
}

// Drives a piercing hit through shields, armor and hull. The hit has already
// been taken out of the volley. An empty layer passes the hit on at every
// level.
void applyPiercing(Battle& fight, std::string_view attackerName, Ship& target,
                   const DamageTypeInfo& info, std::string_view word) {
    VolleyState& v = fight.volley;
    float h = v.hitDamage;
    const int level = info.level;
    // Whether a layer that does not pass the hit on takes it: piercing2 takes
    // even a zero hit.
    auto takes = [&](float value) { return h <= value && (level == 2 || h != 0.0f); };

    // Shields.
    const float s = target.SPoints;
    if (h > s) {
        spilled(fight, target, "shields", h, h - s, word, "armor", s);
        h -= s;
        adjustSPoints(Op::Set, target, 0.0f);
    } else if (takes(s)) {
        adjustSPoints(Op::Sub, target, h);
        suffered(fight, target, "shields", h, word);
        pause(fight);
        return;
    } else {
        return;
    }

    // Bonus after the shields. It is taken back once the hit is through the
    // armor: against armor that is already gone it lands nowhere, and where
    // the rules tell the bonus as it lands it is not announced then.
    const float a = target.APoints;
    const bool bonusTold = !fight.game.rules.piercingBonusAsItLands || a > 0.0f;
    if (level == 1 || level == 3) {
        v.bonusDamage = h * info.factor;
        if (bonusTold) raised(fight, attackerName, h, h + v.bonusDamage, word);
        h += v.bonusDamage;
    }

    // Armor.
    if (h > a) {
        // What the hull receives of it: for piercing1 and piercing3 the
        // bonus is taken off again first.
        const bool asItLands = fight.game.rules.piercingBonusAsItLands;
        float reaching = h - a;
        if (asItLands && level != 2) reaching = std::max(0.0f, reaching - v.bonusDamage);
        // Where only the bonus took the hit through the armor, nothing
        // reaches the hull: told as it lands, the armor took all it had.
        if (!asItLands || reaching > 0.0f) spilled(fight, target, "armor", h, reaching, word, "hull", a);
        else if (a > 0.0f) suffered(fight, target, "armor", a, word);
        h -= a;
        adjustAPoints(Op::Set, target, 0.0f);
        if (level == 1) {
            h -= v.bonusDamage;
            if (h < 0.0f) h = 0.0f;
        } else if (level == 2) {
            if (h < 0.0f) h = 0.0f;
            v.bonusDamage = h * kPiercing2HullBonus;
            raised(fight, attackerName, h, h + v.bonusDamage, word);
            h += v.bonusDamage;
        } else {
            h -= v.bonusDamage;
            if (h < 0.0f) h = 0.0f;
            if (!asItLands || h > 0.0f) {
                raised(fight, attackerName, h, h * kPiercing3HullFactor, word);
                pause(fight);
            }
            h *= kPiercing3HullFactor;
        }
    } else if (takes(a)) {
        adjustAPoints(Op::Sub, target, h);
        suffered(fight, target, "armor", h, word);
        pause(fight);
        return;
    } else {
        return;
    }

    // Hull (a hull brought to exactly 0 is gone too). A hit with nothing
    // left for it tells no hull line of 0 where the bonus is told as it lands.
    if (fight.game.rules.piercingBonusAsItLands && h <= 0.0f) {
        pause(fight);
        return;
    }
    if (h >= target.HPoints) {
        suffered(fight, target, "hull", h, word, target.HPoints);
        adjustHPoints(Op::Set, target, 0.0f);
        v.targetDestroyed = true;
    } else {
        adjustHPoints(Op::Sub, target, h);
        suffered(fight, target, "hull", h, word);
    }
    pause(fight);
}

void applyPulse(Battle& fight, std::string_view attackerName, Ship& target,
                const DamageTypeInfo& info, std::string_view word) {
    VolleyState& v = fight.volley;
    // A pulse knocks out a ship whose shields are down; against shields it
    // strengthens the hit instead.
    if (target.SPoints <= 0.0f && !target.disabled) {
        applyEmp(target, info.turns);
        note(fight, PulseDisabled{target.captainName, info.turns});
        pause(fight);
        return;
    }
    const float x = v.hitDamage;
    const float y = x > 0.0f ? x + x * info.factor * 0.5f : x + x * info.factor;
    // A hit of 0 stays 0: where the rules tell only what happened, there is
    // no raise to tell.
    if (x == 0.0f && fight.game.rules.tellOutOfReach) return;
    raised(fight, attackerName, x, y, word);
    v.hitDamage = y;
    v.volleyDamage += y - x;
    pause(fight);
}

void tickNapalm(Battle& fight, Ship& ship, DamageEffect& effect) {
    VolleyState& v = fight.volley;
    float n = effect.amount;
    if (effect.component == kArmor) {
        const float a = ship.APoints;
        if (a >= n) {
            adjustAPoints(Op::Sub, ship, n);
            suffered(fight, ship, "armor", n, effect.effectName);
            pause(fight);
        } else if (a > 0.0f) {
            spilled(fight, ship, "armor", n, n - a, effect.effectName, "hull", a);
            n -= a;
            adjustAPoints(Op::Set, ship, 0.0f);
            effect.component = str(kHull);
            if (n >= ship.HPoints) {
                adjustHPoints(Op::Set, ship, 0.0f);
                v.targetDestroyed = true;
            } else {
                adjustHPoints(Op::Sub, ship, n);
            }
        } else {
            effect.component = str(kHull);
            if (n >= ship.HPoints) {
                const float hullBefore = ship.HPoints;
                adjustHPoints(Op::Set, ship, 0.0f);
                // A second burn on a hull the first one ended has nothing
                // left to take; the tidy text tells no line of 0 for it.
                if (hullBefore > 0.0f || !fight.game.rules.tidyCombatText) {
                    suffered(fight, ship, "hull", n, effect.effectName, hullBefore);
                    pause(fight);
                }
                v.targetDestroyed = true;
            } else {
                adjustHPoints(Op::Sub, ship, n);
                suffered(fight, ship, "hull", n, effect.effectName);
                pause(fight);
            }
        }
    } else if (effect.component == kHull && ship.HPoints > 0.0f) {
        if (ship.HPoints > n) {
            adjustHPoints(Op::Sub, ship, n);
            suffered(fight, ship, "hull", n, effect.effectName);
            pause(fight);
        } else {
            const float hullBefore = ship.HPoints;
            adjustHPoints(Op::Set, ship, 0.0f);
            suffered(fight, ship, "hull", n, effect.effectName, hullBefore);
            pause(fight);
            v.targetDestroyed = true;
        }
    }
}

// A point value that a nanite tick leaves below this shows as 0.00 and is
// taken as 0, so a ship shown without hull is out of the fight.
constexpr float kNaniteRemnant = 0.005f;

// One nanite tick on one layer: the layer keeps the fraction N of its value
// and loses the rest; a remnant below 0.005 is eaten whole. Returns the
// damage done.
float naniteBite(float value, float kept) {
    const float left = value * kept;
    // Handing back the value itself, not a computed difference, lets tickNanite recognise a layer
    // eaten whole by an exact comparison. With a fraction of 0.95, a value of 0.005 would leave
    // 0.00475 and is therefore returned as it is.
    if (left < kNaniteRemnant) return value;
    return value - left;
}

void tickNanite(Battle& fight, Ship& ship, const DamageEffect& effect) {
    const float kept = effect.amount;
    if (ship.SPoints > 0.0f) {
        const float d = naniteBite(ship.SPoints, kept);
        suffered(fight, ship, "shields", d, effect.effectName);
        if (d == ship.SPoints) adjustSPoints(Op::Set, ship, 0.0f);
        else adjustSPoints(Op::Sub, ship, d);
        pause(fight);
    }
    if (ship.APoints > 0.0f) {
        const float d = naniteBite(ship.APoints, kept);
        suffered(fight, ship, "armor", d, effect.effectName);
        if (d == ship.APoints) adjustAPoints(Op::Set, ship, 0.0f);
        else adjustAPoints(Op::Sub, ship, d);
        pause(fight);
    }
    if (ship.HPoints > 0.0f) {
        const float d = naniteBite(ship.HPoints, kept);
        suffered(fight, ship, "hull", d, effect.effectName);
        if (d == ship.HPoints) {
            adjustHPoints(Op::Set, ship, 0.0f);
            fight.volley.targetDestroyed = true;
        } else {
            adjustHPoints(Op::Sub, ship, d);
        }
        pause(fight);
    }
}

}  // namespace

// Matches the whole word, case included. Any other word, "null" among them, gives nullopt, and
// applyDamageType then leaves the hit as plain damage.
std::optional<DamageTypeInfo> damageTypeInfo(std::string_view word) {
    for (const NamedDamageType& type : kDamageTypes) {
        if (type.word == word) return type.info;
    }
    return std::nullopt;
}

float damageRoll(Random& random, std::int32_t min, std::int32_t max) {
    // Drawn before the range is checked, so each roll uses up one random number whatever the
    // range; moving it below the check would shift the sequence for a seeded generator.
    const int number = random.next();
    // A range whose maximum lies below its minimum (bad catalog data) gives
    // the minimum instead of dividing by zero or by a negative span.
    if (max < min) return static_cast<float>(min);
    // Both ends are included: for 10 to 20 the span is 11, and a draw of 25 gives 10 + 25 % 11 =
    // 13. The 64-bit type keeps the span from overflowing on extreme catalog values.
    const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    return static_cast<float>(min + number % span);
}

// Halves go up, towards positive infinity: 1.125 becomes 112.5, then floor(113.0), so 1.13, while
// -1.125 becomes -1.12.
float roundToHundredths(float d) {
    const float scaled = d * 100.0f;
    return static_cast<float>(std::floor(static_cast<double>(scaled) + 0.5) / 100.0);
}

RangeFit rangeFit(WeaponType type, const Weapon& weapon, float distance) {
    switch (type) {
        case WeaponType::Laser: {
            const bool optimum = static_cast<float>(weapon.MinOptRange) <= distance &&
                                 distance <= static_cast<float>(weapon.MaxOptRange);
            return optimum ? RangeFit::Best : RangeFit::Reach;
        }
        case WeaponType::Missile:
            return distance < static_cast<float>(weapon.MaxRange) ? RangeFit::Best : RangeFit::Out;
        case WeaponType::Rail:
        case WeaponType::Heavy: return RangeFit::Best;
        case WeaponType::Bomb: break;
    }
    return RangeFit::Out;
}

void resetVolley(Battle& fight) {
    VolleyState& v = fight.volley;
    v.volleyDamage = 0.0f;
    v.bonusDamage = 0.0f;
    v.pendingDamage = 0.0f;
    v.hitDamage = 0.0f;
}

void computeShipVolley(Battle& fight, Ship& attacker, Ship& target) {
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    v.targetDistance = shipDistance(attacker, target);
    // The weapons that could not reach the target, each name once with its
    // count, in the order they were fired.
    std::vector<OutOfReach> unreached;
    bool fired = false;
    for (const SpreadEntry& entry : fight.fireList) {
        const auto type = weaponTypeOf(entry.HPWeapType);
        // Bombs are not fired at ships; an entry naming no mount adds nothing.
        if (!type || *type == WeaponType::Bomb) continue;
        const Weapon* weapon = weaponOf(attacker, *type, entry.ID);
        if (!weapon) continue;
        fired = true;

        v.currentDamageType = weapon->DamageType;
        std::int32_t min = weapon->MinDamage;
        std::int32_t max = weapon->MaxDamage;
        const RangeFit fit = rangeFit(*type, *weapon, v.targetDistance);
        if (fit == RangeFit::Out) {
            min = 0;
            max = 0;
        } else if (fit == RangeFit::Best && *type == WeaponType::Laser) {
            min = saturatingMul(min, 2);
            max = saturatingMul(max, 2);
        }

        // The roll is taken all the same, out of reach or not.
        if (v.currentDamageType == "null") {
            v.volleyDamage += damageRoll(game.random, min, max);
        } else {
            v.hitDamage = damageRoll(game.random, min, max);
            v.volleyDamage += v.hitDamage;
            if (fit != RangeFit::Out || !game.rules.unreachedWeaponsHaveNoEffect)
                applyDamageType(fight, attacker, target);
        }
        if (fit == RangeFit::Out) {
            auto same = std::find_if(unreached.begin(), unreached.end(),
                                     [&](const OutOfReach& e) { return e.weapon == weapon->Name; });
            if (same != unreached.end()) ++same->count;
            else
                unreached.push_back(OutOfReach{attacker.captainName, weapon->Name, target.captainName, 1,
                                               v.targetDistance, weapon->MaxRange});
        }
        if (v.targetDestroyed) break;
    }
    if (game.rules.tellOutOfReach) {
        for (OutOfReach& e : unreached) note(fight, std::move(e));
        if (!fired) note(fight, NoWeaponFired{attacker.captainName});
    }
    // A ship the volley has destroyed burns no more.
    if (!target.activeEffects.empty() && !v.targetDestroyed) tickEffects(fight, target);
}

void computePlanetVolley(Battle& fight, Ship& attacker, PlanetTarget kind) {
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    for (const SpreadEntry& entry : fight.fireList) {
        if (v.targetDestroyed) break;
        const auto type = weaponTypeOf(entry.HPWeapType);
        if (!type) continue;
        const Weapon* weapon = weaponOf(attacker, *type, entry.ID);
        if (!weapon) continue;

        v.currentDamageType = weapon->DamageType;
        v.bombDamage = 0.0f;
        if (*type == WeaponType::Bomb) {
            const std::int64_t base = game.random.next() % 8601 + 7850;
            v.bombDamage = static_cast<float>(base * weapon->Weight / 2);
        }
        const float roll = damageRoll(game.random, weapon->MinDamage, weapon->MaxDamage);
        if (v.currentDamageType == "null") {
            v.volleyDamage += roll + v.bombDamage;
        } else if (kind == PlanetTarget::Population) {
            // Damage types mean nothing to a population: the hit counts as
            // plain damage.
            v.hitDamage = roll;
            v.volleyDamage += v.hitDamage + v.bombDamage;
        } else {
            v.volleyDamage += roll;
        }
    }
}

void computePlanetVolley(Battle& fight, const PlanetaryDefense& defense) {
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    for (const SpreadEntry& entry : fight.fireList) {
        if (v.targetDestroyed) break;
        if (entry.HPWeapType != kDefenseShotWord) continue;
        v.volleyDamage += damageRoll(game.random, defense.MinDamage, defense.MaxDamage);
    }
}

void applyDamageType(Battle& fight, const Ship& attacker, Ship& target) {
    VolleyState& v = fight.volley;
    const std::string word = v.currentDamageType;
    const auto info = damageTypeInfo(word);
    if (!info) return;
    // Where the rules tell only what happened, a hit that did no damage
    // says nothing of its piercing (it changes no layer) and starts no
    // napalm burn (it would burn for 0 every turn).
    const bool emptyHit = v.hitDamage == 0.0f && fight.game.rules.tellOutOfReach;
    switch (info->family) {
        case DamageFamily::Piercing:
            v.volleyDamage -= v.hitDamage;
            if (emptyHit) break;
            applyPiercing(fight, attacker.captainName, target, *info, word);
            break;
        case DamageFamily::Napalm:
            if (emptyHit) break;
            addEffect(target, kNapalm, info->turns, v.hitDamage * info->factor);
            inflicted(fight, attacker.captainName, target, kNapalm, info->turns);
            pause(fight);
            break;
        case DamageFamily::Nanite:
            addEffect(target, kNanite, info->turns, info->factor);
            inflicted(fight, attacker.captainName, target, kNanite, info->turns);
            pause(fight);
            break;
        case DamageFamily::Emp:
            applyPulse(fight, attacker.captainName, target, *info, word);
            break;
        case DamageFamily::Plain:
            break;
    }
}

// Effects are not merged: two napalm hits give two entries that burn side by side, each with its
// own turns and layer.
void addEffect(Ship& ship, std::string_view effectName, std::int32_t turns, float amount) {
    DamageEffect effect;
    effect.amount = amount;
    effect.turnsLeft = turns;
    effect.effectName = str(effectName);
    // Napalm begins at the armor; tickNanite does not read this field.
    effect.component = str(kArmor);
    ship.activeEffects.push_back(effect);
}

void tickEffects(Battle& fight, Ship& ship) {
    for (DamageEffect& effect : ship.activeEffects) {
        if (effect.turnsLeft == 0) continue;
        if (effect.effectName == kNapalm) {
            tickNapalm(fight, ship, effect);
        } else if (effect.effectName == kNanite) {
            tickNanite(fight, ship, effect);
        }
        --effect.turnsLeft;
    }
    std::erase_if(ship.activeEffects, [](const DamageEffect& e) { return e.turnsLeft == 0; });
}

void applyVolleyToShip(Battle& fight, std::string_view attackerName, Ship& target) {
    VolleyState& v = fight.volley;
    const std::string a = str(attackerName);
    const std::string& t = target.captainName;
    float d = v.pendingDamage;

    const float s = target.SPoints;
    if (s >= d) {
        adjustSPoints(Op::Sub, target, d);
        note(fight, VolleyHit{a, t, "shields", "", d, 0.0f, false});
        pause(fight);
        return;
    }
    if (s != 0.0f) note(fight, VolleyHit{a, t, "shields", "armor", d, d - s, true, s});
    d -= s;
    v.pendingDamage = d;
    adjustSPoints(Op::Sub, target, s);

    const float armor = target.APoints;
    if (armor >= d) {
        adjustAPoints(Op::Sub, target, d);
        note(fight, VolleyHit{a, t, "armor", "", d, 0.0f, false});
        pause(fight);
        return;
    }
    if (armor != 0.0f) note(fight, VolleyHit{a, t, "armor", "hull", d, d - armor, true, armor});
    d -= armor;
    v.pendingDamage = d;
    adjustAPoints(Op::Set, target, 0.0f);

    // A hull brought to exactly 0 is gone as well: the ship is out of the
    // fight, and its end is told.
    const bool survives = target.HPoints > d;
    const float hullBefore = target.HPoints;
    adjustHPoints(Op::Sub, target, d);
    note(fight, VolleyHit{a, t, "hull", "", d, 0.0f, false, hullBefore});
    if (!survives) {
        note(fight, ShipDestroyed{a, t});
        v.targetDestroyed = true;
    }
    pause(fight);
}

void applyVolleyToShield(Battle& fight, std::string_view attackerName, PlanetaryShield& shield,
                         const Planet& planet) {
    const float d = fight.volley.pendingDamage;
    ShieldSystemHit hit{str(attackerName), planet.Name, shield.Name, d, false, 0};
    if (d < shield.Strength) {
        shield.Strength -= d;
    } else {
        shield.Strength = 0.0f;
        shield.downTurns = kShieldDownTurns;
        shield.down = true;
        shield.justDown = true;
        hit.collapsed = true;
        hit.downTurns = shield.downTurns;
    }
    note(fight, hit);
    pause(fight);
}

void applyVolleyToDefense(Battle& fight, std::string_view attackerName, PlanetaryDefense& defense,
                          const Planet& planet) {
    const float d = fight.volley.pendingDamage;
    DefenseSystemHit hit{str(attackerName), planet.Name, defense.Name, d, false, defense.Integrity};
    if (d < defense.Integrity) {
        defense.Integrity -= d;
    } else {
        defense.Integrity = 0.0f;
        hit.destroyed = true;
    }
    note(fight, hit);
    pause(fight);
}

void applyVolleyToPopulation(Battle& fight, std::string_view attackerName, Planet& planet) {
    const float d = fight.volley.pendingDamage;
    PopulationHit hit{str(attackerName), planet.Name, d, false, static_cast<double>(planet.Current_Pop)};
    // Compared in double precision so that a population above float precision
    // is not wiped out by a volley just below it.
    if (static_cast<double>(d) < static_cast<double>(planet.Current_Pop)) {
        planet.adjustCurrentPop(saturatingCast<std::int64_t>(d), Op::Sub);
    } else {
        planet.adjustCurrentPop(0, Op::Set);
        hit.wiped = true;
    }
    note(fight, hit);
    pause(fight);
}

void applyEmp(Ship& ship, std::int32_t n) {
    adjustSPoints(Op::Set, ship, 0.0f);
    ship.downtime = n;
    for (WeaponType type : {WeaponType::Laser, WeaponType::Missile, WeaponType::Bomb,
                            WeaponType::Rail, WeaponType::Heavy}) {
        auto& mounts = ship.mountsOf(type);
        const std::int32_t count = ship.mountCountOf(type);
        for (std::int32_t k = 0; k < count && static_cast<std::size_t>(k) < mounts.size(); ++k) {
            Weapon& weapon = mounts[static_cast<std::size_t>(k)].weapon;
            if (weapon.empDisabled) {
                weapon.empDisabled = false;
            } else {
                weapon.empDisabled = true;
                weapon.empTurns = n;
            }
        }
    }
    ship.disabled = true;
    ship.downtime = n;
}

}  // namespace vk
