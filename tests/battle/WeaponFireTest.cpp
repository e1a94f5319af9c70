/*
 * Tests the path from choosing weapons to the damage they do. The prepare and select functions
 * write entries of mount index and kind into spread 9 of a ship, buildFireList turns the selection
 * and the fire mode into the battle's fire list, and the fire functions roll the damage and print
 * the report. The choose functions turn the player's typed answer into a kind, an entry or a
 * spread number. Random numbers are scripted with rolls(), where a scripted 0 is a roll of 1;
 * drawn() counts the numbers taken since then, so the tests also pin how many rolls a function
 * makes.
 */
#include "battle/WeaponFire.h"

#include <gtest/gtest.h>

#include "battle/CombatFixture.h"
#include "battle/Damage.h"

namespace vk::combat_test {
namespace {

// The choosers read the weapons of game->player, so givePlayer copies a plain Ship over the Ship
// part of the player and leaves the player's other fields alone. The cases call start() with the
// typed input first and givePlayer() after it; the transcript then holds the text of that one
// call.
class WeaponFireTest : public CombatFixture {
protected:
    // Player's ship for the choosers: the fields of a hand-built ship.
    void givePlayer(const Ship& s) { static_cast<Ship&>(game->player) = s; }
};

// Keeps a braced list in one macro argument: the preprocessor would split a bare list inside
// EXPECT_EQ at its commas, but not within the parentheses of this call.
WeaponSpread entries(std::initializer_list<SpreadEntry> list) { return WeaponSpread(list); }

// Spreads 3 and 9 hold different weapons, so the resulting list shows which one was read: the
// selected spread, or spread 9 whatever is selected.
TEST_F(WeaponFireTest, TheFireListFollowsTheFireMode) {
    Ship s;
    s.spreads[3] = entries({{0, "laser"}, {1, "missile"}});
    s.spreads[9] = entries({{2, "rail"}, {0, "heavy"}});
    s.selectedSpread = 3;
    struct Case {
        FireMode mode;
        WeaponSpread expected;
    };
    const Case cases[] = {
        {FireMode::AllOut, entries({{0, "laser"}, {1, "missile"}})},
        {FireMode::Spread, entries({{0, "laser"}, {1, "missile"}})},
        {FireMode::System, entries({{0, "laser"}, {1, "missile"}})},
        {FireMode::Single, entries({{2, "rail"}})},  // the first entry of spread 9 only
        {FireMode::None, {}},                         // before the first attack
    };
    for (const Case& c : cases) {
        battle->fireMode = c.mode;
        // A stale entry that no case expects: buildFireList must replace the list, not add to it,
        // and must empty it for FireMode::None too.
        battle->fireList = entries({{9, "bomb"}});
        buildFireList(*battle, s);
        EXPECT_EQ(battle->fireList, c.expected) << static_cast<int>(c.mode);
    }
    s.selectedSpread = 12;  // names no spread
    battle->fireMode = FireMode::AllOut;
    buildFireList(*battle, s);
    EXPECT_TRUE(battle->fireList.empty());
}

// Three weapons count: L0, L2 and M0. The empty mount, the bomb and the old entry of spread 9 are
// left out. Each roll names a kind and takes its next armed mount, so the roll of 4 is spent on
// nothing and three entries cost four numbers.
TEST_F(WeaponFireTest, AllOutTakesEveryWeaponInARolledKindOrder) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("L0", 1, 1));
    addEmptyMount(s, WeaponType::Laser);
    addMount(s, WeaponType::Laser, weapon("L2", 1, 1));
    addMount(s, WeaponType::Missile, weapon("M0", 1, 1));
    addMount(s, WeaponType::Bomb, weapon("B0", 1, 1));
    s.spreads[9] = entries({{7, "rail"}});
    // Rolls 1..4: missile, laser, heavy (empty: nothing moves), laser.
    rolls({1, 0, 3, 0});
    prepareAllOut(*game, s, false);
    EXPECT_EQ(spread9(s), entries({{0, "missile"}, {0, "laser"}, {2, "laser"}}));
    EXPECT_EQ(s.selectedSpread, 9);
    EXPECT_EQ(drawn(), 4u);

    // The lasers keep their order whatever the rolls.
    rolls({0, 0, 1});
    prepareAllOut(*game, s, false);
    EXPECT_EQ(spread9(s), entries({{0, "laser"}, {2, "laser"}, {0, "missile"}}));
}

