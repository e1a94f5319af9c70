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
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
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
#include "shell/NewGame.h"
#include "station/RepairDocks.h"
#include "station/RepairPricing.h"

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

// The careers' captain: fights as the captain of the battle simulations and
// answers the new-game questions and the repair docks from a queue of
// answers set before each.
class DockingCaptain : public bench::CaptainTerminal {
public:
    std::deque<std::string> answers;

protected:
    std::string otherAnswer(const std::string& screen) override {
        if (answers.empty()) return bench::CaptainTerminal::otherAnswer(screen);
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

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
        terminal.answers = {"Captain\n", "1\n", "1\n", "1\n", "1\n"};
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

}  // namespace
}  // namespace vk
