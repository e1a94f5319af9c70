// Whole planet battles on a scripted terminal with scripted random numbers
// and the real content database: the start by relation, the pre-battle
// endings, the three phases of the player's turn, the shields' comeback,
// the write-off of defenses, the end and the outcome with its spoils.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/Damage.h"
#include "battle/PlanetBattle.h"
#include "battle/PlanetOutcome.h"
#include "battle/PlanetSupport.h"
#include "shell/Travel.h"
#include "support/TextCount.h"

namespace vk::planet_test {
namespace {

using test::TestGame;

using test::countOf;

constexpr const char* kPreBattleMenu = "1) Hail the planet\n2) Prepare to Fire\n3) Enemy Armament Information\n";
constexpr const char* kBombingMenu = "1) Hail the planet\n2) Planetary Information\n3) Launch bombs\n4) Retreat\n";
constexpr const char* kShieldMenu = "1) Attack Shield\n";
constexpr const char* kDefenseMenu = "1) Attack Targeted Defense\n";

// All-zero rolls: every roll 1..N is 1, every roll a..b is a, a retreat
// roll fails and a defense that acts fires for its minimum damage.
TEST(PlanetBattleFlow, PlayerWritesOffTheDefenseThenBombsThePlanetOutAndWins) {
    TestGame t("y\n1\n1\n3\n1\n", {0});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet("Tessaly", 5000, 2.5f);
    p.defenses = {defense("Flak Tower", 45, 150)};

    const BattleResult word = PlanetBattle(game, p);

    EXPECT_EQ(word, BattleResult::Won);
    const std::string text = t.transcript();
    EXPECT_EQ(text.find(kPreBattleMenu), std::string::npos) << "a relation of -80 skips the pre-battle menu";
    // Written off at the end of the player's entry: the defense never fires
    // and the next turn opens the bombing phase.
    EXPECT_EQ(p.defenses[0].battleState, "Destroyed");
    EXPECT_FLOAT_EQ(game.player.HPoints, 500.0f);
    const std::size_t destroyed = text.find("Vale has destroyed Tessaly's Flak Tower planetary defense system!");
    ASSERT_NE(destroyed, std::string::npos) << text;
    EXPECT_NE(text.find(kBombingMenu, destroyed), std::string::npos);
    EXPECT_NE(text.find("Vale has wiped Tessaly of inhabitants."), std::string::npos);
    // Taken: marked destroyed and counted.
    EXPECT_EQ(p.Current_Pop, 0);
    EXPECT_TRUE(p.Is_Destroyed);
    EXPECT_EQ(game.player.Planets_Destroyed, 1);
    // Spoils of EKS 2.5 with rolls at their lowest: 86 x 0.85 = 73 each; the
    // defense's 150 experience.
    EXPECT_EQ(game.player.Xarn, 73);
    EXPECT_EQ(game.player.Platinum, 73);
    EXPECT_EQ(game.player.Nuclear_Waste, 73);
    EXPECT_EQ(game.player.CEXP, 150);
    EXPECT_NE(text.find("Xarn: 0 -> 73(+73)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Combat EXP: 0 -> 150(+150)\n"), std::string::npos);
    EXPECT_EQ(text.find("Frigate Kills"), std::string::npos);
}

TEST(PlanetBattleFlow, WipedOutPlanetIsNoLongerOfferedForTravel) {
    TestGame t("3\n1\n", {0});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    game.state.planets = {planet("Tessaly", 5000), planet("Orrin", 5000)};
    game.state.planets[1].ID = 2;

    ASSERT_EQ(PlanetBattle(game, game.state.planets[0]), BattleResult::Won);
    ASSERT_TRUE(game.state.planets[0].Is_Destroyed);

    // The listing draws the wiped-out planet first and must pass it over.
    t.random = ScriptedRandom({0, 1});
    buildNearbyPlanets(game);
    ASSERT_FALSE(game.state.nearbyPlanets.empty());
    for (const Planet& listed : game.state.nearbyPlanets) EXPECT_NE(listed.Name, "Tessaly");
}

TEST(PlanetBattleFlow, RelationOfMinus75SkipsThePreBattleMenuAndMinus74ShowsIt) {
    // A planet bombed out in an earlier visit ends the battle after the first
    // served entry; the disabled player only counts down, so no menu of the
    // fight is needed. Nothing new was won there, so nothing is paid.
    struct Case {
        int affinity;
        const char* input;
        bool menuShown;
    };
    for (const Case& c : {Case{-75, "", false}, Case{-74, "2\n", true}, Case{-200, "", false}}) {
        TestGame t(c.input, {0});
        Game& game = *t.game;
        equipPlayer(game.player, true, c.affinity);
        game.player.disabled = true;
        game.player.downtime = 3;
        Planet p = planet("Tessaly", 0);
        p.Is_Destroyed = true;

        EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won) << c.affinity;
        const std::string text = t.transcript();
        EXPECT_EQ(text.find(kPreBattleMenu) != std::string::npos, c.menuShown) << c.affinity << text;
        // The one served entry counted the downtime down; the battle's end
        // then clears what is left of it.
        EXPECT_EQ(game.player.downtime, 0) << c.affinity;
        EXPECT_FALSE(game.player.disabled) << c.affinity;
        EXPECT_EQ(game.player.Xarn, 0) << c.affinity;
        EXPECT_EQ(game.player.Planets_Destroyed, 0) << c.affinity;
        EXPECT_EQ(t.random.drawn(), 0u) << c.affinity;
    }
}

TEST(PlanetBattleFlow, RetreatAboveMinus23EscapesBeforeTheSetUpWithNothingAdded) {
    TestGame t("4\n", {15});  // retreat roll 16: success
    Game& game = *t.game;
    equipPlayer(game.player, true, 0);
    Planet p = planet("Tessaly", 5000);
    p.defenses = {defense("Flak Tower", 45)};

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    const std::string text = t.transcript();
    EXPECT_EQ(text.find(kDefenseMenu), std::string::npos);
    EXPECT_EQ(p.defenses[0].battleState, "");  // no set-up
    EXPECT_NE(text.find("Vale's Status\n"), std::string::npos);  // the status display still runs
    EXPECT_NE(text.find("Xarn: 0 -> 0(+0)\n"), std::string::npos) << text;
    EXPECT_EQ(game.player.Xarn, 0);
    EXPECT_EQ(t.random.drawn(), 1u);
}

// Under the career rules a failed retreat before the fight starts it (one
// try per encounter, as in a ship battle); the written rules show the
// pre-battle menu again, and a second try may get away.
TEST(PlanetBattleFlow, AFailedRetreatStartsThePlanetFightUnderCareerRules) {
    for (bool career : {false, true}) {
        // Retreat roll 1 fails; under the written rules the second (16) gets away.
        TestGame t(career ? "4\n3\n1\n" : "4\n4\n", career ? std::vector<int>{0, 0} : std::vector<int>{0, 15});
        Game& game = *t.game;
        if (career) game.rules = Rules::careerRules();
        equipPlayer(game.player, true, 0);
        Planet p = planet("Tessaly", 5000);

        EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won) << career;
        const std::string text = t.transcript();
        EXPECT_EQ(countOf(text, kPreBattleMenu), career ? 1 : 2) << text;
        EXPECT_EQ(text.find(kBombingMenu) != std::string::npos, career) << text;
        EXPECT_EQ(p.Is_Destroyed, career) << text;
    }
}

