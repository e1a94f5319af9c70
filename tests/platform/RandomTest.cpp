/*
 * Pins down the numbers the generators give: the seeded one must repeat a known sequence within
 * its range, and the scripted one shows how a drawn number becomes a roll.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"

namespace vk {
namespace {

TEST(RandomTest, LcgMatchesTheClassicSequence) {
    // The 15-bit generator seeded with 1 starts 41, 18467, 6334, 26500.
    LcgRandom random(1);
    EXPECT_EQ(random.next(), 41);
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);
    EXPECT_EQ(random.next(), 26500);
}

TEST(RandomTest, StaysWithinFifteenBits) {
    LcgRandom random(123456789u);
    for (int i = 0; i < 100000; ++i) {
        int n = random.next();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, Random::kMax);
    }
}

TEST(RandomTest, RollsFollowTheModuloRule) {
    ScriptedRandom random({0, 5, 11, 32767});
    // The draws 0 and 5 reach both ends of the die: 0 % 6 + 1 = 1 and 5 % 6 + 1 = 6.
    EXPECT_EQ(random.roll(6), 1);
    EXPECT_EQ(random.roll(6), 6);
    EXPECT_EQ(random.between(3, 8), 8);   // 11 % 6 + 3
    EXPECT_EQ(random.between(10, 20), 19);  // 32767 % 11 + 10
    EXPECT_EQ(random.drawn(), 4u);
}

}  // namespace
}  // namespace vk
