// Whole ship battles against fleets generated from the real content, with
// scripted input and scripted random numbers.
#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/Damage.h"
#include "battle/ShipBattle.h"
#include "support/TextCount.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;

using test::countOf;

const char* const kPreBattleMenu =
    "1) Hail the ship\n2) Prepare to Fire\n3) Enemy Armament Information\n4) Retreat\n> \n";
const char* const kLoneShipBattleMenu =
    "1) Attack Targeted Ship\n3) Check Ship Status\n4) Check Current Target Status\n5) Move the Ship\n"
    "6) Retreat\n> \n";
const char* const kFireMenu =
    "1) Fire all weapons\n2) Fire weapon spread\n3) Fire weapon system\n4) Fire specific weapons\n> \n";

// A level-1 captain in the first starting ship with the first laser.
struct Scene : BattleFixture {
    Scene(std::string input, std::vector<int> numbers = {}, int fallback = 0)
        : BattleFixture(std::move(input), std::move(numbers), fallback) {
        test::startingCaptain(game);
    }
    void makeInvincible() { test::makeInvincible(game.player); }
    void storeClone(int kind) {
        game.state.stations.resize(3);
        StationInventoryItem clone;
        clone.IID = kind;
        clone.Number_Of_Items = 1;
        clone.Type = "Item";
        game.state.stations[2].inventory.push_back(clone);
    }
};

// How many random numbers the set-up of a battle takes before the pre-battle
// menu, with every number `fallback`: the same set-up replays exactly.
std::size_t setUpDraws(int fallback) {
    Scene probe("y\n", {}, fallback);
    EXPECT_THROW(ShipBattle(probe.game), EndOfInput);
    return probe.random.drawn();
}

TEST(ShipBattleFlowTest, PlayerWinsByFiringAndCollectsTheSpoils) {
    Scene b("y\n2\n1\n1\n");
    b.makeInvincible();
    BattleResult word = ShipBattle(b.fight);
    EXPECT_EQ(word, BattleResult::Won);
    const GameState& state = b.game.state;
    const Ship& enemy = state.leadEnemy;
    EXPECT_EQ(b.fight.extraEnemyCount, 0);
    EXPECT_LE(enemy.HPoints, 0.0f);
    EXPECT_EQ(enemy.affiliation.empty(), false);

    std::string out = b.transcript();
    std::size_t target = out.find(b.message(26) + "Target 0 of 0\n" + enemy.captainName + "'s Status\n");
    std::size_t preBattle = out.find(kPreBattleMenu);
    std::size_t battleMenu = out.find(kLoneShipBattleMenu);
    std::size_t fireMenu = out.find(kFireMenu);
    std::size_t destroyed = out.find("Hero has destroyed " + enemy.captainName + "'s ship! ");
    std::size_t table = out.find("Reward Name:\tCurrent Value\t-> New Value (Added Value)\n");
    ASSERT_NE(target, std::string::npos) << out;
    ASSERT_NE(preBattle, std::string::npos) << out;
    ASSERT_NE(battleMenu, std::string::npos) << out;
    ASSERT_NE(fireMenu, std::string::npos) << out;
    ASSERT_NE(destroyed, std::string::npos) << out;
    ASSERT_NE(table, std::string::npos) << out;
    EXPECT_LT(target, preBattle);
    EXPECT_LT(preBattle, battleMenu);
    EXPECT_LT(battleMenu, fireMenu);
    EXPECT_LT(fireMenu, destroyed);
    EXPECT_LT(destroyed, table);

    // With every roll at its lowest: the whole catalog cargo, one kill.
    const Player& p = b.game.player;
    int kills = p.FKills + p.DKills + p.CKills + p.BCKills + p.BKills + p.MKills + p.TKills;
    EXPECT_EQ(kills, 1);
    EXPECT_GT(p.CEXP, 0);
    EXPECT_EQ(p.Xarn, 200 + enemy.Xarn);
    EXPECT_NE(out.find("Xarn: 200 -> " + std::to_string(200 + enemy.Xarn)), std::string::npos);
    EXPECT_EQ(state.battleResult, BattleResult::Won);
}

