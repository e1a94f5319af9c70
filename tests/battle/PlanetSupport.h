#pragma once
// Hand-built players and planets for the planet battle tests, run on the
// real content database (its messages) through TestGame.
#include <string>

#include "battle/CombatFixture.h"
#include "model/Mission.h"
#include "model/Player.h"
#include "model/World.h"
#include "game/Game.h"
#include "support/TestGame.h"

namespace vk::planet_test {

inline constexpr const char* kAffiliation = "Prokl Unity";

// The player "Vale" in a "Skiff": 500 hull, no shields or armor, one laser
// doing exactly 50 and, with `withBomb`, one bomb doing 7850 against a
// population (its damage roll is 0..0, its weight 2, and the bomb base roll
// of 0 gives 7850 x 2 / 2).
inline void equipPlayer(Player& player, bool withBomb, int affinity) {
    player.captainName = "Vale";
    player.captainRank = "Private";
    player.Name = "Skiff";
    player.MInit = 10;
    player.HPoints = player.MHPoints = 500.0f;
    player.Max_Weapon_Spreads = kNewShipMaxWeaponSpreads;
    combat_test::addMount(player, WeaponType::Laser, combat_test::weapon("Lance", 50, 50));
    if (withBomb) {
        Weapon bomb = combat_test::weapon("Hammer", 0, 0);
        bomb.Weight = 2;
        combat_test::addMount(player, WeaponType::Bomb, bomb);
    }
    player.Relations.push_back(Relation{kAffiliation, affinity});
}

inline PlanetaryDefense defense(const std::string& name, float integrity, int exp = 150, int damage = 4) {
    PlanetaryDefense d;
    d.Name = name;
    d.Integrity = d.MaxIntegrity = integrity;
    d.MinDamage = d.MaxDamage = damage;
    d.DamageType = "No Damage Type";
    d.expValue = exp;
    return d;
}

inline PlanetaryShield shield(const std::string& name, float strength, float maximum, float regeneration) {
    PlanetaryShield s;
    s.Name = name;
    s.Strength = strength;
    s.MaxStrength = maximum;
    s.Regeneration = regeneration;
    return s;
}

inline Planet planet(const std::string& name = "Tessaly", std::int64_t population = 5000, float eks = 2.5f) {
    Planet p;
    p.ID = 1;
    p.Name = name;
    p.Affiliation = kAffiliation;
    p.Race = "Prokl";
    p.EKS = eks;
    p.Planet_Size = 4.0f;
    p.Current_Pop = p.Max_Pop = population;
    return p;
}

inline std::string message(Game& game, int number) { return game.data.messages.text(number) + "\n"; }

inline std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace vk::planet_test
