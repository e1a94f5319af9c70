// The steps of the planet battle on their own: the turn order, the defense
// chooser, the shield upkeep and target refresh, the fire orders and the
// decisions of defenses and wingmen.
#include <gtest/gtest.h>

#include "battle/PlanetAI.h"
#include "battle/PlanetBattle.h"
#include "battle/PlanetSupport.h"

namespace vk::planet_test {
namespace {

using test::TestGame;

// Places in the turn order are fixed numbers: 0 is the player, then the wingmen in list order,
// then the defenses. Sorting by MInit moves the ships (12, 5, 0 gives Rook, Vale, Moth) but each
// keeps its number, so Rook comes first with place 1. The defenses follow with 3, 4 and 5 and are
// not sorted among the ships.
TEST(PlanetTurnOrder, DefensesComeAfterEveryShipInListOrderAndOnlyLiveOnesJoin) {
    TestGame t;
    Game& game = *t.game;
    PlanetFight fight(game);
    equipPlayer(game.player, false, 0);
    game.player.MInit = 5;
    Player fast;
    fast.captainName = "Rook";
    fast.MInit = 12;
    Player idle;
    idle.captainName = "Moth";
    idle.MInit = 0;
    game.player.Wingmen = {fast, idle};
    Planet p = planet();
    p.defenses = {defense("Flak Tower", 90), defense("Picket", 0), defense("Flak Tower", 90)};
    // The dead Picket still gets an entry at place 4. Leaving it out would shift the second Flak
    // Tower to 4, and the place would no longer lead back to its index in the defense list.
    p.defenses[1].battleState = "Destroyed";

    buildPlanetTurnOrder(fight, p);

    const auto& order = fight.turnOrder;
    ASSERT_EQ(order.size(), 6u);
    const std::vector<std::string> names = {"Rook", "Vale", "Moth", "Flak Tower", "Picket", "Flak Tower"};
    const std::vector<int> places = {1, 0, 2, 3, 4, 5};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].captainName, names[i]) << i;
        EXPECT_EQ(order[i].combatant, places[i]) << i;
    }
    EXPECT_EQ(game.player.battleState, "In Battle");
    EXPECT_EQ(game.player.Wingmen[1].battleState, "In Battle");
    EXPECT_EQ(p.defenses[0].battleState, "In Battle");
    EXPECT_EQ(p.defenses[1].battleState, "Destroyed");  // a dead defense keeps its word
    EXPECT_EQ(p.defenses[2].battleState, "In Battle");

    // The count covers live defenses only, so the Picket is left out here although it holds a
    // place in the turn order: two of three.
    rollExtraEnemyCount(fight, p);
    EXPECT_EQ(fight.extraEnemyCount, 2);
}

// The three answers walk the list once around: no to the first defense, no to the third, then yes
// to the first when it is offered again. The Picket is passed over without using up an answer.
TEST(ChooseDefense, NumbersFromOneCountsEveryDefenseSkipsWrittenOffAndStartsOver) {
    TestGame t("n\nn\ny\n");
    Game& game = *t.game;
    Planet p = planet();
    p.defenses = {defense("Flak Tower", 90), defense("Picket", 60), defense("Ion Spire", 200)};
    p.defenses[1].battleState = "Destroyed";
    // Integrity is lowered after the helper has set 200 as the maximum, which gives the 50 / 200 =
    // 25.00% in the expected text.
    p.defenses[2].Integrity = 50;

    // The result is an index from zero, while the prompt counts from one: "Target 1 of 3" gives 0.
    EXPECT_EQ(chooseDefense(game, p), 0);

    const std::string text = t.transcript();
    // The Ion Spire is shown as 3 of 3, not 2 of 2, because destroyed defenses still count in both
    // the number and the total.
    const std::string spire =
        "Target 3 of 3\nIon Spire's Status\n\nIon Spire's Structural Integrity: 25.00% (50.00 / 200.00)\n\n\n"
        "Do you wish to target this defense?\n(Y/y)es/(N/n)o\n> \n\n";
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message opens the transcript.
    EXPECT_EQ(text.rfind(message(game, 26), 0), 0u) << text;
    EXPECT_NE(text.find(spire), std::string::npos) << text;
    EXPECT_EQ(count(text, "Target 1 of 3\n"), 2u);
    EXPECT_EQ(count(text, "Target 2 of 3\n"), 0u);
    // The last offer of the first defense has to come after the offer of the third, which shows
    // that the list wraps around rather than repeating the first at once.
    EXPECT_LT(text.find("Target 3 of 3"), text.rfind("Target 1 of 3"));
}

