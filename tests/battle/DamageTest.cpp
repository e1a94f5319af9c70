#include "battle/Damage.h"

#include <gtest/gtest.h>

#include <variant>

#include "battle/CombatFixture.h"
#include "battle/CombatText.h"
#include "battle/WeaponFire.h"

namespace vk::combat_test {
namespace {

class DamageTest : public CombatFixture {
protected:
    VolleyState& volley() { return battle->volley; }

    // What the combat text tells for the results the rules reported so far.
    std::string told() {
        tellCombat(*battle);
        return transcript();
    }
    // Tells what is reported, then forgets the text so far.
    void clearTranscript() {
        tellCombat(*battle);
        CombatFixture::clearTranscript();
    }

    // Applies a volley of `damage` from "Ann" to the target.
    void applyVolley(Ship& target, float damage) {
        volley().pendingDamage = damage;
        applyVolleyToShip(*battle, "Ann", target);
    }

    // One weapon of the attacker fires at the target through the fire list.
    void fireMount(Ship& attacker, Ship& target, WeaponType type, int mountId) {
        battle->fireList = {SpreadEntry{mountId, std::string(weaponTypeWordOf(type))}};
        resetVolley(*battle);
        computeShipVolley(*battle, attacker, target);
    }
};

TEST_F(DamageTest, DamageRollTakesOneNumberPerRoll) {
    // The formula is minimum + number % (maximum - minimum + 1). With equal bounds the divisor is
    // 1, so 12345 adds nothing to 5, but the number is used up all the same. The scripted
    // sequences of the other tests count on that.
    rolls({7, 7, 12345});
    EXPECT_EQ(damageRoll(game->random, 10, 20), 17.0f);  // 10 + 7 % 11
    EXPECT_EQ(damageRoll(game->random, 0, 0), 0.0f);     // a roll is taken all the same
    EXPECT_EQ(damageRoll(game->random, 5, 5), 5.0f);
    EXPECT_EQ(drawn(), 3u);
}

TEST_F(DamageTest, DistancesRoundToHundredths) {
    // As a float 12.345 lies slightly above the half, so it goes up to 12.35.
    EXPECT_EQ(roundToHundredths(12.345f), 12.35f);
    EXPECT_EQ(roundToHundredths(5.0f), 5.0f);
    EXPECT_EQ(roundToHundredths(1.7320508f), 1.73f);
}

TEST_F(DamageTest, AVolleySpillsFromShieldsToArmorToHull) {
    Ship t = ship("Tom", 10, 5, 100);
    applyVolley(t, 30);
    EXPECT_EQ(told(),
              "Ann has done 30.00 damage to Tom's shields.  20.00 damage has spilled over onto Tom's armor.\n\n"
              "Ann has done 20.00 damage to Tom's armor.  15.00 damage has spilled over onto Tom's hull.\n\n"
              "Ann has done 15.00 damage to Tom's hull.\n\n" +
                  std::string(kPause));
    EXPECT_EQ(t.SPoints, 0.0f);
    EXPECT_EQ(t.APoints, 0.0f);
    EXPECT_EQ(t.HPoints, 85.0f);
    EXPECT_FALSE(volley().targetDestroyed);
}

// The written text names all the volley's damage on each layer it passes;
// the career's tells what each layer took, so the lines add up: 10 to the
// shields, 5 to the armor, 15 to the hull of a volley of 30.
TEST_F(DamageTest, ASpillingVolleyTellsWhatEachLayerTookUnderTheCareerRules) {
    struct Case {
        const char* what;
        bool career;
        const char* text;
    };
    const Case cases[] = {
        {"written", false,
         "Ann has done 30.00 damage to Tom's shields.  20.00 damage has spilled over onto Tom's armor.\n\n"
         "Ann has done 20.00 damage to Tom's armor.  15.00 damage has spilled over onto Tom's hull.\n\n"
         "Ann has done 15.00 damage to Tom's hull.\n\n"},
        {"career", true,
         "Ann has done 10.00 damage to Tom's shields.  20.00 damage has spilled over onto Tom's armor.\n\n"
         "Ann has done 5.00 damage to Tom's armor.  15.00 damage has spilled over onto Tom's hull.\n\n"
         "Ann has done 15.00 damage to Tom's hull.\n\n"},
    };
    for (const Case& c : cases) {
        clearTranscript();
        volley().targetDestroyed = false;
        game->rules = c.career ? Rules::careerRules() : Rules::written();
        Ship t = ship("Tom", 10, 5, 100);
        applyVolley(t, 30);
        EXPECT_EQ(told(), c.text + std::string(kPause)) << c.what;
        EXPECT_EQ(t.HPoints, 85.0f) << c.what;
    }
}

TEST_F(DamageTest, TheRulesReportWhatHappenedAndTheCombatTextTellsIt) {
    Ship t = ship("Tom", 10, 0, 5);
    applyVolley(t, 30);
    // Nothing is printed by the rule itself.
    EXPECT_EQ(transcript(), "");
    ASSERT_EQ(battle->report.size(), 4u);
    const auto* spill = std::get_if<VolleyHit>(&battle->report[0]);
    ASSERT_NE(spill, nullptr);
    EXPECT_EQ(spill->layer, "shields");
    EXPECT_TRUE(spill->spills);
    EXPECT_FLOAT_EQ(spill->spilled, 20.0f);
    const auto* hull = std::get_if<VolleyHit>(&battle->report[1]);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->layer, "hull");
    EXPECT_FLOAT_EQ(hull->amount, 20.0f);
    EXPECT_TRUE(std::holds_alternative<ShipDestroyed>(battle->report[2]));
    EXPECT_TRUE(std::holds_alternative<ReadPause>(battle->report[3]));
    EXPECT_TRUE(volley().targetDestroyed);
    EXPECT_EQ(told(),
              "Ann has done 30.00 damage to Tom's shields.  20.00 damage has spilled over onto Tom's armor.\n\n"
              "Ann has done 20.00 damage to Tom's hull.\n\n"
              "Ann has destroyed Tom's ship! \n\n" +
                  std::string(kPause));
    // Told once: the report is empty afterwards.
    EXPECT_TRUE(battle->report.empty());
    const std::string once = transcript();
    tellCombat(*battle);
    EXPECT_EQ(transcript(), once);
}

TEST_F(DamageTest, EmptyLayersPassTheVolleyOnSilently) {
    Ship t = ship("Tom", 0, 40, 100);
    applyVolley(t, 30);
    EXPECT_EQ(told(), "Ann has done 30.00 damage to Tom's armor.\n\n" + std::string(kPause));
    EXPECT_EQ(t.APoints, 10.0f);

    clearTranscript();
    Ship bare = ship("Bo", 0, 0, 100);
    applyVolley(bare, 30);
    EXPECT_EQ(told(), "Ann has done 30.00 damage to Bo's hull.\n\n" + std::string(kPause));
    EXPECT_EQ(bare.HPoints, 70.0f);
}

TEST_F(DamageTest, AVolleyEqualToTheShieldsStopsThere) {
    Ship t = ship("Tom", 25, 5, 100);
    applyVolley(t, 25);
    EXPECT_EQ(told(), "Ann has done 25.00 damage to Tom's shields.\n\n" + std::string(kPause));
    EXPECT_EQ(t.SPoints, 0.0f);
    EXPECT_EQ(t.APoints, 5.0f);
    EXPECT_EQ(t.HPoints, 100.0f);
}

// A hull brought to exactly 0 is destroyed like one driven below 0, and
// its end is told: the fight counts it out either way.
TEST_F(DamageTest, AHullAtExactlyZeroIsDestroyedAndToldSo) {
    Ship t = ship("Tom", 0, 0, 15);
    applyVolley(t, 15);
    EXPECT_EQ(told(), "Ann has done 15.00 damage to Tom's hull.\n\nAnn has destroyed Tom's ship! \n\n" +
                          std::string(kPause));
    EXPECT_EQ(t.HPoints, 0.0f);
    EXPECT_TRUE(volley().targetDestroyed);

    clearTranscript();
    Ship u = ship("Ugo", 0, 0, 10);
    applyVolley(u, 15);
    EXPECT_EQ(told(), "Ann has done 15.00 damage to Ugo's hull.\n\nAnn has destroyed Ugo's ship! \n\n" +
                                std::string(kPause));
    EXPECT_EQ(u.HPoints, -5.0f);  // the hull goes below 0
    EXPECT_TRUE(volley().targetDestroyed);
}

TEST_F(DamageTest, LasersDoubleTheirRangeInsideTheOptimumBand) {
    struct Case {
        Position at;
        float expected;  // with a roll of 0: the range's minimum
    };
    // Both edges belong to the band. The outer cases miss it by less than a tenth: the root of 39²
    // + 8² + 3² = 1594 is shown as 39.92, and that of 60² + 1² = 3601 as 60.01.
    const Case cases[] = {
        {{40, 0, 0}, 20.0f},  // 40.00: the band's lower edge
        {{50, 0, 0}, 20.0f},
        {{60, 0, 0}, 20.0f},  // 60.00: the upper edge
        {{39, 8, 3}, 10.0f},  // 39.92: below
        {{60, 1, 0}, 10.0f},  // 60.01: above
    };
    // Ships are built anew for each case, so that no mount or damage carries over.
    for (const Case& c : cases) {
        Ship attacker = ship("Ann", 0, 0, 100);
        Weapon laser = weapon("Beam", 10, 20);
        laser.MinOptRange = 40;
        laser.MaxOptRange = 60;
        addMount(attacker, WeaponType::Laser, laser);
        Ship target = ship("Tom", 0, 0, 100);
        target.position = c.at;
        rolls({0});
        fireMount(attacker, target, WeaponType::Laser, 0);
        EXPECT_EQ(volley().volleyDamage, c.expected) << volley().targetDistance;
    }
    // The range really doubles: 2x10 + 20 % 21 = 40 at the band's edge.
    Ship attacker = ship("Ann", 0, 0, 100);
    Weapon laser = weapon("Beam", 10, 20);
    laser.MinOptRange = 40;
    laser.MaxOptRange = 60;
    addMount(attacker, WeaponType::Laser, laser);
    Ship target = ship("Tom", 0, 0, 100);
    target.position = {40, 0, 0};
    // The number 20 tells a doubled range from a doubled result. Rolled in 10 to 20 it would give
    // 10 + 20 % 11 = 19, and twice that is 38, not 40.
    rolls({20});
    fireMount(attacker, target, WeaponType::Laser, 0);
    EXPECT_EQ(volley().volleyDamage, 40.0f);
}

TEST_F(DamageTest, ADoubledLaserRangeHoldsAtTheLargestDamage) {
    Ship attacker = ship("Ann", 0, 0, 100);
    // Twice this damage does not fit a 32-bit integer. Both bounds have to stay at the largest
    // value, which leaves a range of one number and an offset of 0.
    Weapon laser = weapon("Beam", 2147483647, 2147483647);
    laser.MinOptRange = 40;
    laser.MaxOptRange = 60;
    addMount(attacker, WeaponType::Laser, laser);
    Ship target = ship("Tom", 0, 0, 100);
    target.position = {50, 0, 0};
    rolls({0});
    fireMount(attacker, target, WeaponType::Laser, 0);
    // A float cannot hold 2147483647 exactly. The literal rounds to 2147483648, so the comparison
    // is only as fine as a float at that size.
    EXPECT_EQ(volley().volleyDamage, 2147483647.0f);
}

TEST_F(DamageTest, AMissileAtItsMaximumRangeDoesNothingButStillSetsItsEffect) {
    Ship attacker = ship("Ann", 0, 0, 100);
    Weapon missile = weapon("Dart", 10, 20, "napalm1");
    missile.MaxRange = 50;
    addMount(attacker, WeaponType::Missile, missile);
    Ship target = ship("Tom", 0, 0, 100);
    target.position = {50, 0, 0};
    rolls({9});
    fireMount(attacker, target, WeaponType::Missile, 0);
    EXPECT_EQ(volley().targetDistance, 50.0f);
    EXPECT_EQ(volley().volleyDamage, 0.0f);
    EXPECT_EQ(drawn(), 1u);
    ASSERT_EQ(target.activeEffects.size(), 1u);  // amount 0, one tick already done
    EXPECT_EQ(target.activeEffects[0].amount, 0.0f);
    EXPECT_EQ(target.activeEffects[0].turnsLeft, 1);
    EXPECT_EQ(told().rfind("Ann  has inflicted Tom with Napalm damage for the next 2turn(s).\n\n" +
                                     std::string(kPause),
                                 0),
              0u);

    // One km closer the missile hits.
    target.position = {49, 0, 0};
    target.activeEffects.clear();
    rolls({9});
    fireMount(attacker, target, WeaponType::Missile, 0);
    EXPECT_EQ(volley().volleyDamage, 19.0f);
}

TEST_F(DamageTest, RailgunsAndHeavyWeaponsIgnoreTheDistanceAndBombsAreNotFiredAtShips) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Rail", 5, 5));
    addMount(attacker, WeaponType::Heavy, weapon("Heavy", 7, 7));
    addMount(attacker, WeaponType::Bomb, weapon("Bomb", 100, 100));
    Ship target = ship("Tom", 0, 0, 100);
    target.position = {170, 0, 0};
    battle->fireList = {{0, "rail"}, {0, "bomb"}, {0, "heavy"}, {5, "rail"}};
    rolls({0});
    resetVolley(*battle);
    computeShipVolley(*battle, attacker, target);
    EXPECT_EQ(volley().volleyDamage, 12.0f);
    EXPECT_EQ(drawn(), 2u);  // no roll for the bomb, nor for the mount that is not there
}