// With the last argument true only bombs are taken and the laser stays out. There is a single
// kind, hence no order to roll, and the scripted number stays unused.
TEST_F(WeaponFireTest, AllOutWithBombsTakesTheBombsInMountOrderWithoutARoll) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("L0", 1, 1));
    for (int i = 0; i < 3; ++i) addMount(s, WeaponType::Bomb, weapon("B", 1, 1));
    rolls({0});
    prepareAllOut(*game, s, true);
    EXPECT_EQ(spread9(s), entries({{0, "bomb"}, {1, "bomb"}, {2, "bomb"}}));
    EXPECT_EQ(drawn(), 0u);
}

// Without an armed mount there is no valid range to roll in, so the functions must return before
// their first roll. The old laser entry must go as well, or the ship would fire a weapon it does
// not have.
TEST_F(WeaponFireTest, NothingInUseSelectsNothingAndTakesNoRoll) {
    Ship s;
    addEmptyMount(s, WeaponType::Laser);
    s.spreads[9] = entries({{0, "laser"}});
    rolls({0});
    prepareAllOut(*game, s, false);
    EXPECT_TRUE(spread9(s).empty());
    prepareRandomSpread(*game, s);
    aiPrepareSingle(*game, s);
    aiPrepareSystem(*game, s);
    aiPrepareSingleBomb(*game, s);
    EXPECT_TRUE(spread9(s).empty());
    EXPECT_EQ(s.selectedSpread, 9);
    EXPECT_EQ(drawn(), 0u);
}

// The first number gives n, the count of picks, and each pick takes a roll of 1 to 100. Up to 24
// asks for a laser. From 25 on a later kind is asked for, and as this ship has none the pick is
// lost although the laser is still free.
TEST_F(WeaponFireTest, RandomSpreadRollsEachPick) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("L0", 1, 1));
    struct Case {
        int r;  // the roll 1..100
        bool takesLaser;
    };
    for (const Case& c : {Case{1, true}, Case{24, true}, Case{25, false}, Case{100, false}}) {
        rolls({0, c.r - 1});  // n = 1
        prepareRandomSpread(*game, s);
        EXPECT_EQ(spread9(s).size(), c.takesLaser ? 1u : 0u) << c.r;
        EXPECT_EQ(drawn(), 2u);
    }
}

// The scripted 9, 59 and 79 are rolls of 10, 60 and 80. In the second script the repeated rail
// moves on to heavy and is lost there, while the laser and the missile are both still free; only
// the last roll, a 1, takes the laser.
TEST_F(WeaponFireTest, RandomSpreadPassesUsedUpKindsOnButNeverBackToLasers) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("L0", 1, 1));
    addMount(s, WeaponType::Missile, weapon("M0", 1, 1));
    addMount(s, WeaponType::Rail, weapon("R0", 1, 1));
    // n = 3: laser, laser again (used up: the missile), heavy (none: nothing).
    rolls({2, 9, 9, 79});
    prepareRandomSpread(*game, s);
    EXPECT_EQ(spread9(s), entries({{0, "laser"}, {0, "missile"}}));
    // n = 3: rail, rail again (used up: heavy, none), laser.
    rolls({2, 59, 59, 0});
    prepareRandomSpread(*game, s);
    EXPECT_EQ(spread9(s), entries({{0, "rail"}, {0, "laser"}}));
}

// A drawn bomb leaves the pool, so none is taken twice: the same scripted 1 gives mount 1 out of
// 0, 1, 2 and then mount 2 out of 0, 2. The entry holds the mount index, not the place in the
// shrunken pool.
TEST_F(WeaponFireTest, RandomBombSpreadDrawsFromTheRemainingBombs) {
    Ship s;
    for (int i = 0; i < 3; ++i) addMount(s, WeaponType::Bomb, weapon("B", 1, 1));
    // n = 2; the 2nd of three, then the 2nd of the two left (mount 2).
    rolls({1, 1, 1});
    prepareRandomBombSpread(*game, s);
    EXPECT_EQ(spread9(s), entries({{1, "bomb"}, {2, "bomb"}}));
    EXPECT_EQ(drawn(), 3u);
}

