// A ship that has been destroyed is out of the fight: its death is told
// once, and no later shot of the fight lands on it. Fights of a captain who
// always fires all weapons against fleets of three frigates, over many
// seeds, are read for a shot at a ship already destroyed and for a ship
// destroyed without its "has destroyed" line; the seed that showed the fault
// is kept as a case of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "battle/RecordedFight.h"

namespace vk {
namespace {

using recorded::fight;
using recorded::Fought;
using recorded::ShipState;

// What is wrong with the fight's text: a shot told after the target's
// death, a death told twice, or a destroyed ship whose death was never told.
std::string faultsOf(const Fought& f) {
    // Two ships of a fleet may have captains of one name: a name is dead
    // once as many of its ships are.
    std::map<std::string, int> ships;
    for (const ShipState& ship : f.fleet) ++ships[ship.captain];
    std::istringstream lines(f.log);
    std::map<std::string, int> deaths;
    std::string faults;
    for (std::string line; std::getline(lines, line);) {
        for (const auto& [name, count] : ships) {
            if (line.find(" has destroyed " + name + "'s ship!") != std::string::npos) {
                if (++deaths[name] > count) faults += "a death too many of " + name + ": " + line + "\n";
            } else if (deaths[name] >= count && (line.find(" damage to " + name + "'s ") != std::string::npos ||
                                                 line.find(" has inflicted " + name + " with ") != std::string::npos)) {
                faults += "a shot at the dead " + name + ": " + line + "\n";
            }
        }
    }
    std::map<std::string, int> wrecks;
    for (const ShipState& ship : f.fleet)
        if (ship.hull <= 0.0f) ++wrecks[ship.captain];
    for (const auto& [name, count] : wrecks)
        if (deaths[name] < count) faults += "no death told for " + name + "\n";
    return faults;
}

bool threeFrigates(const Fought& f) {
    return f.fleet.size() == 3 && std::all_of(f.fleet.begin(), f.fleet.end(),
                                              [](const ShipState& s) { return s.shipClass == "Frigate"; });
}

// The seeds that showed the fault: a piercing hit takes the last of a
// frigate's hull (264: more than was left; 4878: exactly what was left),
// the death went untold, the napalm burned on and the rest of the volley
// hit the wreck's shields for 0.00. The same fights under both rule sets.
TEST(DeadShipTest, AKillByAPiercingHitIsToldAndTheWreckIsHitNoMore) {
    for (const Rules& rules : {Rules::careerRules(), Rules::written()}) {
        for (const std::uint32_t seed : {264u, 4878u}) {
            const Fought f = fight(seed, rules);
            ASSERT_TRUE(threeFrigates(f)) << seed;
            EXPECT_NE(f.log.find("damage to their hull caused by piercing1."), std::string::npos) << seed;
            EXPECT_EQ(faultsOf(f), "") << "seed " << seed << " career " << rules.career() << "\n" << f.log;
        }
    }
}

// The target question numbers the ships 1 to N under the career rules, as
// the planet battle numbers its defenses; the written rules keep 0 of N-1.
TEST(DeadShipTest, TheTargetQuestionNumbersTheShipsFromOneUnderTheCareerRules) {
    const Fought career = fight(264u, Rules::careerRules());
    const Fought written = fight(264u, Rules::written());
    EXPECT_NE(career.log.find("Target 1 of 3\n"), std::string::npos) << career.log;
    EXPECT_EQ(career.log.find("Target 0 of"), std::string::npos);
    EXPECT_NE(written.log.find("Target 0 of 2\n"), std::string::npos) << written.log;
}

// VK_DEAD_SHIP_SEEDS=N plays N seeds instead of 400 (20,000 played clean).
TEST(DeadShipTest, NoShotLandsOnAShipAlreadyDestroyed) {
    int seeds = 400;
    if (const char* wanted = std::getenv("VK_DEAD_SHIP_SEEDS")) seeds = std::atoi(wanted);
    int fights = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const Fought f = fight(static_cast<std::uint32_t>(seed));
        if (!threeFrigates(f)) continue;
        ++fights;
        EXPECT_EQ(faultsOf(f), "") << "seed " << seed;
    }
    EXPECT_GT(fights, seeds / 50);
}

}  // namespace
}  // namespace vk