TEST(PlanetBattleFlow, HostileRelationTurnsASuccessfulRetreatIntoAFightWithoutSpoils) {
    // Relation -50: the retreat succeeds, yet the planet opens fire; the
    // escape stays recorded, so wiping the planet out pays nothing.
    TestGame t("4\n3\n1\n", {15, 0});
    Game& game = *t.game;
    equipPlayer(game.player, true, -50);
    Planet p = planet("Tessaly", 5000);

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    const std::string text = t.transcript();
    EXPECT_NE(text.find(kBombingMenu), std::string::npos) << text;
    EXPECT_EQ(p.Current_Pop, 0);
    EXPECT_TRUE(p.Is_Destroyed);
    EXPECT_EQ(game.player.Planets_Destroyed, 1);
    EXPECT_EQ(game.player.Xarn, 0);
    EXPECT_NE(text.find("Xarn: 0 -> 0(+0)\n"), std::string::npos);
}

// "3) Enemy Armament Information" shows the planet's information; the checks
// after the choice still run, so a hostile planet (-50) opens fire right
// after it, while a neutral one (0) shows the menu again.
TEST(PlanetBattleFlow, ArmamentInformationShowsThePlanetThenTheRelationCheckDecides) {
    struct Case {
        int affinity;
        const char* input;  // the information, then what follows it
        std::vector<int> rolls;
        bool fight;
    };
    for (const Case& c : {Case{-50, "3\n3\n1\n", {0}, true}, Case{0, "3\n4\n", {15}, false}}) {
        TestGame t(c.input, c.rolls);
        Game& game = *t.game;
        equipPlayer(game.player, true, c.affinity);
        Planet p = planet("Tessaly", 5000);

        EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won) << c.affinity;
        const std::string text = t.transcript();
        const std::size_t info = text.find(
            "Tessaly's Status\n\nTessaly's EKS Rating: 2.50\nTessaly's Size: 4.00\n"
            "Tessaly has 0 defensive structures\nTessaly has 0 planetary shields\n"
            "Tessaly's Population: 100.00% (5000.00 / 5000.00)\n<PAUSE>\n<CLS>\n");
        ASSERT_NE(info, std::string::npos) << c.affinity << text;
        const std::size_t menuAgain = text.find(kPreBattleMenu, info);
        const std::size_t bombing = text.find(kBombingMenu, info);
        EXPECT_EQ(menuAgain != std::string::npos, !c.fight) << c.affinity << text;
        EXPECT_EQ(bombing != std::string::npos, c.fight) << c.affinity << text;
        EXPECT_EQ(p.Is_Destroyed, c.fight) << c.affinity;
    }
}

