#include <gtest/gtest.h>

#include <string>

#include "game/StatusLine.h"
#include "model/Player.h"

namespace vk {
namespace {

Player playerWith(float shields, float maxShields, float armor, float maxArmor, float hull, float maxHull,
                  int xarn, int draconic, const std::string& rank) {
    Player player;
    player.SPoints = shields;
    player.MSPoints = maxShields;
    player.APoints = armor;
    player.MAPoints = maxArmor;
    player.HPoints = hull;
    player.MHPoints = maxHull;
    player.Xarn = xarn;
    player.Draconic = draconic;
    player.captainRank = rank;
    return player;
}

// The starting frigate and a damaged one: every figure in full. Points are
// cut, so a part that is not whole never shows its maximum.
TEST(StatusLineTest, ShowsPointsXarnDraconicAndRankInFull) {
    EXPECT_EQ(statusLine(playerWith(35, 35, 75, 75, 115, 115, 200, 200, "Private")),
              "Shields 35/35  Armor 75/75  Hull 115/115  Xarn 200  Draconic 200  Private");
    EXPECT_EQ(statusLine(playerWith(0, 60, 12.5f, 150, 199.9f, 200, 6120, 1000, "Lieutenant")),
              "Shields 0/60  Armor 12/150  Hull 199/200  Xarn 6,120  Draconic 1,000  Lieutenant");
}

// However large the numbers and however long the rank, the line fits in 80
// columns; it keeps every part, shortening numbers and labels first and the
// rank only when nothing else is left to shorten.
TEST(StatusLineTest, FitsEightyColumnsWhateverItShows) {
    struct Case {
        const char* what;
        Player player;
        const char* expected;  // nullptr: only the width and the parts are checked
    };
    const Case cases[] = {
        {"a cruiser in mid-career",
         playerWith(200, 200, 400, 400, 600, 600, 50000, 30000, "Lieutenant"),
         "S/A/H 200/200 400/400 600/600  Xarn 50,000  Draconic 30,000  Lieutenant"},
        {"a battleship of a wealthy commodore",
         playerWith(2500, 2500, 4000, 4000, 5000, 5000, 1393200, 1266600, "Commodore"),
         "S/A/H 2,500/2,500 4,000/4,000 5,000/5,000  Xarn 1.3M  Draconic 1.2M  Commodore"},
        {"a titan of a rich lieutenant-commander",
         playerWith(9600, 9600, 14000, 14000, 17500, 17500, 1393200, 1266600, "Lieutenant-Commander"),
         "S/A/H 9,600/9,600 14.0k/14.0k 17.5k/17.5k X 1.3M D 1.2M Lieutenant-Commander"},
        {"the largest counters",
         playerWith(9600, 9600, 14000, 14000, 17500, 17500, 2147483647, -2147483647, "Lieutenant-Commander"),
         nullptr},
        {"huge points from a save",
         playerWith(3e9f, 3e9f, 3e9f, 3e9f, 3e9f, 3e9f, 2147483647, 2147483647, "Admiral"), nullptr},
        {"a rank as long as a save may hold",
         playerWith(35, 35, 75, 75, 115, 115, 200, 200, std::string(120, 'R')), nullptr},
    };
    for (const Case& c : cases) {
        const std::string line = statusLine(c.player);
        EXPECT_LE(line.size(), kStatusLineWidth) << c.what << ": " << line;
        if (c.expected) {
            EXPECT_EQ(line, c.expected) << c.what;
        }
        for (const char* part : {"S", "A", "H", "X", "D", "/"})
            EXPECT_NE(line.find(part), std::string::npos) << c.what << ": " << line;
        EXPECT_NE(line.find(c.player.captainRank.substr(0, 5)), std::string::npos) << c.what << ": " << line;
    }
}

}  // namespace
}  // namespace vk
