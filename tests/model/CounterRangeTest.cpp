// Counters that a save or the content can bring to the ends of their range:
// every adjuster and every sum stops at the largest (or smallest) value
// instead of wrapping around.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/Player.h"
#include "model/Saturating.h"
#include "model/World.h"

namespace vk {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// One step and its result: op applied with amount to start must give expected. The members are 64
// bits wide so that the same struct serves the populations; the tests of 32-bit counters cast
// down, which loses nothing for their cases.
struct OpCase {
    std::int64_t start;
    std::int64_t amount;
    Op op;
    std::int64_t expected;
};

// The cases run on every 32-bit adjuster; ordinary sums stay exact.
constexpr OpCase k32BitCases[] = {
    {kMax, 1, Op::Add, kMax},        {kMax, kMax, Op::Add, kMax},     {kMax - 10, 368, Op::Add, kMax},
    {kMin, 1, Op::Sub, kMin},        {kMin, kMax, Op::Sub, kMin},     {0, kMin, Op::Sub, kMax},
    {-5, kMin, Op::Add, kMin},       {kMin, -1, Op::Add, kMin},       {kMax, -1, Op::Sub, kMax},
    {100, 40, Op::Add, 140},         {0, 1, Op::Sub, -1},             {kMax, -kMax, Op::Add, 0},
    {kMin, kMin, Op::Set, kMin},
};

using Adjuster = void (Player::*)(std::int32_t, Op);
using Field = std::int32_t Player::*;

// Ties an adjuster to the field it should change through member pointers, so that one loop can
// test them all. The name only labels a failure.
struct Counter {
    const char* name;
    Adjuster adjust;
    Field field;
};

// A new counter needs just a row here to run through all the cases. Its adjuster and field must
// belong together, or the test would look at a field that the call never touched.
const Counter kCounters[] = {
    {"Xarn", &Player::adjustXarn, &Player::Xarn},
    {"Rubies", &Player::adjustRubies, &Player::Rubies},
    {"Diamonds", &Player::adjustDiamonds, &Player::Diamonds},
    {"Draconic", &Player::adjustDraconic, &Player::Draconic},
    {"Lithium", &Player::adjustLithium, &Player::Lithium},
    {"Platinum", &Player::adjustPlatinum, &Player::Platinum},
    {"Uranium", &Player::adjustUranium, &Player::Uranium},
    {"Plutonium", &Player::adjustPlutonium, &Player::Plutonium},
    {"Nuclear_Waste", &Player::adjustNuclear_Waste, &Player::Nuclear_Waste},
    {"Planets_Destroyed", &Player::adjustPlanetsDestroyed, &Player::Planets_Destroyed},
    {"FKills", &Player::adjustFKills, &Player::FKills},
    {"DKills", &Player::adjustDKills, &Player::DKills},
    {"CKills", &Player::adjustCKills, &Player::CKills},
    {"BCKills", &Player::adjustBCKills, &Player::BCKills},
    {"BKills", &Player::adjustBKills, &Player::BKills},
    {"MKills", &Player::adjustMKills, &Player::MKills},
    {"TKills", &Player::adjustTKills, &Player::TKills},
};

// Runs 17 counters through 13 cases, with a fresh player each time so that no result carries over.
// One case subtracts kMin from 0: the true result, 2147483648, is one above kMax, so the counter
// must stop there. CEXP is not in the table because its adjuster can also move the level.
TEST(CounterRangeTest, EveryCounterAdjusterStopsAtTheEndsOfItsRange) {
    for (const Counter& counter : kCounters) {
        for (const OpCase& c : k32BitCases) {
            Player player;
            // The start value is written straight to the field, so the adjuster under test is
            // called just once.
            player.*counter.field = static_cast<std::int32_t>(c.start);
            (player.*counter.adjust)(static_cast<std::int32_t>(c.amount), c.op);
            EXPECT_EQ(player.*counter.field, c.expected)
                << counter.name << ": " << c.start << " " << static_cast<int>(c.op) << " " << c.amount;
        }
    }
}

TEST(CounterRangeTest, ExperienceStopsAtTheEndsOfItsRange) {
    for (const OpCase& c : k32BitCases) {
        Player player;
        // A level whose threshold lies above every value keeps the level
        // step out of the way.
        player.CEXPLvl = 5;
        player.CEXPTNL = kMax;
        player.CEXP = static_cast<std::int32_t>(c.start);
        player.adjustCEXP(static_cast<std::int32_t>(c.amount), c.op);
        EXPECT_EQ(player.CEXP, c.expected) << c.start << " " << static_cast<int>(c.op) << " " << c.amount;
    }
}

// Current and maximum population start equal and take the same step, so one expected value serves
// both. kMax64 - 5 plus 100 would pass the end by 95 and must stop at kMax64.
TEST(CounterRangeTest, PopulationAdjustersStopAtTheEndsOf64Bits) {
    const OpCase cases[] = {
        {kMax64, 1, Op::Add, kMax64},  {kMin64, 1, Op::Sub, kMin64},     {0, kMin64, Op::Sub, kMax64},
        {kMax64 - 5, 100, Op::Add, kMax64}, {kMin64 + 5, -100, Op::Add, kMin64}, {1000, 1, Op::Sub, 999},
    };
    for (const OpCase& c : cases) {
        Planet planet;
        planet.Current_Pop = c.start;
        planet.Max_Pop = c.start;
        planet.adjustCurrentPop(c.amount, c.op);
        planet.adjustMaxPop(c.amount, c.op);
        EXPECT_EQ(planet.Current_Pop, c.expected) << c.start << " " << static_cast<int>(c.op) << " " << c.amount;
        EXPECT_EQ(planet.Max_Pop, c.expected) << c.start << " " << static_cast<int>(c.op) << " " << c.amount;
    }
}

TEST(CounterRangeTest, LevelThresholdAndLevelStepHoldAtTheTopLevel) {
    // 4600 per level passes 32 bits above level 466,853; below that the
    // formula's own value stands (4600 x L, or one less by rounding).
    const std::int32_t high = cexpThreshold(466000);
    EXPECT_GE(high, 466000 * 4600 - 1);
    EXPECT_LE(high, 466000 * 4600);
    EXPECT_EQ(cexpThreshold(kMax), kMax);
    EXPECT_EQ(cexpThreshold(500000), kMax);

    // A gain at the very top: CEXP cannot grow and the level cannot rise, but the threshold must
    // still go from 0 to kMax. That change shows the level step ran although the amount added
    // nothing to CEXP.
    Player player;
    player.CEXPLvl = kMax;
    player.CEXPTNL = 0;
    player.CEXP = kMax;
    player.adjustCEXP(1, Op::Add);
    EXPECT_EQ(player.CEXP, kMax);
    EXPECT_EQ(player.CEXPLvl, kMax);
    EXPECT_EQ(player.CEXPTNL, kMax);
}

// Fractions are cut toward zero, and the range is held for each target type separately:
// 2147483648.0 stops at kMax in 32 bits but stays exact in 64. A plain C++ cast of an out-of-range
// value, an infinity or NaN is undefined behaviour, so the function must settle these itself; NaN
// becomes 0.
TEST(CounterRangeTest, SaturatingCastTruncatesAndHoldsTheRange) {
    struct Case {
        double value;
        std::int64_t expected32;
        std::int64_t expected64;
    };
    const Case cases[] = {
        {12.9, 12, 12},
        {-12.9, -12, -12},
        {2147483647.7, kMax, 2147483647},
        {2147483648.0, kMax, 2147483648LL},
        {-2147483648.9, kMin, -2147483648LL},
        {1e30, kMax, kMax64},
        {-1e30, kMin, kMin64},
        {std::numeric_limits<double>::infinity(), kMax, kMax64},
        {-std::numeric_limits<double>::infinity(), kMin, kMin64},
        {std::nan(""), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingCast<std::int32_t>(c.value), c.expected32) << c.value;
        EXPECT_EQ(saturatingCast<std::int64_t>(c.value), c.expected64) << c.value;
    }
    EXPECT_EQ(saturatingMul<std::int32_t>(kMax, 2), kMax);
    EXPECT_EQ(saturatingMul<std::int32_t>(kMin, 2), kMin);
    // The product is 2147483648, one more than kMax: negating the smallest value is the one case
    // where a factor of -1 overflows.
    EXPECT_EQ(saturatingMul<std::int32_t>(kMin, -1), kMax);
    EXPECT_EQ(saturatingMul<std::int32_t>(-7, 6), -42);
}

}  // namespace
}  // namespace vk