// A planet without defenses gives the same 0 as choosing the first defense, so a caller cannot
// tell the two apart by the result and has to know that the list is not empty before using it as
// an index.
TEST(ChooseDefense, PlanetWithoutDefensesGivesZeroWithoutReading) {
    TestGame t("y\n");
    Planet p = planet();
    EXPECT_EQ(chooseDefense(*t.game, p), 0);
    // The transcript holds the opening message and no prompt, although an answer was waiting.
    EXPECT_EQ(t.transcript(), message(*t.game, 26));
}

TEST(ShieldUpkeep, RegeneratesUpShieldsWithoutCap) {
    struct Case {
        // Regeneration is decided by comparing strength with the maximum before adding, not after.
        // That is why 95 of 100 ends at 105 while 100 and 120 stay as they are.
        float strength, maximum, regeneration, expected;
    };
    const Case cases[] = {
        {100.0f, 100.0f, 10.0f, 100.0f},  // full: nothing
        {95.0f, 100.0f, 10.0f, 105.0f},   // just below: the whole regeneration, above the maximum
        {20.0f, 100.0f, 7.5f, 27.5f},
        {120.0f, 100.0f, 10.0f, 120.0f},  // above the maximum already: nothing
    };
    for (const Case& c : cases) {
        TestGame t;
        Planet p = planet();
        p.shields = {shield("Aegis", c.strength, c.maximum, c.regeneration)};
        shieldUpkeep(*t.game, p);
        EXPECT_FLOAT_EQ(p.shields[0].Strength, c.expected) << c.strength;
        // Ordinary regeneration is silent; the upkeep prints a line when a shield returns from a
        // knock-out.
        EXPECT_EQ(t.transcript(), "");
    }
}

// Under the career rules a shield that regenerates, or comes back after a
// knock-out at 15 percent plus its regeneration, stops at its maximum.
TEST(ShieldUpkeep, TheCareerRulesStopAShieldAtItsMaximum) {
    // Each row is run under both sets of rules: "written" is the result under the rules a test
    // game starts with, "career" the result under the career rules. The columns differ only where
    // the sum passes the maximum.
    struct Case {
        bool down;  // knocked out, back at this upkeep
        float strength, maximum, regeneration, written, career;
    };
    const Case cases[] = {
        {false, 95.0f, 100.0f, 10.0f, 105.0f, 100.0f},  // just below: up to the maximum only
        {false, 20.0f, 100.0f, 7.5f, 27.5f, 27.5f},     // far below: the whole regeneration
        {false, 100.0f, 100.0f, 10.0f, 100.0f, 100.0f},
        {true, 0.0f, 100.0f, 90.0f, 105.0f, 100.0f},    // 15 + 90 back from a knock-out
        {true, 0.0f, 200.0f, 5.0f, 35.0f, 35.0f},
    };
    for (const Case& c : cases) {
        for (const bool career : {false, true}) {
            TestGame t;
            if (career) t.game->rules = Rules::careerRules();
            Planet p = planet();
            p.shields = {shield("Aegis", c.strength, c.maximum, c.regeneration)};
            p.shields[0].down = c.down;
            // One turn left makes this upkeep the one that brings the shield back. With more turns
            // left it would only count down and the strength would stay at 0.
            p.shields[0].downTurns = c.down ? 1 : 0;
            shieldUpkeep(*t.game, p);
            EXPECT_FALSE(p.shields[0].down);
            EXPECT_FLOAT_EQ(p.shields[0].Strength, career ? c.career : c.written)
                << c.strength << "/" << c.maximum << " +" << c.regeneration << (career ? " career" : " written");
        }
    }
}

