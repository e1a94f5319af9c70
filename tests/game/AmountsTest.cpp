#include <gtest/gtest.h>

#include <climits>

#include "game/Amounts.h"

namespace vk {
namespace {

TEST(AmountsTest, GroupedNumbersPutACommaBetweenThousands) {
    struct Case {
        long long value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {999, "999"},           {1000, "1,000"},
        {6120, "6,120"},    {-6120, "-6,120"},      {1393200, "1,393,200"},
        {-999, "-999"},     {100000, "100,000"},    {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(groupedNumber(c.value), c.text) << c.value;
}

// Short numbers never show more than there is: the digits after the point
// are cut, not rounded.
TEST(AmountsTest, ShortNumbersCutToThousandsMillionsAndBillions) {
    struct Case {
        long long value;
        const char* text;
    };
    const Case cases[] = {
        {9999, "9,999"},     {10000, "10.0k"},      {51290, "51.2k"},   {99999, "99.9k"},
        {512000, "512k"},    {999999, "999k"},      {1393200, "1.3M"},  {2147483647, "2.1G"},
        {-1393200, "-1.3M"}, {-5, "-5"},            {123456789, "123M"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortNumber(c.value), c.text) << c.value;
}

TEST(AmountsTest, AmountListsLeaveOutZerosAndJoinWithAnd) {
    EXPECT_EQ(amountList({{240, "Xarn"}}), "240 Xarn");
    EXPECT_EQ(amountList({{240, "Xarn"}, {0, "Rubies"}, {96, "Diamonds"}}), "240 Xarn and 96 Diamonds");
    EXPECT_EQ(amountList({{6120, "Xarn"}, {3060, "Rubies"}, {20, "Nuclear Waste"}}),
              "6,120 Xarn, 3,060 Rubies and 20 Nuclear Waste");
    EXPECT_EQ(amountList({{0, "Xarn"}, {0, "Rubies"}}), "nothing");
    EXPECT_EQ(amountList({}), "nothing");
}

// Sentences longer than the console break at spaces, never inside a word;
// the spaces at a break are dropped and a trailing space after a question
// stays where it fits.
TEST(AmountsTest, WrappedSentencesBreakAtSpacesWithinTheWidth) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* lines;
    };
    const Case cases[] = {
        {"short enough", 80, "short enough"},
        {"", 80, ""},
        {"one two three", 7, "one two\nthree"},
        {"one two  three", 8, "one two\nthree"},
        {"aboard the Ship.  Your old", 16, "aboard the Ship.\nYour old"},
        {"exactly ten", 11, "exactly ten"},
        {"a longerthanwidth word", 6, "a\nlongerthanwidth\nword"},
        {"Board it? (y/n) ", 16, "Board it? (y/n) "},
        {"Board it? (y/n) ", 15, "Board it? (y/n)"},
        {"Board the ship? (y/n) ", 12, "Board the\nship? (y/n) "},
        {"first line\nsecond line here", 11, "first line\nsecond line\nhere"},
        {"Cargo 900 cm\u00b3 used", 13, "Cargo 900 cm\u00b3\nused"},
        // An amount stays with what it counts.
        {"for 5,107 Diamonds and 12 Uranium", 14, "for\n5,107 Diamonds\nand 12 Uranium"},
        {"short of 12 Uranium", 11, "short of\n12 Uranium"},
        {"in bank 2 of 2", 9, "in bank\n2 of 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.text << " at " << c.width;
}

}  // namespace
}  // namespace vk
