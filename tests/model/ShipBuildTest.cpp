/*
 * Checks how a ship gets its values and weapon mounts from the catalog. buildShip copies the
 * type's values and creates empty mounts, installWeapon arms the first empty mount of a kind and
 * raises that kind's counter, and restoreHardpoint appends a mount with a given number but leaves
 * the counters alone. fillWeapon decides which fields of a weapon row each kind takes over. The
 * counters are kept separately from the mount lists, so the tests check both.
 */
#include <gtest/gtest.h>

#include "data/CatalogRows.h"
#include "model/CatalogFixture.h"
#include "model/Ship.h"

namespace vk {
namespace {

using testing::CatalogFixture;

class ShipBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two laser banks and one bomb hold, but no missile turret: the install tests rely on
        // these numbers.
        fx.addShip({.id = 1, .name = "Arcon", .shipClass = "Frigate", .shield = 120.5, .armor = 80,
                    .hull = 60, .whp = 3, .lb = 2, .mt = 0, .rm = 0, .hwb = 0, .bh = 1, .init = 7,
                    .tlevel = 2});
        // The count of -1 checks that a negative number creates no mounts.
        fx.addShip({.id = 2, .name = "Brick", .shipClass = "Cruiser", .lb = 0, .mt = 1, .rm = -1,
                    .hwb = 2});
        fx.addWeapon({.id = 3, .name = "Coil Laser", .minDamage = 12.9, .maxDamage = 20.2,
                      .weight = 4, .minRange = 1, .minOpt = 2, .maxOpt = 30, .maxRange = 40,
                      .tlevel = 1, .typeCode = 1, .damageType = "piercing1"});
        fx.addWeapon({.id = 4, .name = "Odd Laser", .minDamage = -0.5, .maxDamage = 1,
                      .typeCode = 1});
        // The lower ranges and the weight are filled in so that a test can show that a missile
        // doesn't take them over.
        fx.addWeapon({.id = 31, .name = "Calamity", .minDamage = 5, .maxDamage = 9, .weight = 3,
                      .minRange = 11, .minOpt = 12, .maxOpt = 13, .maxRange = 500, .typeCode = 2,
                      .damageType = "napalm1"});
        fx.addWeapon({.id = 102, .name = "Destructor", .minDamage = 50, .maxDamage = 80,
                      .weight = 12.7, .minRange = 11, .minOpt = 12, .maxOpt = 13, .maxRange = 14,
                      .typeCode = 3});
    }
    CatalogFixture fx;
};

TEST_F(ShipBuildTest, BuildsTypeValuesAndEmptyNumberedMounts) {
    Ship s;
    buildShip(s, fx.db(), 1);
    EXPECT_EQ(s.Name, "Arcon");
    EXPECT_EQ(s.Class, "Frigate");
    EXPECT_EQ(s.TLevel, 2);
    EXPECT_FLOAT_EQ(s.SPoints, 120.5f);
    // Both fields of each pair take the same catalog value, so a new ship starts with current and
    // maximum points equal.
    EXPECT_FLOAT_EQ(s.MSPoints, 120.5f);
    EXPECT_FLOAT_EQ(s.APoints, 80.0f);
    EXPECT_FLOAT_EQ(s.MAPoints, 80.0f);
    EXPECT_FLOAT_EQ(s.HPoints, 60.0f);
    EXPECT_FLOAT_EQ(s.MHPoints, 60.0f);
    EXPECT_EQ(s.MInit, 7);
    EXPECT_EQ(s.WHP, 3);
    EXPECT_EQ(s.LB, 2);
    EXPECT_EQ(s.BH, 1);
    ASSERT_EQ(s.laserBanks.size(), 2u);
    EXPECT_EQ(s.laserBanks[0].ID, 0);
    EXPECT_EQ(s.laserBanks[1].ID, 1);
    EXPECT_EQ(s.laserBanks[1].Weap_Type, "laser");
    EXPECT_TRUE(s.missileTurrets.empty());
    ASSERT_EQ(s.bombHolds.size(), 1u);
    EXPECT_EQ(s.bombHolds[0].ID, 0);
    EXPECT_EQ(s.bombHolds[0].Weap_Type, "bomb");
    // The list holds pointers, so the loop looks at the ship's own mounts and copies none.
    for (const auto* list : {&s.laserBanks, &s.bombHolds})
        for (const auto& h : *list) {
            EXPECT_TRUE(h.isEmpty());
            EXPECT_EQ(h.weapon.ID, -1);
        }
    // These count installed weapons, not mounts, so they stay 0 although three mounts exist.
    EXPECT_EQ(s.ULB + s.UMT + s.UBH + s.URM + s.UHWB, 0);
    EXPECT_EQ(s.Max_Weapon_Spreads, 0);  // the caller sets the spread limit
}