TEST_F(DamageTest, PiercingOneGoesThroughTheShieldsWithABonus) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Lance", 20, 20, "piercing1"));
    Ship target = ship("Tom", 10, 50, 100);
    rolls({0});
    fireMount(attacker, target, WeaponType::Rail, 0);
    EXPECT_EQ(told(),
              "Tom has suffered 20.00 damage to their shields caused by piercing1.  10.00 damage has "
              "spilled over onto their armor.\n\n"
              "ALERT: Damage from Ann has increased from 10.00to 12.50 due to damage bonuses associated "
              "with piercing1 type damage.\n\n"
              "Tom has suffered 12.50 damage to their armor caused by piercing1.\n\n" +
                  std::string(kPause));
    EXPECT_EQ(target.SPoints, 0.0f);
    EXPECT_EQ(target.APoints, 37.5f);
    EXPECT_EQ(volley().bonusDamage, 2.5f);
    EXPECT_EQ(volley().volleyDamage, 0.0f);  // the hit was taken out of the volley
}

// Under the career rules a piercing hit tells what the shields took (10 of
// the 20), and a layer that has nothing left gets no line of its own; the
// points come out as under the written rules.
TEST_F(DamageTest, UnderTheCareerRulesAPiercingHitTellsWhatEachLayerTookAndPassesEmptyOnesSilently) {
    game->rules = Rules::careerRules();
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Lance", 20, 20, "piercing1"));
    Ship target = ship("Tom", 10, 50, 100);
    rolls({0});
    fireMount(attacker, target, WeaponType::Rail, 0);
    EXPECT_EQ(told(),
              "Tom has suffered 10.00 damage to their shields caused by piercing1.  10.00 damage has "
              "spilled over onto their armor.\n\n"
              "ALERT: Damage from Ann has increased from 10.00 to 12.50 due to damage bonuses associated "
              "with piercing1 type damage.\n\n"
              "Tom has suffered 12.50 damage to their armor caused by piercing1.\n\n" +
                  std::string(kPause));
    EXPECT_EQ(target.APoints, 37.5f);

    // Its shields are down now: the next hit's first line is the bonus.
    clearTranscript();
    rolls({0});
    fireMount(attacker, target, WeaponType::Rail, 0);
    EXPECT_EQ(told(),
              "ALERT: Damage from Ann has increased from 20.00 to 25.00 due to damage bonuses associated "
              "with piercing1 type damage.\n\n"
              "Tom has suffered 25.00 damage to their armor caused by piercing1.\n\n" +
                  std::string(kPause));
    EXPECT_EQ(target.SPoints, 0.0f);
    EXPECT_EQ(target.APoints, 12.5f);
}