TEST(ShipBattleFlowTest, ChangeTargetIsInvalidAgainstALoneShip) {
    Scene b("n\n2\n2\n1\n");
    b.makeInvincible();
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    std::string out = b.transcript();
    // 2 counts as an invalid choice: message 5, then the attack's fire menu.
    EXPECT_NE(out.find(std::string(kLoneShipBattleMenu) + b.message(5) + kFireMenu), std::string::npos) << out;
    EXPECT_EQ(out.find("2) Change Target"), std::string::npos);
}

TEST(ShipBattleFlowTest, RetreatBeforeTheFightCanBeRetriedAndEndsWithNothingGained) {
    std::size_t draws = setUpDraws(0);
    std::vector<int> numbers(draws, 0);
    numbers.push_back(forRoll(50));  // fails
    numbers.push_back(forRoll(15));  // fails
    numbers.push_back(forRoll(16));  // succeeds
    Scene b("y\n4\n4\n4\n", numbers);
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_EQ(b.game.state.lastRoll, 16);
    std::string out = b.transcript();
    EXPECT_EQ(countOf(out, kPreBattleMenu), 3);
    EXPECT_NE(out.find("Xarn: 200 -> 200(+0)\n"), std::string::npos) << out;
    EXPECT_EQ(b.game.player.CEXP, 0);
}

TEST(ShipBattleFlowTest, FailedRetreatInCombatUsesTheTurnAndASuccessfulOneEndsTheBattle) {
    std::size_t draws = setUpDraws(0);
    std::vector<int> numbers(draws, 0);
    numbers.push_back(forRoll(40));  // the first retreat fails
    Scene b("y\n2\n6\n6\n", numbers, forRoll(80));
    Player& p = b.game.player;
    p.HPoints = p.MHPoints = 1.0e7f;
    p.MInit = 1000;
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    std::string out = b.transcript();
    // Two turns, each with one battle menu: the failed retreat ended the first.
    EXPECT_EQ(countOf(out, "6) Retreat\n> \n"), 2);
    EXPECT_EQ(b.game.state.lastRoll, 80);
    EXPECT_NE(out.find("Combat EXP: 0 -> 0(+0)\n"), std::string::npos);
}

TEST(ShipBattleFlowTest, HailThatIsNotAnsweredEndsTheEncounter) {
    std::size_t draws = setUpDraws(0);
    std::vector<int> numbers(draws, 0);
    numbers.push_back(0);              // the new party's affinity: -20
    numbers.push_back(forRoll(180));   // no answer
    numbers.push_back(2);              // k
    Scene b("y\n1\n", numbers);
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    std::string out = b.transcript();
    EXPECT_NE(out.find(kPreBattleMenu + b.message(79) + b.message(2000)), std::string::npos) << out;
    const Player& p = b.game.player;
    EXPECT_EQ(p.FKills + p.DKills + p.CKills + p.BCKills + p.BKills + p.MKills + p.TKills, 0);
    ASSERT_EQ(p.Relations.size(), 1u);
    EXPECT_EQ(p.Relations[0].Relation_Name, b.game.state.leadEnemy.affiliation);
}

// The enemy acts first, demands the weak player's surrender, and the player
// gives up the ship: the clone check decides the word.
struct Surrender : Scene {
    static std::vector<int> numbers() {
        std::vector<int> n(setUpDraws(0), 0);
        n.push_back(forRoll(15));  // talk
        n.push_back(forRoll(50));  // the player gives up the ship
        n.push_back(forRoll(2));   // not captured
        return n;
    }
    Surrender() : Scene("y\n2\n2\n2\n", numbers()) {
        Player& p = game.player;
        p.HPoints = p.MHPoints * 0.2f;
        p.MInit = -1;
        p.CEXP = 1000;
    }
};

TEST(ShipBattleFlowTest, SurrenderWithAStoredCloneUsesIt) {
    Surrender s;
    s.storeClone(2);
    EXPECT_EQ(ShipBattle(s.game), BattleResult::UsedClone);
    EXPECT_EQ(s.random.left(), 0u);
    EXPECT_EQ(s.game.player.battleState, "Surrendered");
    EXPECT_EQ(s.game.player.CEXP, 900);
    EXPECT_TRUE(s.game.state.stations[2].inventory.empty());
    EXPECT_EQ(s.transcript().find("Reward Name:"), std::string::npos);
}

