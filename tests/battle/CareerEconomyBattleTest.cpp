// The career rules' economy in battle: a retreat before the fight is tried
// once, frigates carry a little nuclear waste, and a taken planet's spoils
// grow with what it defended itself with.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "battle/Fleet.h"
#include "battle/Outcome.h"
#include "battle/PlanetOutcome.h"
#include "battle/ShipBattle.h"
#include "model/Catalog.h"
#include "model/MissionRules.h"
#include "model/World.h"
#include "support/TextCount.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forBetween;
using test::forRoll;

using test::countOf;

struct Battle : BattleFixture {
    Battle(bool career, std::string input, std::vector<int> numbers = {}, int fallback = 0)
        : BattleFixture(std::move(input), std::move(numbers), fallback) {
        game.rules = career ? Rules::careerRules() : Rules::written();
        test::startingCaptain(game);
        test::makeInvincible(game.player);
    }
};

// How many numbers a battle takes before its pre-battle menu.
std::size_t setUpDraws(bool career) {
    Battle probe(career, "y\n");
    EXPECT_THROW(ShipBattle(probe.game), EndOfInput);
    return probe.random.drawn();
}

// Under the written rules a failed retreat shows the pre-battle menu again,
// and the player, quicker than the enemy, acts first once he opens fire.
// Under the career rules it starts the fight at once, the enemy first: its
// shot comes before the player's first battle menu.
TEST(CareerEconomyBattle, ARetreatBeforeTheFightIsTriedOnceAndAFailedOneLetsTheEnemyActFirst) {
    for (bool career : {true, false}) {
        std::vector<int> numbers(setUpDraws(career), 0);
        numbers.push_back(forRoll(50));  // the retreat fails; every later number is 0
        Battle b(career, career ? "y\n4\n1\n1\n" : "y\n4\n2\n1\n1\n", numbers, 0);
        b.game.player.MInit = 1000;  // the player comes first in the order as built
        EXPECT_EQ(ShipBattle(b.game), BattleResult::Won) << career;
        const std::string out = b.transcript();
        EXPECT_EQ(countOf(out, "4) Retreat\n> "), career ? 1 : 2) << out;
        EXPECT_EQ(countOf(out, "The retreat failed.\n"), career ? 1 : 0) << out;
        const std::size_t firstMenu = out.find("6) Retreat\n> ");
        const std::size_t enemyShot = out.find("damage to Hero's");
        ASSERT_NE(firstMenu, std::string::npos) << out;
        if (career) {
            ASSERT_NE(enemyShot, std::string::npos) << out;
            EXPECT_LT(enemyShot, firstMenu) << out;
        } else {
            EXPECT_TRUE(enemyShot == std::string::npos || enemyShot > firstMenu) << out;
        }
        EXPECT_EQ(b.game.state.leadEnemy.HPoints <= 0.0f, true) << out;
    }
}

// A retreat that works ends the battle; under the career rules a line says
// so, where the written rules go on without a word.
TEST(CareerEconomyBattle, ARetreatThatWorksSaysSoUnderTheCareerRules) {
    for (bool career : {true, false}) {
        std::vector<int> numbers(setUpDraws(career), 0);
        numbers.push_back(forRoll(80));  // the retreat works
        Battle b(career, "y\n4\n", numbers, 0);
        ShipBattle(b.game);
        const std::string out = b.transcript();
        EXPECT_EQ(countOf(out, "6) Retreat\n> "), 0) << out;  // no battle menu: the fight never began
        EXPECT_EQ(countOf(out, "The retreat worked: you got away.\n"), career ? 1 : 0) << out;
        EXPECT_EQ(countOf(out, "The retreat failed.\n"), 0) << out;
    }
}

TEST(CareerEconomyBattle, FrigatesCarryALittleNuclearWasteUnderCareerRules) {
    struct Case {
        bool career;
        int c;                 // loot roll
        std::vector<int> rolls;  // lithium, (waste,) EXP
        int waste;
    };
    const Case cases[] = {
        {true, 60, {0, forBetween(3, 5), 0}, 5},   // c 51-75: the waste only
        {true, 20, {0, forBetween(3, 8), 0}, 0},   // c 1-25: nothing but EXP
        {true, 100, {0, 0, 0}, 3},                  // c 76-145: lithium and waste
        {false, 60, {0, 0}, 0},                     // no roll for it
    };
    for (const Case& c : cases) {
        BattleFixture f;
        f.game.rules = c.career ? Rules::careerRules() : Rules::written();
        Ship ship;
        ship.shipTypeId = 1;
        ship.Class = "Frigate";
        f.random.push({forRoll(c.c)});
        f.random.push(c.rolls);
        f.random.setFallback(7777);
        prepareCargo(f.game, ship);
        EXPECT_EQ(f.random.left(), 0u) << c.career << " " << c.c;
        EXPECT_EQ(f.random.drawn(), 1 + c.rolls.size());
        EXPECT_EQ(ship.Nuclear_Waste, c.waste) << c.career << " " << c.c;
        EXPECT_EQ(ship.expValue, 80);
    }
}

