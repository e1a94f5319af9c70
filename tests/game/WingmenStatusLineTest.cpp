// The wingmen's line under the status line: each wingman's hull in short
// form, and always within 80 columns.
#include <gtest/gtest.h>

#include <string>

#include "game/StatusLine.h"
#include "model/Player.h"

namespace vk {
namespace {

// Builds a player whose wingmen are given as pairs of name and current hull; they all share the
// one maximum.
Player withWingmen(const std::vector<std::pair<std::string, float>>& wingmen, float maximum) {
    Player player;
    for (const auto& [name, hull] : wingmen) {
        Player w;
        w.captainName = name;
        w.HPoints = hull;
        w.MHPoints = maximum;
        player.Wingmen.push_back(w);
    }
    return player;
}

// Hull points are cut, not rounded, so 312.7 shows as 312, and "Bexa Vorn" goes by the first word
// of the name. Without wingmen the line is empty, with no bare label.
TEST(WingmenStatusLineTest, ShowsEachWingmansHullAsCurrentOverMaximum) {
    EXPECT_EQ(wingmenStatusLine(withWingmen({{"Ardo", 312.7f}, {"Bexa Vorn", 120.0f}}, 400.0f)),
              "Wingmen hull: Ardo 312/400  Bexa 120/400");
    EXPECT_EQ(wingmenStatusLine(Player{}), "");
}

TEST(WingmenStatusLineTest, LongNamesAndLargeHullsStillFitEightyColumns) {
    // The label (14 characters) and the three full names (24, 22 and 24) already make 84, so names
    // must be shortened as well as numbers.
    const Player big = withWingmen({{"Bartholomew-Quintessence", 1234567.0f},
                                    {"Maximiliana-Hildegarde", 2345678.0f},
                                    {"Wolfgang-Amadeus-Theodor", 3456789.0f}},
                                   9999999.0f);
    const std::string line = wingmenStatusLine(big);
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(line.rfind("Wingmen hull: ", 0), 0u);
    // 9,999,999 is cut to 9.9M; rounding would give 10.0M.
    EXPECT_NE(line.find("/9.9M"), std::string::npos) << line;
}

}  // namespace
}  // namespace vk