// Unlike prepareAllOut, which clears spread 9 when nothing is armed, this function prints its
// message and returns before it touches the ship, so a caller finds the old selection still in
// force.
TEST_F(WeaponFireTest, RandomBombSpreadWithoutBombsKeepsThePreviousSelection) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("L0", 1, 1));
    s.spreads[9] = entries({{0, "laser"}});
    s.selectedSpread = 4;
    rolls({0});
    prepareRandomBombSpread(*game, s);
    EXPECT_EQ(transcript(), msg(2021) + "\n");
    EXPECT_EQ(spread9(s), entries({{0, "laser"}}));
    EXPECT_EQ(s.selectedSpread, 4);
    EXPECT_EQ(drawn(), 0u);
}

// The first number is the count of attempts, and each attempt then rolls for a laser or a missile.
// Rails satisfy neither, so both attempts fail and three numbers are spent on an empty spread.
TEST_F(WeaponFireTest, AiSingleTakesTheFirstLaserOrMissileOnly) {
    Ship rails;
    addMount(rails, WeaponType::Rail, weapon("R0", 1, 1));
    addMount(rails, WeaponType::Rail, weapon("R1", 1, 1));
    rolls({1, 0, 30});  // n = 2, then two attempts
    aiPrepareSingle(*game, rails);
    EXPECT_TRUE(spread9(rails).empty());
    EXPECT_EQ(drawn(), 3u);

    // Mount 0 is empty, so the first armed missile is mount 1. Without a laser aboard, the low
    // rolls that would take one end at the missile too.
    Ship missiles;
    addEmptyMount(missiles, WeaponType::Missile);
    addMount(missiles, WeaponType::Missile, weapon("M1", 1, 1));
    addMount(missiles, WeaponType::Missile, weapon("M2", 1, 1));
    for (int r : {0, 23, 48}) {
        rolls({0, r});
        aiPrepareSingle(*game, missiles);
        EXPECT_EQ(spread9(missiles), entries({{1, "missile"}})) << r;
    }

    // With both kinds aboard the roll decides: 31 takes the missile, 11 the laser.
    Ship both;
    addMount(both, WeaponType::Laser, weapon("L0", 1, 1));
    addMount(both, WeaponType::Missile, weapon("M0", 1, 1));
    rolls({0, 30});
    aiPrepareSingle(*game, both);
    EXPECT_EQ(spread9(both), entries({{0, "missile"}}));
    rolls({0, 10});
    aiPrepareSingle(*game, both);
    EXPECT_EQ(spread9(both), entries({{0, "laser"}}));
}

// A roll of 1 asks for the lasers, 2 for the missiles, and the armed mounts of that kind are taken
// together. The first script meets the missing lasers twice before it reaches the missiles, the
// second goes there at once; the rail stays out of both.
TEST_F(WeaponFireTest, AiSystemChoosesLasersOrMissiles) {
    Ship missiles;
    addMount(missiles, WeaponType::Missile, weapon("M0", 1, 1));
    addEmptyMount(missiles, WeaponType::Missile);
    addMount(missiles, WeaponType::Missile, weapon("M2", 1, 1));
    addMount(missiles, WeaponType::Rail, weapon("R0", 1, 1));
    for (std::vector<int> script : {std::vector<int>{0, 0, 1}, std::vector<int>{1}}) {
        rolls(script);
        aiPrepareSystem(*game, missiles);
        EXPECT_EQ(spread9(missiles), entries({{0, "missile"}, {2, "missile"}}));
    }
    // Lasers found empty are not counted again: rolls 1, 1, 2 take three numbers.
    rolls({0, 0, 1});
    aiPrepareSystem(*game, missiles);
    EXPECT_EQ(drawn(), 3u);

    // The rolling must stop once both kinds have been found empty, or a ship with only rails would
    // keep it going. Rolls of 1 and 2 settle it in two numbers.
    Ship railsOnly;
    addMount(railsOnly, WeaponType::Rail, weapon("R0", 1, 1));
    rolls({0, 1});
    aiPrepareSystem(*game, railsOnly);
    EXPECT_TRUE(spread9(railsOnly).empty());
    EXPECT_EQ(drawn(), 2u);
}

