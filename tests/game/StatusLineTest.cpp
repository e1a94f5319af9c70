#include <gtest/gtest.h>

#include <string>

#include "game/StatusLine.h"
#include "model/GameState.h"
#include "model/Player.h"
#include "platform/ControlCharacters.h"

namespace vk {
namespace {

Player playerWith(float shields, float maxShields, float armor, float maxArmor, float hull, float maxHull,
                  int xarn, int draconic, const std::string& rank, int cexp = 0, int cexptnl = 4599) {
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
    player.CEXP = cexp;
    player.CEXPTNL = cexptnl;
    return player;
}

// The starting frigate before its first docking, and a damaged one back
// from a port: every figure, the experience to the next level and the port.
// Points are cut, so a part that is not whole never shows its maximum.
TEST(StatusLineTest, ShowsPointsResourcesRankExperienceAndPort) {
    EXPECT_EQ(statusLine(playerWith(35, 35, 75, 75, 115, 115, 200, 200, "Private"), ""),
              "S/A/H 35/35 75/75 115/115  Xarn 200  Draconic 200  Private  XP to next 4,599");
    EXPECT_EQ(statusLine(playerWith(35, 35, 75, 75, 115, 115, 200, 200, "Private", 1200), "Adrana Beta"),
              "S/A/H 35/35 75/75 115/115 X 200 D 200 Private Next 3,399 Port Adrana Beta");
    EXPECT_EQ(statusLine(playerWith(0, 60, 12.5f, 150, 199.9f, 200, 6120, 1000, "Lieutenant", 9000, 9199),
                         "Ironcairn Epsilon"),
              "S/A/H 0/60 12/150 199/200 X 6,120 D 1,000 Lt Next 199 Port Ironcairn Epsilon");
    // With room to spare every part has its full label.
    EXPECT_EQ(statusLine(playerWith(5, 5, 5, 5, 5, 5, 0, 0, "Private", 0, 0), ""),
              "Shields 5/5  Armor 5/5  Hull 5/5  Xarn 0  Draconic 0  Private  XP to next 0");
    // A threshold already passed (the level comes with the next gain) shows 0.
    EXPECT_NE(statusLine(playerWith(35, 35, 75, 75, 115, 115, 200, 200, "Private", 5000), "").find("XP to next 0"),
              std::string::npos);
}

// However large the numbers and however long the rank or the port's name,
// the line fits in 80 columns; it keeps every part, shortening numbers and
// labels first, then the port's name, and the rank only when nothing else
// is left to shorten.
TEST(StatusLineTest, FitsEightyColumnsWhateverItShows) {
    struct Case {
        const char* what;
        Player player;
        std::string port;
        const char* rankShown;  // the rank or its abbreviation
        const char* expected;   // nullptr: only the width and the parts are checked
        bool keepsExperience = true;
    };
    const Case cases[] = {
        {"a cruiser in mid-career",
         playerWith(200, 200, 400, 400, 600, 600, 50000, 30000, "Lieutenant", 30000, 32199), "Adrana Beta", "Lt",
         "S/A/H 200/200 400/400 600/600 X 50.0k D 30.0k Lt Next 2,199 Port Adrana Beta"},
        {"a battleship of a wealthy commodore",
         playerWith(2500, 2500, 4000, 4000, 5000, 5000, 1393200, 1266600, "Commodore", 100000, 101199),
         "Vel Chi", "Cdre", "S/A/H 2,500 4,000 5,000 X 1.3M D 1.2M Cdre Next 1,199 Port Vel Chi"},
        {"a titan of a rich lieutenant-commander far from a short-named port",
         playerWith(9600, 9600, 14000, 14000, 17500, 17500, 1393200, 1266600, "Lieutenant-Commander"),
         "Ironcairn Epsilon", "Lt-Cdr", "S/A/H 9,600 14.0k 17.5k X 1.3M D 1.2M Lt-Cdr Next 4,599 Port Ironcairn Epsilon"},
        {"the largest counters",
         playerWith(9600, 9600, 14000, 14000, 17500, 17500, 2147483647, -2147483647, "Lieutenant-Commander",
                    -2147483647, 2147483647),
         "Ironcairn Epsilon", "Lt-Cdr", nullptr},
        {"huge points from a save",
         playerWith(3e9f, 3e9f, 3e9f, 3e9f, 3e9f, 3e9f, 2147483647, 2147483647, "Admiral"), "Ironcairn Alpha",
         "Adm", nullptr},
        {"a port's name as long as a save may hold",
         playerWith(35, 35, 75, 75, 115, 115, 200, 200, "Private"), std::string(120, 'P') + " Alpha", "Pvt",
         "S/A/H 35 75 115 X 200 D 200 Pvt Next 4,599 Port PPPPPPPPPPPPPPPPPPPPPPPP"},
        {"a rank as long as a save may hold",
         playerWith(35, 35, 75, 75, 115, 115, 200, 200, std::string(120, 'R')), "Adrana Beta", "RRRRR", nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string line = statusLine(c.player, c.port);
        EXPECT_LE(characterCount(line), kStatusLineWidth) << c.what << ": " << line;
        if (c.expected) {
            EXPECT_EQ(line, c.expected) << c.what;
        }
        for (const char* part : {"S", "A", "H", "X", "D", "/"})
            EXPECT_NE(line.find(part), std::string::npos) << c.what << ": " << line;
        EXPECT_NE(line.find(c.rankShown), std::string::npos) << c.what << ": " << line;
        if (c.keepsExperience) {
            EXPECT_NE(line.find("Next "), std::string::npos) << c.what << ": " << line;
            EXPECT_NE(line.find("Port " + c.port.substr(0, 3)), std::string::npos) << c.what << ": " << line;
        }
    }
}

TEST(StatusLineTest, TheLastPortIsTheStationDockedAtLast) {
    GameState state;
    EXPECT_EQ(lastPort(state), "");
    for (const char* name : {"Adrana Beta", "Vel Chi", "Ironcairn Alpha"}) {
        state.stations.emplace_back();
        state.stations.back().Name = name;
    }
    EXPECT_EQ(lastPort(state), "") << "stations known but never docked at";
    state.stations[0].lastVisit = 3;
    state.stations[1].lastVisit = 1;
    EXPECT_EQ(lastPort(state), "Adrana Beta");
    state.stations[2].lastVisit = 4;
    EXPECT_EQ(lastPort(state), "Ironcairn Alpha");
}

}  // namespace
}  // namespace vk