// A piercing1 or piercing3 hit gains its bonus after the shields and loses
// it again once through the armor. The written text announces the bonus and
// names the spill before it is taken back, so against bare armor the hull
// takes less than the alert said; and it tells a killing hit whole. The
// career tells the bonus only where it lands, the spill that reaches the
// hull, and the hull that was left. The points are the same either way.
TEST_F(DamageTest, APiercingBonusIsToldAsItLandsUnderTheCareerRules) {
    struct Case {
        bool career;
        const char* word;
        int hit;
        float armor, hull;
        std::string text;
        float armorAfter, hullAfter;
    };
    const Case cases[] = {
        // No shields, no armor: 24 + 6 = 30, taken back to 24 on the hull; the
        // written text tells each empty layer.
        {false, "piercing1", 24, 0, 100,
         "Tom has suffered 24.00 damage to their shields caused by piercing1.  24.00 damage has spilled "
         "over onto their armor.\n\n"
         "ALERT: Damage from Ann has increased from 24.00to 30.00 due to damage bonuses associated with "
         "piercing1 type damage.\n\n"
         "Tom has suffered 30.00 damage to their armor caused by piercing1.  30.00 damage has spilled over "
         "onto their hull.\n\n"
         "Tom has suffered 24.00 damage to their hull caused by piercing1.\n\n",
         0, 76},
        {true, "piercing1", 24, 0, 100, "Tom has suffered 24.00 damage to their hull caused by piercing1.\n\n", 0,
         76},
        // 20 armor: 32 + 8 = 40; the armor takes 20, 12 reach the hull.
        {false, "piercing1", 32, 20, 100,
         "Tom has suffered 32.00 damage to their shields caused by piercing1.  32.00 damage has spilled "
         "over onto their armor.\n\n"
         "ALERT: Damage from Ann has increased from 32.00to 40.00 due to damage bonuses associated with "
         "piercing1 type damage.\n\n"
         "Tom has suffered 40.00 damage to their armor caused by piercing1.  20.00 damage has spilled over "
         "onto their hull.\n\n"
         "Tom has suffered 12.00 damage to their hull caused by piercing1.\n\n",
         0, 88},
        {true, "piercing1", 32, 20, 100,
         "ALERT: Damage from Ann has increased from 32.00 to 40.00 due to damage bonuses associated with "
         "piercing1 type damage.\n\n"
         "Tom has suffered 20.00 damage to their armor caused by piercing1.  12.00 damage has spilled over "
         "onto their hull.\n\n"
         "Tom has suffered 12.00 damage to their hull caused by piercing1.\n\n",
         0, 88},
        // 28 armor: 24 + 6 = 30 passes it only by the bonus, which is taken
        // back, so the hull gets nothing; the career tells the armor's 28.
        {false, "piercing1", 24, 28, 100,
         "Tom has suffered 24.00 damage to their shields caused by piercing1.  24.00 damage has spilled "
         "over onto their armor.\n\n"
         "ALERT: Damage from Ann has increased from 24.00to 30.00 due to damage bonuses associated with "
         "piercing1 type damage.\n\n"
         "Tom has suffered 30.00 damage to their armor caused by piercing1.  2.00 damage has spilled over "
         "onto their hull.\n\n"
         "Tom has suffered 0.00 damage to their hull caused by piercing1.\n\n",
         0, 100},
        {true, "piercing1", 24, 28, 100,
         "ALERT: Damage from Ann has increased from 24.00 to 30.00 due to damage bonuses associated with "
         "piercing1 type damage.\n\n"
         "Tom has suffered 28.00 damage to their armor caused by piercing1.\n\n",
         0, 100},
        // The same for piercing3: 20 + 11.6 passes 25 armor only by the bonus;
        // no hull bonus of 0 and no hull line.
        {true, "piercing3", 20, 25, 100,
         "ALERT: Damage from Ann has increased from 20.00 to 31.60 due to damage bonuses associated with "
         "piercing3 type damage.\n\n"
         "Tom has suffered 25.00 damage to their armor caused by piercing3.\n\n",
         0, 100},
        // The last 5 of a hull: the career tells 5, the written text all 24.
        {false, "piercing1", 24, 0, 5,
         "Tom has suffered 24.00 damage to their shields caused by piercing1.  24.00 damage has spilled "
         "over onto their armor.\n\n"
         "ALERT: Damage from Ann has increased from 24.00to 30.00 due to damage bonuses associated with "
         "piercing1 type damage.\n\n"
         "Tom has suffered 30.00 damage to their armor caused by piercing1.  30.00 damage has spilled over "
         "onto their hull.\n\n"
         "Tom has suffered 24.00 damage to their hull caused by piercing1.\n\n",
         0, 0},
        {true, "piercing1", 24, 0, 5, "Tom has suffered 5.00 damage to their hull caused by piercing1.\n\n", 0, 0},
        // piercing3 against bare armor: 20 + 11.6, taken back, then x 1.45 = 29.
        {true, "piercing3", 20, 0, 100,
         "ALERT: Damage from Ann has increased from 20.00 to 29.00 due to damage bonuses associated with "
         "piercing3 type damage.\n\n" +
             std::string(kPause) + "Tom has suffered 29.00 damage to their hull caused by piercing3.\n\n",
         0, 71},
        // piercing2 gains its bonus only after the armor: the spill is as before.
        {true, "piercing2", 30, 10, 100,
         "Tom has suffered 10.00 damage to their armor caused by piercing2.  20.00 damage has spilled over "
         "onto their hull.\n\n"
         "ALERT: Damage from Ann has increased from 20.00 to 28.00 due to damage bonuses associated with "
         "piercing2 type damage.\n\n"
         "Tom has suffered 28.00 damage to their hull caused by piercing2.\n\n",
         0, 72},
    };
    for (const Case& c : cases) {
        clearTranscript();
        game->rules = c.career ? Rules::careerRules() : Rules::written();
        Ship attacker = ship("Ann", 0, 0, 100);
        addMount(attacker, WeaponType::Rail, weapon("Lance", c.hit, c.hit, c.word));
        Ship target = ship("Tom", 0, c.armor, c.hull);
        rolls({0});
        fireMount(attacker, target, WeaponType::Rail, 0);
        const std::string text = told();
        EXPECT_EQ(text.substr(0, text.rfind(kPause)), c.text) << c.word << " career " << c.career;
        EXPECT_EQ(target.APoints, c.armorAfter) << c.word;
        EXPECT_NEAR(target.HPoints, c.hullAfter, 1e-4) << c.word;
    }
}

