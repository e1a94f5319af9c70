/*
 * Checks the steps a ship battle is built from one at a time: turn order, fleet size, status
 * display, target choice, downtime, the retreat roll and the fire menu. A test builds a fixture
 * with scripted input and random numbers, sets the ships and counts by hand, calls a single battle
 * function, then compares its result and often the exact transcript. Table-driven tests make a new
 * fixture for each case, because input, rolls and transcript belong to the fixture and would carry
 * over.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/ShipBattle.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;

// Sets only what a turn entry holds, the captain's name and the initiative; the rest of the ship
// keeps its defaults.
Ship shipNamed(const std::string& captain, int initiative) {
    Ship ship;
    ship.captainName = captain;
    ship.MInit = initiative;
    return ship;
}

Player wingmanNamed(const std::string& captain, int initiative) {
    Player wingman;
    wingman.captainName = captain;
    wingman.MInit = initiative;
    return wingman;
}

// Initiative sorts from high to low, and ties keep the order of joining: player, wingmen, lead
// enemy, extra enemies. So Wing2 comes before Extra2 at 8, and Player, Wing1, Lead and Extra3
// follow in that order at 5. An unstable sort could break this.
TEST(ShipBattleTest, TurnOrderIsByInitiativeAndKeepsInsertionOrderAmongEquals) {
    BattleFixture f;
    Player& player = f.game.player;
    player.captainName = "Player";
    player.MInit = 5;
    player.Wingmen = {wingmanNamed("Wing1", 5), wingmanNamed("Wing2", 8)};
    f.game.state.leadEnemy = shipNamed("Lead", 5);
    f.game.state.extraEnemies = {shipNamed("Extra1", 3), shipNamed("Extra2", 8), shipNamed("Extra3", 5)};
    // An entry left from an earlier battle must be dropped by the rebuild; with initiative 99 it
    // would otherwise come first.
    f.fight.turnOrder = {TurnEntry{"Leftover", 99}};
    buildTurnOrder(f.fight);
    std::vector<std::string> names;
    std::vector<int> initiatives;
    for (const TurnEntry& e : f.fight.turnOrder) {
        names.push_back(e.captainName);
        initiatives.push_back(e.MInit);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Wing2", "Extra2", "Player", "Wing1", "Lead", "Extra3", "Extra1"}));
    EXPECT_EQ(initiatives, (std::vector<int>{8, 8, 5, 5, 5, 5, 3}));
    // Building the order also puts the ships into the fight. The state matters later, since
    // chooseTarget passes over an extra ship marked Retreated or Surrendered.
    EXPECT_EQ(player.battleState, "In Battle");
    EXPECT_EQ(player.Wingmen[1].battleState, "In Battle");
    EXPECT_EQ(f.game.state.leadEnemy.battleState, "In Battle");
    EXPECT_EQ(f.game.state.extraEnemies[2].battleState, "In Battle");
}

TEST(ShipBattleTest, ExtraEnemyCountBandsByLevel) {
    struct Case {
        int level;
        int r;
        int count;
    };
    // The rows sit on both sides of each band's edge. At level 30, rolls up to 600 give no extra
    // ship, 601 to 900 one, and 901 upwards two. Level 31 moves to a table with edges at 300 and
    // 745, level 61 to one with edges at 150 and 600, and both of these go up to three ships.
    const Case cases[] = {{1, 1, 0},    {30, 600, 0},  {30, 601, 1},  {30, 900, 1},  {30, 901, 2},
                          {30, 1000, 2}, {31, 300, 1}, {31, 301, 2},  {60, 745, 2},  {60, 746, 3},
                          {61, 150, 1}, {61, 151, 2},  {99, 600, 2},  {99, 601, 3},  {99, 1000, 3}};
    for (const Case& c : cases) {
        BattleFixture f("", {forRoll(c.r)});
        f.game.player.CEXPLvl = c.level;
        // Two wingmen fly along in each case, and level 30 with roll 600 still gives 0, so their
        // presence alone adds no enemy.
        f.game.player.Wingmen = {wingmanNamed("W", 1), wingmanNamed("V", 1)};
        rollExtraEnemyCount(f.fight);
        EXPECT_EQ(f.fight.extraEnemyCount, c.count) << c.level << " " << c.r;
    }
}

// The numbers give easy percentages: shields 100 of 200 are 50%, hull 12.5 of 50 is 25%. Armor has
// a maximum of zero, which must print as 0.00% and not as the result of a division by zero.
Ship statusShip() {
    Ship ship;
    ship.captainName = "Zorg";
    ship.captainRank = "Ensign";
    ship.Name = "Osprey";
    ship.SPoints = 100.0f;
    ship.MSPoints = 200.0f;
    ship.APoints = 0.0f;
    ship.MAPoints = 0.0f;
    ship.HPoints = 12.5f;
    ship.MHPoints = 50.0f;
    return ship;
}

TEST(ShipBattleTest, StatusDisplayShowsPercentagesAndDowntimeOfADisabledShip) {
    BattleFixture f;
    Ship ship = statusShip();
    showTargetStatus(f.game, ship);
    EXPECT_EQ(f.transcript(),
              "Zorg's Status\nZorg's Rank: Ensign\nZorg's Ship: Osprey\nOsprey's Status: Green\n"
              "Osprey's Shield Strength: 50.00% (100.00 / 200.00)\n"
              "Osprey's Armor Strength: 0.00% (0.00 / 0.00)\n"
              "Osprey's Hull Strength: 25.00% (12.50 / 50.00)\n<PAUSE>\n<CLS>\n");
    BattleFixture g;
    ship.disabled = true;
    ship.downtime = 3;
    // Writes the status straight to a stream. The downtime line belongs between the status and the
    // shields, and only a disabled ship has it.
    printShipStatus(g.console.out(), ship);
    EXPECT_NE(g.transcript().find("Osprey's Status: Disabled\nOsprey's Downtime: 3\nOsprey's Shield"),
              std::string::npos);
}

TEST(ShipBattleTest, ChooseTargetNumbersFromZeroAgainstTheExtraShipCount) {
    struct Case {
        const char* input;
        int result;
        int shown;
    };
    // Offers run from target 0 and stop at the first yes, so "N", "Y" shows two ships and picks 1.
    // Any other answer, such as "x" or "no", declines; after three refusals the choice falls back
    // to 0.
    const Case cases[] = {{"n\nn\ny\n", 2, 3}, {"N\nY\n", 1, 2}, {"y\n", 0, 1}, {"n\nx\nno\n", 0, 3}};
    for (const Case& c : cases) {
        BattleFixture f(c.input);
        GameState& state = f.game.state;
        state.leadEnemy = statusShip();
        state.extraEnemies = {statusShip(), statusShip()};
        state.extraEnemies[0].captainName = "Second";
        state.extraEnemies[1].captainName = "Third";
        f.fight.extraEnemyCount = 2;
        EXPECT_EQ(chooseTarget(f.fight, 3), c.result) << c.input;
        std::string out = f.transcript();
        EXPECT_EQ(out.find(f.message(26)), 0u);
        for (int i = 0; i < 3; ++i) {
            std::string line = "Target " + std::to_string(i) + " of 2\n";
            EXPECT_EQ(out.find(line) != std::string::npos, i < c.shown) << c.input << " " << i;
        }
        // The status shown with an offer must not wait for a key, unlike the one from
        // showTargetStatus.
        EXPECT_EQ(out.find("<PAUSE>"), std::string::npos);
    }
    // Only ships still in the fight are offered; declining them all gives the
    // first of them, never a wreck or a ship that left.
    struct Fight {
        float leadHull;
        const char* secondState;
        const char* input;
        int result;
        std::vector<int> offered;
    };
    // Ships keep their own numbers when others are skipped. With the lead at zero hull and the
    // second ship retreated, the only offer reads "Target 2 of 2", and declining it still returns
    // 2.
    const Fight fights[] = {
        {0.0f, "Retreated", "n\n", 2, {2}},
        {0.0f, "In Battle", "n\nn\n", 1, {1, 2}},
        {0.0f, "Surrendered", "y\n", 2, {2}},
        {12.5f, "Retreated", "n\nn\n", 0, {0, 2}},
    };
    for (const Fight& c : fights) {
        BattleFixture f(c.input);
        GameState& state = f.game.state;
        state.leadEnemy = statusShip();
        state.leadEnemy.HPoints = c.leadHull;
        state.extraEnemies = {statusShip(), statusShip()};
        state.extraEnemies[0].battleState = c.secondState;
        state.extraEnemies[1].battleState = "In Battle";
        f.fight.extraEnemyCount = 2;
        EXPECT_EQ(chooseTarget(f.fight, 3), c.result) << c.input;
        std::vector<int> offered;
        for (int i = 0; i < 3; ++i) {
            if (f.transcript().find("Target " + std::to_string(i) + " of 2\n") != std::string::npos)
                offered.push_back(i);
        }
        EXPECT_EQ(offered, c.offered) << c.leadHull << " " << c.secondState;
    }

    // A lone ship is offered too, and refusing it still returns 0, so the caller gets a valid
    // target.
    BattleFixture f("n\n");
    f.game.state.leadEnemy = statusShip();
    f.fight.extraEnemyCount = 0;
    EXPECT_EQ(chooseTarget(f.fight, 1), 0);
    EXPECT_EQ(f.transcript(), f.message(26) + "Target 0 of 0\n" +
                                  "Zorg's Status\nZorg's Rank: Ensign\nZorg's Ship: Osprey\nOsprey's Status: Green\n"
                                  "Osprey's Shield Strength: 50.00% (100.00 / 200.00)\n"
                                  "Osprey's Armor Strength: 0.00% (0.00 / 0.00)\n"
                                  "Osprey's Hull Strength: 25.00% (12.50 / 50.00)\n"
                                  "\n\nDo you wish to target this vessle?\n(Y/y)es/(N/n)o\n> \n\n");
}

TEST(ShipBattleTest, DowntimeCountdownCostsExactlyTheDowntimeInTurns) {
    Ship ship;
    ship.disabled = true;
    ship.disabledAux = true;
    ship.downtime = 3;
    int lost = 0;
    // The limit of 10 ends the loop if the countdown never frees the ship; the test then fails
    // instead of hanging.
    while (ship.disabled && lost < 10) {
        downtimeCountdown(ship);
        ++lost;
    }
    EXPECT_EQ(lost, 3);
    EXPECT_FALSE(ship.disabledAux);
    EXPECT_EQ(ship.downtime, 0);

    // A disabled ship with no downtime left to count stays disabled, and the counter does not drop
    // below zero.
    Ship stuck;
    stuck.disabled = true;
    stuck.downtime = 0;
    downtimeCountdown(stuck);
    EXPECT_TRUE(stuck.disabled);
    EXPECT_EQ(stuck.downtime, 0);
}

TEST(ShipBattleTest, RetreatRollSucceedsInItsTwoBands) {
    // Rolls 16 to 36 and 76 to 100 succeed; the cases test both sides of each edge.
    const std::pair<int, bool> cases[] = {{1, false},  {15, false}, {16, true},  {36, true},
                                          {37, false}, {75, false}, {76, true},  {100, true}};
    for (auto [r, success] : cases) {
        BattleFixture f("", {forRoll(r)});
        EXPECT_EQ(retreatRoll(f.game), success) << r;
        EXPECT_EQ(f.game.state.lastRoll, r);
    }
}

TEST(ShipBattleTest, FireMenuTakesOneToFourAndDefaultsToAllWeapons) {
    const std::pair<const char*, int> cases[] = {{"1\n", 1}, {"4\n", 4}, {"0\n", 1}, {"5\n", 1}, {"fire\n", 1}};
    for (auto [input, choice] : cases) {
        BattleFixture f(input);
        EXPECT_EQ(fireMenu(f.game), choice) << input;
        std::string expected =
            "1) Fire all weapons\n2) Fire weapon spread\n3) Fire weapon system\n4) Fire specific weapons\n> \n";
        // Typing 1 and falling back to 1 return the same choice, so only message 5 tells a valid
        // answer from a rejected one.
        if (std::string(input) != "1\n" && std::string(input) != "4\n") expected += f.message(5);
        EXPECT_EQ(f.transcript(), expected) << input;
    }
}

}  // namespace
}  // namespace vk