TEST(PlanetBattleFlow, HailThatEndsTheEncounterIsNoBattleAndPaysNoSpoils) {
    // Neutral greeting answered (1 of 300), "1) Ask for Information", reply
    // succeeds (1 of 200): the talk ends the encounter.
    TestGame t("1\n1\n", {0});
    Game& game = *t.game;
    equipPlayer(game.player, true, 0);
    game.player.battleState = "Captured";  // so the word reached is returned
    Planet p = planet("Tessaly", 5000, 2.5f);
    p.defenses = {defense("Flak Tower", 45)};

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::NoBattle);
    const std::string text = t.transcript();
    EXPECT_NE(text.find(message(game, 67)), std::string::npos);
    EXPECT_NE(text.find(message(game, 127)), std::string::npos);
    EXPECT_NE(text.find(message(game, 2001)), std::string::npos);
    EXPECT_EQ(text.find(kDefenseMenu), std::string::npos);
    EXPECT_NE(text.find("Xarn: 0 -> 0(+0)\n"), std::string::npos) << text;
    EXPECT_EQ(game.player.Xarn, 0);
    EXPECT_FALSE(p.Is_Destroyed);
}

TEST(PlanetBattleFlow, PlanetThatSurrendersToADemandPaysItsSpoils) {
    // At -74 the hail menu offers "3) Demand surrender"; the greeting is
    // answered and the demand succeeds.
    TestGame t("1\n3\n", {0});
    Game& game = *t.game;
    equipPlayer(game.player, true, -74);
    Planet p = planet("Tessaly", 5000, 0.5f);

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    EXPECT_NE(t.transcript().find("3) Demand surrender\n"), std::string::npos);
    // EKS 0.5, lowest rolls: 10 x 0.98 = 9 of each resource.
    EXPECT_EQ(game.player.Xarn, 9);
    EXPECT_EQ(game.player.Nuclear_Waste, 9);
    EXPECT_EQ(p.Current_Pop, 5000);
    EXPECT_FALSE(p.Is_Destroyed);
}

// A planet that gave in becomes the player's and pays its spoils once; a
// later visit still meets it, but pays nothing again.
TEST(PlanetBattleFlow, SurrenderedPlanetIsThePlayersAndIsNotFarmed) {
    TestGame t("1\n3\n1\n3\n", {0});
    Game& game = *t.game;
    equipPlayer(game.player, true, -74);
    Planet p = planet("Tessaly", 5000, 0.5f);

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    EXPECT_TRUE(p.Player_Owned);
    EXPECT_EQ(game.player.Xarn, 9);

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    EXPECT_EQ(game.player.Xarn, 9);
    EXPECT_EQ(game.player.Nuclear_Waste, 9);
    EXPECT_TRUE(p.Player_Owned);
    EXPECT_EQ(count(t.transcript(), "Xarn: 9 -> 9(+0)\n"), 1u) << t.transcript();
}

// A player-owned planet wiped out later pays no spoils either.
TEST(PlanetBattleFlow, OwnedPlanetWipedOutPaysNoSpoils) {
    TestGame t("3\n1\n", {0});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet("Tessaly", 5000);
    p.Player_Owned = true;
    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    EXPECT_EQ(p.Current_Pop, 0);
    EXPECT_EQ(game.player.Xarn, 0);
}