// The levels differ in where the bonus counts. Level 1 adds it after the shields and takes it off
// again before the hull. Level 2 adds its bonus to what gets past the armor. Level 3 works like
// level 1 and then raises the hull hit once more.
TEST_F(DamageTest, PiercingHitsThroughEveryLayer) {
    struct Case {
        const char* word;
        int hit;
        float shields, armor;
        float hullAfter;
    };
    const Case cases[] = {
        // 40 - 10 = 30, +25 % = 37.5; - 20 armor = 17.5; - 7.5 bonus = 10 on the hull.
        {"piercing1", 40, 10, 20, 90},
        // 40 - 10 = 30 - 20 armor = 10, +40 % = 14 on the hull.
        {"piercing2", 40, 10, 20, 86},
        // 40 - 10 = 30, +58 % = 47.4; - 20 = 27.4; - 17.4 = 10; x 1.45 = 14.5 on the hull.
        {"piercing3", 40, 10, 20, 85.5},
        // Empty shields and armor pass the hit on at every level.
        {"piercing1", 20, 0, 0, 80},    // 20 +25 % = 25; - 5 = 20
        {"piercing2", 30, 0, 0, 58},    // 30 +40 % = 42
        {"piercing3", 20, 0, 0, 71},    // 20 +58 % = 31.6; - 11.6 = 20; x 1.45 = 29
    };
    for (const Case& c : cases) {
        Ship attacker = ship("Ann", 0, 0, 100);
        addMount(attacker, WeaponType::Rail, weapon("Lance", c.hit, c.hit, c.word));
        Ship target = ship("Tom", c.shields, c.armor, 100);
        rolls({0});
        fireMount(attacker, target, WeaponType::Rail, 0);
        EXPECT_EQ(target.SPoints, 0.0f) << c.word;
        EXPECT_EQ(target.APoints, 0.0f) << c.word;
        // Compared with a tolerance because factors such as 0.58 have no exact float value.
        EXPECT_NEAR(target.HPoints, c.hullAfter, 1e-4) << c.word << " " << c.shields;
        EXPECT_FALSE(volley().targetDestroyed);
    }
}