TEST(ShipBattleFlowTest, SurrenderWithoutACloneEndsTheGame) {
    Surrender s;
    EXPECT_EQ(ShipBattle(s.game), BattleResult::Destroyed);
    std::string out = s.transcript();
    EXPECT_NE(out.find("Your ship has been destroyed and your body lost to the sea of stars.\nGameover...\n"),
              std::string::npos);
    EXPECT_EQ(s.game.player.CEXP, 1000);
}

// With every number 12 an enemy turn is one silent roll (talk with nothing
// to say) and the player's "fire all" finds the laser at the first roll.
constexpr int kQuietEnemy = 12;

// Random numbers drawn until the player's first battle menu.
std::size_t drawsUntilFirstMenu(int downtime) {
    Scene b("y\n2\n", {}, kQuietEnemy);
    b.makeInvincible();
    b.game.player.disabled = downtime > 0;
    b.game.player.downtime = downtime;
    EXPECT_THROW(ShipBattle(b.game), EndOfInput);
    return b.random.drawn();
}

TEST(ShipBattleFlowTest, DisabledPlayerLosesExactlyItsDowntimeInTurns) {
    std::size_t setUp = setUpDraws(kQuietEnemy);
    EXPECT_EQ(drawsUntilFirstMenu(0), setUp);
    EXPECT_EQ(drawsUntilFirstMenu(1), setUp + 1);
    EXPECT_EQ(drawsUntilFirstMenu(3), setUp + 3);

    Scene b("y\n2\n1\n1\n", {}, kQuietEnemy);
    b.makeInvincible();
    Player& p = b.game.player;
    p.disabled = true;
    p.disabledAux = true;
    p.downtime = 3;
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    EXPECT_FALSE(p.disabled);
    EXPECT_FALSE(p.disabledAux);
    EXPECT_EQ(p.downtime, 0);
    EXPECT_EQ(countOf(b.transcript(), kLoneShipBattleMenu), 1);
}

// Random numbers drawn until the player's first battle menu, with a wingman
// flying beside the player whose own ship is disabled for `downtime` turns.
std::size_t drawsWithWingman(int downtime, const char* input) {
    Scene b(input, {}, kQuietEnemy);
    b.makeInvincible();
    Player wingman = b.game.player;
    wingman.captainName = "Wing";
    wingman.MInit = 999;
    b.game.player.Wingmen.push_back(wingman);
    b.game.player.disabled = downtime > 0;
    b.game.player.downtime = downtime;
    EXPECT_THROW(ShipBattle(b.game), EndOfInput);
    return b.random.drawn();
}

TEST(ShipBattleFlowTest, WingmenWaitUntilThePlayerHasAttacked) {
    std::size_t setUp = drawsWithWingman(0, "y\n");
    EXPECT_EQ(drawsWithWingman(0, "y\n2\n"), setUp);
    // Two lost turns: only the enemy decides (one roll each), not the wingman.
    EXPECT_EQ(drawsWithWingman(2, "y\n2\n"), setUp + 2);
}

// Draws until the first battle menu against a lead ship and one extra ship
// (extra-ship roll 700), the player disabled for `downtime` turns. With the
// same number every time both enemy captains get the same generated name,
// and each must still act once per round.
std::size_t drawsAgainstTwoShips(int downtime, const char* input) {
    Scene b(input, {forRoll(700)}, kQuietEnemy);
    b.makeInvincible();
    b.game.player.disabled = downtime > 0;
    b.game.player.downtime = downtime;
    EXPECT_THROW(ShipBattle(b.game), EndOfInput);
    EXPECT_EQ(b.game.state.extraEnemies.size(), 1u);
    EXPECT_EQ(b.game.state.extraEnemies[0].captainName, b.game.state.leadEnemy.captainName);
    return b.random.drawn();
}