// A wingman that gets away does not take the player's spoils with it: the
// player wipes the planet out afterwards and is paid.
TEST(PlanetBattleFlow, WingmansRetreatDoesNotWithholdThePlayersSpoils) {
    // Rook (initiative 12, 10 % hull) considers retreating (r 21), passes the
    // three long-shot rolls (27, 20, 33) and the retreat roll (16); then
    // every roll is 0: the player's bomb wipes out the 5000.
    std::vector<int> rolls = {20, 26, 19, 32, 15};
    rolls.resize(60, 0);
    TestGame t("3\n1\n", rolls);
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Player rook;
    equipPlayer(rook, false, 0);
    rook.captainName = "Rook";
    rook.MInit = 12;
    rook.HPoints = 50.0f;  // 10 % of 500
    game.player.Wingmen = {rook};
    Planet p = planet("Tessaly", 5000, 2.5f);

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    EXPECT_EQ(game.player.Wingmen[0].battleState, "Retreated");
    EXPECT_EQ(p.Current_Pop, 0);
    EXPECT_EQ(game.player.Xarn, 73) << t.transcript();
    EXPECT_EQ(game.player.Nuclear_Waste, 73);
}

// The EM-pulse switches, disabled states and running effects of the player's
// side end with the planet battle too, whatever its ending.
TEST(PlanetBattleFlow, PerBattleStatesOfThePlayersSideEndWithTheBattle) {
    struct Case {
        const char* input;
        int affinity;
        std::vector<int> rolls;
    };
    const Case cases[] = {
        {"4\n", 0, {15}},    // a retreat before the fight
        {"3\n1\n", -80, {0}},  // the planet bombed out
    };
    for (const Case& c : cases) {
        TestGame t(c.input, c.rolls);
        Game& game = *t.game;
        equipPlayer(game.player, true, c.affinity);
        Player& p = game.player;
        p.laserBanks[0].weapon.empDisabled = true;
        p.laserBanks[0].weapon.empTurns = 7;
        p.disabledAux = true;
        addEffect(p, "Nanite", 8, 0.85f);
        Player rook = p;
        rook.captainName = "Rook";
        rook.disabled = true;
        rook.downtime = 9;
        p.Wingmen = {rook};
        Planet planetHere = planet("Tessaly", 5000);
        EXPECT_EQ(PlanetBattle(game, planetHere), BattleResult::Won) << c.input;
        for (const Player* side : {&p, &p.Wingmen[0]}) {
            EXPECT_FALSE(side->laserBanks[0].weapon.empDisabled) << c.input;
            EXPECT_EQ(side->laserBanks[0].weapon.empTurns, 0) << c.input;
            EXPECT_FALSE(side->disabled) << c.input;
            EXPECT_FALSE(side->disabledAux) << c.input;
            EXPECT_EQ(side->downtime, 0) << c.input;
            EXPECT_TRUE(side->activeEffects.empty()) << c.input;
        }
    }
}

TEST(PlanetBattleFlow, PlanetWithoutShieldsOrDefensesOpensWithTheBombingMenu) {
    TestGame t("2\n3\n1\n", {0});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet("Tessaly", 5000);

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    const std::string text = t.transcript();
    const std::size_t status = text.find("Vale's Status\n");
    ASSERT_NE(status, std::string::npos);
    EXPECT_EQ(text.find(kBombingMenu, status), text.find("1) Hail the planet"));
    // "2) Planetary Information" shows the planet and the menu comes back.
    EXPECT_NE(text.find("Tessaly's Population: 100.00% (5000.00 / 5000.00)\n"), std::string::npos);
    EXPECT_EQ(count(text, kBombingMenu), 2u);
}

TEST(PlanetBattleFlow, UnansweredHailInTheBombingMenuSaysNothingOfAnEndAndTheFightGoesOn) {
    // Every roll 299: the greeting roll is 300 of 300, so the planet does not
    // answer. The hail uses the turn; the bombing menu comes back and the
    // bombs of the next turn wipe the planet out.
    TestGame t("1\n3\n1\n", {299});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet("Tessaly", 5000);

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    const std::string text = t.transcript();
    const std::string unanswered = message(game, 2000);
    const std::size_t hail = text.find(unanswered);
    ASSERT_NE(hail, std::string::npos) << text;
    EXPECT_NE(text.find(kBombingMenu, hail), std::string::npos) << "the fight goes on after the hail";
    // The same line also closes an unanswered hail before a fight, so it must
    // not claim here that the encounter is over.
    EXPECT_EQ(unanswered.find("over"), std::string::npos) << unanswered;
    EXPECT_EQ(unanswered.find("break off"), std::string::npos) << unanswered;
    EXPECT_NE(text.find("Vale has wiped Tessaly of inhabitants."), std::string::npos) << text;
}

TEST(PlanetBattleFlow, SecondShieldIsTargetedWhileTheFirstIsDown) {
    TestGame t("1\n1\n4\n", {0, 0, 15});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet("Tessaly", 5000);
    p.shields = {shield("Aegis", 0, 100, 5), shield("Bulwark", 90, 100, 5)};
    p.shields[0].down = true;
    p.shields[0].downTurns = 5;

    PlanetBattle(game, p);
    EXPECT_NE(t.transcript().find(kShieldMenu), std::string::npos);
    // Hit for 50, then regenerated at the upkeep of each of the two entries.
    EXPECT_FLOAT_EQ(p.shields[1].Strength, 40.0f + 5.0f + 5.0f);
    EXPECT_FLOAT_EQ(p.shields[0].Strength, 0.0f);
}

