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
//
// The second part weighs the loot of the first ranks against what the
// repair docks charge for the damage of a battle, at docks of each price
// band, and plays whole careers of a captain without a clone who repairs
// whenever he can pay for it (VK_CAREER_CAREERS=N careers per band and
// captain instead of the default).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "../../bench/Captain.h"
#include "battle/ShipBattle.h"
#include "game/Game.h"
#include "model/Catalog.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "shell/NewGame.h"
#include "station/CloneFacility.h"
#include "station/Exchange.h"
#include "station/Hiring.h"
#include "station/RepairDocks.h"
#include "station/RepairPricing.h"
#include "TacticalCaptain.h"

namespace vk {
namespace {

using sim::TacticalCaptain;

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

// One ship battle from full strength of a captain of rank `rank` (0..8)
// flying `gear`; `settle` reads how the battle ended, the captain and the
// player afterwards, given the player as he was before.
template <class Settle>
void playOne(int rank, const Gear& gear, std::uint32_t seed, Settle settle) {
    bench::CaptainTerminal terminal;
    Console console(terminal);
    LcgRandom random(seed);
    FixedClock clock(0);
    Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"},
              Rules::careerRules());
    Player& p = game.player;
    p.captainName = "Captain";
    p.captainRank = std::string(kRankWords[static_cast<std::size_t>(rank)]);
    fit(game, gear);
    p.CEXPLvl = rank + 1;
    p.CEXPTNL = 1 << 30;  // no level (and no promotion) inside the rank's battles
    const Player before = p;
    const BattleResult word = ShipBattle(game);
    settle(word, terminal, before, p);
}

// `battles` ship battles of a captain of rank `rank` (0..8) flying `gear`.
RankTally playRank(int rank, const Gear& gear, int battles) {
    RankTally tally;
    for (int i = 0; i < battles; ++i) {
        const auto seed = static_cast<std::uint32_t>(rank * 1000003 + gear.shipId * 7919 + i);
        playOne(rank, gear, seed, [&](BattleResult word, const bench::CaptainTerminal& terminal,
                                      const Player& before, const Player& p) {
            ++tally.battles;
            if (word == BattleResult::Destroyed || word == BattleResult::UsedClone) {
                ++tally.losses;
            } else if (!terminal.gaveUp) {
                ++tally.wins;
                tally.exp += p.CEXP;
                tally.xarn += p.Xarn - before.Xarn;
                tally.kept += 100.0 * (p.APoints + p.HPoints) / (p.MAPoints + p.MHPoints);
            }
        });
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
        // ...and the gear matters: one tier below does not win more often
        // (beyond two standard errors of the sample: at Admiral, whose
        // fleets carry the weapons of their row and not of their hulls, a
        // battleship fares about as well as a battle cruiser), and where
        // both win every battle of the sample, it keeps less of its ship.
        if (tier > 0) {
            const double p = fitting.winRate() / 100.0;
            const double margin = 200.0 * std::sqrt(std::max(p * (1.0 - p), 0.0) / battles);
            EXPECT_LE(below.winRate(), fitting.winRate() + margin) << word;
            if (below.winRate() == fitting.winRate()) {
                EXPECT_LT(below.keptPerWin(), fitting.keptPerWin()) << word;
            }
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

// ---- Repairs and survival of the first ranks ------------------------------

// The four resources the repair docks charge.
struct Resources {
    double xarn = 0, rubies = 0, diamonds = 0, draconic = 0;
};

Resources held(const Player& p) { return {double(p.Xarn), double(p.Rubies), double(p.Diamonds), double(p.Draconic)}; }

Resources scaled(const RepairPrices& price, double points) {
    return {price.xarn * points, price.rubies * points, price.diamonds * points, price.draconic * points};
}

// Docks of one band of the price table. A band without an affinity is a
// party met for the first time: the docks roll the standing (-20..20) on
// the first visit and keep it.
struct DocksBand {
    const char* label;
    bool rolled;
    int affinity;
};

const std::vector<DocksBand> kDocksBands = {
    {"Allies (Earth Alliance, 80)", false, 80},
    {"Friendly (60)", false, 60},
    {"First met (-20..20)", true, 0},
    {"Hostile (Sluikan, -85)", false, -85},
};

// The price of a percentage point at the band's docks; for a party met for
// the first time the mean over the 41 standings the docks may roll.
Resources pointPrice(const DocksBand& band) {
    if (!band.rolled) return scaled(repairPrices(band.affinity), 1.0);
    Resources mean;
    for (int affinity = -20; affinity <= 20; ++affinity) {
        const Resources one = scaled(repairPrices(affinity), 1.0 / 41);
        mean = {mean.xarn + one.xarn, mean.rubies + one.rubies, mean.diamonds + one.diamonds,
                mean.draconic + one.draconic};
    }
    return mean;
}

// Percentage points of armor and hull damage the docks charge for.
int damagePoints(const Ship& ship) {
    return damagePercentage(ship.APoints, ship.MAPoints) + damagePercentage(ship.HPoints, ship.MHPoints);
}

struct RepairTally {
    int battles = 0, wins = 0;
    Resources loot;     // summed over the won battles
    double points = 0;  // damage points left by the won battles, summed
    double winRate() const { return battles ? 100.0 * wins / battles : 0.0; }
    Resources lootPerWin() const {
        const double n = wins ? wins : 1;
        return {loot.xarn / n, loot.rubies / n, loot.diamonds / n, loot.draconic / n};
    }
    double pointsPerWin() const { return wins ? points / wins : 0.0; }
};

// `battles` ship battles from full strength of a captain of rank `rank`
// flying `gear`: the loot and the damage of each won battle.
RepairTally playForRepairs(int rank, const Gear& gear, int battles) {
    RepairTally tally;
    for (int i = 0; i < battles; ++i) {
        const auto seed = static_cast<std::uint32_t>(rank * 1000033 + gear.shipId * 7907 + i);
        playOne(rank, gear, seed, [&](BattleResult word, const bench::CaptainTerminal& terminal,
                                      const Player& before, const Player& p) {
            ++tally.battles;
            if (word == BattleResult::Destroyed || word == BattleResult::UsedClone || terminal.gaveUp) return;
            ++tally.wins;
            tally.loot.xarn += p.Xarn - before.Xarn;
            tally.loot.rubies += p.Rubies - before.Rubies;
            tally.loot.diamonds += p.Diamonds - before.Diamonds;
            tally.loot.draconic += p.Draconic - before.Draconic;
            tally.points += damagePoints(p);
        });
    }
    return tally;
}

// The largest share of the loot of a won battle that its repair takes, over
// the four resources, in percent.
double repairShare(const Resources& loot, const Resources& repair) {
    auto share = [](double cost, double income) { return income > 0 ? 100.0 * cost / income : 1e9; };
    return std::max({share(repair.xarn, loot.xarn), share(repair.rubies, loot.rubies),
                     share(repair.diamonds, loot.diamonds), share(repair.draconic, loot.draconic)});
}

std::string fourAmounts(const Resources& r) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(0) << r.xarn << " / " << r.rubies << " / " << r.diamonds << " / "
      << r.draconic;
    return o.str();
}

int envCount(const char* name, int fallback) {
    const char* wanted = std::getenv(name);
    const int n = wanted ? std::atoi(wanted) : 0;
    return n > 0 ? n : fallback;
}

TEST(CareerSimulationTest, LootOfTheFirstRanksAgainstRepairsAtEachBand) {
    const int battles = battlesPerRank();
    bench::CaptainTerminal terminal;
    Console console(terminal);
    LcgRandom random(1);
    FixedClock clock(0);
    Game prices(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"});
    std::ostringstream table;
    table << std::fixed << std::setprecision(0);
    table << "| Rank | Gear (list price, Xarn) | Won | Loot per win (Xarn / Rubies / Diamonds / Draconic) | Damage points per win |";
    for (const DocksBand& band : kDocksBands) table << " Repair per win: " << band.label << " |";
    table << "\n|---|---|---|---|---|---|---|---|---|\n";
    for (int rank = 0; rank < 3; ++rank) {
        for (std::size_t tier = 0; tier < 3; ++tier) {
            const RepairTally tally = playForRepairs(rank, kTiers[tier], battles);
            const Resources loot = tally.lootPerWin();
            table << "| " << kRankWords[static_cast<std::size_t>(rank)] << " | " << kTiers[tier].label << " ("
                  << tierPrice(prices, kTiers[tier]) << ") | "
                  << tally.winRate() << "% | " << fourAmounts(loot) << " | " << std::setprecision(1)
                  << tally.pointsPerWin() << std::setprecision(0) << " |";
            for (const DocksBand& band : kDocksBands) {
                const Resources repair = [&] {
                    const Resources price = pointPrice(band);
                    const double n = tally.pointsPerWin();
                    return Resources{price.xarn * n, price.rubies * n, price.diamonds * n, price.draconic * n};
                }();
                table << " " << fourAmounts(repair) << " (" << repairShare(loot, repair) << "%) |";
                // A new captain's loot pays for the repair of the battle at
                // the docks of his allies and friends, in every resource.
                if (rank == 0 && tier == 0 && !band.rolled && band.affinity >= 52) {
                    EXPECT_LT(repairShare(loot, repair), 100.0) << band.label;
                }
            }
            table << "\n";
        }
    }
    std::cout << table.str();
}

// The careers' captain: fights as `Fighter` (the captain of the battle
// simulations, or one who reads the tactical picture) and answers the
// new-game questions and the repair docks from a queue of answers set
// before each.
template <class Fighter>
class AnsweringCaptain : public Fighter {
public:
    std::deque<std::string> answers;

protected:
    std::string otherAnswer(const std::string& screen) override {
        if (answers.empty()) return Fighter::otherAnswer(screen);
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
using DockingCaptain = AnsweringCaptain<bench::CaptainTerminal>;

struct CareerTally {
    int careers = 0;
    int alive[3] = {};       // after 10, 20 and 50 encounters
    long dockings = 0;       // arrivals at the docks with damage
    long unpaid = 0;         // ... where no repair could be paid for
    long partial = 0;        // ... where only armor or only hull could be
    long lootedFights = 0;   // encounters that brought loot (won, not escaped)
    double survivorRank = 0;  // rank index after 50 encounters, summed over the survivors
    double survivorXarn = 0;  // Xarn held then, summed
    double survivorPoints = 0;  // damage points then, summed
};

constexpr int kCareerEncounters[3] = {10, 20, 50};

// After an encounter the captain docks and repairs whatever he can pay for:
// armor and hull together, or else the hull, or else the armor, through the
// real docks; their charge must be the price row times the damage.
void repairIfAffordable(Game& game, DockingCaptain& terminal, Station& docks, CareerTally& tally) {
    Player& p = game.player;
    const bool armorDamaged = p.APoints < p.MAPoints, hullDamaged = p.HPoints < p.MHPoints;
    if (!armorDamaged && !hullDamaged) return;
    ++tally.dockings;
    const RepairPrices prices = repairPrices(stationAffinity(game, docks));
    const int armor = damagePercentage(p.APoints, p.MAPoints), hull = damagePercentage(p.HPoints, p.MHPoints);
    struct Option {
        bool possible;
        const char* answer;
        int points;
    };
    const Option options[3] = {{armorDamaged && hullDamaged, "3\n", armor + hull},
                               {hullDamaged, "2\n", hull},
                               {armorDamaged, "1\n", armor}};
    const Resources before = held(p);
    for (const Option& option : options) {
        const Resources cost = scaled(prices, option.points);
        if (!option.possible || cost.xarn > before.xarn || cost.rubies > before.rubies ||
            cost.diamonds > before.diamonds || cost.draconic > before.draconic) {
            continue;
        }
        if (option.answer[0] != '3' && armorDamaged && hullDamaged) ++tally.partial;
        terminal.answers = {option.answer, "y\n"};
        repairDocks(game, docks);
        const Resources after = held(p);
        EXPECT_EQ(before.xarn - after.xarn, cost.xarn);
        EXPECT_EQ(before.rubies - after.rubies, cost.rubies);
        EXPECT_EQ(before.diamonds - after.diamonds, cost.diamonds);
        EXPECT_EQ(before.draconic - after.draconic, cost.draconic);
        if (option.answer[0] != '1') {
            EXPECT_EQ(p.HPoints, p.MHPoints);
        }
        EXPECT_TRUE(terminal.answers.empty());
        return;
    }
    ++tally.unpaid;
}

// When the careers' captain retreats: never (he fights every battle out),
// whenever his hull is below half, or also before the fight from every
// fleet of two or three ships (the fleets that beat a starting frigate).
enum class Retreat { Never, HalfHull, HalfHullAndFleets };

const char* retreatWord(Retreat retreat) {
    switch (retreat) {
        case Retreat::Never: return "never";
        case Retreat::HalfHull: return "hull below half";
        default: return "hull below half, fleets of 2-3";
    }
}

// `careers` careers of a new captain (the starting Arcon with its starting
// laser and missile, the starting resources and standings, no clone, no
// purchases) who repairs at the band's docks after every encounter when he
// can pay, and retreats as `retreat` says.
CareerTally playCareers(const DocksBand& band, Retreat retreat, int careers) {
    CareerTally tally;
    for (int c = 0; c < careers; ++c) {
        DockingCaptain terminal;
        Console console(terminal);
        LcgRandom random(static_cast<std::uint32_t>(band.affinity * 7919 + int(retreat) * 104729 + c + 77));
        FixedClock clock(0);
        Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"},
                  Rules::careerRules());
        Player& p = game.player;
        // A new game: the first ship, laser, missile and bomb of the lists.
        terminal.answers = {"Captain\n", "1\n", "1\n", "31\n", "102\n"};
        newGame(game);
        EXPECT_TRUE(terminal.answers.empty());
        EXPECT_EQ(p.captainRank, kRankWords[0]);
        Station docks;
        docks.Name = "Docks";
        docks.Affiliation = "Docks Owners";
        if (!band.rolled) p.Relations.push_back(Relation{docks.Affiliation, band.affinity});
        const GameState& state = game.state;
        if (retreat == Retreat::HalfHull) terminal.retreatNow = [&p] { return p.HPoints < 0.5f * p.MHPoints; };
        if (retreat == Retreat::HalfHullAndFleets) {
            terminal.retreatNow = [&p, &state] { return p.HPoints < 0.5f * p.MHPoints || !state.extraEnemies.empty(); };
        }

        ++tally.careers;
        int survived = 0;
        while (survived < kCareerEncounters[2]) {
            terminal.turns = 0;
            terminal.gaveUp = false;
            const std::int32_t xarnBefore = p.Xarn;
            if (ShipBattle(game) == BattleResult::Destroyed) break;
            ++survived;
            tally.lootedFights += p.Xarn > xarnBefore;
            repairIfAffordable(game, terminal, docks, tally);
        }
        for (int k = 0; k < 3; ++k) tally.alive[k] += survived >= kCareerEncounters[k];
        if (survived == kCareerEncounters[2]) {
            for (std::size_t r = 0; r < kRankWords.size(); ++r) {
                if (p.captainRank == kRankWords[r]) tally.survivorRank += double(r);
            }
            tally.survivorXarn += p.Xarn;
            tally.survivorPoints += damagePoints(p);
        }
    }
    return tally;
}

TEST(CareerSimulationTest, CaptainsWithoutACloneWhoRepairWhenTheyCanPay) {
    const int careers = envCount("VK_CAREER_CAREERS", 4);
    std::ostringstream table;
    table << std::fixed << std::setprecision(0);
    table << "| Docks | Retreats | Careers | Alive after 10 | after 20 | after 50 | Fights with loot per career | "
             "Dockings with damage: no repair affordable | only armor or hull | "
             "Survivors after 50: rank | Xarn held | damage points |\n";
    table << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const DocksBand& band : kDocksBands) {
        for (Retreat retreat : {Retreat::Never, Retreat::HalfHull, Retreat::HalfHullAndFleets}) {
            const CareerTally t = playCareers(band, retreat, careers);
            auto percent = [&](double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; };
            const int survivors = t.alive[2];
            table << "| " << band.label << " | " << retreatWord(retreat) << " | " << t.careers << " | "
                  << percent(t.alive[0], t.careers) << "% | " << percent(t.alive[1], t.careers) << "% | "
                  << percent(t.alive[2], t.careers) << "% | " << std::setprecision(1)
                  << double(t.lootedFights) / t.careers << std::setprecision(0) << " | "
                  << percent(t.unpaid, t.dockings) << "% | "
                  << percent(t.partial, t.dockings) << "% | ";
            if (survivors > 0) {
                table << kRankWords[static_cast<std::size_t>(std::lround(t.survivorRank / survivors))] << " ("
                      << std::setprecision(1) << t.survivorRank / survivors << ") | " << std::setprecision(0)
                      << t.survivorXarn / survivors << " | " << t.survivorPoints / survivors << " |\n";
            } else {
                table << "- | - | - |\n";
            }
        }
    }
    std::cout << table.str();
}


// ---- Careers under the economy of the career rules -----------------------
//
// Whole careers of a new captain under the career rules, encounter after
// encounter, with the docks, the exchange and the emporium prices of an
// Earth Alliance station (the captain's allies). Every encounter is a ship
// battle against the fleets of the captain's rank; after it he docks:
//
// - the careful captain reads the tactical picture (he aims at the enemy
//   with the fewest points left and moves where more of his weapons and
//   fewer of theirs are in best range, as TacticalCaptain); retreats before
//   a fight whose fleet has more points (shields + armor + hull) than
//   kHopelessFleet times his own, and from a fight in which his hull falls
//   below kCarefulHull; keeps a clone stored; repairs armor and hull after
//   every encounter, buying at the exchange the resources the docks charge
//   that he lacks; buys the next gear tier once he can pay for it and keep
//   the Xarn value of a hard fight's repair (and of a clone while none is
//   stored) in hand; and from the rank of Captain flies with two wingmen
//   (keepWingmen);
// - the reckless captain fires at the first enemy still standing, never
//   retreats, keeps no clone (his career ends with his first loss), has
//   his ship repaired only once its hull is below half (when he can pay),
//   flies alone and buys the next gear tier as soon as he can pay for it.
//
// VK_ECONOMY_CAREERS=N plays N careers of each captain (the figures in
// content/README.md come from 500); a career ends at its first loss without
// a clone or after kEconomyEncounters encounters. For trying other balance
// figures, VK_TUNE_LOOT=P plays them with the ships' loot at P percent,
// VK_TUNE_ARM=0 with the starting ship armed as the written rules arm it
// (one weapon of each kind), VK_TUNE_HOPELESS=F and VK_TUNE_HULL=H with the
// careful captain's retreat limits at F and H; VK_ECONOMY_TRACE=1 prints
// each promotion, each refused repair and each loss (the fleet, the gear
// tier, the damage the ship started the fight with); VK_TUNE_READS=0 lets
// the careful captain fire as the reckless one does, VK_TUNE_WINGMEN=0 fly
// alone.
constexpr int kEconomyEncounters = 400;
constexpr double kHopelessFleet = 4.0;
constexpr float kCarefulHull = 0.4f;

// A price in the eight resources the emporium charges (its order: Xarn,
// Rubies, Diamonds, Draconic, Lithium, Uranium, Plutonium, Nuclear Waste).
using EconomyPrice = std::array<long long, 8>;

// The exchange's resource for each priced resource after Xarn.
constexpr int kExchangeOfPriced[8] = {-1, 0, 1, 2, 3, 5, 6, 7};

std::int32_t& pricedHeld(Player& p, int i) {
    switch (i) {
        case 0: return p.Xarn;
        case 1: return p.Rubies;
        case 2: return p.Diamonds;
        case 3: return p.Draconic;
        case 4: return p.Lithium;
        case 5: return p.Uranium;
        case 6: return p.Plutonium;
        default: return p.Nuclear_Waste;
    }
}

// The gear tiers of these careers: those above, with the starting frigate's
// better laser and missile (the first purchase a new captain can make)
// between the first two.
const std::vector<Gear> kEconomyTiers = [] {
    std::vector<Gear> tiers = kTiers;
    tiers.insert(tiers.begin() + 1, Gear{"Frigate, better laser and missile", 1, 7, 37, 0, 0});
    return tiers;
}();

// What `gear` costs a captain who flies `currentShip`: its weapons, and its
// hull unless he flies one of that type already.
EconomyPrice gearCost(Game& game, const Gear& gear, int currentShip) {
    EconomyPrice total{};
    GameDatabase& db = game.data.shipData;
    db.load(gear.shipId, "Ship_Data", "select from");
    ShipRow hull = db.ship();
    if (gear.shipId != currentShip) {
        for (int i = 0; i < 8; ++i) total[i] += hull.Cost[i];
    }
    if (gear.shipId == 1) {  // the starting ship: its lasers and missiles
        if (!game.rules.armEveryStartingMount) hull.LB = hull.MT = 1;
        hull.RM = hull.HWB = 0;
    }
    auto add = [&](int count, int weapon) {
        if (weapon <= 0) return;
        db.load(weapon, "Weapon_Data", "select from");
        const WeaponRow row = db.weapon();
        for (int i = 0; i < 8; ++i) total[i] += static_cast<long long>(count) * row.Cost[i];
    };
    add(hull.LB, gear.laser);
    add(hull.MT, gear.missile);
    add(hull.RM, gear.rail);
    add(hull.HWB, gear.heavy);
    return total;
}

// Fits the gear of a tier. The starting ship's tiers arm its lasers and
// missiles as the new game does: one of each, or every mount where the
// rules arm every starting mount.
void fitTier(Game& game, const Gear& gear) {
    if (gear.shipId != 1 || !game.rules.armEveryStartingMount) {
        fit(game, gear);
        return;
    }
    Player& p = game.player;
    buildShip(p, game.data.shipData, gear.shipId);
    for (int i = 0; i < p.LB; ++i) installWeapon(p, game.data.weaponData, gear.laser, "laser");
    for (int i = 0; i < p.MT; ++i) installWeapon(p, game.data.weaponData, gear.missile, "missile");
    p.Max_Weapon_Spreads = 9;
}

EconomyPrice cloneCost(Game& game) {
    game.data.stationData.load(1, "Item_Data", "select from");
    const ItemRow row = game.data.stationData.item();
    EconomyPrice total{};
    for (int i = 0; i < 8; ++i) total[i] = row.Cost[i];
    total[0] += total[0] / 4;  // the clone tax
    return total;
}

// What the resources of `price` that the player lacks cost at the exchange;
// -1 when the exchange does not sell one of them.
long long shortfallXarn(Game& game, const Station& docks, const EconomyPrice& price) {
    Player& p = game.player;
    const std::int32_t affinity = stationAffinity(game, docks);
    long long xarn = 0;
    for (int i = 1; i < 8; ++i) {
        const long long missing = price[i] - pricedHeld(p, i);
        if (missing > 0) xarn += exchangeBuyCost(kExchangeOfPriced[i], affinity, missing);
    }
    return xarn;
}

// Whether the player can pay `price` (buying what he lacks at the exchange)
// and keep `reserve` Xarn.
bool canPay(Game& game, const Station& docks, const EconomyPrice& price, long long reserve) {
    return game.player.Xarn - price[0] - shortfallXarn(game, docks, price) >= reserve;
}

// Buys at the exchange what `price` lacks; true when the player then holds it.
bool stockUp(Game& game, const Station& docks, const EconomyPrice& price) {
    Player& p = game.player;
    for (int i = 1; i < 8; ++i) {
        const long long missing = price[i] - pricedHeld(p, i);
        if (missing > 0 && !buyResource(game, docks, kExchangeOfPriced[i], static_cast<std::int32_t>(missing)))
            return false;
    }
    for (int i = 0; i < 8; ++i)
        if (pricedHeld(p, i) < price[i]) return false;
    return true;
}

void pay(Player& p, const EconomyPrice& price) {
    for (int i = 0; i < 8; ++i) pricedHeld(p, i) -= static_cast<std::int32_t>(price[i]);
}

double fleetPoints(const GameState& state) {
    auto points = [](const Ship& s) { return double(s.SPoints) + s.APoints + s.HPoints; };
    double total = points(state.leadEnemy);
    for (const Ship& enemy : state.extraEnemies) total += points(enemy);
    return total;
}

bool cloneStored(const Station& docks) {
    for (const StationInventoryItem& slot : docks.inventory)
        if (slot.Type == "Item" && slot.IID >= 1 && slot.IID <= 3) return true;
    return false;
}

struct EconomyRank {
    long encounters = 0, fought = 0, losses = 0;
    long dockings = 0, refused = 0;   // dockings with damage; ... where no full repair could be paid
    long reached = 0;                 // careers that reached the rank
    long wingmenHired = 0, wingmenLost = 0;
    long promoted = 0;                // ... and the next one
    long encountersToNext = 0;        // summed over the promoted
    long tierAtEnd[9] = {};           // the gear tier flown when the rank ended
};

struct EconomyTally {
    int careers = 0;
    int admirals = 0, admiralsWithin300 = 0;
    long xarnFromLoot = 0, wins = 0;
    EconomyRank ranks[9];
};

int rankIndex(const std::string& rank) {
    for (std::size_t r = 0; r < kRankWords.size(); ++r)
        if (rank == kRankWords[r]) return static_cast<int>(r);
    return 0;
}

// From the rank of Captain the careful captain flies with two wingmen of
// his own rank: at the docks he has their ships repaired when he can pay
// for it and hires a captain at the bar for each one lost, when he can pay
// the hire and still keep the Xarn value of a clone.
constexpr int kWingmenFromRank = 6;
constexpr std::size_t kCarefulWingmen = 2;

// Returns how many he hired.
template <class Captain>
int keepWingmen(Game& game, Captain& terminal, Station& docks, const RepairPrices& prices, int rank) {
    if (rank < kWingmenFromRank) return 0;
    Player& p = game.player;
    for (std::size_t i = 0; i < p.Wingmen.size(); ++i) {
        const Player& w = p.Wingmen[i];
        if (w.APoints >= w.MAPoints && w.HPoints >= w.MHPoints) continue;
        const long long n = damagePercentage(w.APoints, w.MAPoints) + damagePercentage(w.HPoints, w.MHPoints);
        const EconomyPrice repair = {n * prices.xarn, n * prices.rubies, n * prices.diamonds, n * prices.draconic,
                                     0, 0, 0, 0};
        if (!canPay(game, docks, repair, 0) || !stockUp(game, docks, repair)) continue;
        // The docks list the damaged wingmen in order: this one's number.
        int number = 0;
        for (std::size_t k = 0; k <= i; ++k) {
            const Player& o = p.Wingmen[k];
            if (o.APoints < o.MAPoints || o.HPoints < o.MHPoints) ++number;
        }
        terminal.answers = {std::to_string(number) + "\n", "y\n"};
        repairWingmen(game, prices);
        EXPECT_TRUE(terminal.answers.empty());
    }
    const EconomyPrice clone = cloneCost(game);
    const long long reserve = clone[0] + 3 * (clone[1] + clone[2] + clone[3] + clone[4]);
    int hired = 0;
    while (p.Wingmen.size() < kCarefulWingmen) {
        const HireOffer offer = captainForHire(game, docks, rank);
        EconomyPrice price{};
        for (int i = 0; i < 8; ++i) price[i] = offer.price[i];
        if (!canPay(game, docks, price, reserve) || !stockUp(game, docks, price)) break;
        pay(p, price);
        p.Wingmen.push_back(offer.captain);
        ++hired;
    }
    return hired;
}

void playEconomyCareer(bool careful, std::uint32_t seed, EconomyTally& tally) {
    AnsweringCaptain<TacticalCaptain> terminal;
    // The careful captain reads the tactical picture for his targets and
    // moves; the reckless one fires at whatever stands first.
    const bool reads = careful && (!std::getenv("VK_TUNE_READS") || std::atoi(std::getenv("VK_TUNE_READS")) != 0);
    terminal.move = reads;
    terminal.retarget = reads;
    Console console(terminal);
    LcgRandom random(seed);
    FixedClock clock(0);
    Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"},
              Rules::careerRules());
    Player& p = game.player;
    if (const char* tune = std::getenv("VK_TUNE_LOOT")) game.rules.shipLootPercent = std::atoi(tune);
    if (const char* tune = std::getenv("VK_TUNE_ARM")) game.rules.armEveryStartingMount = std::atoi(tune) != 0;
    const double hopeless = std::getenv("VK_TUNE_HOPELESS") ? std::atof(std::getenv("VK_TUNE_HOPELESS")) : kHopelessFleet;
    const float carefulHull = std::getenv("VK_TUNE_HULL") ? float(std::atof(std::getenv("VK_TUNE_HULL"))) : kCarefulHull;
    terminal.answers = {"Captain\n", "1\n", "1\n", "31\n", "102\n"};
    newGame(game);
    game.state.stations.clear();
    Station docks;
    docks.Name = "Docks";
    docks.Affiliation = "Earth Alliance";
    docks.Max_Player_Storage_Space = 1000.0f;
    game.state.stations.push_back(docks);
    Station& station = game.state.stations.front();
    const RepairPrices prices = repairPrices(stationAffinity(game, station));
    const EconomyPrice clone = cloneCost(game);
    // The careful captain keeps the Xarn value of a repair of 60 points (a
    // hard fight), and of a clone while none is stored.
    const long long repairReserve = careful ? 60 * 17 : 0;
    const long long cloneReserve = careful ? clone[0] + 3 * (clone[1] + clone[2] + clone[3] + clone[4]) : 0;

    const bool fleets = !std::getenv("VK_TUNE_WINGMEN") || std::atoi(std::getenv("VK_TUNE_WINGMEN")) != 0;
    const GameState& state = game.state;
    bool triedRetreat = false;
    float hullAtStart = 0.0f;
    double fleetRatio = 0.0;  // the fleet's points over the captain's, as the battle began
    const bool trace = std::getenv("VK_ECONOMY_TRACE") != nullptr;
    terminal.retreatNow = [&] {
        if (terminal.turns == 0) {
            hullAtStart = p.HPoints;
            fleetRatio = fleetPoints(state) / (double(p.SPoints) + p.APoints + p.HPoints);
            triedRetreat = careful && fleetRatio > hopeless;
            return triedRetreat;
        }
        return careful && p.HPoints < carefulHull * hullAtStart;
    };
    std::size_t tier = 0;
    ++tally.careers;
    int rank = 0, rankStart = 0;
    tally.ranks[0].reached += 1;
    for (int encounter = 1; encounter <= kEconomyEncounters; ++encounter) {
        terminal.turns = 0;
        terminal.gaveUp = false;
        triedRetreat = false;
        const std::int32_t xarnBefore = p.Xarn;
        const int armorBefore = damagePercentage(p.APoints, p.MAPoints), hullBefore = damagePercentage(p.HPoints, p.MHPoints);
        const bool cloneBefore = cloneStored(station);
        const std::size_t wingmenBefore = p.Wingmen.size();
        const BattleResult word = ShipBattle(game);
        EconomyRank& at = tally.ranks[rank];
        at.wingmenLost += static_cast<long>(wingmenBefore - std::min(wingmenBefore, p.Wingmen.size()));
        ++at.encounters;
        const bool lost = word == BattleResult::Destroyed || word == BattleResult::UsedClone;
        if (trace && lost)
            std::cout << (careful ? "careful" : "reckless") << " lost at " << encounter << " rank " << rank << " tier " << tier << " ships "
                      << 1 + state.extraEnemies.size() << " fleet " << fleetRatio << "x retreat tried " << triedRetreat
                      << " turns " << terminal.turns << " damage at start " << armorBefore << "/" << hullBefore
                      << " clone " << cloneBefore << "\n";
        const bool fought = lost || terminal.turns > 0;
        at.fought += fought;
        at.losses += lost;
        if (word == BattleResult::Destroyed) {
            at.tierAtEnd[tier] += 1;
            return;
        }
        if (word == BattleResult::UsedClone) {
            terminal.answers.clear();
            cloneRevival(game);
        } else if (p.Xarn > xarnBefore) {
            ++tally.wins;
            tally.xarnFromLoot += p.Xarn - xarnBefore;
        }
        // The docks: a full repair, or else the hull, or else the armor,
        // buying what it needs at the exchange.
        if (damagePoints(p) > 0 && (careful || p.HPoints < 0.5f * p.MHPoints)) {
            ++at.dockings;
            const int armor = damagePercentage(p.APoints, p.MAPoints), hull = damagePercentage(p.HPoints, p.MHPoints);
            struct Option {
                int points;
                const char* answer;
            };
            const Option options[3] = {{armor > 0 && hull > 0 ? armor + hull : 0, "3\n"},
                                       {hull, "2\n"},
                                       {armor, "1\n"}};
            bool repaired = false;
            for (const Option& option : options) {
                if (option.points <= 0) continue;
                const long long n = option.points;
                const EconomyPrice repair = {n * prices.xarn, n * prices.rubies, n * prices.diamonds,
                                             n * prices.draconic, 0, 0, 0, 0};
                if (!canPay(game, station, repair, 0) || !stockUp(game, station, repair)) continue;
                terminal.answers = {option.answer, "y\n"};
                repairDocks(game, station);
                EXPECT_TRUE(terminal.answers.empty());
                repaired = true;
                break;
            }
            if (!repaired) {
                ++at.refused;
                if (std::getenv("VK_ECONOMY_TRACE"))
                    std::cout << "refused at " << encounter << " points " << damagePoints(p) << " X " << p.Xarn
                              << " R " << p.Rubies << " D " << p.Diamonds << " Dr " << p.Draconic << " clone "
                              << cloneStored(station) << "\n";
            }
        }
        if (careful && !cloneStored(station) && canPay(game, station, clone, 0) && stockUp(game, station, clone)) {
            pay(p, clone);
            StationInventoryItem item;
            item.IID = 1;
            item.Number_Of_Items = 1;
            item.Type = "Item";
            station.inventory.push_back(item);
        }
        if (careful && fleets) at.wingmenHired += keepWingmen(game, terminal, station, prices, rank);
        // The next gear tier, when it can be paid for.
        if (tier + 1 < kEconomyTiers.size()) {
            const EconomyPrice next = gearCost(game, kEconomyTiers[tier + 1], kEconomyTiers[tier].shipId);
            const long long reserve = repairReserve + (cloneStored(station) ? 0 : cloneReserve);
            if (canPay(game, station, next, reserve) && stockUp(game, station, next)) {
                pay(p, next);
                for (WeaponType type : kAllWeaponTypes) {
                    p.mountsOf(type).clear();
                    p.usedCountOf(type) = 0;
                }
                ++tier;
                fitTier(game, kEconomyTiers[tier]);
            }
        }
        const int now = rankIndex(p.captainRank);
        if (std::getenv("VK_ECONOMY_TRACE") && now > rank) {
            const EconomyPrice next =
                gearCost(game, kEconomyTiers[std::min(tier + 1, kEconomyTiers.size() - 1)], kEconomyTiers[tier].shipId);
            std::cout << "promoted to " << now << " at " << encounter << " tier " << tier << " Xarn " << p.Xarn
                      << " R " << p.Rubies << " D " << p.Diamonds << " Dr " << p.Draconic << " L " << p.Lithium
                      << " U " << p.Uranium << " Pu " << p.Plutonium << " NW " << p.Nuclear_Waste << "; next:";
            for (long long v : next) std::cout << " " << v;
            std::cout << " shortfall " << shortfallXarn(game, station, next) << "\n";
        }
        if (now > rank) {
            at.tierAtEnd[tier] += 1;
            at.promoted += 1;
            at.encountersToNext += encounter - rankStart;
            rank = now;
            rankStart = encounter;
            tally.ranks[rank].reached += 1;
            if (rank == 8) {
                ++tally.admirals;
                if (encounter <= 300) ++tally.admiralsWithin300;
            }
        }
    }
    tally.ranks[rank].tierAtEnd[tier] += 1;
}

TEST(CareerSimulationTest, CarefulAndRecklessCareersUnderTheEconomyRules) {
    const int careers = envCount("VK_ECONOMY_CAREERS", 2);
    std::ostringstream table;
    table << std::fixed << std::setprecision(1);
    for (bool careful : {true, false}) {
        EconomyTally t;
        for (int c = 0; c < careers; ++c) playEconomyCareer(careful, static_cast<std::uint32_t>(c * 7919 + (careful ? 1 : 2)), t);
        table << "\n" << (careful ? "Careful" : "Reckless") << " captain, " << t.careers << " careers: Admiral reached in "
              << 100.0 * t.admirals / t.careers << "%, within 300 encounters in " << 100.0 * t.admiralsWithin300 / t.careers
              << "%; losses per battle fought over the whole career "
              << [&] {
                     long fought = 0, losses = 0;
                     for (const EconomyRank& k : t.ranks) {
                         fought += k.fought;
                         losses += k.losses;
                     }
                     return fought ? 100.0 * losses / fought : 0.0;
                 }()
              << "%; loot " << std::setprecision(0) << (t.wins ? double(t.xarnFromLoot) / t.wins : 0.0)
              << " Xarn per won battle\n\n";
        table << "| Rank | Careers reaching it | Encounters | Losses per battle fought | Encounters to the next rank | "
                 "Hull flown at the end of the rank | Repairs refused | Wingmen lost / hired |\n"
                 "|---|---|---|---|---|---|---|---|\n";
        for (int r = 0; r < 9; ++r) {
            const EconomyRank& k = t.ranks[r];
            if (k.reached == 0) continue;
            std::size_t mostTier = 0;
            for (std::size_t i = 0; i < kEconomyTiers.size(); ++i)
                if (k.tierAtEnd[i] > k.tierAtEnd[mostTier]) mostTier = i;
            table << std::setprecision(1) << "| " << kRankWords[static_cast<std::size_t>(r)] << " | " << k.reached << " | "
                  << k.encounters << " | " << (k.fought ? 100.0 * k.losses / k.fought : 0.0) << "% | ";
            if (k.promoted) table << std::setprecision(0) << double(k.encountersToNext) / k.promoted;
            else table << "-";
            table << " | " << kEconomyTiers[mostTier].label << " | " << std::setprecision(1)
                  << (k.dockings ? 100.0 * k.refused / k.dockings : 0.0) << "% | " << k.wingmenLost << " / "
                  << k.wingmenHired << " |\n";
        }
        EXPECT_EQ(t.careers, careers);
        EXPECT_GT(t.ranks[0].encounters, 0);
    }
    std::cout << table.str();
}

// ---- Wingmen at the high ranks ---------------------------------------------

// What a captain's fleet makes of the battles of one rank.
struct FleetTally {
    int battles = 0, wins = 0, losses = 0, fled = 0;
    int wingmenLost = 0;
    long xarn = 0;        // Xarn gained over the won battles, after the wingmen's share
    double hirePrice = 0;  // Xarn price of the wingmen of one battle (the same for every battle of the rank)
    double lossRate() const { return battles ? 100.0 * losses / battles : 0.0; }
    double winRate() const { return battles ? 100.0 * wins / battles : 0.0; }
    double xarnPerWin() const { return wins ? double(xarn) / wins : 0.0; }
};

// `battles` ship battles from full strength of a careful captain of rank
// `rank` (0..8) flying `gear`, who retreats once his hull is below half, with
// `wingmen` wingmen of his own rank hired at a station of multiplier 1.
FleetTally playWithFleet(int rank, const Gear& gear, int wingmen, int battles) {
    FleetTally tally;
    for (int i = 0; i < battles; ++i) {
        bench::CaptainTerminal terminal;
        Console console(terminal);
        LcgRandom random(static_cast<std::uint32_t>(rank * 1000039 + gear.shipId * 7901 + i));
        FixedClock clock(0);
        Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"},
                  Rules::careerRules());
        Player& p = game.player;
        p.captainName = "Captain";
        p.captainRank = std::string(kRankWords[static_cast<std::size_t>(rank)]);
        fit(game, gear);
        p.CEXPLvl = rank + 1;
        p.CEXPTNL = 1 << 30;
        Station station;
        station.Name = "Docks";
        station.Cost_Multiplier = 1.0f;
        tally.hirePrice = 0;
        for (int w = 0; w < wingmen; ++w) {
            const HireOffer offer = captainForHire(game, station, rank);
            tally.hirePrice += offer.price[0];
            p.Wingmen.push_back(offer.captain);
        }
        terminal.retreatNow = [&p] { return p.HPoints < 0.5f * p.MHPoints; };
        const std::int32_t xarnBefore = p.Xarn;
        const BattleResult word = ShipBattle(game);
        ++tally.battles;
        tally.wingmenLost += wingmen - static_cast<int>(p.Wingmen.size());
        if (word == BattleResult::Destroyed || word == BattleResult::UsedClone) {
            ++tally.losses;
        } else if (p.record.won == 1) {
            ++tally.wins;
            tally.xarn += p.Xarn - xarnBefore;
        } else {
            ++tally.fled;
        }
    }
    return tally;
}

TEST(CareerSimulationTest, WingmenKeepACarefulCaptainAliveAtTheHighRanksAndCostWhatTheyEarn) {
    const int battles = battlesPerRank();
    // The gear of the first table for the three highest ranks.
    const struct {
        int rank;
        std::size_t tier;
    } kRanks[] = {{6, 3}, {7, 4}, {8, 4}};
    std::ostringstream table;
    table << std::fixed << std::setprecision(0);
    table << "| Rank | Gear | Wingmen | Won | Lost | Fled | Wingmen lost per battle | Xarn per win | "
             "Hiring price (Xarn) | Battles won to pay the hire | Rehiring per battle (Xarn) | "
             "Xarn per battle, less rehiring |\n";
    table << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int lossesAlone = 0, lossesWithWingmen = 0;
    for (const auto& entry : kRanks) {
        const Gear& gear = kTiers[entry.tier];
        for (int wingmen : {0, 2}) {
            const FleetTally t = playWithFleet(entry.rank, gear, wingmen, battles);
            const double lostPerBattle = t.battles ? double(t.wingmenLost) / t.battles : 0.0;
            const double perWingman = wingmen ? t.hirePrice / wingmen : 0.0;
            const double rehiring = lostPerBattle * perWingman;
            const double perBattle = t.battles ? double(t.xarn) / t.battles : 0.0;
            table << "| " << kRankWords[static_cast<std::size_t>(entry.rank)] << " | " << gear.label << " | " << wingmen
                  << " | " << t.winRate() << "% | " << t.lossRate() << "% | "
                  << (t.battles ? 100.0 * t.fled / t.battles : 0.0) << "% | " << std::setprecision(2) << lostPerBattle
                  << std::setprecision(0) << " | " << t.xarnPerWin() << " | " << t.hirePrice << " | ";
            if (wingmen) {
                table << std::setprecision(1) << (t.xarnPerWin() > 0 ? t.hirePrice / t.xarnPerWin() : 0.0)
                      << std::setprecision(0) << " | " << rehiring << " | " << perBattle - rehiring << " |\n";
            } else {
                table << "- | - | " << perBattle << " |\n";
            }
            (wingmen ? lossesWithWingmen : lossesAlone) += t.losses;
            EXPECT_EQ(t.battles, battles);
        }
    }
    // Two wingmen draw fire and add their guns: the careful captain loses
    // fewer battles at the high ranks than one alone.
    EXPECT_LT(lossesWithWingmen, lossesAlone);
    std::cout << table.str();
}

// ---- The tactical picture: a captain who reads it against one who fires all


struct TacticsTally {
    int battles = 0, wins = 0, losses = 0, undecided = 0;
    double kept = 0.0;  // armor and hull left after a win, in percent, summed
    int moves = 0, retargets = 0, pictures = 0, promisesRead = 0, promisesBroken = 0;
    double winRate() const { return battles ? 100.0 * wins / battles : 0.0; }
    double lossRate() const { return battles ? 100.0 * losses / battles : 0.0; }
    double keptPerWin() const { return wins ? kept / wins : 0.0; }
};

// One ship battle from full strength, as playOne, with the given captain.
// How the captain of a comparison plays: fires all, or reads the picture
// for moves and targets, for moves only, for targets only.
enum class Reading { FireAll, Picture, MovesOnly, TargetsOnly };

template <class Captain>
void countTacticalBattle(int rank, const Gear& gear, std::uint32_t seed, Reading reading, TacticsTally& tally) {
    Captain terminal;
    if constexpr (std::is_same_v<Captain, TacticalCaptain>) {
        terminal.move = reading != Reading::TargetsOnly;
        terminal.retarget = reading != Reading::MovesOnly;
    }
    Console console(terminal);
    LcgRandom random(seed);
    FixedClock clock(0);
    Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "career-simulation-log.txt"},
              Rules::careerRules());
    Player& p = game.player;
    p.captainName = "Captain";
    p.captainRank = std::string(kRankWords[static_cast<std::size_t>(rank)]);
    fit(game, gear);
    p.CEXPLvl = rank + 1;
    p.CEXPTNL = 1 << 30;
    const BattleResult word = ShipBattle(game);
    ++tally.battles;
    if (word == BattleResult::Destroyed || word == BattleResult::UsedClone) {
        ++tally.losses;
    } else if (terminal.gaveUp) {
        ++tally.undecided;
    } else {
        ++tally.wins;
        tally.kept += 100.0 * (p.APoints + p.HPoints) / (p.MAPoints + p.MHPoints);
    }
    if constexpr (std::is_same_v<Captain, TacticalCaptain>) {
        tally.moves += terminal.moves;
        tally.retargets += terminal.retargets;
        tally.pictures += terminal.pictures;
        tally.promisesRead += terminal.promisesRead;
        tally.promisesBroken += terminal.promisesBroken;
    }
}

