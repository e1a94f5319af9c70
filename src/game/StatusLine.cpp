#include "game/StatusLine.h"

#include <cmath>
#include <ostream>

#include "game/Amounts.h"
#include "game/Game.h"

namespace vk {
namespace {

// Points are shown as whole numbers, cut toward zero, so that a damaged
// part never looks whole (109.5 of 110 shows 109/110).
long long wholePoints(float points) {
    if (!std::isfinite(points)) return 0;
    const double cut = std::trunc(static_cast<double>(points));
    if (cut > 1e15) return 1000000000000000LL;
    if (cut < -1e15) return -1000000000000000LL;
    return static_cast<long long>(cut);
}

struct Style {
    bool combined;         // "S/A/H 30/30 75/75 110/110" instead of one label per part
    const char* xarn;
    const char* draconic;
    const char* gap;       // between the parts
    bool shortNumbers;     // 51.2k instead of 51,290
};

// From the roomiest to the tightest; the first that fits is used.
constexpr Style kStyles[] = {
    {false, "Xarn ", "Draconic ", "  ", false},
    {true, "Xarn ", "Draconic ", "  ", false},
    {true, "Xarn ", "Draconic ", "  ", true},
    {true, "X ", "D ", " ", true},
};

// Everything but the rank, which follows the last gap.
std::string compose(const Player& player, const Style& style) {
    auto number = [&](long long value) { return style.shortNumbers ? shortNumber(value) : groupedNumber(value); };
    auto points = [&](float current, float maximum) {
        return number(wholePoints(current)) + "/" + number(wholePoints(maximum));
    };
    std::string line;
    if (style.combined) {
        line = "S/A/H " + points(player.SPoints, player.MSPoints) + " " + points(player.APoints, player.MAPoints) +
               " " + points(player.HPoints, player.MHPoints);
    } else {
        line = "Shields " + points(player.SPoints, player.MSPoints) + style.gap + "Armor " +
               points(player.APoints, player.MAPoints) + style.gap + "Hull " + points(player.HPoints, player.MHPoints);
    }
    line += style.gap + std::string(style.xarn) + number(player.Xarn);
    line += style.gap + std::string(style.draconic) + number(player.Draconic);
    line += style.gap;
    return line;
}

}  // namespace

std::string statusLine(const Player& player) {
    for (const Style& style : kStyles) {
        const std::string line = compose(player, style) + player.captainRank;
        if (line.size() <= kStatusLineWidth) return line;
    }
    // Even the tightest style leaves too little room: the rank is cut.
    std::string line = compose(player, kStyles[std::size(kStyles) - 1]);
    if (line.size() >= kStatusLineWidth) return line.substr(0, kStatusLineWidth);
    return line + player.captainRank.substr(0, kStatusLineWidth - line.size());
}

void printStatusLine(Game& game) {
    if (!game.rules.statusLine) return;
    game.console.out() << statusLine(game.player) << '\n';
}

}  // namespace vk
