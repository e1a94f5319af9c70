// An enemy ship that retreats or surrenders with hull left is out of the
// fight. When it was the captain's target, he aims at a ship still in the
// fight before his next attack (the career rules say why first), so no shot
// lands on a ship that has left. Fights of the simulated captain, who
// accepts every surrender, against fleets the seeds roll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleSteps.h"
#include "battle/RecordedFight.h"

namespace vk::recorded {
namespace {

bool leftWithHull(const ShipState& ship) {
    return ship.hull > 0.0f && (ship.battleState == "Retreated" || ship.battleState == "Surrendered");
}

struct Departures {
    int left = 0;        // ships that left while another was still fighting
    std::string faults;  // a ship that lost points after it had left
};

// Reads the fleet at each of the captain's answers and at the end.
Departures departuresOf(const Fought& f) {
    Departures d;
    std::vector<std::vector<ShipState>> moments = f.snapshots;
    moments.push_back(f.fleet);
    const std::size_t ships = f.fleet.size();
    for (std::size_t i = 0; i < ships; ++i) {
        for (std::size_t m = 0; m < moments.size(); ++m) {
            if (moments[m].size() != ships || !leftWithHull(moments[m][i])) continue;
            bool othersFight = false;
            for (std::size_t j = 0; j < ships; ++j)
                if (j != i && moments[m][j].hull > 0.0f && moments[m][j].battleState == kInBattle) othersFight = true;
            if (othersFight) ++d.left;
            const ShipState& gone = moments[m][i];
            for (std::size_t later = m + 1; later < moments.size(); ++later) {
                const ShipState& now = moments[later][i];
                if (now.shields != gone.shields || now.armor != gone.armor || now.hull != gone.hull) {
                    d.faults += gone.captain + " (" + gone.battleState + ") was hit after it left\n";
                    break;
                }
            }
            break;
        }
    }
    return d;
}

// The weak captain: a Low-Tech Phaser Array in every bank and a Calamity
// Lite Standard in every turret, so that enemy ships are often worn down to the
// last of their hull and give up rather than die.
Fought weakFight(std::uint32_t seed, const Rules& rules) { return fight(seed, rules, 31, 1); }

// Seed 513: of two frigates, the one the captain aims at surrenders; the
// other fights on. The captain's next attack used to go to the ship that
// had surrendered, turn after turn, until it was destroyed.
TEST(TargetLeftTest, TheCaptainAimsAgainAfterHisTargetSurrenders) {
    for (const Rules& rules : {Rules::careerRules(), Rules::written()}) {
        SCOPED_TRACE(rules.career() ? "career" : "written");
        const Fought f = weakFight(513u, rules);
        ASSERT_EQ(f.fleet.size(), 2u);
        const ShipState& gone = f.fleet[0];
        EXPECT_EQ(gone.battleState, "Surrendered");
        EXPECT_GT(gone.hull, 0.0f);
        EXPECT_EQ(departuresOf(f).faults, "");
        EXPECT_EQ(departuresOf(f).left, 1);
        // The line stands right above the question, which offers only the
        // ship still fighting.
        const std::string line = gone.captain + " has surrendered: choose a new target.\n\n";
        const std::size_t said = f.log.find(line);
        if (rules.career()) {
            ASSERT_NE(said, std::string::npos) << f.log;
            EXPECT_EQ(f.log.find(line, said + 1), std::string::npos);  // once
            const std::size_t question = said + line.size();
            EXPECT_EQ(f.log.compare(question, 34, "Select your target:\nTarget 2 of 2\n"), 0)
                << f.log.substr(question, 200);
        } else {
            EXPECT_EQ(said, std::string::npos);
        }
        // After the surrender the other ship is the one hit: it is destroyed.
        EXPECT_LE(f.fleet[1].hull, 0.0f);
    }
}

// Under both rule sets: many fights, and no ship is hit once it has left.
TEST(TargetLeftTest, NoShotLandsOnAShipThatHasLeftTheFight) {
    for (const Rules& rules : {Rules::careerRules(), Rules::written()}) {
        int departures = 0, told = 0;
        for (int seed = 1; seed <= 3000; ++seed) {
            const Fought f = weakFight(static_cast<std::uint32_t>(seed), rules);
            const Departures d = departuresOf(f);
            departures += d.left;
            EXPECT_EQ(d.faults, "") << "seed " << seed << " career " << rules.career();
            for (std::size_t at = 0; (at = f.log.find(": choose a new target.\n", at)) != std::string::npos; ++at)
                ++told;
        }
        EXPECT_GT(departures, 3) << "career " << rules.career();
        if (rules.career()) EXPECT_GT(told, 0);
        else EXPECT_EQ(told, 0);
    }
}

}  // namespace
}  // namespace vk::recorded
