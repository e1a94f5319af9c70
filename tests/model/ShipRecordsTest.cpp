/*
 * Checks the rules of the ship and planet record helpers: how weapon kinds and class spellings are
 * matched, what marks a mount as empty, which spread numbers and mount positions count, and how
 * points and populations change. The tests share no state, so their order does not matter. Input
 * out of range is expected to be ignored or answered with zero or empty text, while the adjusters
 * are expected to apply their sums without limits.
 */
#include <gtest/gtest.h>

#include "model/Ship.h"
#include "model/World.h"

namespace vk {
namespace {

TEST(ShipRecordsTest, KindWordsAreExactAndCodesOneToFive) {
    EXPECT_EQ(weaponTypeOf("laser"), WeaponType::Laser);
    EXPECT_EQ(weaponTypeOf("heavy"), WeaponType::Heavy);
    EXPECT_FALSE(weaponTypeOf("Laser"));
    EXPECT_FALSE(weaponTypeOf("railgun"));
    EXPECT_FALSE(weaponTypeOf(0));
    EXPECT_FALSE(weaponTypeOf(6));
    // Goes from code to type to word and back, so the word table and the code table must list the
    // same five kinds.
    for (int code = 1; code <= 5; ++code) {
        auto type = weaponTypeOf(code);
        ASSERT_TRUE(type);
        EXPECT_EQ(weaponTypeOf(weaponTypeWordOf(*type)), type);
        EXPECT_EQ(kindCode(*type), code);
    }
}

// The weapon catalog's one-word spellings name the ships' classes; any other
// difference (case, a stray blank) is a different word.
TEST(ShipRecordsTest, BothSpellingsOfAClassAreOneClass) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Battlecruiser", "Battle Cruiser", true}, {"Battle Cruiser", "Battlecruiser", true},
        {"Commandship", "Command Ship", true},     {"Battlecruiser", "Battlecruiser", true},
        {"Battle Cruiser", "Battleship", false},   {"Battlecruiser", "Cruiser", false},
        {"battlecruiser", "Battle Cruiser", false}, {"Battle  Cruiser", "Battle Cruiser", false},
        {"Titan", "Titan", true},                  {"Commandship", "Mothership", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sameShipClass(c.a, c.b), c.same) << c.a << " / " << c.b;
    // The two-word spelling is the canonical one; a class without a second spelling comes back
    // unchanged.
    EXPECT_EQ(canonicalShipClass("Battlecruiser"), "Battle Cruiser");
    EXPECT_EQ(canonicalShipClass("Frigate"), "Frigate");
}

TEST(ShipRecordsTest, NewMountIsEmpty) {
    Hardpoint h;
    EXPECT_TRUE(h.isEmpty());
    EXPECT_EQ(h.weapon.ID, -1);
    EXPECT_FALSE(h.weapon.empDisabled);
    EXPECT_EQ(h.weapon.MaxDamage, 0);
    // The ID is still -1 here, yet the trailing blank alone makes the mount count as occupied.
    h.weapon.Name = "No Weapon Installed ";
    EXPECT_FALSE(h.isEmpty());  // the name, exactly, tells an empty mount
}

TEST(ShipRecordsTest, SpreadsOneToNineOnly) {
    Ship s;
    addSpreadEntry(s, 1, 0, "laser");
    addSpreadEntry(s, 1, 1, "missile");
    addSpreadEntry(s, 9, 2, "bomb");
    addSpreadEntry(s, 0, 3, "laser");   // ignored
    addSpreadEntry(s, 10, 3, "laser");  // ignored
    EXPECT_EQ(spreadSize(s, 1), 2);
    EXPECT_EQ(spreadSize(s, 9), 1);
    EXPECT_EQ(spreadSize(s, 2), 0);
    EXPECT_EQ(spreadSize(s, 0), 0);
    EXPECT_TRUE(s.spreads[0].empty());
    const WeaponSpread expected{{0, "laser"}, {1, "missile"}};
    EXPECT_EQ(spreadCopy(s, 1), expected);
    EXPECT_TRUE(spreadCopy(s, 12).empty());
    clearSpread(s, 1);
    // Clearing a spread number out of range does nothing; spread 9 keeps its entry.
    clearSpread(s, -4);
    EXPECT_EQ(spreadSize(s, 1), 0);
    EXPECT_EQ(spreadSize(s, 9), 1);
}

TEST(ShipRecordsTest, HardpointCountIsTheListSize) {
    Ship s;
    s.LB = 5;  // the count field is not what is counted
    s.laserBanks.resize(2);
    s.heavyBays.resize(1);
    EXPECT_EQ(hardpointCount(s, 1), 2);
    // Code 5 counts the heavy bays and code 1 the laser banks; an unknown code such as 7 gives 0.
    EXPECT_EQ(hardpointCount(s, 5), 1);
    EXPECT_EQ(hardpointCount(s, 2), 0);
    EXPECT_EQ(hardpointCount(s, 7), 0);
}

TEST(ShipRecordsTest, DamageTypeAtReadsTheMountOfThatKind) {
    Ship s;
    s.railgunMounts.resize(2);
    s.railgunMounts[1].weapon.DamageType = "piercing2";
    EXPECT_EQ(damageTypeAt(s, "rail", 1), "piercing2");
    // A mount without a damage type, a kind without mounts and a position past the end (2 of 2)
    // give the same empty text, so a caller cannot tell them apart.
    EXPECT_EQ(damageTypeAt(s, "rail", 0), "");
    EXPECT_EQ(damageTypeAt(s, "laser", 1), "");
    EXPECT_EQ(damageTypeAt(s, "rail", 2), "");
}

TEST(ShipRecordsTest, PointAdjustersDoNotClamp) {
    Ship s;
    s.SPoints = 10.0f;
    s.MSPoints = 10.0f;
    adjustSPoints(Op::Sub, s, 30.0f);
    // 10 - 30 stays at -20; a caller that needs a floor of zero must apply it itself.
    EXPECT_FLOAT_EQ(s.SPoints, -20.0f);
    adjustHPoints(Op::Set, s, 50.0f);
    adjustHPoints(Op::Add, s, 0.5f);
    EXPECT_FLOAT_EQ(s.HPoints, 50.5f);
    adjustMHPoints(Op::Set, s, 40.0f);
    adjustAPoints(Op::Add, s, 7.0f);
    adjustMAPoints(Op::Add, s, 8.0f);
    adjustMSPoints(Op::Sub, s, 1.0f);
    EXPECT_FLOAT_EQ(s.MHPoints, 40.0f);
    EXPECT_FLOAT_EQ(s.APoints, 7.0f);
    EXPECT_FLOAT_EQ(s.MAPoints, 8.0f);
    EXPECT_FLOAT_EQ(s.MSPoints, 9.0f);
}

TEST(ShipRecordsTest, ClearShipBlanksTypeValuesOnly) {
    Ship s;
    s.Name = "Arcon";
    s.Class = "Frigate";
    s.HPoints = 30.0f;
    s.MHPoints = 30.0f;
    s.SPoints = 5.0f;
    s.LB = 2;
    s.ULB = 1;
    s.laserBanks.resize(2);
    s.captainName = "Kim";
    addSpreadEntry(s, 3, 0, "laser");
    clearShip(s);
    // A cleared text is one blank, not an empty string.
    EXPECT_EQ(s.Name, " ");
    EXPECT_EQ(s.Class, " ");
    EXPECT_EQ(s.HPoints, 0.0f);
    EXPECT_EQ(s.SPoints, 0.0f);
    EXPECT_EQ(s.LB, 0);
    EXPECT_FLOAT_EQ(s.MHPoints, 30.0f);
    EXPECT_EQ(s.ULB, 1);
    // The count field LB is now 0 while the two banks remain, so the field and the list disagree
    // after a clear.
    EXPECT_EQ(s.laserBanks.size(), 2u);
    EXPECT_EQ(s.captainName, "Kim");
    EXPECT_EQ(spreadSize(s, 3), 1);
}

TEST(ShipRecordsTest, PopulationAdjustersUse64Bits) {
    Planet p;
    // 100,000,000,000 is far above the 32-bit limit of 2,147,483,647. The later subtraction also
    // shows that a population may fall below zero.
    p.adjustMaxPop(100000000000LL, Op::Set);
    p.adjustCurrentPop(100000000000LL, Op::Set);
    p.adjustCurrentPop(1, Op::Add);
    EXPECT_EQ(p.Current_Pop, 100000000001LL);
    p.adjustCurrentPop(200000000000LL, Op::Sub);
    EXPECT_EQ(p.Current_Pop, -99999999999LL);
    EXPECT_EQ(p.Max_Pop, 100000000000LL);
}

}  // namespace
}  // namespace vk
