// An entry a menu does not offer, at the start menu, the game menu and every
// menu and question of a ship or planet battle: under the career rules the
// menu's invalid-entry message, the menu again and then the valid entry
// taken; under the written rules the message and the menu's default.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleSteps.h"
#include "battle/BattleFixture.h"
#include "battle/Hailing.h"
#include "battle/Movement.h"
#include "battle/PlanetBattle.h"
#include "battle/PlanetSupport.h"
#include "battle/ShipBattle.h"
#include "battle/WeaponFire.h"
#include "game/SpreadChoice.h"
#include "shell/MainLoop.h"
#include "support/TextCount.h"

namespace vk {
namespace {

using test::BattleFixture;

// What a row's run returns when the menu is reached inside a whole battle
// that ends with the input.
constexpr int kWholeBattle = -1000;

struct Menu : BattleFixture {
    explicit Menu(std::string input) : BattleFixture(std::move(input)) { test::startingCaptain(game); }

    // A second laser and a missile beside the starting laser.
    void armMore() {
        installWeapon(game.player, game.data.weaponData, 1, "laser");
        installWeapon(game.player, game.data.weaponData, 31, "missile");
    }
    // Two enemy ships still in the fight, for the target questions.
    void twoEnemies() {
        GameState& state = game.state;
        state.leadEnemy.captainName = "Ossa";
        state.leadEnemy.HPoints = state.leadEnemy.MHPoints = 100.0f;
        state.extraEnemies.resize(1);
        state.extraEnemies[0].captainName = "Brel";
        state.extraEnemies[0].HPoints = state.extraEnemies[0].MHPoints = 100.0f;
        fight.extraEnemyCount = 1;
    }
    // A planet battle against a planet of neutral standing with these
    // shields and defenses; the player "Vale" carries a laser and a bomb.
    int planetBattle(std::vector<PlanetaryShield> shields, std::vector<PlanetaryDefense> defenses) {
        game.player = Player{};
        planet_test::equipPlayer(game.player, true, 0);
        planet.shields = std::move(shields);
        planet.defenses = std::move(defenses);
        PlanetBattle(game, planet);
        return kWholeBattle;
    }
    Planet planet = planet_test::planet();
};

struct Row {
    const char* menu;
    std::string before;    // the input that reaches the menu
    std::string invalid;   // an entry it does not offer under the career rules
    std::string valid;     // then one it offers (and what that needs)
    std::function<int(Menu&)> run;
    std::string question;  // the menu's lines and prompt
    std::string works;     // printed when the valid entry is carried out ("": the result tells)
    int careerResult;      // what the menu returns with the valid entry
    int writtenResult;     // and with the written default
    int message = 5;       // its invalid-entry message
    // Whether the written rules print it (a target question takes every
    // answer but "y" as a no, without a word).
    bool writtenSaysInvalid = true;
};

int runMenu(Menu& m, const std::function<int(Menu&)>& run) {
    try {
        return run(m);
    } catch (const EndOfInput&) {
        return kWholeBattle;  // a whole battle runs until the input ends
    }
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"start menu", "", "3x", "2\n", [](Menu& m) { return startMenu(m.game); },
         "1) New Game\n2) Continue Game\n3) Quit\n> ", "", 2, 1},
        {"game menu", "", "7x", "3\n", [](Menu& m) { return gameMenu(m.game); },
         "5) Save Game\n6) Load Game\n7) Quit\n", "", 3, 1},
        {"ship pre-battle menu", "y\n", "9", "3\n", [](Menu& m) { return ShipBattle(m.fight), kWholeBattle; },
         "1) Hail the ship\n2) Prepare to Fire\n3) Enemy Armament Information\n4) Retreat\n> ", "'s Armament:\n",
         kWholeBattle, kWholeBattle},
        {"ship battle menu", "y\n2\n", "1x", "3\n", [](Menu& m) { return ShipBattle(m.fight), kWholeBattle; },
         "1) Attack Targeted Ship\n", "Hero's Status\n", kWholeBattle, kWholeBattle},
        {"fire menu", "", "5", "3\n", [](Menu& m) { return fireMenu(m.game); },
         "1) Fire all weapons\n2) Fire weapon spread\n3) Fire weapon system\n4) Fire specific weapons\n> ", "", 3,
         1},
        {"fire specific weapons", "", "4", "2\n",
         [](Menu& m) {
             m.armMore();
             // 1 for the first laser, 2 for the second.
             return chooseWeapon(m.game)->ID == m.game.player.laserBanks.at(1).ID ? 2 : 1;
         },
         "Please choose from the following weapons: \n", "", 2, 1},
        {"fire weapon system", "", "abc", "2\n",
         [](Menu& m) {
             m.armMore();
             return chooseSystem(m.game);
         },
         "Please choose from the following weapon types: \n1) Laser\n2) Missile\n>", "", 2, 1},
        {"fire weapon spread", "", "5", "1\n",
         [](Menu& m) {
             addSpreadEntry(m.game.player, 1, m.game.player.laserBanks.at(0).ID, "laser");
             return chooseSpread(m.game, m.game.player.Max_Weapon_Spreads);
         },
         "0) Cancel\n1) Weapon Spread 1\n>", "", 1, 0, 2019},
        {"ship target question", "", "x", "y\n",
         [](Menu& m) {
             m.twoEnemies();
             return chooseTarget(m.fight, 2);
         },
         "Do you wish to target this vessle?\n(Y/y)es/(N/n)o\n> ", "", 0, 1, 5, false},
        {"move menu", "", "8", "2\n", [](Menu& m) { return moveMenu(m.game, 10); },
         "6) Down\n7) Return to Battle\n> ", "", 2, 7},
        {"hail menu", "", "2", "4\n", [](Menu& m) { return hailMenu(m.game, 0); },
         "1) Ask for Information\n4) Ask for trade\n5) Nothing\n>", "", 4, 1},
        {"hail terms dialog", "", "3", "2\n", [](Menu& m) { return static_cast<int>(termsDialog(m.game)); },
         "1) Tell them to go to hell\n2) Accept their terms...\n>", "", 1, 0},
        {"ransom question", "", "x", "y\n",
         [](Menu& m) { return static_cast<int>(ransomDialog(m.game, {100, 0, 0, 0, 0, 0, 0, 0, 0})); },
         "Pay the ransom?\n(y)es/(n)o:>", "", 1, 0},
        {"planet pre-battle menu", "", "0", "3\n", [](Menu& m) { return m.planetBattle({}, {}); },
         "1) Hail the planet\n2) Prepare to Fire\n3) Enemy Armament Information\n4) Retreat\n> ",
         "Tessaly's Population: ", kWholeBattle, kWholeBattle},
        {"planet shield menu", "2\n", "abc", "2\n",
         [](Menu& m) { return m.planetBattle({planet_test::shield("Aegis", 100, 100, 0)}, {}); },
         "1) Attack Shield\n2) Check Ship Status\n3) Check Current Target Status\n4) Retreat\n> ",
         "Vale's Status\n", kWholeBattle, kWholeBattle},
        {"planet defense target question", "2\n", "x", "y\n3\n",
         [](Menu& m) {
             return m.planetBattle({}, {planet_test::defense("Flak Tower", 45), planet_test::defense("Gun Pit", 45)});
         },
         "Do you wish to target this defense?\n(Y/y)es/(N/n)o\n> ", "1) Attack Targeted Defense\n", kWholeBattle,
         kWholeBattle, 5, false},
        {"planet defense menu", "2\ny\n", "-1", "3\n",
         [](Menu& m) { return m.planetBattle({}, {planet_test::defense("Flak Tower", 45)}); },
         "1) Attack Targeted Defense\n3) Check Ship Status\n4) Check Current Target Status\n5) Retreat\n> ",
         "Vale's Status\n", kWholeBattle, kWholeBattle},
        {"planet bombing menu", "2\n", "6", "2\n", [](Menu& m) { return m.planetBattle({}, {}); },
         "1) Hail the planet\n2) Planetary Information\n3) Launch bombs\n4) Retreat\n> ", "Tessaly's Population: ",
         kWholeBattle, kWholeBattle},
        {"planet bomb menu", "2\n3\n", "1x", "4\n", [](Menu& m) { return m.planetBattle({}, {}); },
         "1) Fire all bombs\n2) Fire weapon spread\n3) Fire specific weapon system\n4) Fire specific weapons\n> ",
         "Please choose from the following weapons: \n1) Hammer\n", kWholeBattle, kWholeBattle},
    };
    return table;
}