TEST(ShipBattleFlowTest, ExtraShipsFightFromTheFirstRound) {
    std::size_t setUp = drawsAgainstTwoShips(0, "y\n");
    EXPECT_EQ(drawsAgainstTwoShips(0, "y\n2\n"), setUp);
    // One lost turn: the lead ship and the extra ship both decide.
    EXPECT_EQ(drawsAgainstTwoShips(1, "y\n2\n"), setUp + 2);
}

TEST(ShipBattleFlowTest, AnUnarmedShipCannotAttackButUsesItsTurn) {
    struct Case {
        const char* fire;
        int message;  // the chooser's message, 0: none
        FireMode mode;
    };
    const Case cases[] = {{"1", 0, FireMode::None},
                          {"2", 2023, FireMode::Spread},
                          {"3", 2023, FireMode::None},
                          {"4", 2023, FireMode::Single}};
    for (const Case& c : cases) {
        Scene b(std::string("y\n2\n1\n") + c.fire + "\n", {}, kQuietEnemy);
        b.makeInvincible();
        Player& p = b.game.player;
        p.laserBanks.at(0).weapon = Weapon{};
        p.ULB = 0;
        EXPECT_THROW(ShipBattle(b.fight), EndOfInput);  // at the next turn's menu
        std::string out = b.transcript();
        std::string expected = (c.message ? b.message(c.message) : std::string(kFireMenu)) + "Cannot attack...\n";
        EXPECT_NE(out.find(expected), std::string::npos) << c.fire << "\n" << out;
        EXPECT_GE(out.find(expected), out.find(kFireMenu));
        // The turn is over: the next menu is the next round's.
        EXPECT_EQ(countOf(out, "6) Retreat\n> "), 2) << c.fire;
        EXPECT_TRUE(b.fight.playerAttacked);
        EXPECT_EQ(b.fight.fireMode, c.mode) << c.fire;
    }
}

TEST(ShipBattleFlowTest, SecondBattleStartsFresh) {
    Scene b("y\n2\n1\n1\ny\n2\n1\n1\n");
    b.makeInvincible();
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    std::string firstEnemy = b.game.state.leadEnemy.captainName;
    ShipFight second(b.game);
    EXPECT_EQ(ShipBattle(second), BattleResult::Won);
    const Player& p = b.game.player;
    EXPECT_EQ(p.FKills + p.DKills + p.CKills + p.BCKills + p.BKills + p.MKills + p.TKills, 2);
    EXPECT_EQ(second.turnOrder.size(), 2u);
    EXPECT_GT(b.game.state.leadEnemy.MHPoints, 0.0f);
}

// A rank outside the fleet table (as a loaded save may carry) meets no fleet:
// no nameless ship, no leftover of the battle before, no roll and no text.
TEST(ShipBattleFlowTest, RankWithoutAFleetMeetsNoShipAtAll) {
    Scene b("y\n2\n1\n1\n");
    b.makeInvincible();
    ASSERT_EQ(ShipBattle(b.game), BattleResult::Won);
    const Player& p = b.game.player;
    const int kills = p.FKills + p.DKills + p.CKills + p.BCKills + p.BKills + p.MKills + p.TKills;
    const int xarn = p.Xarn;
    const int exp = p.CEXP;
    ASSERT_EQ(kills, 1);

    b.game.player.captainRank = "Ensign";
    b.terminal.clearTranscript();
    const std::size_t drawn = b.random.drawn();
    EXPECT_EQ(ShipBattle(b.game), BattleResult::NoBattle);
    EXPECT_EQ(b.transcript(), "");
    EXPECT_EQ(b.random.drawn(), drawn);
    EXPECT_EQ(p.FKills + p.DKills + p.CKills + p.BCKills + p.BKills + p.MKills + p.TKills, kills);
    EXPECT_EQ(p.Xarn, xarn);
    EXPECT_EQ(p.CEXP, exp);
    EXPECT_TRUE(b.game.state.extraEnemies.empty());
}

