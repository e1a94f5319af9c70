// Hired wingmen in battle under the career rules: the enemies fire at them,
// they take their share of the spoils and gain experience, and a wingman
// whose ship is destroyed is gone with one line. The written rules keep
// their wingmen out of the enemies' sights and the spoils whole.
#include <gtest/gtest.h>

#include <string>

#include "../../bench/Captain.h"
#include "battle/BattleFixture.h"
#include "battle/ShipBattle.h"
#include "battle/Wingmen.h"
#include "game/Game.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;

Player wingmanIn(Game& game, const std::string& name, int shipId) {
    Player w;
    w.captainName = name;
    w.captainRank = "Private";
    w.CEXPLvl = 1;
    w.CEXPTNL = cexpThreshold(1);
    buildShip(w, game.data.shipData, shipId);
    installWeapon(w, game.data.weaponData, 1, "laser");
    w.Max_Weapon_Spreads = 9;
    w.battleState = "In Battle";
    return w;
}

TEST(WingmenBattleTest, EnemiesPickTheirTargetAmongTheShipsOfThePlayersSideStillFighting) {
    BattleFixture f("", {forRoll(3), forRoll(1), forRoll(2)});
    f.game.rules = Rules::careerRules();
    test::startingCaptain(f.game);
    f.game.player.Wingmen = {wingmanIn(f.game, "Ardo", 1), wingmanIn(f.game, "Bexa", 1), wingmanIn(f.game, "Cato", 1)};
    f.game.player.Wingmen[1].battleState = "Retreated";  // gone from the fight: never a target
    EXPECT_EQ(&enemyFireTarget(f.game), &f.game.player.Wingmen[2]);  // 3 of player, Ardo, Cato
    EXPECT_EQ(&enemyFireTarget(f.game), &f.game.player);
    EXPECT_EQ(&enemyFireTarget(f.game), &f.game.player.Wingmen[0]);
    f.game.player.Wingmen[0].HPoints = 0.0f;
    f.game.player.Wingmen[2].battleState = "Retreated";
    const std::size_t drawn = f.random.drawn();
    EXPECT_EQ(&enemyFireTarget(f.game), &f.game.player);  // no one else: no roll
    EXPECT_EQ(f.random.drawn(), drawn);

    BattleFixture written;
    test::startingCaptain(written.game);
    written.game.player.Wingmen = {wingmanIn(written.game, "Ardo", 1)};
    EXPECT_EQ(&enemyFireTarget(written.game), &written.game.player);
    EXPECT_EQ(written.random.drawn(), 0u);
}

TEST(WingmenBattleTest, EachWingmanWhoCameThroughTakesATenthOfTheSpoils) {
    BattleFixture f;
    f.game.rules = Rules::careerRules();
    test::startingCaptain(f.game);
    f.game.player.Wingmen = {wingmanIn(f.game, "Ardo", 1), wingmanIn(f.game, "Bexa", 1), wingmanIn(f.game, "Cato", 1)};
    f.game.player.Wingmen[2].HPoints = 0.0f;  // destroyed: takes nothing
    RewardTally tally{};
    tally[0] = 1000;  // Xarn
    tally[3] = 55;    // Draconic
    tally[kTallyExp] = 300;
    takeWingmenShare(f.game, tally);
    EXPECT_EQ(tally[0], 800);
    EXPECT_EQ(tally[3], 44);  // 55 less 11 (two tenths, cut)
    EXPECT_EQ(tally[kTallyExp], 300);  // experience is not shared
    EXPECT_EQ(f.transcript(),
              "Your wingmen take their shares of the spoils (10% each, 20% in all): 200 Xarn\nand 11 Draconic.\n");

    BattleFixture written;
    test::startingCaptain(written.game);
    written.game.player.Wingmen = {wingmanIn(written.game, "Ardo", 1)};
    RewardTally whole{};
    whole[0] = 1000;
    takeWingmenShare(written.game, whole);
    EXPECT_EQ(whole[0], 1000);
    EXPECT_EQ(written.transcript(), "");
}

// A whole ship battle with the simulated captain: the player in a ship no
// frigate can hurt, two hired wingmen, one of whom (Bexa) flies a hull that
// the first hit breaks. Returns whether the seed gave the battle looked for.
struct BattleWithWingmen {
    BattleResult word = BattleResult::None;
    std::string screen;
    Player player;
};

BattleWithWingmen playWithTwoWingmen(std::uint32_t seed) {
    bench::CaptainTerminal terminal;
    Console console(terminal);
    LcgRandom random(seed);
    FixedClock clock(0);
    Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "battle-test-log.txt"},
              Rules::careerRules());
    test::startingCaptain(game);
    game.player.captainRank = "Private";
    game.player.SPoints = game.player.MSPoints = 1.0e6f;
    game.player.APoints = game.player.MAPoints = 1.0e6f;
    game.player.HPoints = game.player.MHPoints = 1.0e6f;
    game.player.CEXPTNL = 1 << 30;
    Player ardo = wingmanIn(game, "Ardo", 5);
    ardo.SPoints = ardo.MSPoints = 1.0e6f;
    Player bexa = wingmanIn(game, "Bexa", 1);
    bexa.SPoints = bexa.MSPoints = 0.0f;
    bexa.APoints = 0.0f;
    bexa.HPoints = 1.0f;
    game.player.Wingmen = {ardo, bexa};
    BattleWithWingmen result;
    result.word = ShipBattle(game);
    result.screen = terminal.transcript();
    result.player = game.player;
    return result;
}

TEST(WingmenBattleTest, ABattleWithTwoHiredWingmenInWhichOneIsLost) {
    bool found = false;
    for (std::uint32_t seed = 1; seed < 400 && !found; ++seed) {
        const BattleWithWingmen battle = playWithTwoWingmen(seed);
        const Player& p = battle.player;
        if (battle.word != BattleResult::Won || p.record.won != 1 || p.Wingmen.size() != 1) continue;
        found = true;
        // Bexa is gone, in one line; Ardo came through with the battle's
        // experience and a share of its spoils.
        EXPECT_EQ(p.Wingmen[0].captainName, "Ardo");
        const std::string lost = "Bexa's Arcon was destroyed, and Bexa with it.\n";
        const std::size_t at = battle.screen.find(lost);
        ASSERT_NE(at, std::string::npos) << battle.screen;
        EXPECT_EQ(battle.screen.find(lost, at + 1), std::string::npos);
        EXPECT_GT(p.Wingmen[0].CEXP, cexpThreshold(0));
        EXPECT_EQ(p.Wingmen[0].CEXP, p.CEXP);  // the same experience as the player's
        EXPECT_NE(battle.screen.find("Your wingman takes a share of the spoils (10%): "), std::string::npos)
            << battle.screen;
        EXPECT_EQ(p.record.battles, 1);
        EXPECT_EQ(p.record.xarnHistory.size(), 1u);
        EXPECT_EQ(p.record.xarnHistory[0], p.Xarn);
    }
    EXPECT_TRUE(found) << "no seed gave a won battle in which Bexa was lost";
}

}  // namespace
}  // namespace vk