TEST_F(ShipBuildTest, NegativeCountBuildsNoMountAndHeavyBaysAreBuilt) {
    Ship s;
    buildShip(s, fx.db(), 2);
    EXPECT_TRUE(s.railgunMounts.empty());
    EXPECT_EQ(s.missileTurrets.size(), 1u);
    ASSERT_EQ(s.heavyBays.size(), 2u);
    EXPECT_EQ(s.heavyBays[1].Weap_Type, "heavy");
    // Kind number 5 selects the heavy bays.
    EXPECT_EQ(hardpointCount(s, 5), 2);
}

TEST_F(ShipBuildTest, MissingShipTypeLeavesTheRecordAsItWas) {
    for (int id : {0, -1, 99}) {
        Ship s;
        // Set beforehand to show that a failed lookup doesn't reset the record.
        s.captainName = "Kim";
        buildShip(s, fx.db(), id);
        EXPECT_EQ(s.Name, "") << id;
        EXPECT_EQ(s.captainName, "Kim");
        EXPECT_TRUE(s.laserBanks.empty()) << id;
        EXPECT_EQ(s.HPoints, 0.0f);
    }
}

TEST_F(ShipBuildTest, InstallFillsFirstEmptyMountAndCountsIt) {
    Ship s;
    buildShip(s, fx.db(), 1);
    installWeapon(s, fx.db(), 3, "laser");
    EXPECT_EQ(s.laserBanks[0].weapon.Name, "Coil Laser");
    EXPECT_TRUE(s.laserBanks[1].isEmpty());
    EXPECT_EQ(s.ULB, 1);
    // The first mount is armed by now, so the same weapon goes to the second one. Installing a
    // weapon twice is allowed.
    installWeapon(s, fx.db(), 3, "laser");
    EXPECT_EQ(s.laserBanks[1].weapon.ID, 3);
    EXPECT_EQ(s.ULB, 2);
    // Third laser on two armed mounts: nothing changes.
    installWeapon(s, fx.db(), 4, "laser");
    EXPECT_EQ(s.ULB, 2);
    EXPECT_EQ(s.laserBanks[0].weapon.ID, 3);
    EXPECT_EQ(s.laserBanks[1].weapon.ID, 3);
    // A mount whose weapon is named empty again is taken, though its ID is set.
    s.laserBanks[0].weapon.Name = "No Weapon Installed";
    installWeapon(s, fx.db(), 4, "laser");
    EXPECT_EQ(s.laserBanks[0].weapon.Name, "Odd Laser");
    // The counter now reads 3 on a ship with two laser mounts. It goes up with each successful
    // install and isn't recounted from the mounts, so emptying a mount by its name doesn't lower
    // it.
    EXPECT_EQ(s.ULB, 3);
}

TEST_F(ShipBuildTest, InstallSkipsArmedFirstMountForEmptySecond) {
    Ship s;
    buildShip(s, fx.db(), 1);
    // Changing the name is enough to make the mount count as armed; its weapon ID doesn't matter.
    s.laserBanks[0].weapon.Name = "Old Gun";
    installWeapon(s, fx.db(), 3, "laser");
    EXPECT_EQ(s.laserBanks[0].weapon.Name, "Old Gun");
    EXPECT_EQ(s.laserBanks[1].weapon.Name, "Coil Laser");
}

TEST_F(ShipBuildTest, WrongKindWordOrKindWithoutMountsDoesNothing) {
    // None of these is exactly "laser", and a word that doesn't match must change neither a mount
    // nor the counter.
    for (const char* word : {"Laser", "railgun", "", "LASER"}) {
        Ship s;
        buildShip(s, fx.db(), 1);
        installWeapon(s, fx.db(), 3, word);
        EXPECT_TRUE(s.laserBanks[0].isEmpty()) << word;
        EXPECT_TRUE(s.laserBanks[1].isEmpty()) << word;
        EXPECT_EQ(s.ULB, 0) << word;
    }
    Ship s;
    buildShip(s, fx.db(), 1);
    installWeapon(s, fx.db(), 31, "missile");  // no missile turrets on this hull
    EXPECT_EQ(s.UMT, 0);
    EXPECT_TRUE(s.missileTurrets.empty());
}

