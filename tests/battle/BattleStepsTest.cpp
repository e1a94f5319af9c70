// The steps ship and planet battles share: the round loop, the turn order,
// the menu reader and the end of a fight.
#include "battle/BattleSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"

namespace vk {
namespace {

using test::BattleFixture;

// The end condition becomes true at the fifth entry, in the middle of the second round. C being
// absent from that round shows that the condition is checked after each entry and not once a
// round. The actor's name is read inside the callback, so currentActor must be set before the
// entry is served.
TEST(CombatRounds, ServesTheOrderRoundAfterRoundAndStopsRightAfterTheEndingEntry) {
    BattleFixture f;
    for (const char* name : {"A", "B", "C"}) enterTurnOrder(f.fight, name, 0);
    std::vector<std::string> served;
    std::vector<std::string> actors;
    std::vector<bool> turnDoneAtServe;
    combatRounds(
        f.fight,
        [&](const TurnEntry& entry) {
            served.push_back(entry.captainName);
            actors.push_back(f.fight.currentActor);
            turnDoneAtServe.push_back(f.fight.turnDone);
            // The player's turn is used once a round.
            f.fight.turnDone = true;
        },
        [&] { return served.size() == 5; });
    EXPECT_EQ(served, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
    EXPECT_EQ(actors, served);
    // Each round starts with the turn unused; within the round it stays used.
    EXPECT_EQ(turnDoneAtServe, (std::vector<bool>{false, true, true, false, true}));
}

// Both callbacks raise the same counter, so 0 proves that neither an entry was served nor the end
// condition asked. The limit of 100 lets a loop that keeps asking come to an end, so the test
// fails instead of hanging.
TEST(CombatRounds, AnEmptyTurnOrderEndsAtOnce) {
    BattleFixture f;
    int asked = 0;
    combatRounds(
        f.fight, [&](const TurnEntry&) { ++asked; }, [&] { return ++asked > 100; });
    EXPECT_EQ(asked, 0);
}

// The combatant number is the place at entry: P 0, W 1, D1 2, E 3, D2 4. Sorting puts the highest
// initiative first, and the ties, P with E at 5 and D1 with D2 at 0, must stay in the order
// entered, which gives 1, 0, 3, 2, 4.
TEST(TurnOrder, EntriesKeepTheirPlaceAndEqualsKeepTheirOrder) {
    BattleFixture f;
    const std::pair<const char*, int> entered[] = {{"P", 5}, {"W", 8}, {"D1", 0}, {"E", 5}, {"D2", 0}};
    for (auto [name, init] : entered) enterTurnOrder(f.fight, name, init);
    sortTurnOrder(f.fight.turnOrder);
    std::vector<std::string> names;
    std::vector<int> places;
    for (const TurnEntry& e : f.fight.turnOrder) {
        names.push_back(e.captainName);
        places.push_back(e.combatant);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"W", "P", "E", "D1", "D2"}));
    EXPECT_EQ(places, (std::vector<int>{1, 0, 3, 2, 4}));
}

// The menu offers 1 to 4, so 4 is the last number accepted, while 5, 0 and a word each give 1
// together with message 5.
TEST(MenuReader, AcceptsTheOfferedChoicesAndCountsAnythingElseAsTheFirst) {
    struct Case {
        const char* input;
        int expected;
        bool invalid;
    };
    const Case cases[] = {{"3\n", 3, false}, {"4\n", 4, false}, {"5\n", 1, true}, {"0\n", 1, true},
                          {"x\n", 1, true}};
    for (const Case& c : cases) {
        BattleFixture f(c.input);
        EXPECT_EQ(readMenuChoice(f.game, [] {}, 4), c.expected) << c.input;
        const std::string out = f.transcript();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The menu callback prints nothing, which makes the prompt the first output.
        EXPECT_EQ(out.rfind("> \n", 0), 0u) << out;
        EXPECT_EQ(out.find(f.message(5)) != std::string::npos, c.invalid) << c.input;
    }
}

TEST(FinishBattle, ClearsThePerBattleStatesOfThePlayersSideOnly) {
    BattleFixture f;
    test::startingCaptain(f.game);
    Player& p = f.game.player;
    Player wingman = p;
    for (Ship* ship : {static_cast<Ship*>(&p), static_cast<Ship*>(&wingman)}) {
        ship->disabled = ship->disabledAux = true;
        ship->downtime = 3;
        ship->activeEffects.push_back(DamageEffect{});
        ship->laserBanks.at(0).weapon.empDisabled = true;
        ship->laserBanks.at(0).weapon.empTurns = 2;
    }
    // The wingman joins only after the loop has set its states, because the list holds a copy.
    // Added earlier, that copy would never have been disabled and the checks below would prove
    // nothing about wingmen.
    p.Wingmen = {wingman};
    Ship& enemy = f.game.state.leadEnemy;
    enemy.disabled = true;
    enemy.downtime = 2;
    finishBattle(f.fight);
    for (const Ship* ship : {static_cast<const Ship*>(&p), static_cast<const Ship*>(&p.Wingmen[0])}) {
        EXPECT_FALSE(ship->disabled);
        EXPECT_FALSE(ship->disabledAux);
        EXPECT_EQ(ship->downtime, 0);
        EXPECT_TRUE(ship->activeEffects.empty());
        EXPECT_FALSE(ship->laserBanks.at(0).weapon.empDisabled);
        EXPECT_EQ(ship->laserBanks.at(0).weapon.empTurns, 0);
    }
    // The enemy fleet stays as the battle left it.
    EXPECT_TRUE(enemy.disabled);
    EXPECT_EQ(enemy.downtime, 2);
}

}  // namespace
}  // namespace vk
