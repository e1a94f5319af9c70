#include "battle/Damage.h"

#include <array>
#include <cmath>
#include <ostream>

#include "battle/Battle.h"
#include "battle/CombatText.h"
#include "battle/Movement.h"
#include "battle/WeaponFire.h"
#include "game/Game.h"
#include "model/Saturating.h"

namespace vk {

namespace {

constexpr std::string_view kNapalm = "Napalm";
constexpr std::string_view kNanite = "Nanite";
constexpr std::string_view kArmor = "Armor";
constexpr std::string_view kHull = "Hull";

struct NamedDamageType {
    std::string_view word;
    DamageTypeInfo info;
};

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

// Every damage message is one line followed by an empty one.
void say(Game& game, const std::string& text) { game.console.out() << text << "\n\n"; }

std::string str(std::string_view v) { return std::string(v); }

// M14, M18, M20: T has suffered x damage to their <layer> caused by W.
void sufferedMessage(Game& game, const Ship& target, const char* layer, float x,
                     std::string_view cause) {
    say(game, target.captainName + " has suffered " + twoDecimals(x) + " damage to their " +
                  layer + " caused by " + str(cause) + ".");
}

// M17, M19: the same with the spill-over onto the next layer.
void spilledMessage(Game& game, const Ship& target, const char* layer, float x, float y,
                    std::string_view cause, const char* next) {
    say(game, target.captainName + " has suffered " + twoDecimals(x) + " damage to their " +
                  layer + " caused by " + str(cause) + ".  " + twoDecimals(y) +
                  " damage has spilled over onto their " + next + ".");
}

// M15.
void raisedMessage(Game& game, std::string_view attackerName, float x, float y,
                   std::string_view cause) {
    say(game, "ALERT: Damage from " + str(attackerName) + " has increased from " +
                  twoDecimals(x) + "to " + twoDecimals(y) +
                  " due to damage bonuses associated with " + str(cause) + " type damage.");
}

// M13.
void inflictedMessage(Game& game, std::string_view attackerName, const Ship& target,
                      std::string_view effect, std::int32_t turns) {
    say(game, str(attackerName) + "  has inflicted " + target.captainName + " with " +
                  str(effect) + " damage for the next " + std::to_string(turns) + "turn(s).");
}

// The mount a fire list entry names: position ID in the kind's list.
const Weapon* weaponOf(const Ship& ship, WeaponType type, std::int32_t id) {
    const auto& mounts = ship.mountsOf(type);
    if (id < 0 || static_cast<std::size_t>(id) >= mounts.size()) return nullptr;
    return &mounts[static_cast<std::size_t>(id)].weapon;
}

// Drives a piercing hit through shields, armor and hull. The hit has already
// been taken out of the volley. An empty layer passes the hit on at every
// level.
void applyPiercing(Battle& fight, std::string_view attackerName, Ship& target,
                   const DamageTypeInfo& info, std::string_view word) {
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    float h = v.hitDamage;
    const int level = info.level;
    // Whether a layer that does not pass the hit on takes it: piercing2 takes
    // even a zero hit.
    auto takes = [&](float value) { return h <= value && (level == 2 || h != 0.0f); };

    // Shields.
    const float s = target.SPoints;
    if (h > s) {
        spilledMessage(game, target, "shields", h, h - s, word, "armor");
        h -= s;
        adjustSPoints("set", target, 0.0f);
    } else if (takes(s)) {
        adjustSPoints("sub", target, h);
        sufferedMessage(game, target, "shields", h, word);
        pauseThenClear(game);
        return;
    } else {
        return;
    }

    // Bonus after the shields.
    if (level == 1 || level == 3) {
        v.bonusDamage = h * info.factor;
        raisedMessage(game, attackerName, h, h + v.bonusDamage, word);
        h += v.bonusDamage;
    }

    // Armor.
    const float a = target.APoints;
    if (h > a) {
        spilledMessage(game, target, "armor", h, h - a, word, "hull");
        h -= a;
        adjustAPoints("set", target, 0.0f);
        if (level == 1) {
            h -= v.bonusDamage;
            if (h < 0.0f) h = 0.0f;
        } else if (level == 2) {
            if (h < 0.0f) h = 0.0f;
            v.bonusDamage = h * kPiercing2HullBonus;
            raisedMessage(game, attackerName, h, h + v.bonusDamage, word);
            h += v.bonusDamage;
        } else {
            h -= v.bonusDamage;
            if (h < 0.0f) h = 0.0f;
            raisedMessage(game, attackerName, h, h * kPiercing3HullFactor, word);
            pauseThenClear(game);
            h *= kPiercing3HullFactor;
        }
    } else if (takes(a)) {
        adjustAPoints("sub", target, h);
        sufferedMessage(game, target, "armor", h, word);
        pauseThenClear(game);
        return;
    } else {
        return;
    }

    // Hull.
    if (h > target.HPoints) {
        sufferedMessage(game, target, "hull", h, word);
        adjustHPoints("set", target, 0.0f);
        v.targetDestroyed = true;
    } else {
        adjustHPoints("sub", target, h);
        sufferedMessage(game, target, "hull", h, word);
    }
    pauseThenClear(game);
}

void applyPulse(Battle& fight, std::string_view attackerName, Ship& target,
                const DamageTypeInfo& info, std::string_view word) {
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    // A pulse knocks out a ship whose shields are down; against shields it
    // strengthens the hit instead.
    if (target.SPoints <= 0.0f && !target.disabled) {
        applyEmp(target, info.turns);
        say(game, "An EM pulse has disabled " + target.captainName + "'s ship for " +
                      std::to_string(info.turns) + " turn(s).");
        pauseThenClear(game);
        return;
    }
    const float x = v.hitDamage;
    const float y = x > 0.0f ? x + x * info.factor * 0.5f : x + x * info.factor;
    raisedMessage(game, attackerName, x, y, word);
    v.hitDamage = y;
    v.volleyDamage += y - x;
    pauseThenClear(game);
}

void tickNapalm(Battle& fight, Ship& ship, DamageEffect& effect) {
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    float n = effect.amount;
    if (effect.component == kArmor) {
        const float a = ship.APoints;
        if (a >= n) {
            adjustAPoints("sub", ship, n);
            sufferedMessage(game, ship, "armor", n, effect.effectName);
            pauseThenClear(game);
        } else if (a > 0.0f) {
            spilledMessage(game, ship, "armor", n, n - a, effect.effectName, "hull");
            n -= a;
            adjustAPoints("set", ship, 0.0f);
            effect.component = str(kHull);
            if (n > ship.HPoints) {
                adjustHPoints("set", ship, 0.0f);
                v.targetDestroyed = true;
            } else {
                adjustHPoints("sub", ship, n);
            }
        } else {
            effect.component = str(kHull);
            if (n > ship.HPoints) {
                adjustHPoints("set", ship, 0.0f);
                sufferedMessage(game, ship, "hull", n, effect.effectName);
                pauseThenClear(game);
                v.targetDestroyed = true;
            } else {
                adjustHPoints("sub", ship, n);
                sufferedMessage(game, ship, "hull", n, effect.effectName);
                pauseThenClear(game);
            }
        }
    } else if (effect.component == kHull && ship.HPoints > 0.0f) {
        if (ship.HPoints >= n) {
            adjustHPoints("sub", ship, n);
            sufferedMessage(game, ship, "hull", n, effect.effectName);
            pauseThenClear(game);
        } else {
            adjustHPoints("set", ship, 0.0f);
            sufferedMessage(game, ship, "hull", n, effect.effectName);
            pauseThenClear(game);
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
    if (left < kNaniteRemnant) return value;
    return value - left;
}

void tickNanite(Battle& fight, Ship& ship, const DamageEffect& effect) {
    Game& game = fight.game;
    const float kept = effect.amount;
    if (ship.SPoints > 0.0f) {
        const float d = naniteBite(ship.SPoints, kept);
        sufferedMessage(game, ship, "shields", d, effect.effectName);
        if (d == ship.SPoints) adjustSPoints("set", ship, 0.0f);
        else adjustSPoints("sub", ship, d);
        pauseThenClear(game);
    }
    if (ship.APoints > 0.0f) {
        const float d = naniteBite(ship.APoints, kept);
        sufferedMessage(game, ship, "armor", d, effect.effectName);
        if (d == ship.APoints) adjustAPoints("set", ship, 0.0f);
        else adjustAPoints("sub", ship, d);
        pauseThenClear(game);
    }
    if (ship.HPoints > 0.0f) {
        const float d = naniteBite(ship.HPoints, kept);
        sufferedMessage(game, ship, "hull", d, effect.effectName);
        if (d == ship.HPoints) {
            adjustHPoints("set", ship, 0.0f);
            fight.volley.targetDestroyed = true;
        } else {
            adjustHPoints("sub", ship, d);
        }
        pauseThenClear(game);
    }
}

}  // namespace

std::optional<DamageTypeInfo> damageTypeInfo(std::string_view word) {
    for (const NamedDamageType& type : kDamageTypes) {
        if (type.word == word) return type.info;
    }
    return std::nullopt;
}

float damageRoll(Random& random, std::int32_t min, std::int32_t max) {
    const int number = random.next();
    // A range whose maximum lies below its minimum (bad catalog data) gives
    // the minimum instead of dividing by zero or by a negative span.
    if (max < min) return static_cast<float>(min);
    const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    return static_cast<float>(min + number % span);
}

float roundToHundredths(float d) {
    const float scaled = d * 100.0f;
    return static_cast<float>(std::floor(static_cast<double>(scaled) + 0.5) / 100.0);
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
    for (const SpreadEntry& entry : fight.fireList) {
        const auto type = weaponTypeOf(entry.HPWeapType);
        // Bombs are not fired at ships; an entry naming no mount adds nothing.
        if (!type || *type == WeaponType::Bomb) continue;
        const Weapon* weapon = weaponOf(attacker, *type, entry.ID);
        if (!weapon) continue;

        v.currentDamageType = weapon->DamageType;
        std::int32_t min = weapon->MinDamage;
        std::int32_t max = weapon->MaxDamage;
        if (*type == WeaponType::Laser) {
            const bool optimum = static_cast<float>(weapon->MinOptRange) <= v.targetDistance &&
                                 v.targetDistance <= static_cast<float>(weapon->MaxOptRange);
            if (optimum) {
                min = saturatingMul(min, 2);
                max = saturatingMul(max, 2);
            }
        } else if (*type == WeaponType::Missile) {
            if (!(v.targetDistance < static_cast<float>(weapon->MaxRange))) {
                min = 0;
                max = 0;
            }
        }

        if (v.currentDamageType == "null") {
            v.volleyDamage += damageRoll(game.random, min, max);
        } else {
            v.hitDamage = damageRoll(game.random, min, max);
            v.volleyDamage += v.hitDamage;
            applyDamageType(fight, attacker, target);
        }
        if (v.targetDestroyed) break;
    }
    if (!target.activeEffects.empty()) tickEffects(fight, target);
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
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    const std::string word = v.currentDamageType;
    const auto info = damageTypeInfo(word);
    if (!info) return;
    switch (info->family) {
        case DamageFamily::Piercing:
            v.volleyDamage -= v.hitDamage;
            applyPiercing(fight, attacker.captainName, target, *info, word);
            break;
        case DamageFamily::Napalm:
            addEffect(target, kNapalm, info->turns, v.hitDamage * info->factor);
            inflictedMessage(game, attacker.captainName, target, kNapalm, info->turns);
            pauseThenClear(game);
            break;
        case DamageFamily::Nanite:
            addEffect(target, kNanite, info->turns, info->factor);
            inflictedMessage(game, attacker.captainName, target, kNanite, info->turns);
            pauseThenClear(game);
            break;
        case DamageFamily::Emp:
            applyPulse(fight, attacker.captainName, target, *info, word);
            break;
        case DamageFamily::Plain:
            break;
    }
}

void addEffect(Ship& ship, std::string_view effectName, std::int32_t turns, float amount) {
    DamageEffect effect;
    effect.amount = amount;
    effect.turnsLeft = turns;
    effect.effectName = str(effectName);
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
    Game& game = fight.game;
    VolleyState& v = fight.volley;
    const std::string a = str(attackerName);
    const std::string& t = target.captainName;
    float d = v.pendingDamage;

    const float s = target.SPoints;
    if (s >= d) {
        adjustSPoints("sub", target, d);
        say(game, a + " has done " + twoDecimals(d) + " damage to " + t + "'s shields.");
        pauseThenClear(game);
        return;
    }
    if (s != 0.0f) {
        say(game, a + " has done " + twoDecimals(d) + " damage to " + t + "'s shields.  " +
                      twoDecimals(d - s) + " damage has spilled over onto " + t + "'s armor.");
    }
    d -= s;
    v.pendingDamage = d;
    adjustSPoints("sub", target, s);

    const float armor = target.APoints;
    if (armor >= d) {
        adjustAPoints("sub", target, d);
        say(game, a + " has done " + twoDecimals(d) + " damage to " + t + "'s armor.");
        pauseThenClear(game);
        return;
    }
    if (armor != 0.0f) {
        say(game, a + " has done " + twoDecimals(d) + " damage to " + t + "'s armor.  " +
                      twoDecimals(d - armor) + " damage has spilled over onto " + t + "'s hull.");
    }
    d -= armor;
    v.pendingDamage = d;
    adjustAPoints("set", target, 0.0f);

    const bool survives = target.HPoints >= d;
    adjustHPoints("sub", target, d);
    say(game, a + " has done " + twoDecimals(d) + " damage to " + t + "'s hull.");
    if (!survives) {
        say(game, a + " has destroyed " + t + "'s ship! ");
        v.targetDestroyed = true;
    }
    pauseThenClear(game);
}

void applyVolleyToShield(Battle& fight, std::string_view attackerName, PlanetaryShield& shield,
                         const Planet& planet) {
    Game& game = fight.game;
    const float d = fight.volley.pendingDamage;
    const std::string p = planet.Name;
    const std::string done = str(attackerName) + " has done " + twoDecimals(d) + " damage to " +
                             p + "'s " + shield.Name + " planetary shield system.";
    if (d < shield.Strength) {
        shield.Strength -= d;
        say(game, done);
    } else {
        shield.Strength = 0.0f;
        say(game, done);
        shield.downTurns = kShieldDownTurns;
        shield.down = true;
        shield.justDown = true;
        say(game, p + "'s " + shield.Name +
                      " planetary shield system has collapsed and will not regenerate for " +
                      std::to_string(shield.downTurns) + " turn(s).");
    }
    pauseThenClear(game);
}

void applyVolleyToDefense(Battle& fight, std::string_view attackerName, PlanetaryDefense& defense,
                          const Planet& planet) {
    Game& game = fight.game;
    const float d = fight.volley.pendingDamage;
    const std::string a = str(attackerName);
    const std::string done = a + " has done " + twoDecimals(d) + " damage to " + planet.Name +
                             "'s " + defense.Name + " planetary defense system.";
    if (d < defense.Integrity) {
        defense.Integrity -= d;
        say(game, done);
    } else {
        defense.Integrity = 0.0f;
        say(game, done);
        say(game, a + " has destroyed " + planet.Name + "'s " + defense.Name +
                      " planetary defense system!");
    }
    pauseThenClear(game);
}

void applyVolleyToPopulation(Battle& fight, std::string_view attackerName, Planet& planet) {
    Game& game = fight.game;
    const float d = fight.volley.pendingDamage;
    const std::string a = str(attackerName);
    // Compared in double precision so that a population above float precision
    // is not wiped out by a volley just below it.
    if (static_cast<double>(d) < static_cast<double>(planet.Current_Pop)) {
        planet.adjustCurrentPop(saturatingCast<std::int64_t>(d), "sub");
        say(game, a + " has killed " + twoDecimals(d) + " of " + planet.Name + "'s population.");
    } else {
        planet.adjustCurrentPop(0, "set");
        say(game, a + " has killed " + twoDecimals(d) + " of " + planet.Name + "'s population.");
        say(game, a + " has wiped " + planet.Name + " of inhabitants.");
    }
    pauseThenClear(game);
}

void applyEmp(Ship& ship, std::int32_t n) {
    adjustSPoints("set", ship, 0.0f);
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
