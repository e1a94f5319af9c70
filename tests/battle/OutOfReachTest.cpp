// A weapon whose target is beyond its reach does nothing. The written rules
// tell that as a hit of "0.00 damage" and let an out-of-reach napalm
// missile start a burn of 0; the career rules say once which weapon could
// not reach whom, from how far, and start nothing. The rolls are taken as
// before, so the fight comes out the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CombatFixture.h"
#include "battle/CombatText.h"
#include "battle/Damage.h"
#include "battle/RecordedFight.h"
#include "battle/WeaponFire.h"

namespace vk::combat_test {
namespace {

class OutOfReachTest : public CombatFixture {
protected:
    // Ann's two Darts and a Lance (all missiles of reach 50 km, of the
    // damage type given) fire at Tom, `distance` km away.
    Ship fireMissiles(const std::string& damageType, std::int32_t distance, Ship target) {
        Ship attacker = ship("Ann", 0, 0, 100);
        for (const char* name : {"Dart", "Dart", "Lance"}) {
            Weapon missile = weapon(name, 10, 20, damageType);
            missile.MaxRange = 50;
            addMount(attacker, WeaponType::Missile, missile);
        }
        target.position = {distance, 0, 0};
        battle->fireMode = FireMode::System;
        selectSystem(attacker, 2);
        rolls({9});
        fireAtShip(*battle, attacker, target);
        return target;
    }
};

// Each damage type of a missile that cannot reach: the career rules tell
// the two lines and nothing else, and start no effect; the points and the
// rolls are what the written rules leave.
TEST_F(OutOfReachTest, AnUnreachedMissileSaysSoOnceAndStartsNothing) {
    const std::string reachLines =
        "Ann's 2 x Dart cannot reach Tom (60.00 km, reach 50 km).\n\n"
        "Ann's Lance cannot reach Tom (60.00 km, reach 50 km).\n\n" +
        std::string(kPause);
    struct Case {
        const char* damageType;
        float shields;
        const char* writtenSays;  // a line the written rules print for it
    };
    for (const Case& c : {Case{"null", 30, "Ann has done 0.00 damage to Tom's shields."},
                          Case{"napalm1", 30, "Ann  has inflicted Tom with Napalm damage for the next 2turn(s)."},
                          Case{"piercing2", 30, "Tom has suffered 0.00 damage to their shields caused by piercing2."},
                          Case{"emp1", 30, "ALERT: Damage from Ann has increased from 0.00to 0.00"},
                          Case{"nanite1", 30, "Ann  has inflicted Tom with Nanite damage"},
                          Case{"emp1", 0, "An EM pulse has disabled Tom's ship for 1 turn(s)."}}) {
        SCOPED_TRACE(std::string(c.damageType) + " shields " + std::to_string(c.shields));
        start("");
        const Ship written = fireMissiles(c.damageType, 60, ship("Tom", c.shields, 40, 100));
        EXPECT_NE(transcript().find(c.writtenSays), std::string::npos) << transcript();
        EXPECT_EQ(drawn(), 3u);

        start("");
        game->rules = Rules::careerRules();
        const Ship career = fireMissiles(c.damageType, 60, ship("Tom", c.shields, 40, 100));
        EXPECT_EQ(transcript(), reachLines);
        EXPECT_EQ(drawn(), 3u);
        EXPECT_TRUE(career.activeEffects.empty());
        EXPECT_FALSE(career.disabled);
        EXPECT_EQ(career.SPoints, c.shields);
        EXPECT_EQ(career.APoints, 40.0f);
        EXPECT_EQ(career.HPoints, 100.0f);

        // Only what a weapon out of reach should not do at all differs
        // from the written rules: nanites and a pulse.
        const bool effectOnly = std::string(c.damageType) == "nanite1" || c.shields == 0;
        if (!effectOnly) {
            EXPECT_EQ(written.SPoints, career.SPoints);
            EXPECT_FALSE(written.disabled);
        }
    }
}

// A volley where some weapons reach: the hit is told as always, with the
// line for the one that did not reach before it.
TEST_F(OutOfReachTest, AVolleyThatPartlyReachesTellsItsHitAndTheMiss) {
    game->rules = Rules::careerRules();
    Ship attacker = ship("Ann", 0, 0, 100);
    Weapon dart = weapon("Dart", 10, 10, "napalm1");
    dart.MaxRange = 50;
    addMount(attacker, WeaponType::Missile, dart);
    Weapon bolt = weapon("Bolt", 20, 20, "napalm1");
    bolt.MaxRange = 100;
    addMount(attacker, WeaponType::Missile, bolt);
    Ship target = ship("Tom", 30, 0, 100);
    target.position = {60, 0, 0};
    battle->fireMode = FireMode::System;
    selectSystem(attacker, 2);
    rolls({0});
    fireAtShip(*battle, attacker, target);
    EXPECT_EQ(transcript(),
              "Ann has inflicted Tom with Napalm damage for the next 2 turn(s).\n\n" + std::string(kPause) +
                  "Ann's Dart cannot reach Tom (60.00 km, reach 50 km).\n\n"
                  "Tom has suffered 3.00 damage to their hull caused by Napalm.\n\n" +
                  std::string(kPause) + "Ann has done 20.00 damage to Tom's shields.\n\n" + std::string(kPause));
    ASSERT_EQ(target.activeEffects.size(), 1u);  // the Bolt's burn only
    EXPECT_EQ(target.SPoints, 10.0f);
}

// In reach, a hit of 0 (a weapon whose damage range is 0) starts no napalm
// burn under the career rules and tells nothing of its piercing.
TEST_F(OutOfReachTest, AHitOfNothingInReachStartsNoBurn) {
    game->rules = Rules::careerRules();
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Ember", 0, 0, "napalm2"));
    addMount(attacker, WeaponType::Rail, weapon("Awl", 0, 0, "piercing2"));
    Ship target = ship("Tom", 30, 0, 100);
    battle->fireMode = FireMode::System;
    selectSystem(attacker, 4);
    rolls({0});
    fireAtShip(*battle, attacker, target);
    EXPECT_EQ(transcript(), "Ann has done 0.00 damage to Tom's shields.\n\n" + std::string(kPause));
    EXPECT_TRUE(target.activeEffects.empty());
    EXPECT_EQ(drawn(), 2u);
}

// An attack whose rolled spread came out empty fired nothing: the career
// rules say so instead of a hit of 0.00.
TEST_F(OutOfReachTest, AnAttackThatFiredNoWeaponSaysSo) {
    Ship attacker = ship("Ann", 0, 0, 100);
    Ship written = ship("Tom", 30, 0, 100);
    battle->fireMode = FireMode::Single;
    aiPrepareSingle(*game, attacker);
    fireAtShip(*battle, attacker, written);
    EXPECT_EQ(transcript(), "Ann has done 0.00 damage to Tom's shields.\n\n" + std::string(kPause));

    start("");
    game->rules = Rules::careerRules();
    Ship career = ship("Tom", 30, 0, 100);
    battle->fireMode = FireMode::Single;
    aiPrepareSingle(*game, attacker);
    fireAtShip(*battle, attacker, career);
    EXPECT_EQ(transcript(), "Ann fired no weapon.\n\n" + std::string(kPause));
    EXPECT_EQ(career.SPoints, written.SPoints);
}

}  // namespace
}  // namespace vk::combat_test