TEST_F(WeaponFireTest, AiBombSelections) {
    Ship s;
    addMount(s, WeaponType::Bomb, weapon("B0", 1, 1));
    addEmptyMount(s, WeaponType::Bomb);
    addMount(s, WeaponType::Bomb, weapon("B2", 1, 1));
    rolls({1});
    aiPrepareSingleBomb(*game, s);  // the 2nd armed bomb
    EXPECT_EQ(spread9(s), entries({{2, "bomb"}}));
    // The working list of candidates is emptied after use, so that nothing left in it can slip
    // into a later selection.
    EXPECT_TRUE(s.candidatesOf(WeaponType::Bomb).empty());
    rolls({0});
    // Takes no Game and makes no roll: the armed bombs are selected together, in mount order.
    aiPrepareBombSystem(s);
    EXPECT_EQ(spread9(s), entries({{0, "bomb"}, {2, "bomb"}}));
    EXPECT_EQ(drawn(), 0u);
}

// The kind numbers are those of the menu: 1 laser, 2 missile, 3 bomb, 4 rail, 5 heavy. They differ
// from the rolls of prepareAllOut, where 3 is rail and 4 heavy. An unknown number such as 6
// empties spread 9 instead of leaving the former weapons in it.
TEST_F(WeaponFireTest, PlayerSelectionsFillSpreadNine) {
    Ship s;
    addMount(s, WeaponType::Missile, weapon("M0", 1, 1));
    addEmptyMount(s, WeaponType::Missile);
    addMount(s, WeaponType::Missile, weapon("M2", 1, 1));
    addMount(s, WeaponType::Bomb, weapon("B0", 1, 1));
    s.spreads[9] = entries({{0, "laser"}});
    selectSystem(s, 2);
    EXPECT_EQ(spread9(s), entries({{0, "missile"}, {2, "missile"}}));
    selectSystem(s, 3);
    EXPECT_EQ(spread9(s), entries({{0, "bomb"}}));
    selectSystem(s, 6);
    EXPECT_TRUE(spread9(s).empty());
    // Another spread is selected first, to show that prepareSingle moves the selection to 9 as
    // well as filling it.
    s.selectedSpread = 2;
    prepareSingle(s, 2, "missile");
    EXPECT_EQ(spread9(s), entries({{2, "missile"}}));
    EXPECT_EQ(s.selectedSpread, 9);
}

// Bombs alone do not make a ship armed here, which agrees with chooseWeapon, where a ship with
// only bombs gets no entry.
TEST_F(WeaponFireTest, HasShipWeaponsIgnoresBombs) {
    Ship s;
    addMount(s, WeaponType::Bomb, weapon("B0", 1, 1));
    EXPECT_FALSE(hasShipWeapons(s));
    addMount(s, WeaponType::Heavy, weapon("H0", 1, 1));
    EXPECT_TRUE(hasShipWeapons(s));
}

// A kind not in use prints message 5 and passes the choice on in the order 1, 2, 4, 5 and back to
// 1. So 2 ends at 4, and 5 wraps round to 1. Bombs are not part of the cycle: a typed 3 gets its
// own message and goes on as 1.
TEST_F(WeaponFireTest, ChooseSystemCyclesToAKindInUse) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("L0", 1, 1));
    addMount(s, WeaponType::Rail, weapon("R0", 1, 1));
    const std::string menu =
        "Please choose from the following weapon types: \n1) Laser\n4) Rail Gun\n>";
    struct Case {
        const char* input;
        std::int32_t expected;
        std::string after;
    };
    const Case cases[] = {
        {"1\n", 1, ""},
        {"4\n", 4, ""},
        {"2\n", 4, msg(5) + "\n\n"},
        {"3\n", 1, msg(2022) + "\n\n"},
        {"5\n", 1, msg(5) + "\n\n"},
        {"9\n", 1, msg(5) + "\n"},   // not 1..5: as if 1 had been entered
        {"x\n", 1, msg(5) + "\n"},
    };
    for (const Case& c : cases) {
        start(c.input);
        givePlayer(s);
        EXPECT_EQ(chooseSystem(*game), c.expected) << c.input;
        EXPECT_EQ(transcript(), menu + "\n\n" + c.after) << c.input;
    }
    // Only heavy weapons: 1 runs the whole cycle 1 -> 2 -> 4 -> 5.
    Ship heavy;
    addMount(heavy, WeaponType::Heavy, weapon("H0", 1, 1));
    start("1\n");
    givePlayer(heavy);
    EXPECT_EQ(chooseSystem(*game), 5);
    // One message for each kind passed over, here 1, 2 and 4.
    const std::string twice = msg(5) + "\n\n";
    EXPECT_EQ(transcript(), "Please choose from the following weapon types: \n5) Heavy Weapon\n>\n\n" +
                                twice + twice + twice);

    // On a ship with no weapons the cycle would find no kind to stop at, so this case is caught
    // before the menu is printed and returns -1.
    start("1\n");
    givePlayer(Ship{});
    EXPECT_EQ(chooseSystem(*game), -1);
    EXPECT_EQ(transcript(), msg(2023) + "\n");
}

