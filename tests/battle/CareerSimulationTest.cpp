// Plays the ship battles of a captain through all nine ranks under the
// career rules and reports, rank by rank, how the fleets of that rank's row
// of the fleet table fare against the gear a captain of that rank can
// afford, and against the gear of the rank before. The budget grows with
// the loot of the battles fought at the ranks before: a rank lasts as many
// won battles as its level needs experience (levels and ranks rise
// together under the career rules).
//
// VK_CAREER_BATTLES=N plays N battles per rank and gear instead of the
// default (the figures in content/README.md come from 2000).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../../bench/Captain.h"
#include "battle/ShipBattle.h"
#include "game/Game.h"
#include "model/Catalog.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"

namespace vk {
namespace {

// One tier of gear: the cheapest hull of a class with every laser,
// missile, railgun and heavy mount filled with the first weapon of that
// kind the class may carry.
struct Gear {
    const char* label;
    int shipId;
    int laser, missile, rail, heavy;
};

const std::vector<Gear> kTiers = {
    {"Frigate, starting weapons", 1, 1, 31, 0, 0},
    {"Frigate, frigate weapons", 5, 7, 37, 126, 141},
    {"Destroyer", 6, 10, 41, 128, 143},
    {"Cruiser", 11, 14, 49, 130, 145},
    {"Battle Cruiser", 17, 18, 57, 132, 147},
    {"Battleship", 22, 22, 67, 134, 149},
    {"Mothership", 27, 28, 85, 138, 153},
    {"Titan", 36, 30, 93, 140, 155},
};

int catalogXarn(GameDatabase& db, const char* table, int id) {
    db.load(id, table, "select from");
    return std::string(table) == "Ship_Data" ? db.ship().Cost[0] : db.weapon().Cost[0];
}

// What the tier costs in Xarn at list price.
int tierPrice(Game& game, const Gear& gear) {
    GameDatabase& db = game.data.shipData;
    db.load(gear.shipId, "Ship_Data", "select from");
    const ShipRow hull = db.ship();
    int price = hull.Cost[0];
    if (gear.shipId == 1) return 0;  // the starting ship and weapons come with the game
    price += hull.LB * catalogXarn(db, "Weapon_Data", gear.laser);
    price += hull.MT * catalogXarn(db, "Weapon_Data", gear.missile);
    price += hull.RM * catalogXarn(db, "Weapon_Data", gear.rail);
    price += hull.HWB * catalogXarn(db, "Weapon_Data", gear.heavy);
    return price;
}

void fit(Game& game, const Gear& gear) {
    Player& p = game.player;
    buildShip(p, game.data.shipData, gear.shipId);
    auto fill = [&](int count, int weapon, const char* kind) {
        for (int i = 0; i < count && weapon > 0; ++i) installWeapon(p, game.data.weaponData, weapon, kind);
    };
    fill(gear.shipId == 1 ? 1 : p.LB, gear.laser, "laser");
    fill(gear.shipId == 1 ? 1 : p.MT, gear.missile, "missile");
    fill(gear.shipId == 1 ? 0 : p.RM, gear.rail, "rail");
    fill(gear.shipId == 1 ? 0 : p.HWB, gear.heavy, "heavy");
    p.Max_Weapon_Spreads = 9;
}

struct RankTally {
    int battles = 0, wins = 0, losses = 0;
    long exp = 0, xarn = 0;  // summed over the won battles
    double kept = 0.0;       // armor and hull left after a win, in percent, summed
    double winRate() const { return battles ? 100.0 * wins / battles : 0.0; }
    double expPerWin() const { return wins ? double(exp) / wins : 0.0; }
    double xarnPerWin() const { return wins ? double(xarn) / wins : 0.0; }
    double keptPerWin() const { return wins ? kept / wins : 0.0; }
};

// `battles` ship battles of a captain of rank `rank` (0..8) flying `gear`.
RankTally playRank(int rank, const Gear& gear, int battles) {
    RankTally tally;
    for (int i = 0; i < battles; ++i) {
        bench::CaptainTerminal terminal;
        Console console(terminal);
        LcgRandom random(static_cast<std::uint32_t>(rank * 1000003 + gear.shipId * 7919 + i));
        FixedClock clock(0);
        Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"},
                  Rules::careerRules());
        Player& p = game.player;
        p.captainName = "Captain";
        p.captainRank = std::string(kRankWords[static_cast<std::size_t>(rank)]);
        fit(game, gear);
        p.CEXPLvl = rank + 1;
        p.CEXPTNL = 1 << 30;  // no level (and no promotion) inside the rank's battles
        const int xarnBefore = p.Xarn;
        const std::string word = ShipBattle(game);
        ++tally.battles;
        if (word == "Destroyed" || word == "Used Clone") {
            ++tally.losses;
        } else if (!terminal.gaveUp) {
            ++tally.wins;
            tally.exp += p.CEXP;
            tally.xarn += p.Xarn - xarnBefore;
            tally.kept += 100.0 * (p.APoints + p.HPoints) / (p.MAPoints + p.MHPoints);
        }
    }
    return tally;
}

int battlesPerRank() {
    const char* wanted = std::getenv("VK_CAREER_BATTLES");
    const int n = wanted ? std::atoi(wanted) : 0;
    return n > 0 ? n : 150;
}

TEST(CareerSimulationTest, EachRankIsWinnableWithAffordableGearAndDangerousWithout) {
    const int battles = battlesPerRank();
    bench::CaptainTerminal terminal;
    Console console(terminal);
    LcgRandom random(1);
    FixedClock clock(0);
    Game prices(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"});

    double budget = 0.0;       // Xarn saved up when the rank begins
    double battlesSoFar = 0.0;  // won battles before the rank begins
    std::size_t tier = 0;
    double rankStart[9] = {};  // won battles before each rank
    std::ostringstream table;
    table << std::fixed << std::setprecision(0);
    table << "| Rank | Won battles before | Budget left (Xarn) | Gear | Won | Armor and hull kept | "
             "Gear one tier below: won | kept | lost a battle during the rank | EXP per win | Xarn per win |\n";
    table << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int rank = 0; rank < 9; ++rank) {
        const char* word = kRankWords[static_cast<std::size_t>(rank)].data();
        rankStart[rank] = battlesSoFar;
        // The best tier the savings pay for.
        const std::size_t before = tier;
        while (tier + 1 < kTiers.size() && tierPrice(prices, kTiers[tier + 1]) <= budget) ++tier;
        if (tier != before) budget -= tierPrice(prices, kTiers[tier]);
        const RankTally fitting = playRank(rank, kTiers[tier], battles);
        const RankTally below = tier > 0 ? playRank(rank, kTiers[tier - 1], battles) : RankTally{};
        const int level = rank + 1;
        const double needed = cexpThreshold(level) - cexpThreshold(level - 1);
        const double rankBattles = fitting.expPerWin() > 0 ? needed / fitting.expPerWin() : 0;
        const double lostOnce = 100.0 * (1.0 - std::pow(below.winRate() / 100.0, rankBattles));
        table << "| " << word << " | " << battlesSoFar << " | " << budget << " | " << kTiers[tier].label << " | "
              << fitting.winRate() << "% | " << fitting.keptPerWin() << "% | ";
        if (tier > 0) {
            table << below.winRate() << "% | " << below.keptPerWin() << "% | " << lostOnce << "% | ";
        } else {
            table << "- | - | - | ";
        }
        table << fitting.expPerWin() << " | " << fitting.xarnPerWin() << " |\n";
        budget += rankBattles * fitting.xarnPerWin();
        battlesSoFar += rankBattles;

        EXPECT_EQ(fitting.battles, battles);
        // Winnable most of the time with the gear of the rank...
        EXPECT_GE(fitting.winRate(), 70.0) << word;
        // ...and the gear matters: one tier below wins less often.
        if (tier > 0) {
            EXPECT_LT(below.winRate(), fitting.winRate()) << word;
        }
    }
    // The pace: the first promotion after about 15-25 won battles (a looser
    // band here, for the smaller sample), the middle ranks (Lieutenant to
    // Commander) within a few hundred.
    EXPECT_GE(rankStart[1], 12.0);
    EXPECT_LE(rankStart[1], 32.0);
    EXPECT_LE(rankStart[5], 300.0);
    std::cout << table.str();
}

}  // namespace
}  // namespace vk
