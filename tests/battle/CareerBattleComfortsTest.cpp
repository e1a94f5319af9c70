// The career rules' comforts in battle: the status line above every battle
// menu, the reward table without waits, and "Nothing gained." for an
// encounter that gained nothing. The same battles under the written rules
// show none of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/PlanetBattle.h"
#include "battle/PlanetSupport.h"
#include "battle/ShipBattle.h"
#include "game/StatusLine.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;

// How often `menu` (a menu's first line) is printed, and how often the line
// just before it is a status line.
struct MenuCount {
    int shown = 0;
    int withStatusLine = 0;
};

MenuCount countMenu(const std::string& text, const std::string& menu) {
    MenuCount count;
    for (std::size_t at = text.find(menu); at != std::string::npos; at = text.find(menu, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') continue;  // not at the start of a line
        ++count.shown;
        const std::size_t end = at - 1;
        const std::size_t start = text.rfind('\n', end - 1);
        const std::string before = text.substr(start == std::string::npos ? 0 : start + 1, end - (start + 1));
        const bool status = (before.rfind("Shields ", 0) == 0 || before.rfind("S/A/H ", 0) == 0) &&
                            before.size() <= kStatusLineWidth;
        if (status) ++count.withStatusLine;
    }
    return count;
}

// The starting captain, invincible: the fight follows the player's orders.
struct Battle : BattleFixture {
    Battle(std::string input, bool career, std::vector<int> numbers = {})
        : BattleFixture(std::move(input), std::move(numbers)) {
        if (career) game.rules = Rules::careerRules();
        test::startingCaptain(game);
        test::makeInvincible(game.player);
    }
};

std::size_t setUpDraws() {
    Battle probe("y\n", false);
    EXPECT_THROW(ShipBattle(probe.game), EndOfInput);
    return probe.random.drawn();
}

TEST(CareerBattleComforts, StatusLineStandsAboveEveryShipBattleMenu) {
    for (bool career : {false, true}) {
        Battle b("y\n3\n2\n3\n4\n1\n1\n", career);
        EXPECT_EQ(ShipBattle(b.game), BattleResult::Won) << career;
        const std::string text = b.transcript();
        for (const char* menu : {"1) Hail the ship\n", "1) Attack Targeted Ship\n", "1) Fire all weapons\n"}) {
            const MenuCount count = countMenu(text, menu);
            EXPECT_GE(count.shown, 1) << menu << text;
            EXPECT_EQ(count.withStatusLine, career ? count.shown : 0) << menu << text;
        }
        // Shown again after each status screen, with the ship as it is then.
        EXPECT_EQ(countMenu(text, "1) Hail the ship\n").shown, 2) << text;
        EXPECT_EQ(countMenu(text, "1) Attack Targeted Ship\n").shown, 3) << text;
    }
}

// Under the career rules the interception says how many ships it brings,
// and "Enemy Armament Information" lists the targeted ship's weapons with
// their counts; the written rules show neither (their option 3 shows the
// status only).
TEST(CareerBattleComforts, InterceptionIsAnnouncedAndArmamentListsTheTargetsWeapons) {
    for (bool career : {false, true}) {
        Battle b("y\n3\n2\n1\n1\n", career);
        EXPECT_EQ(ShipBattle(b.game), BattleResult::Won) << career;
        const std::string text = b.transcript();
        const Ship& enemy = b.game.state.leadEnemy;
        const std::string announced = "An enemy fleet of 1 ship intercepts you.\n\n";
        EXPECT_EQ(text.rfind(announced, 0) == 0, career) << text;
        EXPECT_EQ(text.find(enemy.Name + "'s Armament:\n") != std::string::npos, career) << text;
        int lasers = 0;
        for (const Hardpoint& mount : enemy.laserBanks) lasers += mount.isArmed() ? 1 : 0;
        ASSERT_GT(lasers, 0);
        const Weapon& laser = enemy.laserBanks[0].weapon;
        const std::string line = "  " + std::to_string(lasers) + " x " + laser.Name + ": " +
                                 std::to_string(laser.MinDamage) + "-" + std::to_string(laser.MaxDamage) +
                                 " dmg, best at " + std::to_string(laser.MinOptRange) + "-" +
                                 std::to_string(laser.MaxOptRange) + " km, ";
        EXPECT_EQ(text.find(line) != std::string::npos, career) << line << "\n" << text;
        // The status comes first under both rule sets.
        EXPECT_NE(text.find(enemy.captainName + "'s Rank: "), std::string::npos);
    }
}

// The same victory: under the written rules every line of the table waits
// 850 ms; under the career rules the table appears at once.
TEST(CareerBattleComforts, RewardTablePrintsWithoutWaitsUnderTheCareerRules) {
    for (bool career : {false, true}) {
        Battle b("y\n2\n1\n1\n", career);
        EXPECT_EQ(ShipBattle(b.game), BattleResult::Won) << career;
        const std::string text = b.transcript();
        ASSERT_NE(text.find("Reward Name:\tCurrent Value\t-> New Value (Added Value)\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Frigate Kills: 0 -> 1(+1)\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("Nothing gained."), std::string::npos) << text;
        // The header and the seventeen rows.
        EXPECT_EQ(b.terminal.waitedMs(), career ? 0 : 18 * 850) << career;
    }
}

// An encounter a hail ended and one the player escaped from gain nothing:
// one line instead of a table of zeros, still followed by a pause.
TEST(CareerBattleComforts, EncounterThatGainedNothingSaysSoInOneLine) {
    struct Case {
        const char* what;
        const char* input;
        std::vector<int> rolls;  // after the set-up
    };
    const Case cases[] = {
        {"a hail nobody answers", "y\n1\n", {0, forRoll(180), 2}},
        {"a retreat before the fight", "y\n4\n", {forRoll(16)}},
    };
    for (const Case& c : cases) {
        for (bool career : {false, true}) {
            std::vector<int> numbers(setUpDraws(), 0);
            numbers.insert(numbers.end(), c.rolls.begin(), c.rolls.end());
            Battle b(c.input, career, numbers);
            EXPECT_EQ(ShipBattle(b.game), BattleResult::Won) << c.what;
            const std::string text = b.transcript();
            EXPECT_EQ(text.find("Reward Name:") == std::string::npos, career) << c.what << text;
            EXPECT_EQ(text.find("Xarn: 200 -> 200(+0)\n") == std::string::npos, career) << c.what;
            EXPECT_EQ(text.find("Nothing gained.\n<PAUSE>\n<CLS>\n") != std::string::npos, career) << c.what << text;
            EXPECT_EQ(b.game.player.Xarn, 200) << c.what;
        }
    }
}

// A planet battle through all its menus: the pre-battle menu, the shield
// menu, the defense menu, the bombing menu and the bomb menu.
TEST(CareerBattleComforts, StatusLineStandsAboveEveryPlanetBattleMenu) {
    using namespace planet_test;
    for (bool career : {false, true}) {
        test::TestGame t("2\n1\n1\ny\n1\n1\n3\n1\n", {0});
        Game& game = *t.game;
        if (career) game.rules = Rules::careerRules();
        equipPlayer(game.player, true, 0);
        Planet p = planet("Tessaly", 5000, 2.5f);
        p.shields = {shield("Veil", 10, 10, 0)};
        p.defenses = {defense("Flak Tower", 45)};

        EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won) << career;
        EXPECT_EQ(p.Current_Pop, 0) << career;
        const std::string text = t.transcript();
        for (const char* menu : {"1) Hail the planet\n2) Prepare to Fire\n", "1) Attack Shield\n",
                                 "1) Attack Targeted Defense\n", "1) Hail the planet\n2) Planetary Information\n",
                                 "1) Fire all bombs\n", "1) Fire all weapons\n"}) {
            const MenuCount count = countMenu(text, menu);
            EXPECT_GE(count.shown, 1) << menu << text;
            EXPECT_EQ(count.withStatusLine, career ? count.shown : 0) << menu << text;
        }
        if (career) {
            EXPECT_NE(text.find("Shields 0/0  Armor 0/0  Hull 500/500  Xarn 0  Draconic 0  Private  XP to next 0\n"
                                "1) Hail the planet\n"),
                      std::string::npos)
                << text;
        }
    }
}

TEST(CareerBattleComforts, PlanetHailThatEndsTheEncounterGainsNothing) {
    using namespace planet_test;
    // The talk ends the encounter (see the planet battle flow tests).
    test::TestGame t("1\n1\n", {0});
    Game& game = *t.game;
    game.rules = Rules::careerRules();
    equipPlayer(game.player, true, 0);
    Planet p = planet("Tessaly", 5000, 2.5f);
    p.defenses = {defense("Flak Tower", 45)};
    PlanetBattle(game, p);
    const std::string text = t.transcript();
    EXPECT_NE(text.find("Nothing gained.\n<PAUSE>\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Reward Name:"), std::string::npos) << text;
    EXPECT_EQ(game.player.Xarn, 0);
}

}  // namespace
}  // namespace vk