TEST(PlanetBattleFlow, BothShieldsDownSendsThePlayerToTheDefenses) {
    TestGame t("y\n5\n", {15});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet("Tessaly", 5000);
    p.shields = {shield("Aegis", 0, 100, 5), shield("Bulwark", 0, 100, 5)};
    for (PlanetaryShield& s : p.shields) {
        s.down = true;
        s.downTurns = 5;
    }
    p.defenses = {defense("Flak Tower", 45)};

    PlanetBattle(game, p);
    const std::string text = t.transcript();
    EXPECT_EQ(text.find(kShieldMenu), std::string::npos);
    EXPECT_NE(text.find(kDefenseMenu), std::string::npos);
    EXPECT_EQ(text.find("2) Change Target\n"), std::string::npos);  // one defense only
    EXPECT_EQ(p.shields[0].downTurns, 4);  // one upkeep after the player's entry
}

TEST(PlanetBattleFlow, KnockedOutShieldComesBackTwoUpkeepsLaterWithTheReactivationLine) {
    // Round 1 knocks the shield out; rounds 2 and 3 open the bombing menu,
    // where "Fire all bombs" without bombs uses the turn; after the player's
    // entry of round 3 the shield is back, and round 4 shows the shield menu
    // again, where the player retreats (roll 16).
    TestGame t("1\n1\n3\n1\n3\n1\n4\n", {0, 0, 15});
    Game& game = *t.game;
    equipPlayer(game.player, false, -80);
    Planet p = planet("Tessaly", 5000);
    p.shields = {shield("Aegis", 30, 200, 5)};

    EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won);
    const std::string text = t.transcript();
    const std::size_t collapse = text.find("Aegis planetary shield system has collapsed");
    const std::size_t back = text.find("Tessaly's planetary shield system, Aegis, has reactivated.\n\n");
    ASSERT_NE(collapse, std::string::npos) << text;
    ASSERT_NE(back, std::string::npos) << text;
    EXPECT_EQ(count(text, "Cannot attack...\n"), 2u);
    EXPECT_LT(text.rfind("Cannot attack..."), back);
    EXPECT_EQ(count(text, kShieldMenu), 2u);
    EXPECT_GT(text.rfind(kShieldMenu), back);
    // Back at 15 % plus regeneration, and regenerated once more at the upkeep
    // after the retreat.
    EXPECT_FLOAT_EQ(p.shields[0].Strength, 200.0f * 0.15f + 5.0f + 5.0f);
    EXPECT_FALSE(p.shields[0].down);
    EXPECT_EQ(game.player.Xarn, 0);  // got away: nothing paid
}

// Round 1 knocks the shield out, rounds 2 and 3 bomb 7,850 people each, so
// the planet is wiped in round 3, at whose upkeep the shield would be back.
// The written rules still bring it back and say so after the wipe-out; the
// career's leave the shields of a planet without people alone.
TEST(PlanetBattleFlow, AShieldOfAWipedOutPlanetComesBackOnlyUnderTheWrittenRules) {
    struct Case {
        const char* name;
        Rules rules;
        int reactivations;
    };
    Rules fieldOnly = Rules::written();
    fieldOnly.shieldsRestAfterWipeOut = true;
    const Case cases[] = {{"written", Rules::written(), 1}, {"field", fieldOnly, 0}, {"career", Rules::careerRules(), 0}};
    for (const Case& c : cases) {
        TestGame t("1\n1\n3\n1\n3\n1\n", {0});
        Game& game = *t.game;
        game.rules = c.rules;
        equipPlayer(game.player, true, -80);
        Planet p = planet("Tessaly", 15000);
        p.shields = {shield("Aegis", 30, 200, 5)};

        EXPECT_EQ(PlanetBattle(game, p), BattleResult::Won) << c.name;
        const std::string text = t.transcript();
        const std::size_t wiped = text.find("Vale has wiped Tessaly of inhabitants.");
        ASSERT_NE(wiped, std::string::npos) << c.name << text;
        EXPECT_EQ(count(text, "has reactivated."), static_cast<std::size_t>(c.reactivations)) << c.name << text;
        if (c.reactivations > 0) {
            EXPECT_GT(text.find("has reactivated."), wiped) << c.name;
        }
        EXPECT_EQ(p.shields[0].down, c.reactivations == 0) << c.name;
        EXPECT_TRUE(p.Is_Destroyed) << c.name;
    }
}