// A knocked-out shield passes through three stages, one per upkeep call: justDown is cleared,
// downTurns falls, and at zero the shield returns. With downTurns at 2 it is therefore back at the
// third upkeep, not the second.
TEST(ShieldUpkeep, KnockedOutShieldIsUnmarkedThenCountsDownThenComesBackAtFifteenPercent) {
    TestGame t;
    Game& game = *t.game;
    Planet p = planet("Tessaly");
    p.shields = {shield("Aegis", 0.0f, 200.0f, 5.0f)};
    p.shields[0].down = true;
    // justDown protects the count for one upkeep. Without it the upkeep that directly follows the
    // knock-out would already take a turn off, and the shield would return one upkeep early.
    p.shields[0].justDown = true;
    p.shields[0].downTurns = 2;

    shieldUpkeep(game, p);  // the upkeep right after the knock-out
    EXPECT_TRUE(p.shields[0].down);
    EXPECT_FALSE(p.shields[0].justDown);
    EXPECT_EQ(p.shields[0].downTurns, 2);

    shieldUpkeep(game, p);
    EXPECT_TRUE(p.shields[0].down);
    EXPECT_EQ(p.shields[0].downTurns, 1);
    EXPECT_FLOAT_EQ(p.shields[0].Strength, 0.0f);
    EXPECT_EQ(t.transcript(), "");

    shieldUpkeep(game, p);
    EXPECT_FALSE(p.shields[0].down);
    EXPECT_EQ(p.shields[0].downTurns, 0);
    // 15 percent of 200 is 30, and the regeneration of 5 is added in the same upkeep, so the
    // shield returns with 35.
    EXPECT_FLOAT_EQ(p.shields[0].Strength, 200.0f * 0.15f + 5.0f);
    EXPECT_EQ(t.transcript(), "Tessaly's planetary shield system, Aegis, has reactivated.\n\n");

    // Back up at 35 of 200, it regenerates again at the next upkeep.
    shieldUpkeep(game, p);
    EXPECT_FLOAT_EQ(p.shields[0].Strength, 40.0f);
}

// One line per shield that comes back, for each shield once. Two shields of
// one module type share its name, so two of them coming back at one upkeep
// print the same line twice, one for each.
TEST(ShieldUpkeep, EachShieldThatComesBackAnnouncesItselfOnce) {
    struct Case {
        const char* first;
        bool firstReturns;
        const char* second;
        bool secondReturns;
        const char* text;
    };
    const Case cases[] = {
        {"Aegis", true, "Bulwark", false, "Tessaly's planetary shield system, Aegis, has reactivated.\n\n"},
        {"Aegis", false, "Bulwark", true, "Tessaly's planetary shield system, Bulwark, has reactivated.\n\n"},
        {"Aegis", true, "Bulwark", true,
         "Tessaly's planetary shield system, Aegis, has reactivated.\n\n"
         "Tessaly's planetary shield system, Bulwark, has reactivated.\n\n"},
        {"Aegis", true, "Aegis", true,
         "Tessaly's planetary shield system, Aegis, has reactivated.\n\n"
         "Tessaly's planetary shield system, Aegis, has reactivated.\n\n"},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& game = *t.game;
        Planet p = planet("Tessaly");
        p.shields = {shield(c.first, 0.0f, 100.0f, 5.0f), shield(c.second, 0.0f, 100.0f, 5.0f)};
        p.shields[0].down = p.shields[1].down = true;
        // One turn returns at the first upkeep. Three turns outlast both upkeeps of this test (3,
        // 2, 1), so such a shield must not add a line in the second one either.
        p.shields[0].downTurns = c.firstReturns ? 1 : 3;
        p.shields[1].downTurns = c.secondReturns ? 1 : 3;
        shieldUpkeep(game, p);
        EXPECT_EQ(t.transcript(), c.text) << c.first << c.second;
        EXPECT_EQ(p.shields[0].down, !c.firstReturns);
        EXPECT_EQ(p.shields[1].down, !c.secondReturns);
        shieldUpkeep(game, p);  // the shields that came back stay silent
        const std::size_t lines = (c.firstReturns ? 1u : 0u) + (c.secondReturns ? 1u : 0u);
        // The transcript grows over both upkeeps, so an unchanged number of lines means that the
        // second upkeep announced nothing.
        EXPECT_EQ(count(t.transcript(), "has reactivated."), lines) << c.first << c.second;
    }
}