TEST_F(ShipBuildTest, MissingWeaponRowLeavesTheMountEmpty) {
    Ship s;
    buildShip(s, fx.db(), 1);
    // No weapon has ID 77. The mount must stay empty and the counter at 0, or the ship would count
    // a weapon it doesn't have.
    installWeapon(s, fx.db(), 77, "laser");
    installWeapon(s, fx.db(), 0, "laser");  // 0 would read a whole table
    EXPECT_TRUE(s.laserBanks[0].isEmpty());
    EXPECT_EQ(s.laserBanks[0].weapon.ID, -1);
    EXPECT_EQ(s.ULB, 0);
}

TEST_F(ShipBuildTest, MissileAndBombKeepOnlyTheirFields) {
    Ship s;
    s.missileTurrets.push_back(Hardpoint{0, "missile", {}});
    // These values differ from those in the catalog row, 11 and 3, so the checks can tell a field
    // that was kept from one that was copied.
    s.missileTurrets[0].weapon.MinRange = 77;
    s.missileTurrets[0].weapon.Weight = 5;
    s.bombHolds.push_back(Hardpoint{0, "bomb", {}});
    installWeapon(s, fx.db(), 31, "missile");
    installWeapon(s, fx.db(), 102, "bomb");
    const Weapon& m = s.missileTurrets[0].weapon;
    EXPECT_EQ(m.Name, "Calamity");
    EXPECT_EQ(m.MaxRange, 500);
    EXPECT_EQ(m.MinRange, 77);  // a missile keeps what it had
    EXPECT_EQ(m.MinOptRange, 0);
    EXPECT_EQ(m.Weight, 5);
    EXPECT_EQ(m.DamageType, "napalm1");
    const Weapon& b = s.bombHolds[0].weapon;
    EXPECT_EQ(b.Weight, 12);
    EXPECT_EQ(b.MinDamage, 50);
    EXPECT_EQ(b.MaxDamage, 80);
    // The row has ranges from 11 to 14, but a bomb takes over none of them, so all four stay at
    // their default of 0.
    EXPECT_EQ(b.MinRange + b.MaxRange + b.MinOptRange + b.MaxOptRange, 0);
    EXPECT_EQ(s.UMT, 1);
    EXPECT_EQ(s.UBH, 1);
}

TEST(FillWeaponTest, FieldsByKindAndDamageTruncation) {
    WeaponRow row;
    row.ID = 9;
    row.Name = "W";
    row.ShipClassReq = "Titan";
    row.TLevel = 4;
    row.DamageType = "emp2";
    row.MinDamage = 12.9f;
    // Truncation towards zero gives 0 here; rounding down would give -1. In the same way 12.9
    // becomes 12 and the weight 3.9 becomes 3.
    row.MaxDamage = -0.5f;
    row.Weight = 3.9f;
    row.MinRange = 1;
    row.MinOptRange = 2;
    row.MaxOptRange = 3;
    row.MaxRange = 4;
    struct Case {
        const char* kind;
        bool ranges;
        bool weight;
    };
    // Laser, rail and heavy weapons take the four ranges but no weight, a bomb the weight but no
    // ranges. The missile, which keeps its maximum range only, has its own test above.
    for (const Case& c : {Case{"laser", true, false}, Case{"rail", true, false},
                          Case{"heavy", true, false}, Case{"bomb", false, true}}) {
        // A fresh weapon has 0 in the fields its kind leaves out, so leftovers from the previous
        // kind can't hide a mistake.
        Weapon w;
        ASSERT_TRUE(fillWeapon(w, row, c.kind));
        EXPECT_EQ(w.ID, 9);
        EXPECT_EQ(w.Name, "W");
        EXPECT_EQ(w.ShipClassReq, "Titan");
        EXPECT_EQ(w.TLevel, 4);
        EXPECT_EQ(w.DamageType, "emp2");
        EXPECT_EQ(w.MinDamage, 12) << c.kind;
        EXPECT_EQ(w.MaxDamage, 0) << c.kind;
        EXPECT_EQ(w.MinRange, c.ranges ? 1 : 0) << c.kind;
        EXPECT_EQ(w.MinOptRange, c.ranges ? 2 : 0) << c.kind;
        EXPECT_EQ(w.MaxOptRange, c.ranges ? 3 : 0) << c.kind;
        EXPECT_EQ(w.MaxRange, c.ranges ? 4 : 0) << c.kind;
        EXPECT_EQ(w.Weight, c.weight ? 3 : 0) << c.kind;
    }
    Weapon untouched;
    // An unknown kind word returns false before any field is written, so the weapon still counts
    // as empty.
    EXPECT_FALSE(fillWeapon(untouched, row, "Bomb"));
    EXPECT_EQ(untouched.ID, -1);
    EXPECT_TRUE(untouched.isEmpty());
}