// The typed number counts armed mounts across the kinds, while the returned entry holds the mount
// index within its kind: 2 is Beam C at laser mount 2, and 3 is Dart at missile mount 0. The bomb
// is not listed, so 4 is out of range and falls back to the first weapon.
TEST_F(WeaponFireTest, ChooseWeaponNumbersTheArmedMountsOnly) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("Beam A", 1, 1));
    addEmptyMount(s, WeaponType::Laser);
    addMount(s, WeaponType::Laser, weapon("Beam C", 1, 1));
    addMount(s, WeaponType::Missile, weapon("Dart", 1, 1));
    addMount(s, WeaponType::Bomb, weapon("Nuke", 1, 1));
    const std::string list =
        "Please choose from the following weapons: \n1) Beam A\n2) Beam C\n3) Dart\n>\n\n";
    start("2\n");
    givePlayer(s);
    EXPECT_EQ(chooseWeapon(*game), (SpreadEntry{2, "laser"}));
    EXPECT_EQ(transcript(), list);

    start("3\n");
    givePlayer(s);
    EXPECT_EQ(chooseWeapon(*game), (SpreadEntry{0, "missile"}));

    start("4\n");
    givePlayer(s);
    EXPECT_EQ(chooseWeapon(*game), (SpreadEntry{0, "laser"}));
    EXPECT_EQ(transcript(), list + msg(5) + "\n");

    // Here the heading is printed before the lack of weapons is noticed, unlike in chooseSystem,
    // so it stands above the message.
    Ship bombsOnly;
    addMount(bombsOnly, WeaponType::Bomb, weapon("Nuke", 1, 1));
    start("1\n");
    givePlayer(bombsOnly);
    EXPECT_EQ(chooseWeapon(*game), std::nullopt);
    EXPECT_EQ(transcript(), "Please choose from the following weapons: \n" + msg(2023) + "\n");
}

// Mount 0 is empty, so the listed numbers 1 and 2 are mounts 1 and 2. An answer outside the list,
// here 0, falls back to the first armed bomb.
TEST_F(WeaponFireTest, ChooseBombListsTheArmedBombs) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("Beam", 1, 1));
    addEmptyMount(s, WeaponType::Bomb);
    addMount(s, WeaponType::Bomb, weapon("Nuke", 1, 1));
    addMount(s, WeaponType::Bomb, weapon("Frag", 1, 1));
    start("2\n");
    givePlayer(s);
    EXPECT_EQ(chooseBomb(*game), (SpreadEntry{2, "bomb"}));
    EXPECT_EQ(transcript(), "Please choose from the following weapons: \n1) Nuke\n2) Frag\n>\n\n");
    start("0\n");
    givePlayer(s);
    EXPECT_EQ(chooseBomb(*game), (SpreadEntry{1, "bomb"}));
    start("1\n");
    givePlayer(Ship{});
    EXPECT_EQ(chooseBomb(*game), std::nullopt);
}

