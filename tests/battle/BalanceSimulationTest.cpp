// Plays many ship battles of a freshly created captain against fleets
// generated as in a real game and reports how they end. The captain always
// opens fire and fires all weapons at the current target; when that target
// is gone, it picks the first enemy ship that still has hull.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "battle/ShipBattle.h"
#include "platform/AnsweringInput.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "game/Game.h"

namespace vk {
namespace {

// A terminal played by the simulated captain: it reads the screen written
// since its last answer and answers the prompt at the end of it.
class CaptainTerminal final : public Terminal {
public:
    static constexpr int kTurnLimit = 300;

    CaptainTerminal() : buffer_([this] { return answer(); }), input_(&buffer_) { applyNumberFormat(output_); }
    std::istream& in() override { return input_; }
    std::ostream& out() override { return output_; }
    void clearScreen() override {}
    void pause() override {}
    void waitMs(int) override {}

    int turns = 0;           // battle menus answered in the current battle
    bool gaveUp = false;     // the turn limit was reached and the captain retreats

private:
    std::string answer() {
        std::string screen = output_.str();
        output_.str("");
        if (endsWith(screen, "(Y/y)es/(N/n)o\n> ")) {
            // Accept the ship shown when it still has hull.
            std::size_t hull = screen.rfind("'s Hull Strength: ");
            std::size_t open = screen.find('(', hull);
            float points = std::stof(screen.substr(open + 1));
            return points > 0.0f ? "y\n" : "n\n";
        }
        if (endsWith(screen, "4) Retreat\n> ")) return "2\n";
        if (endsWith(screen, "6) Retreat\n> ")) {
            ++turns;
            if (turns > kTurnLimit) gaveUp = true;
            return gaveUp ? "6\n" : "1\n";
        }
        if (endsWith(screen, "4) Fire specific weapons\n> ")) return "1\n";
        if (endsWith(screen, "2) Answer the hail\n>")) return "1\n";
        if (endsWith(screen, "prepare to be boarded\n>")) return "2\n";
        if (endsWith(screen, "(y)es/(n)o:>")) return "n\n";
        throw std::runtime_error("unexpected prompt: " + screen.substr(screen.size() > 200 ? screen.size() - 200 : 0));
    }

    AnsweringBuffer buffer_;
    std::istream input_;
    std::ostringstream output_;
};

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
            Console console(terminal);
            LcgRandom random(static_cast<std::uint32_t>(shipId * 100003 + i));
            FixedClock clock(0);
            Game game(console, random, clock,
                      DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "balance-simulation-log.txt"});
            Player& p = game.player;
            p.captainName = "Captain";
            buildShip(p, game.data.shipData, shipId);
            installWeapon(p, game.data.weaponData, 1, "laser");
            installWeapon(p, game.data.weaponData, 31, "missile");
            installWeapon(p, game.data.weaponData, 102, "bomb");
            p.Max_Weapon_Spreads = 9;
            p.CEXPLvl = 1;
            p.CEXPTNL = 4599;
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
