/*
 * Checks what a finished battle gives and takes: loot, experience, kills, bounty marks, the reward
 * table, and the clone that saves a destroyed captain. The tests build enemies from catalog rows,
 * put them into the game state as a lead enemy and extra enemies, run the outcome, and then read
 * the player's counters and the printed text. Random numbers come from a queue, so loot and share
 * rolls are fixed in advance. Counters are also tested at the largest 32-bit value, where they
 * have to stop and not wrap.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include <sstream>

#include "battle/Outcome.h"
#include "model/MissionRules.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;

// The catalog row of a ship type, read the way the outcome reads it.
ShipRow catalogShip(Game& game, int id) {
    // The row comes from whatever was loaded last, so load has to run first. It is returned by
    // value, which lets a test keep it while the outcome loads other rows.
    game.data.enemyData.load(id, "Ship_Data");
    return game.data.enemyData.ship();
}

// A destroyed ship is built with 0 hull points and the state "In Battle", so the outcome has to
// recognise it by its points. The other states are stored as given, with 50 of 100 points left.
Ship enemyOfType(Game& game, int id, const std::string& state) {
    Ship ship;
    ShipRow row = catalogShip(game, id);
    ship.shipTypeId = id;
    ship.Class = row.Class;
    ship.Name = row.Name;
    ship.captainName = "Enemy " + std::to_string(id);
    ship.MHPoints = 100.0f;
    ship.HPoints = state == "Destroyed" ? 0.0f : 50.0f;
    ship.battleState = state == "Destroyed" ? "In Battle" : state;
    return ship;
}

// Rolls 1 to 40 give the whole amount, 41 to 75 give 15 percent and 76 to 100 give 25 percent; the
// cases sit on both sides of each border. Fractions are dropped: 15 percent of 13 is 1.95 and
// gives 1, 25 percent is 3.25 and gives 3.
TEST(OutcomeTest, ShareIsWholeFifteenOrTwentyFivePercentTruncated) {
    struct Case {
        int r;
        int amount;
        int share;
    };
    const Case cases[] = {{1, 13, 13}, {40, 13, 13}, {41, 13, 1}, {75, 13, 1},
                          {76, 13, 3}, {100, 13, 3}, {50, 0, 0},  {90, 1000, 250}};
    for (const Case& c : cases) {
        test::QueuedRandom random({forRoll(c.r)});
        EXPECT_EQ(shareOf(random, c.amount), c.share) << c.r << " " << c.amount;
    }
}

// The first number is the loot roll c, which decides what is kept, and then one number follows for
// each column the class rolls. A number is added to the class's lowest value: a Frigate's 10 and
// 20 give 45 + 10 = 55 Lithium and 80 + 20 = 100 EXP. Columns that c does not unlock are still
// drawn, as the Frigate with c 20 shows, so the sequence of numbers does not depend on what is
// kept.
TEST(OutcomeTest, CargoPreparationTakesCatalogCargoAndTheClassRollsByLootRoll) {
    struct Case {
        const char* shipClass;
        int c;
        std::vector<int> classRolls;  // numbers for the class rolls, in column order
        int platinum, lithium, waste, exp;
    };
    const Case cases[] = {
        // A frigate rolls only Lithium and EXP; with c 20 only the EXP is kept.
        {"Frigate", 20, {0, 0}, 0, 0, 0, 80},
        {"Frigate", 26, {10, 20}, 0, 55, 0, 100},
        {"Destroyer", 60, {0, 5, 0}, 0, 0, 13, 120},
        {"Cruiser", 145, {1, 2, 3}, 0, 346, 21, 248},
        {"Titan", 146, {11, 0, 0, 0}, 12, 980, 95, 1025},
        {"Battle Cruiser", 150, {0, 0, 0, 0}, 1, 490, 34, 470},
        {"Command Ship", 150, {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        BattleFixture f;
        Ship ship = enemyOfType(f.game, 1, "Destroyed");
        // Class alone is replaced while shipTypeId stays 1, so the class rolls follow the case and
        // the six cargo values still come from catalog row 1.
        ship.Class = c.shipClass;
        f.random.push({forRoll(c.c)});
        f.random.push(c.classRolls);
        f.random.setFallback(7777);  // nothing else may be drawn
        prepareCargo(f.game, ship);
        EXPECT_EQ(f.random.left(), 0u) << c.shipClass;
        // One loot roll plus the class rolls; a Command Ship has no class rolls and takes the loot
        // roll alone.
        EXPECT_EQ(f.random.drawn(), 1 + c.classRolls.size()) << c.shipClass;
        ShipRow row = catalogShip(f.game, 1);
        EXPECT_EQ(ship.Xarn, row.Cargo[0]);
        EXPECT_EQ(ship.Rubies, row.Cargo[1]);
        EXPECT_EQ(ship.Diamonds, row.Cargo[2]);
        EXPECT_EQ(ship.Draconic, row.Cargo[3]);
        EXPECT_EQ(ship.Uranium, row.Cargo[4]);
        EXPECT_EQ(ship.Plutonium, row.Cargo[5]);
        EXPECT_EQ(ship.Platinum, c.platinum) << c.shipClass;
        EXPECT_EQ(ship.Lithium, c.lithium) << c.shipClass;
        EXPECT_EQ(ship.Nuclear_Waste, c.waste) << c.shipClass;
        EXPECT_EQ(ship.expValue, c.exp) << c.shipClass;
    }
}

// With every number 0 each roll gives its lowest value: loot roll 1 (no
// extras), the class minimum for EXP and a whole share of every amount.
struct OutcomeScene : BattleFixture {
    // Level 1 ends at 4599 experience. The 100 Xarn let a test see that spoils are added to what
    // the player has and do not replace it.
    OutcomeScene() {
        game.player.Xarn = 100;
        game.player.CEXPLvl = 1;
        game.player.CEXPTNL = 4599;
    }
    // The first state goes to the lead enemy, so the list must not be empty. The extra enemies are
    // cleared first, which lets a test run a second battle in the same scene.
    void fleet(std::vector<std::string> states) {
        game.state.leadEnemy = enemyOfType(game, 1, states[0]);
        game.state.extraEnemies.clear();
        for (std::size_t i = 1; i < states.size(); ++i)
            game.state.extraEnemies.push_back(enemyOfType(game, 1, states[i]));
    }
    // Sums the counters of all seven ship classes, so a kill booked under the wrong class is still
    // noticed.
    int kills() const {
        const Player& p = game.player;
        return p.FKills + p.DKills + p.CKills + p.BCKills + p.BKills + p.MKills + p.TKills;
    }
};

// The retreated ship and the one still fighting add nothing. A surrendered ship pays its cargo
// twice, which makes three shares with the destroyed one, but its experience and its kill count
// once.
TEST(OutcomeTest, OnlyDestroyedAndSurrenderedShipsYieldSpoilsAndKills) {
    OutcomeScene s;
    s.fleet({"Destroyed", "Surrendered", "Retreated", "In Battle"});
    ShipRow row = catalogShip(s.game, 1);
    int expMin = 0;
    s.game.state.leadEnemy.Class = "Frigate";
    for (Ship& e : s.game.state.extraEnemies) e.Class = "Frigate";
    // The lowest EXP of a Frigate, which is what a queued number of 0 gives.
    expMin = 80;
    shipBattleOutcome(s.game, false);
    const Player& p = s.game.player;
    // One share of the destroyed ship, two of the surrendered one.
    EXPECT_EQ(p.Xarn, 100 + 3 * row.Cargo[0]);
    EXPECT_EQ(p.Rubies, 3 * row.Cargo[1]);
    EXPECT_EQ(p.Plutonium, 3 * row.Cargo[5]);
    // Experience is not doubled for the surrender.
    EXPECT_EQ(p.CEXP, 2 * expMin);
    EXPECT_EQ(p.FKills, 2);
    EXPECT_EQ(s.kills(), 2);
}

// Spoils are not withheld here, yet ships that still have hull points and never gave up yield
// nothing.
TEST(OutcomeTest, EncounterEndedByHailCountsNoKill) {
    OutcomeScene s;
    s.fleet({"In Battle", "In Battle"});
    shipBattleOutcome(s.game, false);
    EXPECT_EQ(s.kills(), 0);
    EXPECT_EQ(s.game.player.CEXP, 0);
    EXPECT_EQ(s.game.player.Xarn, 100);
}

// With true as the second argument the destroyed ships are passed over before any loot is rolled,
// hence the 0 draws, while the table is still printed with its kill rows.
TEST(OutcomeTest, WithheldSpoilsShowATableWithNothingAdded) {
    OutcomeScene s;
    s.fleet({"Destroyed", "Destroyed"});
    shipBattleOutcome(s.game, true);
    EXPECT_EQ(s.kills(), 0);
    EXPECT_EQ(s.game.player.Xarn, 100);
    EXPECT_EQ(s.game.player.CEXP, 0);
    std::string out = s.transcript();
    EXPECT_NE(out.find("Xarn: 100 -> 100(+0)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Frigate Kills: 0 -> 0(+0)\n"), std::string::npos) << out;
    EXPECT_EQ(s.random.drawn(), 0u);
}

// 4598 + 80 = 4678 passes the threshold of 4599, so the level becomes 2 and the next threshold
// 9199. Experience keeps its total and is not reset by the level.
TEST(OutcomeTest, ExperienceRaisesOneLevelAtTheThreshold) {
    OutcomeScene s;
    s.fleet({"Destroyed"});
    s.game.state.leadEnemy.Class = "Frigate";
    s.game.player.CEXP = 4598;
    shipBattleOutcome(s.game, false);  // 80 experience
    EXPECT_EQ(s.game.player.CEXP, 4678);
    EXPECT_EQ(s.game.player.CEXPLvl, 2);
    EXPECT_EQ(s.game.player.CEXPTNL, 9199);
    EXPECT_EQ(s.game.player.captainRank, "Private");
}

// Mission_State is left at its default of 0, a bounty still open. A kill sets it to 1, and the
// payment turns it into 2.
Mission bountyFor(const std::string& shipClass, int id) {
    Mission bounty;
    bounty.ID = id;
    bounty.Type = "Bounty";
    bounty.Target_Ship_Class = shipClass;
    return bounty;
}

// Each destroyed ship marks the oldest bounty still hunting its class, and
// only that one; a surrendered ship, a ship of another class and a mining
// mission mark nothing.
TEST(OutcomeTest, DestroyedShipMarksOnlyTheOldestBountyHuntingItsClass) {
    OutcomeScene s;
    s.fleet({"Destroyed", "Surrendered", "Destroyed"});
    s.game.state.leadEnemy.Class = "Destroyer";
    s.game.state.extraEnemies[0].Class = "Cruiser";
    s.game.state.extraEnemies[1].Class = "Frigate";
    Mission mining;
    mining.Type = "Mining";
    mining.Target_Ship_Class = "Destroyer";
    s.game.player.Missions = {mining, bountyFor("Battleship", 24), bountyFor("Destroyer", 9),
                              bountyFor("Destroyer", 10), bountyFor("Cruiser", 16)};
    shipBattleOutcome(s.game, false);
    std::vector<int> states;
    for (const Mission& m : s.game.player.Missions) states.push_back(m.Mission_State);
    // The lead Destroyer marks the first Destroyer bounty in the list and leaves the second open.
    // The Cruiser surrendered, so its bounty stays open, and no bounty asks for the Frigate.
    EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 0, 0}));
}

// The frigate kill of the report pays no Battleship bounty, and two kills of
// one class mark two bounties of that class, one each; the class words of the
// weapon catalog name the same class.
TEST(OutcomeTest, KillsMarkBountiesOfTheirOwnClassOneEach) {
    OutcomeScene s;
    s.fleet({"Destroyed", "Destroyed", "Destroyed"});
    s.game.state.leadEnemy.Class = "Frigate";
    s.game.state.extraEnemies[0].Class = "Battle Cruiser";
    s.game.state.extraEnemies[1].Class = "Battle Cruiser";
    s.game.player.Missions = {bountyFor("Battleship", 24), bountyFor("Battlecruiser", 20),
                              bountyFor("Battle Cruiser", 21), bountyFor("Battle Cruiser", 22)};
    shipBattleOutcome(s.game, false);
    std::vector<int> states;
    for (const Mission& m : s.game.player.Missions) states.push_back(m.Mission_State);
    // The Frigate leaves the Battleship bounty at 0. The two Battle Cruisers mark the next two
    // entries, the first of them despite its one-word spelling, and the fourth has no kill left to
    // claim it.
    EXPECT_EQ(states, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(s.game.player.BCKills, 2);
    EXPECT_EQ(s.game.player.FKills, 1);
}

// A kill before the bounty was taken does not bank up for it; the bounty's
// own target pays once at the office.
TEST(OutcomeTest, BountyPaysForItsOwnTargetDestroyedAfterItWasTaken) {
    OutcomeScene s;
    Player& p = s.game.player;
    s.fleet({"Destroyed"});
    s.game.state.leadEnemy.Class = "Frigate";
    shipBattleOutcome(s.game, false);
    const int xarn = p.Xarn;
    std::ostringstream office;
    // Mission 2 of the content: a Frigate bounty of 450.
    ASSERT_TRUE(acceptMission(p, s.game.data.missionData, s.game.data.messages, office, 2));
    // The Frigate was destroyed before the bounty was accepted, so this evaluation must neither
    // pay nor close it.
    evaluateMission(p, s.game.data.missionData, s.game.data.messages, office, s.random, 0);
    EXPECT_EQ(p.Xarn, xarn);
    ASSERT_EQ(p.Missions.size(), 1u);
    EXPECT_EQ(p.Missions[0].Mission_State, 0);

    s.fleet({"Destroyed"});
    s.game.state.leadEnemy.Class = "Frigate";
    shipBattleOutcome(s.game, false);
    // Read after the battle because the battle itself pays out Xarn; the difference that follows
    // is then the bounty's 450 alone.
    const int paidFrom = p.Xarn;
    evaluateMission(p, s.game.data.missionData, s.game.data.messages, office, s.random, 0);
    EXPECT_EQ(p.Xarn, paidFrom + 450);
    EXPECT_TRUE(p.Missions.empty());
    ASSERT_EQ(p.InactiveMissions.size(), 1u);
    // A paid bounty moves from Missions to InactiveMissions, so a later evaluation has nothing
    // left to pay again.
    EXPECT_EQ(p.InactiveMissions[0].Mission_State, 2);
    EXPECT_EQ(office.str(), s.game.data.messages.text(2016) + "\n" + s.game.data.messages.text(2015) + "\n");
}

TEST(OutcomeTest, KillsOfWithheldOrMissingShipsMarkNoBounty) {
    OutcomeScene s;
    s.fleet({"Destroyed"});
    s.game.state.leadEnemy.Class = "Frigate";
    s.game.player.Missions = {bountyFor("Frigate", 2)};
    shipBattleOutcome(s.game, true);  // the player got away
    EXPECT_EQ(s.game.player.Missions[0].Mission_State, 0);
}

// Both spellings of a class pay its loot and count its kill.
TEST(OutcomeTest, CatalogSpellingOfAClassStillLootsAndCounts) {
    OutcomeScene s;
    s.fleet({"Destroyed"});
    // The one-word spelling must lead to the same class values as "Battle Cruiser", whose lowest
    // EXP in the cargo cases is also 470.
    s.game.state.leadEnemy.Class = "Battlecruiser";
    shipBattleOutcome(s.game, false);
    EXPECT_EQ(s.game.player.BCKills, 1);
    EXPECT_EQ(s.game.player.CEXP, 470);  // the class's lowest EXP value
}

TEST(OutcomeTest, APayoutPastTheLargestCounterStopsThere) {
    constexpr int kMax = 2147483647;
    OutcomeScene s;
    s.fleet({"Destroyed"});
    s.game.state.leadEnemy.Class = "Frigate";
    const ShipRow row = catalogShip(s.game, 1);
    // Without any Xarn in the cargo the counter would stay at its limit even if nothing were
    // added, and the check below would prove nothing.
    ASSERT_GT(row.Cargo[0], 0);
    Player& p = s.game.player;
    p.Xarn = kMax;
    // Just 10 points of room are left for a payout of 80, so a plain addition would overflow.
    p.CEXP = kMax - 10;
    p.CEXPLvl = 5;
    p.CEXPTNL = kMax;
    p.FKills = kMax;
    shipBattleOutcome(s.game, false);
    EXPECT_EQ(p.Xarn, kMax);
    EXPECT_EQ(p.CEXP, kMax);
    EXPECT_EQ(p.FKills, kMax);
    // The table shows the value the player really has afterwards.
    const std::string out = s.transcript();
    EXPECT_NE(out.find("Xarn: 2147483647 -> 2147483647(+" + std::to_string(row.Cargo[0]) + ")\n"),
              std::string::npos)
        << out;
    // The added value in brackets is the full payout of 80, although the counter could take only
    // 10 of it.
    EXPECT_NE(out.find("Combat EXP: 2147483637 -> 2147483647(+80)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Frigate Kills: 2147483647 -> 2147483647(+1)\n"), std::string::npos) << out;
}

TEST(OutcomeTest, SpoilsOfSeveralShipsAddUpToTheLargestCounterAtMost) {
    constexpr int kMax = 2147483647;
    OutcomeScene s;
    // Ships of a type the catalog does not know keep the cargo they carry.
    s.fleet({"Destroyed", "Surrendered", "Destroyed"});
    for (Ship* ship : {&s.game.state.leadEnemy, &s.game.state.extraEnemies[0], &s.game.state.extraEnemies[1]}) {
        ship->shipTypeId = 999;
        // This class has no class rolls, so nothing is added to the cargo set by hand below.
        ship->Class = "Command Ship";
        ship->Xarn = kMax;
        ship->Rubies = 1000;
    }
    shipBattleOutcome(s.game, false);
    EXPECT_EQ(s.game.player.Xarn, kMax);
    EXPECT_EQ(s.game.player.Rubies, 4000);  // 1000 + twice 1000 + 1000
    // The sum over the ships is capped before it is added to the player's 100, and that second sum
    // is capped again. Both the total and the added value therefore show the limit.
    EXPECT_NE(s.transcript().find("Xarn: 100 -> 2147483647(+2147483647)\n"), std::string::npos)
        << s.transcript();
}

TEST(OutcomeTest, RewardTableRowsWithAndWithoutKills) {
    // The tally follows the rows of the table: 0 is Xarn, 9 the experience, 10 the Frigate kills
    // and 16 the Titan kills. The braces set the entries not named here to 0, and those rows are
    // still printed with +0.
    RewardTally tally{};
    tally[0] = 40;
    tally[9] = 80;
    tally[10] = 1;
    tally[16] = 2;
    const std::string resources =
        "Reward Name:\tCurrent Value\t-> New Value (Added Value)\n"
        "Xarn: 100 -> 140(+40)\nRubies: 5 -> 5(+0)\nDiamonds: 0 -> 0(+0)\nDraconic: 0 -> 0(+0)\n"
        "Lithium: 0 -> 0(+0)\nPlatinum: 7 -> 7(+0)\nUranium: 0 -> 0(+0)\nPlutonium: 0 -> 0(+0)\n"
        "Nuclear Waste: 0 -> 0(+0)\nCombat EXP: 20 -> 100(+80)\n";
    const std::string kills =
        "Frigate Kills: 3 -> 4(+1)\nDestroyer Kills: 0 -> 0(+0)\nCruiser Kills: 0 -> 0(+0)\n"
        "B. Cruiser Kills: 0 -> 0(+0)\nBattleship Kills: 0 -> 0(+0)\nMothership Kills: 0 -> 0(+0)\n"
        "Titan Kills: 0 -> 2(+2)\n\n";
    for (bool showKills : {true, false}) {
        BattleFixture f;
        f.game.player.Xarn = 100;
        f.game.player.Rubies = 5;
        f.game.player.Platinum = 7;
        f.game.player.CEXP = 20;
        f.game.player.FKills = 3;
        showRewardTable(f.game, tally, showKills);
        EXPECT_EQ(f.transcript(), resources + (showKills ? kills : "") + "<PAUSE>\n<CLS>\n");
        // Each line waits 850 ms: the heading and ten resource rows make 11 lines, and the seven
        // kill rows bring it to 18.
        EXPECT_EQ(f.terminal.waitedMs(), 850L * (showKills ? 18 : 11));
        EXPECT_EQ(f.game.player.Xarn, 100);  // the table only shows
    }
}

Station stationWith(std::vector<StationInventoryItem> items) {
    Station station;
    station.inventory = std::move(items);
    return station;
}

// The Type "Item" matters as much as the ID: items 1, 2 and 3 are clones, while a weapon or a ship
// with the same ID is not.
StationInventoryItem slot(int id, int units) {
    StationInventoryItem item;
    item.IID = id;
    item.Number_Of_Items = units;
    item.Type = "Item";
    return item;
}

// Stations and their slots are searched in order. Station 0 has IDs 1 and 2 under other types and
// is passed over, so the clone in slot 1 of station 1 is used and the one in station 4 is kept.
// Kind 1 costs 12 percent: 10000 falls to 8800, which is under 9199, so level 3 drops to 2.
TEST(OutcomeTest, CloneCheckUsesTheFirstStoredCloneAndCostsExperience) {
    BattleFixture f;
    Player& p = f.game.player;
    p.CEXP = 10000;
    p.CEXPLvl = 3;
    p.CEXPTNL = cexpThreshold(3);
    auto& stations = f.game.state.stations;
    // The first station stores the laser and the ship of catalog ID 1, which
    // are not clones.
    StationInventoryItem laser = slot(1, 1);
    laser.Type = "Weapon";
    StationInventoryItem hull = slot(2, 1);
    hull.Type = "Ship";
    stations = {stationWith({slot(5, 1), laser, hull}), stationWith({slot(7, 1), slot(1, 2)}), stationWith({}),
                stationWith({slot(4, 3)}), stationWith({slot(3, 1)})};
    EXPECT_TRUE(takeStoredClone(f.game));
    EXPECT_EQ(p.CEXP, 8800);
    EXPECT_EQ(p.CEXPLvl, 2);
    EXPECT_EQ(p.CEXPTNL, 9199);
    // One of the two units is used up and the slot remains; the indexes below record where the
    // clone was found.
    EXPECT_EQ(stations[1].inventory[1].Number_Of_Items, 1);
    EXPECT_EQ(stations[4].inventory.size(), 1u);
    EXPECT_EQ(stations[0].inventory.size(), 3u);
    EXPECT_EQ(p.cloneStationIndex, 1);
    EXPECT_EQ(p.cloneSlotIndex, 1);
    EXPECT_EQ(p.cloneKind, 1);
    EXPECT_EQ(f.transcript(), "");
}

// Kind 1 costs 12 percent, kind 2 costs 10 and kind 3 costs 7. From 10000, kind 3 leaves 9300,
// still above 9199, so level 3 holds, while kind 2 leaves 9000 and drops the captain to level 2.
// From 4000, kind 1 leaves 3520 and level 1 stays, there being no lower one.
TEST(OutcomeTest, CloneKindsCostTheirShareAndALastUnitEmptiesTheSlot) {
    struct Case {
        int kind;
        int cexp;
        int level;
        int cexpAfter;
        int levelAfter;
    };
    // A level-1 captain far past the next threshold (97,000) loses the share
    // and never gains a level from the loss.
    const Case cases[] = {{3, 10000, 3, 9300, 3},
                          {2, 10000, 3, 9000, 2},
                          {1, 4000, 1, 3520, 1},
                          {1, 97000, 1, 85360, 1}};
    for (const Case& c : cases) {
        BattleFixture f;
        Player& p = f.game.player;
        p.CEXP = c.cexp;
        p.CEXPLvl = c.level;
        p.CEXPTNL = cexpThreshold(c.level);
        f.game.state.stations = {stationWith({slot(c.kind, 1), slot(9, 1)})};
        EXPECT_TRUE(takeStoredClone(f.game));
        EXPECT_EQ(p.CEXP, c.cexpAfter) << c.kind;
        EXPECT_EQ(p.CEXPLvl, c.levelAfter) << c.kind;
        EXPECT_EQ(p.CEXPTNL, cexpThreshold(c.levelAfter)) << c.kind;
        // The used-up slot is removed and not left with 0 units, so the item with ID 9 moves up to
        // index 0.
        ASSERT_EQ(f.game.state.stations[0].inventory.size(), 1u);
        EXPECT_EQ(f.game.state.stations[0].inventory[0].IID, 9);
    }
}

// Item 4 is no clone and the second station is empty, so the search fails. The function then
// returns false, prints the closing text and leaves the experience alone.
TEST(OutcomeTest, WithoutAnyCloneTheGameIsOver) {
    BattleFixture f;
    f.game.player.CEXP = 500;
    f.game.state.stations = {stationWith({slot(4, 1)}), stationWith({})};
    EXPECT_FALSE(takeStoredClone(f.game));
    EXPECT_EQ(f.transcript(),
              "Your ship has been destroyed and your body lost to the sea of stars.\nGameover...\n");
    EXPECT_EQ(f.game.player.CEXP, 500);
}

}  // namespace
}  // namespace vk