// Under the career rules "0) Cancel" in the bomb menu's spread list brings
// the bomb menu back, and its next choice drops the bombs.
TEST(PlanetFireOrder, CancelInTheBombSpreadListGoesBackToTheBombMenuUnderTheCareerRules) {
    // The two answers go to two different menus: 0 cancels the spread list, and 1 then picks "Fire
    // all bombs" in the bomb menu that comes back.
    TestGame t("0\n1\n", {0});
    Game& game = *t.game;
    game.rules = Rules::careerRules();
    PlanetFight fight(game);
    equipPlayer(game.player, true, 0);
    Planet p = planet("Tessaly", 10000);
    planetFireOrder(fight, p, 2, PlanetPhase::Bombing);
    const std::string text = t.transcript();
    const std::size_t cancel = text.find("0) Cancel\n");
    ASSERT_NE(cancel, std::string::npos) << text;
    // The search starts at the cancel entry, so a bomb menu printed before the spread list would
    // not satisfy it.
    EXPECT_NE(text.find("1) Fire all bombs\n", cancel), std::string::npos) << text;
    // The order came in as a spread, so AllOut shows that the second choice replaced the first
    // one.
    EXPECT_EQ(fight.fireMode, FireMode::AllOut);
    EXPECT_LT(p.Current_Pop, 10000);
}

// A ship that carries only bombs fires a bomb spread from the bomb menu.
TEST(PlanetFireOrder, BombSpreadOfAShipWithOnlyBombs) {
    TestGame t("0\n", {0});
    Game& game = *t.game;
    PlanetFight fight(game);
    equipPlayer(game.player, true, 0);
    // With the lasers gone, a check that asks for lasers before allowing a spread would refuse
    // this ship. The bomb alone has to be enough in the bombing phase.
    game.player.laserBanks.clear();
    game.player.ULB = 0;
    Planet p = planet("Tessaly", 10000);
    planetFireOrder(fight, p, 2, PlanetPhase::Bombing);
    const std::string text = t.transcript();
    EXPECT_EQ(text.find("Cannot attack..."), std::string::npos) << text;
    EXPECT_EQ(text.find(message(game, 2023)), std::string::npos) << text;
    EXPECT_EQ(fight.fireMode, FireMode::Spread);
    // With a damage draw of 0 the ship's bomb kills 7850, which leaves 2150 of 10000.
    EXPECT_EQ(p.Current_Pop, 10000 - 7850);
    // With nothing at all to drop the spread still cannot fire.
    TestGame bare("0\n", {0});
    equipPlayer(bare.game->player, false, 0);
    bare.game->player.laserBanks.clear();
    bare.game->player.ULB = 0;
    PlanetFight bareFight(*bare.game);
    planetFireOrder(bareFight, p, 2, PlanetPhase::Bombing);
    EXPECT_NE(bare.transcript().find("Cannot attack...\n"), std::string::npos) << bare.transcript();
    // The bare ship fires at the same planet, already down to 2150, and must leave that number
    // alone.
    EXPECT_EQ(p.Current_Pop, 10000 - 7850);
}