TEST_F(DamageTest, PiercingTwoAndThreePassAnEmptyLayerOnLikePiercingOne) {
    // Even the largest raised hit, 20 x 1.58 = 31.6, fits into 100 armor, so the hull has to stay
    // whole. Only the direction of the change is checked, since the amounts differ by level.
    for (const char* word : {"piercing1", "piercing2", "piercing3"}) {
        Ship attacker = ship("Ann", 0, 0, 100);
        addMount(attacker, WeaponType::Rail, weapon("Lance", 20, 20, word));
        // Shields already down: the hit reaches the armor.
        Ship target = ship("Tom", 0, 100, 100);
        rolls({0});
        fireMount(attacker, target, WeaponType::Rail, 0);
        EXPECT_LT(target.APoints, 100.0f) << word;
        EXPECT_EQ(target.HPoints, 100.0f) << word;
        // Shields and armor down: the hit reaches the hull.
        Ship bare = ship("Bo", 0, 0, 100);
        rolls({0});
        fireMount(attacker, bare, WeaponType::Rail, 0);
        EXPECT_LT(bare.HPoints, 100.0f) << word;
    }
}

TEST_F(DamageTest, APiercingHitLargerThanTheHullDestroysTheShipAndStopsTheVolley) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Lance", 50, 50, "piercing2"));
    addMount(attacker, WeaponType::Rail, weapon("Lance", 50, 50));
    Ship target = ship("Tom", 0, 0, 30);
    battle->fireList = {{0, "rail"}, {1, "rail"}};
    rolls({0});
    resetVolley(*battle);
    computeShipVolley(*battle, attacker, target);
    EXPECT_EQ(target.HPoints, 0.0f);
    EXPECT_TRUE(volley().targetDestroyed);
    EXPECT_EQ(drawn(), 1u);  // the second railgun is not rolled
    EXPECT_EQ(volley().volleyDamage, 0.0f);
}

TEST_F(DamageTest, NapalmBurnsTheArmorThenTheHull) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Torch", 50, 50, "napalm2"));
    Ship target = ship("Tom", 0, 20, 100);
    rolls({0});
    fireMount(attacker, target, WeaponType::Rail, 0);
    // 50 x 0.28 = 14 per tick for 4 ticks; the first tick comes at once.
    ASSERT_EQ(target.activeEffects.size(), 1u);
    EXPECT_EQ(target.activeEffects[0].amount, 14.0f);
    EXPECT_EQ(target.activeEffects[0].turnsLeft, 3);
    EXPECT_EQ(target.APoints, 6.0f);
    EXPECT_EQ(volley().volleyDamage, 50.0f);  // the hit stays in the volley
    EXPECT_EQ(told(),
              "Ann  has inflicted Tom with Napalm damage for the next 4turn(s).\n\n" + std::string(kPause) +
                  "Tom has suffered 14.00 damage to their armor caused by Napalm.\n\n" + kPause);

    // Second tick: 6 armor left, 8 spills onto the hull; the burn moves on.
    clearTranscript();
    tickEffects(*battle, target);
    EXPECT_EQ(target.APoints, 0.0f);
    EXPECT_EQ(target.HPoints, 92.0f);
    EXPECT_EQ(target.activeEffects[0].component, "Hull");
    EXPECT_EQ(told(),
              "Tom has suffered 14.00 damage to their armor caused by Napalm.  8.00 damage has spilled "
              "over onto their hull.\n\n");

    // Third and fourth ticks burn the hull; then the effect is gone.
    clearTranscript();
    tickEffects(*battle, target);
    EXPECT_EQ(target.HPoints, 78.0f);
    EXPECT_EQ(told(), "Tom has suffered 14.00 damage to their hull caused by Napalm.\n\n" +
                                std::string(kPause));
    tickEffects(*battle, target);
    EXPECT_EQ(target.HPoints, 64.0f);
    EXPECT_TRUE(target.activeEffects.empty());
}