// How the reactivation line comes to stand twice in one upkeep: the wingman
// knocks the first shield out after the player's entry of round 1, the
// player knocks the second out in round 2, so both count down together and
// come back at the upkeep of round 4. Two shields of one module type share
// its name: the one line per shield reads the same twice. Each shield is
// announced once per comeback.
TEST(PlanetBattleFlow, TwoShieldsBackAtOneUpkeepAnnounceThemselvesOnceEach) {
    for (const char* secondName : {"Aegis", "Bulwark"}) {
        // Round 1: the player's 50 leaves the first shield at 30, Rook's 50
        // knocks it out. Round 2: the player knocks the second out. Rounds 3
        // and 4: failed retreats from the bombing menu. Round 5: input ends.
        TestGame t("1\n1\n1\n1\n4\n4\n", {0});
        Game& game = *t.game;
        equipPlayer(game.player, false, -80);
        Player rook;
        equipPlayer(rook, false, 0);
        rook.captainName = "Rook";
        rook.MInit = 5;
        game.player.Wingmen = {rook};
        Planet p = planet("Tessaly", 5000);
        p.shields = {shield("Aegis", 80, 100, 0), shield(secondName, 50, 100, 0)};

        EXPECT_THROW(PlanetBattle(game, p), EndOfInput);
        const std::string text = t.transcript();
        const std::string first = "Tessaly's planetary shield system, Aegis, has reactivated.\n\n";
        const std::string second =
            "Tessaly's planetary shield system, " + std::string(secondName) + ", has reactivated.\n\n";
        EXPECT_NE(text.find(first + second), std::string::npos) << text;
        EXPECT_EQ(count(text, "has reactivated."), 2u) << text;
        EXPECT_EQ(count(text, "has collapsed"), 3u) << text;  // Rook knocks the second out again
    }
}

TEST(PlanetBattleFlow, DefenseMenuOffersChangeTargetOnlyWithTwoLiveDefenses) {
    // Two live defenses: "2) Change Target" is there; choosing it asks again.
    // Then the player retreats (roll 16) before anything acts.
    TestGame t("y\n2\nn\ny\n5\n", {15});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet("Tessaly", 5000);
    p.defenses = {defense("Flak Tower", 45), defense("Picket", 60)};

    PlanetFight fight(game);
    PlanetBattle(fight, p);
    const std::string text = t.transcript();
    EXPECT_NE(text.find("2) Change Target\n"), std::string::npos);
    EXPECT_EQ(fight.defenseTarget, 1);
    EXPECT_EQ(count(text, message(game, 26)), 2u);
}

TEST(PlanetBattleFlow, DefenseSharingANameWithADeadOneActsOncePerRound) {
    // Two "Flak Tower"s, the first written off in an earlier visit: each
    // round has an entry for each, yet only the live one acts, once.
    // Round 1: countdown 3 -> 2; the tower rolls 16 (the hail, silent).
    // Round 2: countdown 2 -> 1; the tower fires for 4 (r 1, s 1, damage).
    // Round 3: countdown 1 -> 0; the tower misses (r 1, s 46).
    // Round 4: the player targets it and retreats (roll 16).
    TestGame t("y\n5\n", {15, 0, 0, 0, 0, 45, 15});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    game.player.disabled = true;
    game.player.downtime = 3;
    Planet p = planet("Tessaly", 5000);
    p.defenses = {defense("Flak Tower", 0), defense("Flak Tower", 45, 150, 4)};
    p.defenses[0].battleState = "Destroyed";

    PlanetBattle(game, p);
    const std::string text = t.transcript();
    EXPECT_EQ(text.find("Debug"), std::string::npos) << text;
    EXPECT_EQ(t.random.drawn(), 7u);  // the hail's roll is taken all the same
    EXPECT_EQ(count(text, "Flak Tower's attack missed!"), 1u);
    EXPECT_FLOAT_EQ(game.player.HPoints, 496.0f);
    EXPECT_EQ(p.defenses[1].battleState, "In Battle");
}

