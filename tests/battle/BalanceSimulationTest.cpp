// Plays many ship battles of a freshly created captain against fleets
// generated as in a real game and reports how they end. The captain always
// opens fire and fires all weapons at the current target; when that target
// is gone, it picks the first enemy ship that still has hull.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "../../bench/Captain.h"
#include "battle/ShipBattle.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "game/Game.h"

namespace vk {
namespace {

using bench::CaptainTerminal;

struct Tally {
    int battles = 0;
    int wins = 0;         // every enemy ship out, the player's ship intact
    int losses = 0;       // the player's ship destroyed
    int other = 0;        // the captain gave up after the turn limit
    long turns = 0;
    double hullLeft = 0;  // summed hull percentage after the won battles
    void add(const Tally& t) {
        battles += t.battles;
        wins += t.wins;
        losses += t.losses;
        other += t.other;
        turns += t.turns;
        hullLeft += t.hullLeft;
    }
    std::string line(const std::string& label) const {
        std::ostringstream s;
        s.setf(std::ios::fixed);
        s.precision(1);
        s << label << ": " << battles << " battles, " << wins << " won, " << losses << " lost, " << other
          << " undecided, " << (battles ? double(turns) / battles : 0) << " turns on average, "
          << (wins ? hullLeft / wins : 0) << "% hull left after a win";
        return s.str();
    }
};

TEST(BalanceSimulationTest, NewCaptainsAgainstGeneratedFleets) {
    constexpr int kBattlesPerShip = 200;
    Tally all, loneFrigate;
    for (int shipId = 1; shipId <= 5; ++shipId) {
        Tally ship;
        for (int i = 0; i < kBattlesPerShip; ++i) {
            CaptainTerminal terminal;
            terminal.shipTurnLimit = 300;
            Console console(terminal);
            LcgRandom random(static_cast<std::uint32_t>(shipId * 100003 + i));
            FixedClock clock(0);
            Game game(console, random, clock,
                      DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "balance-simulation-log.txt"});
            bench::equipCaptain(game, shipId);
            Player& p = game.player;
            ASSERT_GT(p.MHPoints, 0.0f) << "ship " << shipId;

            BattleResult word = ShipBattle(game);
            const GameState& state = game.state;
            bool lone = state.extraEnemies.empty() && state.leadEnemy.Class == "Frigate";
            Tally one;
            one.battles = 1;
            one.turns = terminal.turns;
            if (word == BattleResult::Destroyed || word == BattleResult::UsedClone) {
                one.losses = 1;
            } else {
                ASSERT_EQ(word, BattleResult::Won);
                if (terminal.gaveUp) {
                    one.other = 1;
                } else {
                    one.wins = 1;
                    one.hullLeft = p.HPoints / p.MHPoints * 100.0;
                }
            }
            ship.add(one);
            if (lone) loneFrigate.add(one);
        }
        std::cout << ship.line("starting ship " + std::to_string(shipId)) << "\n";
        all.add(ship);
    }
    std::cout << all.line("all fleets") << "\n" << loneFrigate.line("lone frigates") << "\n";
    EXPECT_EQ(all.battles, 5 * kBattlesPerShip);
    EXPECT_EQ(all.wins + all.losses + all.other, all.battles);
    EXPECT_GT(all.wins, 0);
    EXPECT_GT(loneFrigate.battles, 0);
}

}  // namespace
}  // namespace vk