// A burn that takes the last of a hull tells what was left under the career
// rules, as a hit does; the written text tells the whole burn.
TEST_F(DamageTest, ANapalmBurnThatEndsTheHullTellsWhatWasLeftUnderTheCareerRules) {
    for (bool career : {false, true}) {
        clearTranscript();
        volley().targetDestroyed = false;
        game->rules = career ? Rules::careerRules() : Rules::written();
        Ship attacker = ship("Ann", 0, 0, 100);
        addMount(attacker, WeaponType::Rail, weapon("Torch", 50, 50, "napalm2"));
        // 14 a tick; the first burns the bare armor's way onto 9 points of hull.
        Ship target = ship("Tom", 0, 0, 9);
        rolls({0});
        fireMount(attacker, target, WeaponType::Rail, 0);
        EXPECT_EQ(target.HPoints, 0.0f);
        EXPECT_TRUE(volley().targetDestroyed);
        const std::string text = told();
        const std::string line = std::string("Tom has suffered ") + (career ? "9.00" : "14.00") +
                                 " damage to their hull caused by Napalm.";
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
}

TEST_F(DamageTest, EachNapalmAndNaniteLevelLeavesItsEffect) {
    struct Case {
        const char* word;
        const char* effect;
        std::int32_t turns;
        float amount;  // for a hit of 100
    };
    const Case cases[] = {
        {"napalm1", "Napalm", 2, 15.0f},  {"napalm2", "Napalm", 4, 28.0f},
        {"napalm3", "Napalm", 6, 46.0f},  {"nanite1", "Nanite", 2, 0.95f},
        {"nanite2", "Nanite", 4, 0.92f},  {"nanite3", "Nanite", 8, 0.85f},
    };
    for (const Case& c : cases) {
        Ship target = ship("Tom", 0, 1000, 1000);
        volley().hitDamage = 100;
        volley().currentDamageType = c.word;
        clearTranscript();
        applyDamageType(*battle, ship("Ann", 0, 0, 1), target);
        ASSERT_EQ(target.activeEffects.size(), 1u) << c.word;
        const DamageEffect& e = target.activeEffects[0];
        EXPECT_EQ(e.effectName, c.effect) << c.word;
        EXPECT_EQ(e.turnsLeft, c.turns) << c.word;
        EXPECT_NEAR(e.amount, c.amount, 1e-4) << c.word;
        EXPECT_EQ(e.component, "Armor") << c.word;
        EXPECT_EQ(told(), "Ann  has inflicted Tom with " + std::string(c.effect) +
                                    " damage for the next " + std::to_string(c.turns) + "turn(s).\n\n" +
                                    kPause)
            << c.word;
    }
}

TEST_F(DamageTest, NapalmOnBareArmorGoesStraightToTheHullAndCanDestroyTheShip) {
    Ship target = ship("Tom", 0, 0, 10);
    addEffect(target, "Napalm", 2, 14);
    tickEffects(*battle, target);
    EXPECT_EQ(target.HPoints, 0.0f);
    EXPECT_TRUE(volley().targetDestroyed);
    EXPECT_EQ(target.activeEffects[0].component, "Hull");
    EXPECT_EQ(told(), "Tom has suffered 14.00 damage to their hull caused by Napalm.\n\n" +
                                std::string(kPause));
}

// A nanite tick keeps the fraction N of each layer and takes the rest, so
// the stronger levels eat more: 5 %, 8 % and 15 % of a Titan's layers.
TEST_F(DamageTest, NaniteHitOnATitanTakesTheShareItsLevelDoesNotKeep) {
    struct Case {
        const char* word;
        float shields, armor, hull;  // after the first tick
    };
    const Case cases[] = {
        {"nanite1", 4750.0f, 7600.0f, 11400.0f},
        {"nanite2", 4600.0f, 7360.0f, 11040.0f},
        {"nanite3", 4250.0f, 6800.0f, 10200.0f},
    };
    for (const Case& c : cases) {
        Ship attacker = ship("Ann", 0, 0, 100);
        addMount(attacker, WeaponType::Rail, weapon("Swarm", 0, 0, c.word));
        Ship titan = ship("Tom", 5000, 8000, 12000);
        titan.Class = "Titan";
        clearTranscript();
        rolls({0});
        fireMount(attacker, titan, WeaponType::Rail, 0);  // the effect ticks at once
        EXPECT_NEAR(titan.SPoints, c.shields, 0.01) << c.word;
        EXPECT_NEAR(titan.APoints, c.armor, 0.01) << c.word;
        EXPECT_NEAR(titan.HPoints, c.hull, 0.01) << c.word;
        EXPECT_GT(titan.HPoints, 0.0f) << c.word;
        EXPECT_FALSE(volley().targetDestroyed) << c.word;
    }
    // The messages name what was taken: 5 % of 100 shields and 200 hull.
    Ship target = ship("Tom", 100, 0, 200);
    addEffect(target, "Nanite", 2, 0.95f);
    clearTranscript();
    tickEffects(*battle, target);
    EXPECT_NEAR(target.SPoints, 95.0f, 1e-4);
    EXPECT_NEAR(target.HPoints, 190.0f, 1e-4);
    EXPECT_EQ(told(), "Tom has suffered 5.00 damage to their shields caused by Nanite.\n\n" +
                                std::string(kPause) +
                                "Tom has suffered 10.00 damage to their hull caused by Nanite.\n\n" +
                                kPause);
    tickEffects(*battle, target);
    EXPECT_NEAR(target.SPoints, 90.25f, 1e-3);
    EXPECT_TRUE(target.activeEffects.empty());
}

// What a tick leaves below 0.005 (shown as 0.00) is eaten whole: a hull at
// 0 is a destroyed ship, not one that fights on at "0.00".
TEST_F(DamageTest, NaniteRemnantBelowAHundredthShownIsTakenWhole) {
    struct Case {
        float hull;
        float kept;
        float after;
        bool destroyed;
    };
    const Case cases[] = {
        {0.005f, 0.95f, 0.0f, true},      // 0.00475 left: gone
        {0.0058f, 0.85f, 0.0f, true},     // 0.00493 left: gone
        {0.006f, 0.95f, 0.0057f, false},  // 0.0057 left: still a hull
        {1.0f, 0.92f, 0.92f, false},
    };
    for (const Case& c : cases) {
        Ship target = ship("Tom", 0.004f, 0, c.hull);
        addEffect(target, "Nanite", 1, c.kept);
        volley().targetDestroyed = false;
        tickEffects(*battle, target);
        EXPECT_EQ(target.SPoints, 0.0f) << c.hull;
        EXPECT_NEAR(target.HPoints, c.after, 1e-6) << c.hull;
        EXPECT_EQ(target.HPoints <= 0.0f, c.destroyed) << c.hull;
        EXPECT_EQ(volley().targetDestroyed, c.destroyed) << c.hull;
    }
}

TEST_F(DamageTest, FinishedEffectsAreDroppedInOrder) {
    Ship target = ship("Tom", 0, 1000, 1000);
    addEffect(target, "Napalm", 1, 1);
    addEffect(target, "Napalm", 3, 2);
    addEffect(target, "Nanite", 1, 0.5f);
    tickEffects(*battle, target);
    ASSERT_EQ(target.activeEffects.size(), 1u);
    EXPECT_EQ(target.activeEffects[0].amount, 2.0f);
    EXPECT_EQ(target.activeEffects[0].turnsLeft, 2);
}

TEST_F(DamageTest, AnEmPulseRaisesAHitAgainstShields) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Pulse", 20, 20, "emp2"));
    Ship target = ship("Tom", 50, 0, 100);
    rolls({0});
    fireMount(attacker, target, WeaponType::Rail, 0);
    // 20 + 20 x 0.19 x 0.5 = 21.9
    EXPECT_NEAR(volley().hitDamage, 21.9f, 1e-4);
    EXPECT_NEAR(volley().volleyDamage, 21.9f, 1e-4);
    EXPECT_FALSE(target.disabled);
    EXPECT_EQ(told(),
              "ALERT: Damage from Ann has increased from 20.00to 21.90 due to damage bonuses associated "
              "with emp2 type damage.\n\n" +
                  std::string(kPause));
}