TEST(PlanetBattleFlow, StatusDisplayAfterThePreBattleShowsEveryWingmanWithOnePause) {
    TestGame t("4\n", {15});
    Game& game = *t.game;
    equipPlayer(game.player, true, 0);
    Player rook, moth;
    equipPlayer(rook, false, 0);
    rook.captainName = "Rook";
    rook.Name = "Cutter";
    equipPlayer(moth, false, 0);
    moth.captainName = "Moth";
    game.player.Wingmen = {rook, moth};
    Planet p = planet();

    PlanetBattle(game, p);
    const std::string text = t.transcript();
    const std::size_t vale = text.find("Vale's Status\n");
    const std::size_t rookAt = text.find("Rook's Status\n");
    const std::size_t mothAt = text.find("Moth's Status\n");
    ASSERT_NE(vale, std::string::npos) << text;
    ASSERT_NE(rookAt, std::string::npos) << text;
    ASSERT_NE(mothAt, std::string::npos) << text;
    EXPECT_LT(vale, rookAt);
    EXPECT_LT(rookAt, mothAt);
    EXPECT_NE(text.find("Rook's Ship: Cutter\n"), std::string::npos);
    const std::string between = text.substr(vale, mothAt - vale);
    EXPECT_EQ(between.find("<PAUSE>"), std::string::npos);  // one block after the other
    EXPECT_NE(text.find("<PAUSE>\n<CLS>\n", mothAt), std::string::npos);
}

TEST(PlanetBattleFlow, DisabledWingmanCountsDownOnItsOwnEntriesOnly) {
    // Rook (initiative 12) loses rounds 1 and 2 to its downtime of 2; the
    // player's "Fire all bombs" finds no bomb in round 1 and the player
    // retreats in round 2. Only the retreat roll is drawn.
    TestGame t("3\n1\n4\n", {15});
    Game& game = *t.game;
    equipPlayer(game.player, false, -80);
    Player rook;
    equipPlayer(rook, false, 0);
    rook.captainName = "Rook";
    rook.MInit = 12;
    rook.disabled = true;
    rook.disabledAux = true;
    rook.downtime = 2;
    game.player.Wingmen = {rook};
    Planet p = planet();

    PlanetBattle(game, p);
    const Player& after = game.player.Wingmen[0];
    EXPECT_FALSE(after.disabled);
    EXPECT_FALSE(after.disabledAux);
    EXPECT_EQ(after.downtime, 0);
    EXPECT_EQ(t.random.drawn(), 1u);
    EXPECT_EQ(p.Current_Pop, 5000);
}