// The list stops one short of the limit and skips empty spreads, so a limit of 4 shows 1 and 3. A
// cancel and a refused answer both return 0; only the refusal prints message 2019.
TEST_F(WeaponFireTest, ChooseSpreadOffersTheFilledStoredSpreads) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("Beam", 1, 1));
    s.spreads[1] = entries({{0, "laser"}});
    s.spreads[3] = entries({{0, "laser"}});
    const std::string list =
        "Please choose one of the following weapon spreads: \n\n0) Cancel\n1) Weapon Spread 1\n"
        "3) Weapon Spread 3\n>\n\n";
    struct Case {
        const char* input;
        std::int32_t expected;
        std::string after;
    };
    const Case cases[] = {
        {"3\n", 3, ""},         {"1\n", 1, ""},
        {"0\n", 0, ""},         {"2\n", 0, msg(2019) + "\n"},
        {"4\n", 0, msg(2019) + "\n"},  // spread 4 = max is accepted only when filled
        {"-1\n", 0, msg(2019) + "\n"}, {"x\n", 0, msg(2019) + "\n"},
    };
    for (const Case& c : cases) {
        start(c.input);
        givePlayer(s);
        EXPECT_EQ(chooseSpread(*game, 4), c.expected) << c.input;
        EXPECT_EQ(transcript(), list + c.after) << c.input;
    }
    // Spread number max itself is accepted when filled, though not listed.
    s.spreads[4] = entries({{0, "laser"}});
    start("4\n");
    givePlayer(s);
    EXPECT_EQ(chooseSpread(*game, 4), 4);
    start("5\n");
    givePlayer(s);
    EXPECT_EQ(chooseSpread(*game, 4), 0);

    // A limit of 0 leaves nothing to offer. No question is asked, hence the empty input.
    start("");
    givePlayer(s);
    EXPECT_EQ(chooseSpread(*game, 0), 0);
    EXPECT_EQ(transcript(), msg(2020) + "\n");

    // A filled spread does not help a ship without weapons. The -1 lets a caller tell this from
    // the 0 of a cancel.
    Ship unarmed;
    unarmed.spreads[1] = entries({{0, "laser"}});
    start("");
    givePlayer(unarmed);
    EXPECT_EQ(chooseSpread(*game, 4), -1);
    EXPECT_EQ(transcript(), msg(2023) + "\n");
}

// The limit of 15 is cut to 9, so the list ends at 8 and 10 is refused even though it is below 15.
// Without the cut, 10 would be looked up past the last numbered spread.
TEST_F(WeaponFireTest, ASpreadLimitAboveNineCountsAsNine) {
    Ship s;
    addMount(s, WeaponType::Laser, weapon("Beam", 1, 1));
    for (int b = 1; b <= 9; ++b) s.spreads[static_cast<std::size_t>(b)] = entries({{0, "laser"}});
    start("10\n");
    givePlayer(s);
    EXPECT_EQ(chooseSpread(*game, 15), 0);
    const std::string out = transcript();
    EXPECT_NE(out.find("8) Weapon Spread 8\n>"), std::string::npos) << out;
    EXPECT_EQ(out.find("9) Weapon Spread 9"), std::string::npos);
    EXPECT_NE(out.find(msg(2019)), std::string::npos);
}

// ---------------------------------------------------------------------------
// Attack steps.

TEST_F(WeaponFireTest, FireAtShipAppliesTheVolleyAndClearsTheDestroyedFlag) {
    // Fixed damages of 10 and 5 make a volley of 15. Tom's shields take 5, the other 10 pass
    // through his empty armor, and the hull drops from 100 to 90. The 99 left in volleyDamage must
    // be cleared first, or it would count in this attack.
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Rail", 10, 10));
    addMount(attacker, WeaponType::Heavy, weapon("Heavy", 5, 5));
    Ship target = ship("Tom", 5, 0, 100);
    battle->volley.volleyDamage = 99;  // left from an earlier attack
    battle->fireMode = FireMode::AllOut;
    rolls({2, 3});  // rail, heavy
    prepareAllOut(*game, attacker, false);
    rolls({0});
    fireAtShip(*battle, attacker, target);
    EXPECT_EQ(target.SPoints, 0.0f);
    EXPECT_EQ(target.HPoints, 90.0f);
    EXPECT_EQ(transcript(),
              "Ann has done 15.00 damage to Tom's shields.  10.00 damage has spilled over onto Tom's "
              "armor.\n\nAnn has done 10.00 damage to Tom's hull.\n\n" +
                  std::string(kPause));
    EXPECT_FALSE(battle->volley.targetDestroyed);
}

TEST_F(WeaponFireTest, ATargetDestroyedByThePiercingHitTakesNoFurtherRolls) {
    // The Lance's 50 exceeds a hull of 20 with no shields or armor before it, so the second
    // weapon's turn never comes; its damage roll would have been a second number. The hull stops
    // at 0 and does not go to -30.
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Rail, weapon("Lance", 50, 50, "piercing1"));
    addMount(attacker, WeaponType::Rail, weapon("Rail", 10, 20));
    Ship target = ship("Tom", 0, 0, 20);
    battle->fireMode = FireMode::System;
    selectSystem(attacker, 4);
    rolls({0});
    fireAtShip(*battle, attacker, target);
    EXPECT_EQ(drawn(), 1u);
    EXPECT_EQ(target.HPoints, 0.0f);
    // The hull is gone, yet the flag is down again on return. It serves one attack only: left
    // true, it would carry over to the next target.
    EXPECT_FALSE(battle->volley.targetDestroyed);
}

