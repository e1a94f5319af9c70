#include <gtest/gtest.h>

#include "platform/Random.h"
#include "shell/Travel.h"

namespace vk {
namespace {

TEST(PopulationFormatTest, ScalesByTheNumberOfDigits) {
    struct Case {
        std::int64_t value;
        const char* text;
        const char* letter;
    };
    const Case cases[] = {
        {512, "0  ", " "},
        {999, "0  ", " "},
        {1000, "1 K", "K"},
        {5000, "5 K", "K"},
        {999999, "999.999 K", "K"},
        {1000000, "1 M", "M"},
        {2500000, "2.5 M", "M"},
        {123456789, "123.457 M", "M"},
        {1234567890, "1.23457 B", "B"},
        {98765432109LL, "98.7654 B", "B"},
        {10000000000000LL, "10 T", "T"},
        {9999999999999999LL, "10000 T", "T"},
        {10000000000000000LL, "0  ", " "},
        {0, "0  ", " "},
    };
    for (const Case& c : cases) {
        PopulationText formatted = formatPopulation(c.value);
        EXPECT_EQ(formatted.text, c.text) << c.value;
        EXPECT_EQ(formatted.letter, c.letter) << c.value;
        EXPECT_EQ(formatted.digits, std::to_string(c.value));
    }
}

TEST(PopulationFormatTest, PlanetKeepsItsDisplayValues) {
    Planet planet;
    planet.Current_Pop = 2500000;
    planet.Max_Pop = 5000;
    EXPECT_EQ(currentPopulationText(planet), "2.5 M");
    EXPECT_EQ(planet.currentPopText, "2.5 M");
    EXPECT_EQ(maxPopulationText(planet), "5 K");
    EXPECT_EQ(planet.maxPopText, "5 K");
    // The last formatted value stays in the shared display fields.
    EXPECT_EQ(planet.popDigits, "5000");
    EXPECT_EQ(planet.popLetter, "K");
    EXPECT_FLOAT_EQ(planet.popScaled, 5.0f);
}

TEST(EncounterCheckTest, EdgesOfTheInterceptRule) {
    struct Case {
        int distance;
        int c;  // roll 1..20
        int r;  // roll 1..100
        bool intercepted;
    };
    const Case cases[] = {
        {50, 20, 1, false},    // long trip, high c: p is at least 100
        {50, 20, 100, false},
        {8, 1, 100, false},    // (8 x 1) / 10 is 0, so p is 0
        {8, 5, 15, false},     // t = 20, p = 60 never intercepts
        {8, 5, 16, true},      // t = 20, p = 64 > 60
        {10, 5, 13, true},     // t = 25 is not above 25: p = 65 > 60
        {10, 5, 12, false},    // p = 60
        {10, 6, 9, true},      // t = 30 > 25: p = 54 < 60
        {10, 6, 10, false},    // p = 60
        {10, 6, 11, false},    // p = 66
        {200, 1, 2, true},     // t = 100: p = 2 x 20 = 40
        {200, 1, 3, false},    // p = 60
    };
    for (const Case& c : cases) {
        ScriptedRandom random({c.c - 1, c.r - 1});
        EXPECT_EQ(encounterCheck(random, c.distance), c.intercepted)
            << "d=" << c.distance << " c=" << c.c << " r=" << c.r;
        EXPECT_EQ(random.drawn(), 2u);
    }
}

TEST(EncounterCheckTest, RollsTheFactorBeforeThePercent) {
    // First number 4 -> c = 5, second 15 -> r = 16: t = 20, p = 64.
    ScriptedRandom ordered({4, 15});
    EXPECT_TRUE(encounterCheck(ordered, 8));
    // Swapped: c = 16, r = 5: t = 64, p = 5 x 12 = 60.
    ScriptedRandom swapped({15, 4});
    EXPECT_FALSE(encounterCheck(swapped, 8));
}

}  // namespace
}  // namespace vk