using test::countOf;

// Under the career rules: the question, its message once, the question
// again, and the valid entry carried out.
void checkAskedAgain(const Row& row) {
    Menu m(row.before + row.invalid + "\n" + row.valid);
    m.game.rules = Rules::careerRules();
    const int result = runMenu(m, row.run);
    const std::string text = m.transcript();
    const std::string message = m.message(row.message);
    SCOPED_TRACE(std::string(row.menu) + "\n" + text);
    const std::size_t asked = text.find(row.question);
    ASSERT_NE(asked, std::string::npos);
    const std::size_t answered = text.find(message, asked);
    ASSERT_NE(answered, std::string::npos);
    const std::size_t askedAgain = text.find(row.question, answered);
    ASSERT_NE(askedAgain, std::string::npos);
    EXPECT_EQ(countOf(text, message), 1);
    EXPECT_EQ(result, row.careerResult);
    if (!row.works.empty()) {
        EXPECT_NE(text.find(row.works, askedAgain), std::string::npos);
    }
}

// Under the written rules the same entries, each one read as not offered
// there too ("3x" would be 3 there, so a letter stands for it), run the
// menu's default: the message, and the menu is not shown again in its place.
void checkDefaultTaken(const Row& row) {
    const bool digitsFirst = std::isdigit(static_cast<unsigned char>(row.invalid[0])) != 0;
    const std::string invalid = row.invalid.size() > 1 && digitsFirst ? std::string("abc") : row.invalid;
    Menu m(row.before + invalid + "\n" + row.valid);
    const int result = runMenu(m, row.run);
    const std::string text = m.transcript();
    const std::string message = m.message(row.message);
    SCOPED_TRACE(std::string(row.menu) + "\n" + text);
    const std::size_t asked = text.find(row.question);
    ASSERT_NE(asked, std::string::npos);
    EXPECT_EQ(result, row.writtenResult);
    if (!row.writtenSaysInvalid) {
        EXPECT_EQ(text.find(message), std::string::npos);
        return;
    }
    const std::size_t answered = text.find(message, asked);
    ASSERT_NE(answered, std::string::npos);
    EXPECT_NE(text.compare(answered + message.size(), row.question.size(), row.question), 0);
}