// The shield target is kept as long as it is up, and otherwise moves to the first shield in list
// order that is up. The return value says whether there is one at all.
TEST(ShieldTarget, FirstUpShieldIsTakenWhenUnsetOrDown) {
    TestGame t;
    PlanetFight state(*t.game);
    Planet p = planet();
    p.shields = {shield("A", 0, 100, 1), shield("B", 50, 100, 1), shield("C", 50, 100, 1)};
    p.shields[0].down = true;
    EXPECT_TRUE(refreshShieldTarget(state, p));
    EXPECT_EQ(state.shieldTarget, 1);

    state.shieldTarget = 2;  // an up target stays
    EXPECT_TRUE(refreshShieldTarget(state, p));
    EXPECT_EQ(state.shieldTarget, 2);

    p.shields[1].down = true;
    p.shields[2].down = true;
    // The index still names a shield after a false result, and that shield is down. Callers have
    // to go by the return value, not by the index.
    EXPECT_FALSE(refreshShieldTarget(state, p));
    EXPECT_EQ(state.shieldTarget, 2);  // nothing up: unchanged
}

// In the bombing phase, order 1 (all bombs) and order 3 (the bomb system) both need a bomb on
// board. Lasers are no substitute there, and a refused order leaves the population at its 5000.
TEST(PlanetFireOrder, FireAllBombsWithoutBombsCannotAttackEvenWithLasers) {
    TestGame t;
    Game& game = *t.game;
    PlanetFight fight(game);
    equipPlayer(game.player, false, 0);
    Planet p = planet();
    planetFireOrder(fight, p, 1, PlanetPhase::Bombing);
    EXPECT_EQ(t.transcript(), "Cannot attack...\n");
    EXPECT_EQ(p.Current_Pop, 5000);
    planetFireOrder(fight, p, 3, PlanetPhase::Bombing);
    EXPECT_EQ(t.transcript(), "Cannot attack...\nCannot attack...\n");
}

// No input is supplied, so order 3 has to reach its target and fire without asking for a bomb.
TEST(PlanetFireOrder, BombSystemFiresWithoutAChooser) {
    TestGame t("", {0});
    Game& game = *t.game;
    PlanetFight fight(game);
    equipPlayer(game.player, true, 0);
    Planet p = planet("Tessaly", 10000);
    planetFireOrder(fight, p, 3, PlanetPhase::Bombing);
    EXPECT_EQ(fight.fireMode, FireMode::System);
    EXPECT_EQ(p.Current_Pop, 10000 - 7850);
    EXPECT_NE(t.transcript().find("Vale has killed 7850.00 of Tessaly's population."), std::string::npos)
        << t.transcript();
}

// The phase decides which target index applies: shieldTarget in the shield phase, defenseTarget in
// the defense phase. Both are set to 1, so a hit on entry 0 would show that the index was ignored.
// The lasers do 50 here: 80 falls to 30, and 60 to 10.
TEST(PlanetFireOrder, FireAllWeaponsHitsTheTargetedShieldOrDefense) {
    TestGame t("", {0});
    Game& game = *t.game;
    PlanetFight fight(game);
    equipPlayer(game.player, true, 0);
    Planet p = planet();
    p.shields = {shield("A", 80, 100, 1), shield("B", 80, 100, 1)};
    p.defenses = {defense("Flak Tower", 90), defense("Picket", 60)};
    fight.shieldTarget = 1;
    fight.defenseTarget = 1;
    planetFireOrder(fight, p, 1, PlanetPhase::Shields);
    EXPECT_FLOAT_EQ(p.shields[0].Strength, 80.0f);
    EXPECT_FLOAT_EQ(p.shields[1].Strength, 30.0f);
    planetFireOrder(fight, p, 1, PlanetPhase::Defenses);
    EXPECT_FLOAT_EQ(p.defenses[0].Integrity, 90.0f);
    EXPECT_FLOAT_EQ(p.defenses[1].Integrity, 10.0f);
    EXPECT_EQ(fight.fireMode, FireMode::AllOut);
    EXPECT_EQ(p.Current_Pop, 5000);  // lasers fired, not the bomb
}

