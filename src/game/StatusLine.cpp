#include "game/StatusLine.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <ostream>

#include "game/Amounts.h"
#include "game/Game.h"
#include "platform/ControlCharacters.h"

namespace vk {

long long wholePoints(float points) {
    if (!std::isfinite(points)) return 0;
    const double cut = std::trunc(static_cast<double>(points));
    if (cut > 1e15) return 1000000000000000LL;
    if (cut < -1e15) return -1000000000000000LL;
    return static_cast<long long>(cut);
}

namespace {

struct Style {
    bool combined;         // "S/A/H 30/30 75/75 110/110" instead of one label per part
    const char* xarn;
    const char* draconic;
    const char* toNext;    // before the experience still needed for the next level
    const char* gap;       // between the parts
    bool shortNumbers;     // 51.2k instead of 51,290
    bool shortRank;        // "Lt-Cdr" instead of "Lieutenant-Commander"
    bool currentOnly;      // the points without their maxima
};

// From the roomiest to the tightest; the first that fits is used.
constexpr Style kStyles[] = {
    {false, "Xarn ", "Draconic ", "XP to next ", "  ", false, false, false},
    {true, "Xarn ", "Draconic ", "XP to next ", "  ", false, false, false},
    {true, "Xarn ", "Draconic ", "XP to next ", "  ", true, false, false},
    {true, "Xarn ", "Draconic ", "Next ", "  ", true, false, false},
    {true, "X ", "D ", "Next ", " ", true, false, false},
    {true, "X ", "D ", "Next ", " ", true, true, false},
    {true, "X ", "D ", "Next ", " ", true, true, true},
};

// The service's usual abbreviations of the rank words.
constexpr std::pair<std::string_view, std::string_view> kShortRanks[] = {
    {"Private", "Pvt"},         {"Private First Class", "PFC"}, {"Sub-Lieutenant", "Sub-Lt"},
    {"Lieutenant", "Lt"},       {"Lieutenant-Commander", "Lt-Cdr"}, {"Commander", "Cdr"},
    {"Captain", "Capt"},        {"Commodore", "Cdre"},          {"Admiral", "Adm"},
};

std::string rankText(const std::string& rank, const Style& style) {
    if (!style.shortRank) return rank;
    for (const auto& [word, abbreviation] : kShortRanks)
        if (rank == word) return std::string(abbreviation);
    return rank;
}

constexpr const char* kPortLabel = "Port ";
// A port's name is cut to this many characters before it is shown (the
// names of the world's stations are shorter).
constexpr std::size_t kPortNameWidth = 24;

// The experience still needed for the next level (none once it is reached).
long long toNextLevel(const Player& player) {
    return std::max<long long>(0, static_cast<long long>(player.CEXPTNL) - player.CEXP);
}

// The points, Xarn and Draconic, each followed by the style's gap; the
// rank, the experience and the port follow.
std::string compose(const Player& player, const Style& style) {
    auto number = [&](long long value) { return style.shortNumbers ? shortNumber(value) : groupedNumber(value); };
    auto points = [&](float current, float maximum) {
        if (style.currentOnly) return number(wholePoints(current));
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

// The experience part: "XP to next 4,599".
std::string experience(const Player& player, const Style& style) {
    const long long left = toNextLevel(player);
    return style.toNext + (style.shortNumbers ? shortNumber(left) : groupedNumber(left));
}

std::string port(const std::string& lastPort) { return lastPort.empty() ? "" : kPortLabel + lastPort; }

// `text` cut to at most `room` characters (a character of several bytes
// whole or not at all).
std::string cut(const std::string& text, std::size_t room) { return firstCharacters(text, room); }

}  // namespace

std::string statusLine(const Player& player, const std::string& lastPort) {
    const std::string portPart = port(firstCharacters(removeControlCharacters(lastPort), kPortNameWidth));
    for (const Style& style : kStyles) {
        std::string line = compose(player, style) + rankText(player.captainRank, style) + style.gap +
                           experience(player, style);
        if (!portPart.empty()) line += style.gap + portPart;
        if (characterCount(line) <= kStatusLineWidth) return line;
    }
    // Even the tightest style leaves too little room: the port's name is
    // cut, then the port and the experience make room for the rank, which
    // is cut last.
    const Style& tightest = kStyles[std::size(kStyles) - 1];
    const std::string head = compose(player, tightest) + rankText(player.captainRank, tightest);
    const std::string withExperience = head + tightest.gap + experience(player, tightest);
    const std::size_t minimumPort = std::string(kPortLabel).size() + 3;
    if (!portPart.empty() && characterCount(withExperience) + 1 + minimumPort <= kStatusLineWidth)
        return withExperience + tightest.gap + cut(portPart, kStatusLineWidth - characterCount(withExperience) - 1);
    if (characterCount(withExperience) <= kStatusLineWidth) return withExperience;
    return cut(head, kStatusLineWidth);
}

std::string lastPort(const GameState& state) {
    const Station* latest = nullptr;
    for (const Station& station : state.stations)
        if (station.lastVisit > 0 && (latest == nullptr || station.lastVisit > latest->lastVisit)) latest = &station;
    return latest != nullptr ? latest->Name : "";
}

std::string wingmenStatusLine(const Player& player) {
    if (player.Wingmen.empty()) return {};
    // From the whole first word of each name to its first three letters.
    for (std::size_t nameLength : {std::size_t{16}, std::size_t{8}, std::size_t{3}}) {
        std::string line = "Wingmen hull:";
        for (const Player& wingman : player.Wingmen) {
            std::string name = wingman.captainName.substr(0, wingman.captainName.find(' '));
            name = firstCharacters(name, nameLength);
            line += (line.back() == ':' ? " " : "  ") + name + " " + shortNumber(wholePoints(wingman.HPoints)) + "/" +
                    shortNumber(wholePoints(wingman.MHPoints));
        }
        if (characterCount(line) <= kStatusLineWidth || nameLength == 3) return firstCharacters(line, kStatusLineWidth);
    }
    return {};
}

void printStatusLine(Game& game) {
    if (!game.rules.statusLine) return;
    game.console.out() << statusLine(game.player, lastPort(game.state)) << '\n';
    if (game.rules.wingmenStatus && !game.player.Wingmen.empty())
        game.console.out() << wingmenStatusLine(game.player) << '\n';
}

}  // namespace vk