namespace vk::recorded {
namespace {

// Whole fights, seed by seed, with the reach lines on and off: the same
// numbers are drawn and every ship ends with the same points, states and
// Xarn. The fights carry napalm, piercing and pulse missiles (nanites,
// whose effect the career rules withhold from a missile out of reach,
// are left to the test above), and the seeds are checked to have shown
// what the lines replace.
TEST(OutOfReachFightTest, TheReachLinesChangeOnlyTheTexts) {
    auto count = [](const std::string& log, const std::string& part) {
        int n = 0;
        for (std::size_t at = 0; (at = log.find(part, at)) != std::string::npos; ++at) ++n;
        return n;
    };
    Rules plain = Rules::careerRules();
    plain.tellOutOfReach = false;
    plain.unreachedWeaponsHaveNoEffect = false;
    Rules told = plain;
    told.tellOutOfReach = true;
    int reachLines = 0, zeroHits = 0, zeroBurns = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        for (const int missile : {35, 53, 54}) {  // napalm1, piercing2, emp1
            SCOPED_TRACE("seed " + std::to_string(seed) + " missile " + std::to_string(missile));
            const Fought before = fight(static_cast<std::uint32_t>(seed), plain, missile);
            std::vector<Fought> afters{fight(static_cast<std::uint32_t>(seed), told, missile)};
            // A napalm or piercing missile out of reach does nothing under
            // either rule, so the whole career rule set comes out the same.
            if (missile != 54) afters.push_back(fight(static_cast<std::uint32_t>(seed), Rules::careerRules(), missile));
            for (const Fought& after : afters) {
                EXPECT_EQ(before.drawn, after.drawn);
                EXPECT_TRUE(before.fleet == after.fleet);
                EXPECT_TRUE(before.player == after.player);
                EXPECT_EQ(before.result, after.result);
                EXPECT_EQ(before.xarn, after.xarn);
                for (const char* zero : {" has done 0.00 damage to ", " 0.00 damage to their armor caused by Napalm",
                                         " 0.00 damage to their hull caused by Napalm", "increased from 0.00 to 0.00",
                                         " 0.00 damage to their shields caused by piercing2"})
                    EXPECT_EQ(count(after.log, zero), 0) << zero << "\n" << after.log;
                reachLines += count(after.log, " cannot reach ");
            }
            zeroHits += count(before.log, " has done 0.00 damage to ");
            zeroBurns += count(before.log, " 0.00 damage to their armor caused by Napalm");
        }
    }
    EXPECT_GT(reachLines, 50);
    EXPECT_GT(zeroHits, 50);
    EXPECT_GT(zeroBurns, 5);
}

}  // namespace
}  // namespace vk::recorded