// The first roll chooses between attacking (up to 15) and hailing (from 16). The second settles
// the attack: 45 still hits, 46 misses, 70 still misses, and 71 does nothing. The rows sit on
// these edges, so moving a band by one breaks a case.
TEST(DefenseDecision, RollBandsFireMissOrWait) {
    struct Case {
        int r;  // roll 1..20
        int s;  // roll 1..80 (unused for r 16-20)
        float hullAfter;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, 496.0f, "Flak Tower has done"},
        {15, 45, 496.0f, "Flak Tower has done"},
        {15, 46, 500.0f, "Flak Tower's attack missed!\n\n"},
        {1, 70, 500.0f, "Flak Tower's attack missed!\n\n"},
        {1, 71, 500.0f, ""},
        {16, 1, 500.0f, ""},  // the planet's hail: nothing on the player's screen
        {20, 1, 500.0f, ""},
    };
    for (const Case& c : cases) {
        // Scripted draws count from zero while the rolls count from one, hence the minus one: a
        // roll of 15 is scripted as 14. The third draw is for the damage, where 0 gives the 4
        // points that take the hull from 500 to 496.
        TestGame t("", {c.r - 1, c.s - 1, 0});
        Game& game = *t.game;
        PlanetFight fight(game);
        equipPlayer(game.player, false, 0);
        defenseDecision(fight, defense("Flak Tower", 90, 150, 4));
        EXPECT_FLOAT_EQ(game.player.HPoints, c.hullAfter) << c.r << "/" << c.s;
        // A case without text needs an exact comparison, because searching for an empty string
        // succeeds in any transcript and would prove nothing.
        if (*c.text == '\0') {
            EXPECT_EQ(t.transcript(), "") << c.r << "/" << c.s;
        } else {
            EXPECT_NE(t.transcript().find(c.text), std::string::npos) << c.r << "/" << c.s << t.transcript();
        }
        if (c.r >= 16) {
            EXPECT_EQ(t.random.drawn(), 1u);  // no second roll
        }
    }
}

TEST(PlanetWingmanDecision, AttacksByPhaseWaitsOrConsidersRetreat) {
    // r 1..10 attacks the phase's target; r 11..20 waits; r 21..30 is the
    // retreat consideration, which a healthy wingman never follows.
    struct Case {
        int r;
        PlanetPhase phase;
        float shieldAfter, defenseAfter;
        std::int64_t popAfter;
    };
    // A row changes at most one of the three values, so an attack on the wrong kind of target
    // shows up as well. A laser volley takes 50 (80 to 30, or 90 to 40) and the bomb takes 7850.
    const Case cases[] = {
        {1, PlanetPhase::Shields, 30.0f, 90.0f, 10000},
        {10, PlanetPhase::Defenses, 80.0f, 40.0f, 10000},
        {1, PlanetPhase::Bombing, 80.0f, 90.0f, 10000 - 7850},
        {11, PlanetPhase::Shields, 80.0f, 90.0f, 10000},
        {30, PlanetPhase::Defenses, 80.0f, 90.0f, 10000},
    };
    for (const Case& c : cases) {
        // s = 89 (everything), then zeros for the selection and damage rolls.
        TestGame t("", {c.r - 1, 88, 0, 0, 0, 0});
        Game& game = *t.game;
        PlanetFight fight(game);
        equipPlayer(game.player, false, 0);
        Player wingman;
        // The wingman carries the bomb and the player does not, so the bombing row can only come
        // from the wingman's own weapons.
        equipPlayer(wingman, true, 0);
        wingman.captainName = "Rook";
        Planet p = planet("Tessaly", 10000);
        p.shields = {shield("A", 80, 100, 1)};
        p.defenses = {defense("Flak Tower", 90)};
        fight.shieldTarget = 0;
        // Wingmen share the player's shield target but keep a defense target of their own, so this
        // field has to be set rather than defenseTarget.
        fight.wingmanDefenseTarget = 0;
        planetWingmanDecision(fight, wingman, p, c.phase);
        EXPECT_FLOAT_EQ(p.shields[0].Strength, c.shieldAfter) << c.r;
        EXPECT_FLOAT_EQ(p.defenses[0].Integrity, c.defenseAfter) << c.r;
        EXPECT_EQ(p.Current_Pop, c.popAfter) << c.r;
        // An unchanged battleState means the wingman did not leave the battle, which matters for
        // the row with r = 30.
        EXPECT_EQ(wingman.battleState, "") << c.r;
    }
}