Planet plannedPlanet(int defenses, float integrity, int shields, float strength, std::int64_t maxPop) {
    Planet planet;
    planet.EKS = 0.5f;
    planet.Max_Pop = maxPop;
    for (int i = 0; i < defenses; ++i) {
        PlanetaryDefense d;
        d.MaxIntegrity = integrity;
        planet.defenses.push_back(d);
    }
    for (int i = 0; i < shields; ++i) {
        PlanetaryShield s;
        s.MaxStrength = strength;
        planet.shields.push_back(s);
    }
    return planet;
}

TEST(CareerEconomyBattle, APlanetsSpoilsGrowWithItsDefenses) {
    struct Case {
        Planet planet;
        double share;
    };
    const Case cases[] = {
        {plannedPlanet(0, 0, 0, 0, 0), 0.05},
        {plannedPlanet(2, 100, 1, 100, 200000000), 0.05 + 0.95 * 500.0 / 60000.0},
        {plannedPlanet(4, 6000, 2, 6000, 6000000000LL), 0.05 + 0.95 * 42000.0 / 60000.0},
        {plannedPlanet(8, 5000, 4, 10000, 15000000000LL), 1.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(defendedShare(c.planet), c.share, 1e-9) << c.share;

    // The outcome of an undefended planet: the same nine rolls, a twentieth of
    // the spoils under the career rules.
    for (bool career : {true, false}) {
        BattleFixture f("", {}, forBetween(10, 4010));  // every spoil roll 4010 -> 3929
        f.game.rules = career ? Rules::careerRules() : Rules::written();
        f.game.player.CEXPLvl = 1;
        f.game.player.CEXPTNL = 4599;
        Planet planet = plannedPlanet(0, 0, 0, 0, 0);
        PlanetGains gains;
        gains.resources = true;
        planetBattleOutcome(f.game, planet, gains, false);
        EXPECT_EQ(f.random.drawn(), 9u);
        EXPECT_EQ(f.game.player.Xarn, career ? 196 : 3929) << career;
        EXPECT_EQ(f.game.player.Nuclear_Waste, career ? 196 : 3929) << career;
    }
}

// "Raider Hunt" names Korvash and his frigate: under the career rules only
// his frigate pays it, and he leads a frigate fleet in a quarter of the
// interceptions; under the written rules any frigate pays it.
TEST(CareerEconomyBattle, ABountyThatNamesItsTargetPaysOnlyForThatCaptain) {
    for (bool career : {true, false}) {
        BattleFixture f;
        f.game.rules = career ? Rules::careerRules() : Rules::written();
        Player& p = f.game.player;
        ASSERT_TRUE(acceptMission(p, f.game.data.missionData, f.game.data.messages, f.game.console.out(), 6));
        ASSERT_EQ(p.Missions[0].Target_Name, "Korvash");
        const std::string other = "Dravak", target = "Korvash";
        const std::string* names = f.game.rules.namedBountyTargets ? &other : nullptr;
        EXPECT_EQ(markBountyTarget(p, "Frigate", names), !career) << career;
        if (career) {
            EXPECT_FALSE(markBountyTarget(p, "Destroyer", &target));
            EXPECT_TRUE(markBountyTarget(p, "Frigate", &target));
        }
        EXPECT_TRUE(bountyTargetDestroyed(p.Missions[0]));
    }
    struct Case {
        int roll;
        const char* leadClass;
        bool leads;
        std::size_t draws;
    };
    const Case cases[] = {{25, "Frigate", true, 1}, {26, "Frigate", false, 1}, {1, "Destroyer", false, 0}};
    for (const Case& c : cases) {
        BattleFixture f("", {forRoll(c.roll)});
        f.game.rules = Rules::careerRules();
        Player& p = f.game.player;
        ASSERT_TRUE(acceptMission(p, f.game.data.missionData, f.game.data.messages, f.game.console.out(), 6));
        f.game.state.leadEnemy.Class = c.leadClass;
        f.game.state.leadEnemy.captainName = "Dravak";
        f.terminal.clearTranscript();
        EXPECT_EQ(placeBountyTarget(f.game), c.leads) << c.roll;
        EXPECT_EQ(f.random.drawn(), c.draws) << c.roll;
        EXPECT_EQ(f.game.state.leadEnemy.captainName, c.leads ? "Korvash" : "Dravak");
        EXPECT_EQ(f.transcript(), c.leads ? "Korvash leads this fleet: the target of your bounty \"Raider Hunt\".\n" : "");
    }
}

}  // namespace
}  // namespace vk