TEST(MenusAskAgain, AnEntryAMenuDoesNotOfferIsAnsweredAndAskedAgainUnderTheCareerRules) {
    for (const Row& row : rows()) checkAskedAgain(row);
}

TEST(MenusAskAgain, TheWrittenRulesTakeTheMenusDefault) {
    for (const Row& row : rows()) checkDefaultTaken(row);
}

// The end of the input at a menu that asks again ends the game as it does
// at any prompt: the read throws, so no menu goes round for ever.
TEST(MenusAskAgain, TheEndOfTheInputAfterAnInvalidEntryEndsTheRead) {
    for (const Row& row : rows()) {
        Menu m(row.before + row.invalid + "\n");
        m.game.rules = Rules::careerRules();
        SCOPED_TRACE(row.menu);
        EXPECT_THROW(row.run(m), EndOfInput);
        EXPECT_LT(m.console.reads(), 10);
    }
}

// "0) Cancel" in the spread list of a fight: under the career rules the
// fire menu comes back and its next choice is carried out; under the
// written rules a spread picked at random fires (the bomb menu's list:
// PlanetFireOrder.CancelInTheBombSpreadList...).
TEST(MenusAskAgain, CancelInTheSpreadListGoesBackToTheFireMenuUnderTheCareerRules) {
    const std::string fireMenuText =
        "1) Fire all weapons\n2) Fire weapon spread\n3) Fire weapon system\n4) Fire specific weapons\n> ";
    for (const bool career : {true, false}) {
        SCOPED_TRACE(career ? "career" : "written");
        Menu m(career ? "0\n1\n" : "0\n");
        if (career) m.game.rules = Rules::careerRules();
        addSpreadEntry(m.game.player, 1, m.game.player.laserBanks.at(0).ID, "laser");
        EXPECT_TRUE(preparePlayerFire(m.fight, 2, false, fireMenu));
        const std::string t = m.transcript();
        EXPECT_NE(t.find("0) Cancel\n1) Weapon Spread 1\n>"), std::string::npos) << t;
        if (career) {
            EXPECT_EQ(m.fight.fireMode, FireMode::AllOut);
            EXPECT_NE(t.find(fireMenuText, t.find("0) Cancel")), std::string::npos) << t;
        } else {
            EXPECT_EQ(m.fight.fireMode, FireMode::Spread);
            EXPECT_EQ(t.find(fireMenuText), std::string::npos) << t;
        }
    }
    // The station's spread editor shows the same list; there Cancel only
    // closes the list, under both rule sets.
    Menu m("0\n");
    m.game.rules = Rules::careerRules();
    addSpreadEntry(m.game.player, 1, m.game.player.laserBanks.at(0).ID, "laser");
    EXPECT_EQ(chooseSpread(m.game, m.game.player.Max_Weapon_Spreads), kSpreadCancelled);
    EXPECT_EQ(m.transcript().find("1) Fire all weapons"), std::string::npos);
}

}  // namespace
}  // namespace vk