TEST(PlanetDisplays, ShieldDefenseAndPlanetLines) {
    TestGame t;
    Game& game = *t.game;
    PlanetaryShield s = shield("Aegis", 0.0f, 200.0f, 5.0f);
    s.down = true;
    s.downTurns = 2;
    showShieldStatus(game, s);
    PlanetaryDefense d = defense("Flak Tower", 90);
    // The helper sets integrity and maximum alike, so lowering integrity alone gives the 45 of 90,
    // shown as 50.00%.
    d.Integrity = 45;
    d.battleState = "In Battle";
    showDefenseStatus(game, d);
    Planet p = planet("Tessaly", 2500);
    p.Max_Pop = 10000;
    p.defenses = {d, d};
    p.shields = {s};
    showPlanetInfo(game, p);
    // One comparison over all three displays also pins their order, the blank lines, and the pause
    // and screen clearing that end each display.
    EXPECT_EQ(t.transcript(),
              "Aegis's Status\n\nAegis's Strength Points: 0.00% (0.00 / 200.00)\nAegis's State: Disabled\n"
              "Aegis is disabled for 2 turns.\n<PAUSE>\n<CLS>\n"
              "Flak Tower's Status\n\nFlak Tower's Structural Integrity: 50.00% (45.00 / 90.00)\n"
              "Flak Tower's State: In Battle\n<PAUSE>\n<CLS>\n"
              "Tessaly's Status\n\nTessaly's EKS Rating: 2.50\nTessaly's Size: 4.00\n"
              "Tessaly has 2 defensive structures\nTessaly has 1 planetary shields\n"
              "Tessaly's Population: 25.00% (2500.00 / 10000.00)\n<PAUSE>\n<CLS>\n");
}

}  // namespace
}  // namespace vk::planet_test