TEST_F(DamageTest, AnEmPulseDisablesAShipWithoutShields) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Pulse", 20, 20, "emp3"));
    Ship target = ship("Tom", 0, 0, 100);
    addMount(target, WeaponType::Laser, weapon("Beam", 1, 1));
    addMount(target, WeaponType::Missile, weapon("Dart", 1, 1));
    target.missileTurrets[0].weapon.empDisabled = true;  // left over from an earlier pulse
    rolls({0});
    fireMount(attacker, target, WeaponType::Rail, 0);
    EXPECT_TRUE(target.disabled);
    EXPECT_EQ(target.downtime, 7);
    EXPECT_TRUE(target.laserBanks[0].weapon.empDisabled);
    EXPECT_EQ(target.laserBanks[0].weapon.empTurns, 7);
    EXPECT_FALSE(target.missileTurrets[0].weapon.empDisabled);  // a second pulse switches it back on
    EXPECT_EQ(volley().volleyDamage, 20.0f);
    EXPECT_EQ(told(), "An EM pulse has disabled Tom's ship for 7 turn(s).\n\n" + std::string(kPause));

    // A ship already disabled is not disabled again: the hit is raised.
    clearTranscript();
    rolls({0});
    fireMount(attacker, target, WeaponType::Rail, 0);
    EXPECT_NEAR(volley().volleyDamage, 22.4f, 1e-4);
    EXPECT_EQ(target.downtime, 7);
}

TEST_F(DamageTest, UnknownDamageTypesAreRolledWithoutEffect) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Odd", 8, 8, "Null"));
    addMount(attacker, WeaponType::Rail, weapon("Odd", 4, 4, ""));
    Ship target = ship("Tom", 0, 0, 100);
    battle->fireList = {{0, "rail"}, {1, "rail"}};
    rolls({0});
    resetVolley(*battle);
    computeShipVolley(*battle, attacker, target);
    EXPECT_EQ(volley().volleyDamage, 12.0f);
    EXPECT_TRUE(target.activeEffects.empty());
    EXPECT_EQ(told(), "");
}