TEST_F(WeaponFireTest, AnEmptyFireListReportsNoDamage) {
    // An unarmed ship leaves spread 9 empty, so Single finds no first entry to take. The attack
    // still runs to its end, with a report of 0.00 and the pause.
    Ship attacker = ship("Ann", 0, 0, 100);
    Ship target = ship("Tom", 30, 0, 100);
    battle->fireMode = FireMode::Single;
    aiPrepareSingle(*game, attacker);
    fireAtShip(*battle, attacker, target);
    EXPECT_EQ(transcript(), "Ann has done 0.00 damage to Tom's shields.\n\n" + std::string(kPause));
    EXPECT_EQ(target.SPoints, 30.0f);
}

// One selection serves all three attacks. The beam does a fixed 20, so 50 becomes 30 twice and 100
// becomes 80. Each attack still takes a number, three in all, though a range of 20 to 20 makes its
// value irrelevant.
TEST_F(WeaponFireTest, PlanetAttacksGoToTheirTarget) {
    Ship attacker = ship("Ann", 0, 0, 100);
    addMount(attacker, WeaponType::Laser, weapon("Beam", 20, 20));
    Planet planet;
    planet.Name = "Vega";
    planet.Current_Pop = 100;
    planet.shields.push_back(PlanetaryShield{});
    planet.shields[0].Name = "Aegis";
    planet.shields[0].Strength = 50;
    planet.defenses.push_back(PlanetaryDefense{});
    planet.defenses[0].Name = "Flak";
    planet.defenses[0].Integrity = 50;
    battle->fireMode = FireMode::Single;
    prepareSingle(attacker, 0, "laser");

    rolls({0});
    fireAtShield(*battle, attacker, planet.shields[0], planet);
    EXPECT_EQ(planet.shields[0].Strength, 30.0f);
    fireAtDefense(*battle, attacker, planet.defenses[0], planet);
    EXPECT_EQ(planet.defenses[0].Integrity, 30.0f);
    bombPopulation(*battle, attacker, planet);
    EXPECT_EQ(planet.Current_Pop, 80);
    EXPECT_EQ(drawn(), 3u);
    EXPECT_EQ(transcript(),
              "Ann has done 20.00 damage to Vega's Aegis planetary shield system.\n\n" + std::string(kPause) +
                  "Ann has done 20.00 damage to Vega's Flak planetary defense system.\n\n" + kPause +
                  "Ann has killed 20.00 of Vega's population.\n\n" + kPause);
}

// A scripted 4 in the range 10 to 20 gives 10 + 4 = 14. Napalm's 5 comes off first and takes no
// number, which leaves the armor at 100 - 5 - 14 = 81.
TEST_F(WeaponFireTest, ADefenseShotUsesTheDefensesRangeAndName) {
    PlanetaryDefense defense;
    defense.Name = "Flak";
    defense.MinDamage = 10;
    defense.MaxDamage = 20;
    defense.DamageType = "piercing3";  // has no effect on the shot
    Ship target = ship("Tom", 0, 100, 100);
    addEffect(target, "Napalm", 2, 5);
    battle->fireMode = FireMode::AllOut;
    rolls({4});
    defenseFiresAtShip(*battle, defense, target);
    // A defense has no spreads to select from, so the shot sets the mode and a one-entry list
    // itself. The AllOut set above is lost, and a later attack has to set its mode again.
    EXPECT_EQ(battle->fireMode, FireMode::Single);
    EXPECT_EQ(battle->fireList, entries({{0, "defense"}}));
    EXPECT_EQ(target.APoints, 100.0f - 5.0f - 14.0f);  // the tick, then the shot
    EXPECT_EQ(transcript(), "Tom has suffered 5.00 damage to their armor caused by Napalm.\n\n" +
                                std::string(kPause) + "Flak has done 14.00 damage to Tom's armor.\n\n" +
                                kPause);
    EXPECT_EQ(drawn(), 1u);
}

// The name is printed as given, so a defense can be announced as well as a captain.
TEST_F(WeaponFireTest, AnnounceMiss) {
    announceMiss(*game, "Flak");
    EXPECT_EQ(transcript(), "Flak's attack missed!\n\n");
}

}  // namespace
}  // namespace vk::combat_test