namespace vk::planet_test {
namespace {

using test::TestGame;

// Starts each wingman test with one fallen and one live defense and no shields. The members depend
// on their order: game refers into t, and fight is built from game, so t must stay first and fight
// after game. The constructor body runs once all of them exist.
struct WingmanTurn : ::testing::Test {
    WingmanTurn() {
        equipPlayer(game.player, false, 0);
        equipPlayer(wingman, false, 0);
        wingman.captainName = "Rook";
        p.defenses = {defense("Flak Tower", 0), defense("Picket", 90)};
        p.defenses[0].battleState = "Destroyed";
        // Set by hand because these tests never call rollExtraEnemyCount. While it is above zero a
        // wingman without shields to shoot at goes for the defenses; at zero it bombs.
        fight.extraEnemyCount = 1;
    }
    TestGame t{"", {0, 1, 10, 10}};  // draws 0 (gone), then 1; then r = 11 (waits), twice
    Game& game = *t.game;
    PlanetFight fight{game};
    Player wingman;
    Planet p = planet();
};

TEST_F(WingmanTurn, DrawsItsOwnLiveDefenseAndDrawsAgainOnceItFalls) {
    p.defenses.push_back(defense("Spire", 90));
    fight.extraEnemyCount = 2;
    // Draws 0 (gone), then 1; r = 11 (waits). After the Picket falls: 2; r = 11.
    t.random = ScriptedRandom({0, 1, 10, 2, 10});
    fight.defenseTarget = 0;  // the player's target is not the wingmen's
    wingmanPlanetTurn(fight, wingman, p);
    EXPECT_EQ(fight.wingmanDefenseTarget, 1);
    // Three draws: the fallen Flak Tower, the Picket, and the roll for the decision. The search
    // for a target repeats its draw until it meets a live defense.
    EXPECT_EQ(t.random.drawn(), 3u);

    p.defenses[1].Integrity = 0.0f;
    wingmanPlanetTurn(fight, wingman, p);
    EXPECT_EQ(fight.wingmanDefenseTarget, 2);
    // Two more draws, one for the new target and one for the decision. A target that is still live
    // is kept and costs no draw.
    EXPECT_EQ(t.random.drawn(), 5u);
    EXPECT_EQ(fight.defenseTarget, 0);

    // The wingman then fires at the live Spire, not at the fallen Picket.
    t.random = ScriptedRandom({0, 88, 0, 0});  // r 1: attack; s 89: all weapons
    wingmanPlanetTurn(fight, wingman, p);
    EXPECT_FLOAT_EQ(p.defenses[2].Integrity, 40.0f);
    EXPECT_EQ(count(t.transcript(), "Picket planetary defense system."), 0u) << t.transcript();
}

// A shield that is up comes before the defenses. The turn moves the shared target past the fallen
// Aegis to the Bulwark, and the first scripted draw goes straight to the decision because no
// defense is drawn.
TEST_F(WingmanTurn, AttacksTheSameShieldAsThePlayerWhileOneIsUp) {
    p.shields = {shield("Aegis", 0, 100, 5), shield("Bulwark", 80, 100, 5)};
    p.shields[0].down = true;
    t.random = ScriptedRandom({0, 88, 0, 0});  // r 1: attack; s 89: all weapons
    wingmanPlanetTurn(fight, wingman, p);
    EXPECT_EQ(fight.shieldTarget, 1);
    EXPECT_FLOAT_EQ(p.shields[1].Strength, 30.0f);
    EXPECT_EQ(fight.wingmanDefenseTarget, -1);
}

// The count still says one defense although none is live. The turn has to notice this before
// drawing, since drawing again until a live defense turns up could not end here.
TEST_F(WingmanTurn, NoLiveDefenseLeftToDrawMeansNoActionAndNoRoll) {
    p.defenses[1].Integrity = 0.0f;  // counted, but already shot down by a wingman
    wingmanPlanetTurn(fight, wingman, p);
    EXPECT_EQ(fight.wingmanDefenseTarget, -1);
    EXPECT_EQ(t.random.drawn(), 0u);
}

TEST_F(WingmanTurn, BombsOnceTheDefensesAreWrittenOff) {
    // The written-off count, not the defenses' integrity, opens the bombing phase: the Picket
    // still stands at 90 and is passed over.
    fight.extraEnemyCount = 0;
    Weapon bomb = combat_test::weapon("Hammer", 0, 0);
    bomb.Weight = 2;
    combat_test::addMount(wingman, WeaponType::Bomb, bomb);
    t.random = ScriptedRandom({0, 88, 0, 0});
    wingmanPlanetTurn(fight, wingman, p);
    // The bomb kills more than the 5000 people living here, and the population stops at 0 instead
    // of going negative.
    EXPECT_EQ(p.Current_Pop, 0);
    EXPECT_FLOAT_EQ(p.defenses[1].Integrity, 90.0f);
}

}  // namespace
}  // namespace vk::planet_test