TEST(PlanetBattleFlow, ChangeTargetWithOneLiveDefenseIsInvalidAndAttacks) {
    // "2" is refused (message 5) and counts as "1) Attack Targeted Defense";
    // the fire menu's "1" then fires all weapons for 50. The spire rolls 16
    // (its silent hail) and the player retreats (16) in round 2.
    TestGame t("y\n2\n1\n5\n", {0, 0, 15, 15});
    Game& game = *t.game;
    equipPlayer(game.player, true, -80);
    Planet p = planet();
    p.defenses = {defense("Ion Spire", 200), defense("Picket", 0)};
    p.defenses[1].battleState = "Destroyed";

    PlanetBattle(game, p);
    const std::string text = t.transcript();
    EXPECT_NE(text.find("5) Retreat\n> \n" + message(game, 5) + "1) Fire all weapons\n"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(p.defenses[0].Integrity, 150.0f);
    EXPECT_EQ(count(text, message(game, 26)), 1u);
    EXPECT_EQ(text.find("Debug"), std::string::npos) << text;
}

// A defense that outguns the player's last hull points: the end of the
// battle runs the clone check instead of the outcome, with and without a
// clone stored at a station.
TEST(PlanetBattleFlow, PlayerShotDownEndsThroughTheCloneCheckWithoutAnOutcome) {
    struct Case {
        bool cloneStored;
        BattleResult word;
    };
    for (const Case c : {Case{false, BattleResult::Destroyed}, Case{true, BattleResult::UsedClone}}) {
        // Relation -80: straight into the fight. The player targets the
        // defense and tries to retreat (roll 1 fails); the defense then
        // fires (rolls 1 and 1) for its 4 points against 3 hull points.
        TestGame t("y\n5\n", {0});
        Game& game = *t.game;
        equipPlayer(game.player, true, -80);
        game.player.HPoints = 3.0f;
        game.player.CEXP = 1000;
        if (c.cloneStored) {
            StationInventoryItem clone;
            clone.IID = 1;
            clone.Number_Of_Items = 2;
            clone.Type = "Item";
            game.state.stations.emplace_back();
            game.state.stations.back().inventory.push_back(clone);
        }
        Planet p = planet("Tessaly", 5000);
        p.defenses = {defense("Flak Tower", 45, 150, 4)};

        EXPECT_EQ(PlanetBattle(game, p), c.word);
        const std::string text = t.transcript();
        EXPECT_LE(game.player.HPoints, 0.0f);
        EXPECT_EQ(text.find("Reward Name:"), std::string::npos) << "no outcome after a lost battle\n" << text;
        EXPECT_EQ(text.find("Gameover...\n") != std::string::npos, !c.cloneStored) << text;
        EXPECT_EQ(game.player.Xarn, 0);
        EXPECT_EQ(game.player.CEXP, c.cloneStored ? 880 : 1000);  // kind 1 costs 12 %
        if (c.cloneStored) {
            EXPECT_EQ(game.state.stations[0].inventory[0].Number_Of_Items, 1);
        }
        // The planet is untouched and not taken.
        EXPECT_EQ(p.Current_Pop, 5000);
        EXPECT_FALSE(p.Is_Destroyed);
        EXPECT_EQ(game.player.Planets_Destroyed, 0);
    }
}

TEST(PlanetBattleOutcome, SpoilsFollowTheEksBands) {
    struct Case {
        float eks;
        int expected;  // with next() = 1000
        std::size_t rolls;
    };
    const Case cases[] = {
        {0.0f, static_cast<int>((1000 % 4491 + 10) * 0.98), 1},
        {0.999f, static_cast<int>((1000 % 4491 + 10) * 0.98), 1},
        {0.9995f, 0, 0},  // in the gap
        {1.0f, static_cast<int>((1000 % 6541 + 50) * 0.92), 1},
        {2.5f, static_cast<int>((1000 % 7735 + 86) * 0.85), 1},
        {3.999f, static_cast<int>((1000 % 8841 + 110) * 0.8), 1},
        {4.5f, static_cast<int>((1000 % 9650 + 136) * 0.74), 1},
        {4.9995f, 0, 0},
        {5.0f, static_cast<int>((1000 % 14401 + 180) * 0.68), 1},
        {9.0f, static_cast<int>((1000 % 14401 + 180) * 0.68), 1},
        {-0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        ScriptedRandom random({1000});
        EXPECT_EQ(planetSpoil(random, c.eks), c.expected) << c.eks;
        EXPECT_EQ(random.drawn(), c.rolls) << c.eks;
    }
}

TEST(PlanetBattleOutcome, CreditsSpoilsAndOnlyTheExperienceOfDefensesWrittenOffNow) {
    TestGame t("", {0});
    Game& game = *t.game;
    game.player.Xarn = 100;
    game.player.CEXP = 4500;
    game.player.CEXPLvl = 1;
    game.player.CEXPTNL = 4599;
    Planet p = planet("Tessaly", 0, 5.5f);
    p.defenses = {defense("A", 0, 150), defense("B", 0, 40), defense("C", 30, 500)};
    PlanetGains gains{true, {true, false, true}};  // B fell in an earlier visit; C still stands

    planetBattleOutcome(game, p, gains, false);

    // 180 x 0.68 = 122 of each resource; 150 experience lifts level 1 to 2.
    EXPECT_EQ(game.player.Xarn, 222);
    EXPECT_EQ(game.player.Rubies, 122);
    EXPECT_EQ(game.player.CEXP, 4650);
    EXPECT_EQ(game.player.CEXPLvl, 2);
    EXPECT_EQ(game.player.CEXPTNL, 9199);
    EXPECT_NE(t.transcript().find("Xarn: 100 -> 222(+122)\n"), std::string::npos) << t.transcript();
    EXPECT_NE(t.transcript().find("Combat EXP: 4500 -> 4650(+150)\n"), std::string::npos);
}

TEST(PlanetBattleOutcome, ExperienceOfManyDefensesAddsUpToTheLargestCounterAtMost) {
    TestGame t("", {0});
    Game& game = *t.game;
    game.player.CEXPLvl = 5;
    game.player.CEXPTNL = 2147483647;
    Planet p = planet("Tessaly", 0, 2.0f);
    p.defenses = {defense("A", 0, 2147483647), defense("B", 0, 2147483647)};
    planetBattleOutcome(game, p, PlanetGains{false, {true, true}}, false);
    EXPECT_EQ(game.player.CEXP, 2147483647);
    EXPECT_NE(t.transcript().find("Combat EXP: 0 -> 2147483647(+2147483647)\n"), std::string::npos)
        << t.transcript();
}

TEST(PlanetBattleOutcome, EscapedOrUnearnedPaysNothingAndRollsNothing) {
    for (bool escaped : {true, false}) {
        TestGame t("", {0});
        Game& game = *t.game;
        Planet p = planet("Tessaly", 0, 2.0f);
        p.defenses = {defense("A", 0, 150)};
        PlanetGains gains{escaped, {escaped}};  // escaped: earned, yet withheld
        planetBattleOutcome(game, p, gains, escaped);
        EXPECT_EQ(game.player.Xarn, 0);
        EXPECT_EQ(game.player.CEXP, 0);
        EXPECT_EQ(t.random.drawn(), 0u);
    }
}

}  // namespace
}  // namespace vk::planet_test