// Three ships (extra-ship roll 950); the lead ship falls to the first shot.
// Declining every offer afterwards targets the first ship still in the fight,
// never the wreck: each ship is destroyed exactly once and the battle ends.
TEST(ShipBattleFlowTest, DecliningEveryOfferAfterTheLeadShipFallsTargetsALiveShip) {
    Scene b("y\n2\n1\n1\n"   // target the lead ship, fight, fire all
             "n\nn\n1\n1\n"   // decline both live ships, fire all
             "n\n1\n1\n",      // decline the last one, fire all
             {forRoll(950)}, kQuietEnemy);
    b.makeInvincible();
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    const GameState& state = b.game.state;
    ASSERT_EQ(state.extraEnemies.size(), 2u);
    EXPECT_LE(state.leadEnemy.HPoints, 0.0f);
    for (const Ship& extra : state.extraEnemies) EXPECT_LE(extra.HPoints, 0.0f);
    const std::string out = b.transcript();
    EXPECT_EQ(countOf(out, "Hero has destroyed "), 3) << out;
    // The wreck is never offered again; each live ship is offered while it is.
    EXPECT_EQ(countOf(out, "Target 0 of 2\n"), 1);
    EXPECT_EQ(countOf(out, "Target 1 of 2\n"), 1);
    EXPECT_EQ(countOf(out, "Target 2 of 2\n"), 2);
    EXPECT_EQ(b.game.player.FKills + b.game.player.DKills + b.game.player.CKills, 3);
}

// A wingman acting after the player's killing shot in the same round fires
// at the ship still in the fight, not at the wreck the player leaves behind.
TEST(ShipBattleFlowTest, WingmanFiresAtAShipStillInTheFight) {
    Scene b("y\n2\n1\n1\n", {forRoll(700)}, 0);  // a lead ship and one extra ship
    b.makeInvincible();
    Player wingman = b.game.player;
    wingman.captainName = "Wing";
    wingman.MInit = 999;
    b.game.player.Wingmen.push_back(wingman);
    EXPECT_EQ(ShipBattle(b.game), BattleResult::Won);
    const GameState& state = b.game.state;
    ASSERT_EQ(state.extraEnemies.size(), 1u);
    EXPECT_LE(state.extraEnemies[0].HPoints, 0.0f);
    const std::string out = b.transcript();
    EXPECT_EQ(countOf(out, "Hero has destroyed "), 1) << out;
    EXPECT_EQ(countOf(out, "Wing has destroyed "), 1) << out;
    EXPECT_EQ(countOf(out, "has destroyed "), 2) << out;
}

// The EM-pulse switches, the disabled state and the running effects of the
// player's side belong to one battle: whatever its ending, the next one (and
// a save, which keeps none of them) starts without them.
TEST(ShipBattleFlowTest, PerBattleStatesOfThePlayersSideEndWithTheBattle) {
    struct Case {
        const char* input;
        int fallback;
    };
    const Case cases[] = {
        {"y\n2\n1\n1\n", 0},  // victory
        {"y\n4\n", forRoll(16)},  // a lone ship, then a retreat before the fight
    };
    for (const Case& c : cases) {
        Scene b(c.input, {}, c.fallback);
        b.makeInvincible();
        Player& p = b.game.player;
        installWeapon(p, b.game.data.weaponData, 2, "laser");
        p.laserBanks.at(1).weapon.empDisabled = true;
        p.laserBanks.at(1).weapon.empTurns = 3;
        addEffect(p, "Napalm", 4, 10.0f);
        p.disabledAux = true;
        Player wingman = p;
        wingman.captainName = "Wing";
        wingman.disabled = true;
        wingman.downtime = 5;
        p.Wingmen.push_back(wingman);
        EXPECT_EQ(ShipBattle(b.game), BattleResult::Won) << c.input;
        for (const Player* side : {&p, &p.Wingmen[0]}) {
            for (const Hardpoint& mount : side->laserBanks) {
                EXPECT_FALSE(mount.weapon.empDisabled) << c.input << side->captainName;
                EXPECT_EQ(mount.weapon.empTurns, 0) << c.input << side->captainName;
            }
            EXPECT_TRUE(side->activeEffects.empty()) << c.input << side->captainName;
            EXPECT_FALSE(side->disabled) << c.input << side->captainName;
            EXPECT_FALSE(side->disabledAux) << c.input << side->captainName;
            EXPECT_EQ(side->downtime, 0) << c.input << side->captainName;
        }
    }
}

}  // namespace
}  // namespace vk
