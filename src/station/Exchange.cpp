#include "station/Exchange.h"

#include <array>
#include <climits>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "game/Amounts.h"
#include "game/Game.h"
#include "game/StatusLine.h"
#include "model/Mission.h"
#include "model/World.h"
#include "station/RepairDocks.h"
#include "station/StationText.h"

namespace vk {
namespace {

struct Traded {
    std::string_view name;
    int baseHundredths;  // what allies ask for one unit, in hundredths of a Xarn
    std::int32_t Ship::*held;
};

// What allies ask for a unit. A mining contract pays 1 to 3 Xarn for every
// unit it asks to be delivered, so none of those resources costs less than
// 3 Xarn: a delivery bought here never brings more than it cost. Draconic,
// which no mining contract asks for and every repair needs, costs less;
// Platinum, which hardly any cargo carries, and Nuclear Waste more.
constexpr std::array<Traded, kExchangeResourceCount> kTraded = {{
    {"Rubies", 300, &Ship::Rubies},
    {"Diamonds", 300, &Ship::Diamonds},
    {"Draconic", 200, &Ship::Draconic},
    {"Lithium", 300, &Ship::Lithium},
    {"Platinum", 40000, &Ship::Platinum},
    {"Uranium", 300, &Ship::Uranium},
    {"Plutonium", 300, &Ship::Plutonium},
    {"Nuclear Waste", 3000, &Ship::Nuclear_Waste},
}};

// What the station asks, in percent of the base price, by the standing
// words; 0 where it refuses (enemies).
int standingPercent(std::int32_t affinity) {
    if (affinity >= 78) return 100;   // Allies
    if (affinity >= 52) return 120;   // Friendly
    if (affinity >= 26) return 140;   // Warm
    if (affinity >= 1) return 170;    // Acquaintances
    if (affinity == 0) return 200;    // Ambivalent
    if (affinity >= -22) return 230;  // Cool
    if (affinity >= -48) return 280;  // Suspicious
    if (affinity >= -74) return 350;  // Paranoid
    return 0;                         // Enemies: no trade
}

// A station pays half of the base price to its allies, and less the worse
// the standing: at best half of the lowest price asked.
constexpr int kSellPercentOfBase = 50;

bool valid(int resource) { return resource >= 0 && resource < kExchangeResourceCount; }

std::string twoDecimals(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value;
    return text.str();
}

std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Reads a number from `low` to `high`; anything else prints message 5 and
// asks again (the prompt is printed again).
int readOffered(Game& game, const std::string& prompt, int low, int high) {
    std::ostream& o = out(game);
    while (true) {
        o << prompt << "\n>";
        const int number = game.console.readChoice();
        o << "\n";
        if (number >= low && number <= high) return number;
        sayInvalidChoice(game);
    }
}

// "Your standing with Earth Alliance: 80 (Allies)": a line of its own
// under the heading, so that a long station or owner name never parts the
// figure from its word.
std::string standingLine(const Station& station, std::int32_t affinity) {
    return "Your standing with " + station.Affiliation + ": " + std::to_string(affinity) + " (" +
           std::string(affinityWord(affinity)) + ")";
}

void showPrices(Game& game, const Station& station, std::int32_t affinity) {
    std::ostream& o = out(game);
    printStatusLine(game);
    o << wrapped("Resource Exchange of " + station.Name + " Station") << "\n";
    o << wrapped(standingLine(station, affinity) + ".") << "\n";
    o << "   Resource          You hold    Buy at   Sell at\n";
    for (int i = 0; i < kExchangeResourceCount; ++i) {
        const ExchangeRate rate = *exchangeRate(i, affinity);
        o << i + 1 << ") " << padRight(std::string(kTraded[i].name), 14)
          << padLeft(groupedNumber(heldResource(game, i)), 12) << padLeft(twoDecimals(rate.buy), 10)
          << padLeft(twoDecimals(rate.sell), 10) << "\n";
    }
    o << "Prices in Xarn per unit; you hold " << groupedNumber(game.player.Xarn) << " Xarn.\n";
}

}  // namespace

std::string_view exchangeResourceName(int resource) { return valid(resource) ? kTraded[resource].name : ""; }

std::optional<ExchangeRate> exchangeRate(int resource, std::int32_t affinity) {
    const int percent = standingPercent(affinity);
    if (!valid(resource) || percent == 0) return std::nullopt;
    const double base = kTraded[resource].baseHundredths / 100.0;
    return ExchangeRate{base * percent / 100.0, base * kSellPercentOfBase / percent};
}

long long exchangeBuyCost(int resource, std::int32_t affinity, long long amount) {
    const int percent = standingPercent(affinity);
    if (!valid(resource) || percent == 0 || amount <= 0) return 0;
    // In ten-thousandths of a Xarn: the base in hundredths times the percent.
    const long long parts = amount * kTraded[resource].baseHundredths * percent;
    return (parts + 9999) / 10000;
}

long long exchangeSellPay(int resource, std::int32_t affinity, long long amount) {
    const int percent = standingPercent(affinity);
    if (!valid(resource) || percent == 0 || amount <= 0) return 0;
    return amount * kTraded[resource].baseHundredths * kSellPercentOfBase / (100LL * percent);
}

std::int32_t heldResource(const Game& game, int resource) {
    return valid(resource) ? game.player.*(kTraded[resource].held) : 0;
}

bool buyResource(Game& game, const Station& station, int resource, std::int32_t amount) {
    const std::int32_t affinity = stationAffinity(game, station);
    if (!valid(resource) || amount <= 0 || !exchangeRate(resource, affinity)) return false;
    Player& p = game.player;
    const long long cost = exchangeBuyCost(resource, affinity, amount);
    const long long after = static_cast<long long>(p.*(kTraded[resource].held)) + amount;
    if (cost > p.Xarn || after > INT32_MAX) return false;
    p.Xarn -= static_cast<std::int32_t>(cost);
    p.*(kTraded[resource].held) = static_cast<std::int32_t>(after);
    return true;
}

bool sellResource(Game& game, const Station& station, int resource, std::int32_t amount) {
    const std::int32_t affinity = stationAffinity(game, station);
    if (!valid(resource) || amount <= 0 || !exchangeRate(resource, affinity)) return false;
    Player& p = game.player;
    const long long pay = exchangeSellPay(resource, affinity, amount);
    if (amount > p.*(kTraded[resource].held) || static_cast<long long>(p.Xarn) + pay > INT32_MAX) return false;
    p.*(kTraded[resource].held) -= amount;
    p.Xarn += static_cast<std::int32_t>(pay);
    return true;
}

void resourceExchange(Game& game, Station& station) {
    std::ostream& o = out(game);
    const std::int32_t affinity = stationAffinity(game, station);
    if (!exchangeRate(0, affinity)) {
        o << wrapped(station.Name + " Station does not trade with you.") << "\n";
        o << wrapped(standingLine(station, affinity) + ".") << "\n";
        game.console.pause();
        game.console.clearScreen();
        return;
    }
    while (true) {
        showPrices(game, station, affinity);
        const int action = readOffered(game, "1) Buy  2) Sell  3) Back to station menu", 1, 3);
        if (action == 3) {
            game.console.clearScreen();
            return;
        }
        const bool buying = action == 1;
        const int choice =
            readOffered(game, buying ? "Buy which resource? (1-8, 0 to cancel)" : "Sell which resource? (1-8, 0 to cancel)",
                        0, kExchangeResourceCount);
        if (choice == 0) {
            game.console.clearScreen();
            continue;
        }
        const int resource = choice - 1;
        const std::string name(kTraded[resource].name);
        while (true) {
            const int amount = readOffered(game, "How many units of " + name + "? (0 to cancel)", 0, INT32_MAX);
            if (amount == 0) break;
            if (buying) {
                const long long cost = exchangeBuyCost(resource, affinity, amount);
                if (buyResource(game, station, resource, amount)) {
                    o << wrapped("You bought " + groupedNumber(amount) + " " + name + " for " + groupedNumber(cost) +
                                 " Xarn.")
                      << "\n";
                    break;
                }
                o << wrapped(groupedNumber(amount) + " " + name + " cost " + groupedNumber(cost) + " Xarn; you hold " +
                             groupedNumber(game.player.Xarn) + ".")
                  << "\n";
            } else {
                const long long pay = exchangeSellPay(resource, affinity, amount);
                if (sellResource(game, station, resource, amount)) {
                    o << wrapped("You sold " + groupedNumber(amount) + " " + name + " for " + groupedNumber(pay) +
                                 " Xarn.")
                      << "\n";
                    break;
                }
                o << wrapped("You hold " + groupedNumber(heldResource(game, resource)) + " " + name + ".") << "\n";
            }
        }
        game.console.pause();
        game.console.clearScreen();
    }
}

}  // namespace vk