// ---------------------------------------------------------------------------
// Planetary targets.

TEST_F(DamageTest, APlanetaryShieldCollapsesAtExactlyItsStrength) {
    Planet planet;
    planet.Name = "Vega";
    PlanetaryShield shield;
    shield.Name = "Aegis";
    shield.Strength = shield.MaxStrength = 100;
    volley().pendingDamage = 99;
    applyVolleyToShield(*battle, "Ann", shield, planet);
    EXPECT_EQ(shield.Strength, 1.0f);
    EXPECT_FALSE(shield.down);
    EXPECT_EQ(told(), "Ann has done 99.00 damage to Vega's Aegis planetary shield system.\n\n" +
                                std::string(kPause));

    clearTranscript();
    shield.Strength = 100;
    volley().pendingDamage = 100;
    applyVolleyToShield(*battle, "Ann", shield, planet);
    EXPECT_EQ(shield.Strength, 0.0f);
    EXPECT_TRUE(shield.down);
    EXPECT_TRUE(shield.justDown);
    EXPECT_EQ(shield.downTurns, 2);
    EXPECT_EQ(told(),
              "Ann has done 100.00 damage to Vega's Aegis planetary shield system.\n\n"
              "Vega's Aegis planetary shield system has collapsed and will not regenerate for 2 "
              "turn(s).\n\n" +
                  std::string(kPause));
}

TEST_F(DamageTest, ADefenseIsDestroyedWhenTheVolleyReachesItsIntegrity) {
    Planet planet;
    planet.Name = "Vega";
    PlanetaryDefense defense;
    defense.Name = "Flak";
    defense.Integrity = 40;
    volley().pendingDamage = 39.5f;
    applyVolleyToDefense(*battle, "Ann", defense, planet);
    EXPECT_EQ(defense.Integrity, 0.5f);
    volley().pendingDamage = 0.5f;
    clearTranscript();
    applyVolleyToDefense(*battle, "Ann", defense, planet);
    EXPECT_EQ(defense.Integrity, 0.0f);
    EXPECT_EQ(told(),
              "Ann has done 0.50 damage to Vega's Flak planetary defense system.\n\n"
              "Ann has destroyed Vega's Flak planetary defense system!\n\n" +
                  std::string(kPause));
}

TEST_F(DamageTest, BombingKillsPopulationUntilThePlanetIsWipedOut) {
    Planet planet;
    planet.Name = "Vega";
    planet.Current_Pop = 1000;
    volley().pendingDamage = 250.75f;
    applyVolleyToPopulation(*battle, "Ann", planet);
    EXPECT_EQ(planet.Current_Pop, 750);  // the fraction is cut
    EXPECT_EQ(told(), "Ann has killed 250.75 of Vega's population.\n\n" + std::string(kPause));

    clearTranscript();
    volley().pendingDamage = 750;
    applyVolleyToPopulation(*battle, "Ann", planet);
    EXPECT_EQ(planet.Current_Pop, 0);
    EXPECT_EQ(told(),
              "Ann has killed 750.00 of Vega's population.\n\nAnn has wiped Vega of inhabitants.\n\n" +
                  std::string(kPause));

    // A population beyond float precision is not wiped out by a volley just below it.
    planet.Current_Pop = 100000001;
    volley().pendingDamage = 100000000.0f;
    applyVolleyToPopulation(*battle, "Ann", planet);
    EXPECT_EQ(planet.Current_Pop, 1);
}

TEST_F(DamageTest, BombsAddTheirBombDamageAgainstPlanets) {
    Ship attacker = ship("Ann", 0, 0, 100);
    Weapon bomb = weapon("Nuke", 10, 20);
    bomb.Weight = 3;
    addMount(attacker, WeaponType::Bomb, bomb);
    addMount(attacker, WeaponType::Laser, weapon("Beam", 5, 5));
    battle->fireList = {{0, "bomb"}, {0, "laser"}};
    // Bomb: (8601 + 1 -> 1, + 7850) x 3 / 2 = 11776 (integer division); roll 10 + 4.
    rolls({8602, 4, 0});
    resetVolley(*battle);
    computePlanetVolley(*battle, attacker, PlanetTarget::Population);
    EXPECT_EQ(volley().volleyDamage, 11776.0f + 14.0f + 5.0f);
    EXPECT_EQ(volley().bombDamage, 0.0f);  // it counted only for the bomb
    EXPECT_EQ(drawn(), 3u);
}

TEST_F(DamageTest, DamageTypesHaveNoEffectOnPlanets) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Laser, weapon("Lance", 30, 30, "piercing3"));
    Weapon bomb = weapon("Fire", 10, 10, "napalm3");
    bomb.Weight = 2;
    addMount(attacker, WeaponType::Bomb, bomb);
    battle->fireList = {{0, "laser"}, {0, "bomb"}};

    // Against the population the hits count as plain damage, bomb damage included.
    rolls({0, 0, 0});
    resetVolley(*battle);
    computePlanetVolley(*battle, attacker, PlanetTarget::Population);
    EXPECT_EQ(volley().volleyDamage, 30.0f + 7850.0f + 10.0f);
    EXPECT_EQ(told(), "");

    // Against a shield or a defense a typed bomb adds only its roll.
    for (PlanetTarget kind : {PlanetTarget::Shield, PlanetTarget::Defense}) {
        rolls({0, 0, 0});
        resetVolley(*battle);
        computePlanetVolley(*battle, attacker, kind);
        EXPECT_EQ(volley().volleyDamage, 40.0f);
        EXPECT_EQ(drawn(), 3u);
    }
}

}  // namespace
}  // namespace vk::combat_test