TEST(FillWeaponTest, DamageBeyond32BitsHoldsAtTheEndsOfTheRange) {
    WeaponRow row;
    // These floats lie far outside 32 bits. Converting them directly would be undefined behaviour
    // in C++, so the result has to be limited: 3e9 as a weight, for example, ends at 2147483647.
    row.MinDamage = 1e12f;
    row.MaxDamage = -1e12f;
    row.Weight = 3e9f;
    Weapon w;
    ASSERT_TRUE(fillWeapon(w, row, "bomb"));
    EXPECT_EQ(w.MinDamage, 2147483647);
    EXPECT_EQ(w.MaxDamage, -2147483647 - 1);
    EXPECT_EQ(w.Weight, 2147483647);
}

TEST_F(ShipBuildTest, InstallCountsAtMostTheLargestCount) {
    Ship s;
    buildShip(s, fx.db(), 1);
    // With the counter at its limit the weapon is still installed; only the counting stops, where
    // another increment would overflow.
    s.ULB = 2147483647;
    installWeapon(s, fx.db(), 3, "laser");
    EXPECT_EQ(s.laserBanks[0].weapon.ID, 3);
    EXPECT_EQ(s.ULB, 2147483647);
}

TEST_F(ShipBuildTest, RestoreAppendsNumberedMountsWithoutCounting) {
    Ship s;
    // The arguments are the mount's number, the weapon's ID and the kind word. The mount keeps the
    // number 3 although it is first in the list, because mounts are appended in the order of the
    // calls.
    restoreHardpoint(s, fx.db(), 3, 3, "laser");
    // A weapon ID of -1 restores an empty mount. It still has to be added, or the ship would lose
    // a free place.
    restoreHardpoint(s, fx.db(), 1, -1, "laser");
    restoreHardpoint(s, fx.db(), 0, 102, "bomb");
    // The capital letter makes the kind unknown, so no mount is added and the laser list stays at
    // two.
    restoreHardpoint(s, fx.db(), 0, 3, "Laser");
    ASSERT_EQ(s.laserBanks.size(), 2u);
    EXPECT_EQ(s.laserBanks[0].ID, 3);
    EXPECT_EQ(s.laserBanks[0].weapon.Name, "Coil Laser");
    EXPECT_EQ(s.laserBanks[0].Weap_Type, "laser");
    EXPECT_EQ(s.laserBanks[1].ID, 1);
    EXPECT_TRUE(s.laserBanks[1].isEmpty());
    EXPECT_EQ(s.laserBanks[1].weapon.ID, -1);
    ASSERT_EQ(s.bombHolds.size(), 1u);
    EXPECT_EQ(s.bombHolds[0].weapon.Weight, 12);
    EXPECT_EQ(s.ULB + s.UBH, 0);
}

TEST_F(ShipBuildTest, CopyingAShipCopiesItsMounts) {
    Ship s;
    buildShip(s, fx.db(), 1);
    installWeapon(s, fx.db(), 3, "laser");
    Ship copy = s;
    // Emptying the mount of the copy must not disarm the original, so each ship needs mounts of
    // its own.
    copy.laserBanks[0].weapon.Name = "No Weapon Installed";
    EXPECT_EQ(s.laserBanks[0].weapon.Name, "Coil Laser");
}

}  // namespace
}  // namespace vk
