/*
 * Runs one decision of an enemy ship or a wingman at a time on scripted random numbers and typed
 * answers, then checks the transcript, the battle states, the cargo and how many numbers were
 * drawn. The first number picks the kind of action: the cases use 5 and 10 for an attack, 11 to 20
 * for talk, 21 and 25 for a move and 35 for a retreat. Later numbers settle the details, so a
 * script must list its rolls in the order the decision makes them. The draw count matters as much
 * as the outcome, since it shows which rolls were skipped.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/EnemyAI.h"
#include "game/StatusLine.h"

namespace vk {
namespace {

using test::BattleFixture;
using test::forRoll;

// A player and a lead enemy with the given hull percentages, ten km apart on
// the x axis, neither armed.
struct Duel : BattleFixture {
    // Both hull arguments are percentages. The player's maximum is 100, so percent and points
    // agree; the enemy's is 200, so 14 % is stored as 28 points, and a decision that read points
    // instead of a percentage would miss the limits tested below.
    Duel(float playerHull, float enemyHull, std::string input = "", std::vector<int> numbers = {})
        : BattleFixture(std::move(input), std::move(numbers), 0) {
        Player& p = game.player;
        p.captainName = "Hero";
        p.Name = "Arcon";
        p.MHPoints = 100.0f;
        p.HPoints = playerHull;
        p.battleState = "In Battle";
        // The ransom cases depend on these amounts: 13 Draconic does not divide evenly, and the
        // zero Platinum must not appear in the printed ransom.
        p.Xarn = 200;
        p.Rubies = 120;
        p.Draconic = 13;
        p.Platinum = 0;
        Ship& e = game.state.leadEnemy;
        e.captainName = "Villain";
        e.Name = "Rifter";
        e.MHPoints = 200.0f;
        e.HPoints = enemyHull * 2.0f;
        e.battleState = "In Battle";
        e.position = Position{10, 0, 0};
    }
    Ship& enemy() { return game.state.leadEnemy; }
    // Counts matches in everything printed so far, resuming one character after each match, so
    // overlapping matches would count too.
    int count(const std::string& text) const {
        std::string out = transcript();
        int n = 0;
        for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }
};

// The cases sit on both sides of each limit: the player's hull must be above 0 and at most 35 %,
// the enemy's above 75 %. The typed 1 ignores the hail, so the battle goes on even where a demand
// is made.
TEST(EnemyAITest, SurrenderIsDemandedOnlyFromAWeakPlayerByAHealthyShip) {
    struct Case {
        float player;
        float enemy;
        bool demands;
    };
    const Case cases[] = {{35.0f, 100.0f, true}, {36.0f, 100.0f, false}, {0.0f, 100.0f, false},
                          {10.0f, 76.0f, true},  {10.0f, 75.0f, false},  {0.5f, 80.0f, true}};
    for (const Case& c : cases) {
        Duel d(c.player, c.enemy, "1\n", {forRoll(15)});
        enemyShipDecision(d.fight, d.enemy());
        std::string demand = d.message(2002);
        // The demand prints message 2002, and the answer dialog prints it again.
        EXPECT_EQ(d.count(demand), c.demands ? 2 : 0) << c.player << " " << c.enemy;
        // Just the roll that chose talk is drawn, whether or not the demand follows; the hull
        // limits are checked without a roll.
        EXPECT_EQ(d.random.drawn(), 1u);
        EXPECT_EQ(d.game.player.battleState, "In Battle");
    }
}

// The two typed 2s answer the hail and accept the terms. Roll t then decides: up to 45 the player
// is let go, while 46 to 83 costs the ship and needs a further roll u. The u values mark where the
// outcome flips: 1 captured, 2 and 8 surrendered, 9 and 18 captured, 19 and 24 surrendered, 25
// captured.
TEST(EnemyAITest, AcceptedTermsLetGoTakeTheShipOrCaptureThePlayer) {
    struct Case {
        int t;
        int u;  // 0: not rolled
        const char* state;
    };
    const Case cases[] = {{1, 0, "In Battle"},    {45, 0, "In Battle"},   {46, 2, "Surrendered"},
                          {83, 1, "Captured"},    {60, 8, "Surrendered"}, {60, 9, "Captured"},
                          {60, 18, "Captured"},   {60, 19, "Surrendered"}, {60, 24, "Surrendered"},
                          {60, 25, "Captured"}};
    for (const Case& c : cases) {
        std::vector<int> numbers = {forRoll(12), forRoll(c.t)};
        if (c.u != 0) numbers.push_back(forRoll(c.u));
        Duel d(20.0f, 100.0f, "2\n2\n", numbers);
        d.random.setFallback(5000);
        enemyShipDecision(d.fight, d.enemy());
        EXPECT_EQ(d.game.player.battleState, c.state) << c.t << " " << c.u;
        EXPECT_EQ(d.random.left(), 0u);
        EXPECT_EQ(d.random.drawn(), numbers.size());
        // A u roll is made exactly when the ship is lost, so it doubles as the sign that the ship
        // must be stripped: no hull left and a single space for a name, but the maximum hull kept.
        bool stripped = c.u != 0;
        EXPECT_EQ(d.game.player.HPoints <= 0.0f, stripped) << c.t;
        if (stripped) {
            EXPECT_EQ(d.game.player.Name, " ");
            EXPECT_EQ(d.game.player.MHPoints, 100.0f);
        }
    }
}

// A refusal, an ignored hail and a slip of the finger at the terms all keep
// the ship: no further roll is taken.
TEST(EnemyAITest, RefusedTermsOrAnIgnoredHailChangeNothing) {
    for (const char* input : {"1\n", "2\n1\n", "2\n3\n", "2\n0\n", "2\nq\n"}) {
        Duel d(20.0f, 100.0f, input, {forRoll(20)});
        d.random.setFallback(5000);
        enemyShipDecision(d.fight, d.enemy());
        // The one draw is the roll that chose talk. Had any of these answers passed for
        // acceptance, roll t would have made it two.
        EXPECT_EQ(d.random.drawn(), 1u) << input;
        EXPECT_EQ(d.game.player.HPoints, 20.0f);
    }
}

// The share is k times 5 percent of each holding, with the fraction dropped: at k 3, 13 Rubies
// give 1.95, so 1, and 7 Nuclear_Waste give 1.05, so 1. At k 1 the Rubies come to 0.65 and nothing
// is asked.
TEST(EnemyAITest, RansomIsAShareOfWhatThePlayerCarries) {
    Player player;
    player.Xarn = 200;
    player.Rubies = 13;
    // A negative holding must yield 0, not a negative ransom that would hand goods to the player
    // when subtracted.
    player.Lithium = -40;
    player.Nuclear_Waste = 7;
    struct Case {
        int k;
        std::array<int, 9> amounts;
    };
    const Case cases[] = {{1, {10, 0, 0, 0, 0, 0, 0, 0, 0}},
                          {3, {30, 1, 0, 0, 0, 0, 0, 0, 1}},
                          {9, {90, 5, 0, 0, 0, 0, 0, 0, 3}}};
    for (const Case& c : cases) EXPECT_EQ(ransomFor(player, c.k), c.amounts) << c.k;
}

TEST(EnemyAITest, PaidRansomIsTakenFromThePlayer) {
    // Talk, terms accepted, t 84: ransom with k 5 (25 %).
    {
        Duel d(20.0f, 100.0f, "2\n2\ny\n", {forRoll(11), forRoll(84), forRoll(5)});
        enemyShipDecision(d.fight, d.enemy());
        EXPECT_EQ(d.game.player.Xarn, 150);
        EXPECT_EQ(d.game.player.Rubies, 90);
        // 25 % of 13 is 3.25; 3 are taken and 10 stay.
        EXPECT_EQ(d.game.player.Draconic, 10);
        EXPECT_NE(d.transcript().find("Ransom:\nXarn: 50\nRubies: 30\nDraconic: 3\n\n\n"), std::string::npos)
            << d.transcript();
    }
    {
        // Roll k is scripted here too, but answering n leaves the cargo whole and the battle
        // running.
        Duel d(20.0f, 100.0f, "2\n2\nn\n", {forRoll(11), forRoll(90), forRoll(9)});
        enemyShipDecision(d.fight, d.enemy());
        EXPECT_EQ(d.game.player.Xarn, 200);
        EXPECT_EQ(d.game.player.battleState, "In Battle");
    }
}

// An offer needs the player at 30 % or more and the enemy below 15 %, then three rolls of at least
// 7, 8 and 5. Each failing case misses one condition by one. Answer 2 takes the ship, while 1
// leaves it fighting.
TEST(EnemyAITest, AFailingShipMayOfferItsSurrender) {
    struct Case {
        float player;
        float enemy;
        std::vector<int> abc;  // empty: the rolls are not made
        const char* input;
        const char* state;
    };
    const Case cases[] = {
        {30.0f, 14.0f, {7, 8, 5}, "2\n", "Surrendered"},
        {30.0f, 14.0f, {10, 10, 10}, "1\n", "In Battle"},
        {30.0f, 14.0f, {6, 8, 5}, "", "In Battle"},
        {30.0f, 14.0f, {7, 7, 5}, "", "In Battle"},
        {30.0f, 14.0f, {7, 8, 4}, "", "In Battle"},
        {29.0f, 14.0f, {}, "", "In Battle"},
        {30.0f, 15.0f, {}, "", "In Battle"},
    };
    for (const Case& c : cases) {
        std::vector<int> numbers = {forRoll(13)};
        for (int v : c.abc) numbers.push_back(forRoll(v));
        Duel d(c.player, c.enemy, c.input, numbers);
        d.random.setFallback(5000);
        enemyShipDecision(d.fight, d.enemy());
        EXPECT_EQ(d.enemy().battleState, c.state);
        // Once the hulls qualify, all three rolls are drawn even if the first already fails, as
        // with 6, 8, 5; with unsuitable hulls none is.
        EXPECT_EQ(d.random.drawn(), numbers.size());
        bool offered = std::string(c.input) != "";
        EXPECT_EQ(d.count(d.message(2006)), offered ? 1 : 0);
    }
}

// A transmission asks the player to give up the ship or to take the
// enemy's: under the career rules the status line stands above it, as above
// every battle menu, so the answer is made with the ship's state in view.
TEST(EnemyAITest, UnderTheCareerRulesTheStatusLineStandsAboveAnEnemyTransmission) {
    struct Case {
        const char* what;
        float player;
        float enemy;
        std::vector<int> rolls;
    };
    const Case cases[] = {
        {"a demand", 20.0f, 100.0f, {forRoll(15)}},
        {"an offer", 30.0f, 14.0f, {forRoll(13), forRoll(7), forRoll(8), forRoll(5)}},
    };
    for (const Case& c : cases) {
        for (bool career : {false, true}) {
            Duel d(c.player, c.enemy, "1\n", c.rolls);
            if (career) d.game.rules = Rules::careerRules();
            enemyShipDecision(d.fight, d.enemy());
            const std::string text = d.transcript();
            // Message 2002 opens both a demand and an offer, so one search finds the start of
            // either.
            const std::size_t call = text.find(d.message(2002));
            ASSERT_NE(call, std::string::npos) << c.what << text;
            // The line just before the transmission (empty when it comes first).
            std::string line;
            if (call > 0) {
                // The character at call - 1 is the newline ending the line before, so the search
                // for that line's start begins at call - 2; below 2 the unsigned subtraction would
                // wrap. For "a\nb\nX" with call 4, start is 1 and the substring takes one
                // character from 2: "b".
                const std::size_t start = call >= 2 ? text.rfind('\n', call - 2) : std::string::npos;
                line = text.substr(start == std::string::npos ? 0 : start + 1,
                                   call - 1 - (start == std::string::npos ? 0 : start + 1));
            }
            // The line is rebuilt after the decision, which works because answering 1 leaves the
            // player's state as it was when the menu was shown.
            const std::string status = statusLine(d.game.player, lastPort(d.game.state));
            EXPECT_NE(status.find(" 0/0 0/0 " + std::to_string(static_cast<int>(c.player)) + "/100 "),
                      std::string::npos)
                << status;
            EXPECT_EQ(line == status, career) << c.what << " career " << career << "\n" << text;
            // Without the career rules the status line must be missing from the whole text, not
            // just from the place above the transmission.
            EXPECT_EQ(text.find(status) != std::string::npos, career) << c.what << text;
        }
    }
}

// The hull limits are those of the surrender offer, and the three shots must reach 27, 20 and 33.
// The retreat roll is made just when all three do, hence the lists of three numbers. A roll of 100
// succeeds at 100 % against 1 % while 37 fails at 30 % against 14 %, so no single ceiling on the
// roll decides it.
TEST(EnemyAITest, RetreatNeedsThreeLongShotsAndASuccessfulRetreatRoll) {
    struct Case {
        float player;
        float enemy;
        std::vector<int> rolls;  // a, b, c, then the retreat roll
        bool retreats;
    };
    const Case cases[] = {
        {30.0f, 14.0f, {27, 20, 33, 16}, true},  {100.0f, 1.0f, {30, 25, 40, 100}, true},
        {30.0f, 14.0f, {27, 20, 33, 37}, false}, {30.0f, 14.0f, {26, 25, 40}, false},
        {30.0f, 14.0f, {30, 19, 40}, false},     {30.0f, 14.0f, {30, 25, 32}, false},
        {29.0f, 1.0f, {}, false},                {50.0f, 15.0f, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<int> numbers = {forRoll(35)};
        for (int v : c.rolls) numbers.push_back(forRoll(v));
        Duel d(c.player, c.enemy, "", numbers);
        d.random.setFallback(5000);
        enemyShipDecision(d.fight, d.enemy());
        EXPECT_EQ(d.enemy().battleState, c.retreats ? "Retreated" : "In Battle");
        // A ship that gets away is not the player getting away.
        EXPECT_FALSE(d.fight.escaped);
        EXPECT_EQ(d.random.drawn(), numbers.size());
        if (c.rolls.size() == 4) {
            // The retreat roll itself is left in lastRoll, whether the ship gets away or not.
            EXPECT_EQ(d.game.state.lastRoll, c.rolls[3]);
        }
    }
}

// Roll 10 chooses the attack and the second roll the mode. The pairs are the two ends of each
// range: 1 to 45, 46 to 70, 71 to 88 and 89 to 100.
TEST(EnemyAITest, AttackBandChoosesTheFireModeBySelectionRoll) {
    const std::pair<int, FireMode> cases[] = {{1, FireMode::Single},  {45, FireMode::Single},
                                              {46, FireMode::System}, {70, FireMode::System},
                                              {71, FireMode::Spread}, {88, FireMode::Spread},
                                              {89, FireMode::AllOut}, {100, FireMode::AllOut}};
    for (auto [s, mode] : cases) {
        Duel d(100.0f, 100.0f, "", {forRoll(10), forRoll(s)});
        enemyShipDecision(d.fight, d.enemy());
        EXPECT_EQ(d.fight.fireMode, mode) << s;
        EXPECT_EQ(d.game.player.HPoints, 100.0f);  // an unarmed ship does no damage
    }
}

TEST(EnemyAITest, MoveBandStepsInRelationToThePlayer) {
    // 10 km apart: a step toward the player on the x axis (rolls r4 1, r5 1).
    Duel d(100.0f, 100.0f, "", {forRoll(21), 0, 0, 0, 0, 0, forRoll(1)});
    enemyShipDecision(d.fight, d.enemy());
    EXPECT_EQ(d.enemy().position, (Position{9, 0, 0}));
}

TEST(EnemyAITest, WingmanAttacksAndApproachesThePlayersTargetAndNeverTalks) {
    Duel d(10.0f, 100.0f, "", {});
    Player wingman;
    wingman.captainName = "Wing";
    wingman.MHPoints = 100.0f;
    wingman.HPoints = 100.0f;
    wingman.battleState = "In Battle";
    wingman.position = Position{0, 0, 0};
    Ship extra;
    extra.captainName = "Extra";
    extra.MHPoints = 100.0f;
    extra.HPoints = 100.0f;
    // The extra enemy stands on the y axis and the lead enemy on the x axis, so the direction of
    // the wingman's step shows which of them it measured against.
    extra.position = Position{0, 20, 0};
    d.game.state.extraEnemies = {extra};
    d.fight.extraEnemyCount = 1;
    // Index 1 means the first entry of extraEnemies, as the lead enemy is held apart from that
    // list.
    d.fight.targetIndex = 1;

    // Talk band: nothing happens, even against a weak player.
    d.random.push({forRoll(15)});
    wingmanDecision(d.fight, wingman);
    EXPECT_EQ(d.transcript(), "");
    EXPECT_EQ(d.random.drawn(), 1u);

    // Move band: 20 km from the target, a step away from it on the y axis.
    d.random.push({forRoll(25), 0, 0, 0, 0, 0, forRoll(2)});
    wingmanDecision(d.fight, wingman);
    // Going from 0 to -1 widens the gap to the target at y 20 from 20 to 21 km. The last number
    // makes the difference: 2 here, against 1 for the enemy's step closer.
    EXPECT_EQ(wingman.position, (Position{0, -1, 0}));

    // Attack band: the fire mode is set for the attack on the target.
    d.random.push({forRoll(5), forRoll(95)});
    wingmanDecision(d.fight, wingman);
    // Roll 95 gives the same mode as it would for an enemy ship, whose all-out range is 89 to 100.
    EXPECT_EQ(d.fight.fireMode, FireMode::AllOut);
}

}  // namespace
}  // namespace vk