// The gear of each rank in the comparison: the tier the career table's
// captain can afford there (rank 0 the starting frigate), or one below it,
// where the fights are close enough for a decision to show.
constexpr std::array<std::size_t, 9> kTacticsTier = {0, 1, 2, 2, 3, 4, 5, 6, 7};

// One table of the comparison: per rank, the same seeds for every captain
// (the same fleet in the same place).
std::string tacticsTable(int battles, bool tierBelow, int& moves, int& pictures, int& promisesRead,
                         int& promisesBroken) {
    std::ostringstream table;
    table << std::fixed << std::setprecision(1);
    table << "| Rank | Gear | Fire all: won / lost | Picture: won / lost | Moves only: won | Targets only: won | "
             "Kept after a win (fire all / picture) | Picture: moves, target changes per battle |\n";
    table << "|---|---|---|---|---|---|---|---|\n";
    for (int rank = 0; rank < 9; ++rank) {
        const std::size_t tier = kTacticsTier[static_cast<std::size_t>(rank)];
        const Gear& gear = kTiers[tierBelow && tier > 0 ? tier - 1 : tier];
        TacticsTally fireAll, reader, movesOnly, targetsOnly;
        for (int i = 0; i < battles; ++i) {
            const auto seed = static_cast<std::uint32_t>(rank * 1000039 + 7 * i + 3);
            countTacticalBattle<bench::CaptainTerminal>(rank, gear, seed, Reading::FireAll, fireAll);
            countTacticalBattle<TacticalCaptain>(rank, gear, seed, Reading::Picture, reader);
            countTacticalBattle<TacticalCaptain>(rank, gear, seed, Reading::MovesOnly, movesOnly);
            countTacticalBattle<TacticalCaptain>(rank, gear, seed, Reading::TargetsOnly, targetsOnly);
        }
        moves += reader.moves;
        pictures += reader.pictures;
        // Every move of the captains who move is read against its promise.
        for (const TacticsTally* t : {&reader, &movesOnly}) {
            EXPECT_EQ(t->promisesRead, t->moves) << kRankWords[static_cast<std::size_t>(rank)];
            promisesRead += t->promisesRead;
            promisesBroken += t->promisesBroken;
        }
        table << "| " << kRankWords[static_cast<std::size_t>(rank)] << " | " << gear.label << " | "
              << fireAll.winRate() << "% / " << fireAll.lossRate() << "% | " << reader.winRate() << "% / "
              << reader.lossRate() << "% | " << movesOnly.winRate() << "% | " << targetsOnly.winRate() << "% | "
              << fireAll.keptPerWin() << "% / " << reader.keptPerWin() << "% | " << double(reader.moves) / battles
              << ", " << double(reader.retargets) / battles << " |\n";
        EXPECT_EQ(fireAll.battles, battles);
        EXPECT_EQ(reader.battles, battles);
    }
    return table.str();
}

// VK_TACTICS_BATTLES=N plays N battles per rank, gear and captain instead
// of the default (the figures of the report come from 1000).
TEST(CareerTacticsSimulationTest, ACaptainWhoReadsThePictureAgainstOneWhoFiresAll) {
    const int battles = envCount("VK_TACTICS_BATTLES", 60);
    int moves = 0, pictures = 0, promisesRead = 0, promisesBroken = 0;
    const std::string affordable = tacticsTable(battles, false, moves, pictures, promisesRead, promisesBroken);
    const std::string below = tacticsTable(battles, true, moves, pictures, promisesRead, promisesBroken);
    // The reading captain saw a picture above his battle menus, the move
    // menu's effects led him to move, and after every move the picture
    // showed what the chosen direction's line had promised.
    EXPECT_GT(pictures, 0);
    EXPECT_GT(moves, 0);
    EXPECT_GE(promisesRead, moves);
    EXPECT_EQ(promisesBroken, 0);
    std::cout << "With the gear of the rank:\n" << affordable << "With the gear one tier below:\n" << below;
}

}  // namespace
}  // namespace vk
