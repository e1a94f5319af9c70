#include "battle/Tactics.h"

#include <cstdint>
#include <string_view>

#include "battle/CombatText.h"
#include "battle/Damage.h"
#include "battle/Movement.h"
#include "game/Amounts.h"
#include "game/StatusLine.h"
#include "model/Ship.h"

namespace vk {

namespace {

constexpr std::array<WeaponType, kShipWeaponKinds> kKinds = {WeaponType::Laser, WeaponType::Missile,
                                                             WeaponType::Rail, WeaponType::Heavy};
constexpr std::array<std::string_view, kShipWeaponKinds> kKindWords = {"lasers", "missiles", "railguns",
                                                                       "heavy"};
constexpr std::array<std::string_view, kShipWeaponKinds> kKindLetters = {"L", "M", "R", "H"};

// "lasers 1/2, missiles 0/1" (words) or "L 1/2 M 0/1" (letters) or
// "L1/2 M0/1" (tight); "none" for a ship without armed weapons.
std::string counts(const BestRange& range, int style) {
    std::string text;
    for (std::size_t k = 0; k < kShipWeaponKinds; ++k) {
        if (range.armed[k] == 0) continue;
        if (!text.empty()) text += style == 0 ? ", " : " ";
        text += std::string(style == 0 ? kKindWords[k] : kKindLetters[k]);
        if (style < 2) text += ' ';
        text += std::to_string(range.best[k]) + "/" + std::to_string(range.armed[k]);
    }
    return text.empty() ? "none" : text;
}

std::string pointsText(long long value, bool shortForm) {
    return shortForm ? shortNumber(value) : groupedNumber(value);
}

// Shields, armor and hull (current, and the hull's maximum): in words
// (style 0), under one label (1), with short numbers and without the
// maximum (2 and 3).
std::string pointsOf(const Ship& ship, int style) {
    const bool shortForm = style >= 2;
    const std::string s = pointsText(wholePoints(ship.SPoints), shortForm);
    const std::string a = pointsText(wholePoints(ship.APoints), shortForm);
    const std::string h = pointsText(wholePoints(ship.HPoints), shortForm);
    const std::string mh = pointsText(wholePoints(ship.MHPoints), shortForm);
    if (style == 0) return "shields " + s + ", armor " + a + ", hull " + h + "/" + mh;
    if (style == 1) return "S/A/H " + s + "/" + a + "/" + h + " of " + mh;
    return "S/A/H " + s + "/" + a + "/" + h;
}

// The ship's line in the given style (0 roomiest, 3 tightest: "T1*" for
// "Target 1 (aimed)") with its captain's name cut to `nameWidth`
// characters ("..") when it is longer.
std::string shipLine(const Ship& captain, const PictureShip& entry, int style, std::size_t nameWidth) {
    const Ship& ship = *entry.ship;
    std::string name = ship.captainName;
    if (name.size() > nameWidth) name = nameWidth > 2 ? name.substr(0, nameWidth - 2) + ".." : name.substr(0, nameWidth);
    const std::string km = twoDecimals(shipDistance(captain, ship)) + " km";
    const std::string points = pointsOf(ship, style);
    if (style < 3) {
        std::string who = entry.wingman ? "Wingman " + name
                                        : "Target " + std::to_string(entry.number) + (entry.aimed ? " (aimed)" : "") +
                                              ": " + name;
        return who + (entry.wingman ? ": " : ", ") + km + ", " + points + (ship.disabled ? ", disabled" : "");
    }
    const std::string who = entry.wingman ? "W " + name : "T" + std::to_string(entry.number) + (entry.aimed ? "* " : " ") + name;
    return who + " " + km + " " + points + (ship.disabled ? " dis" : "");
}

// The weapons of both sides on one line: "  in best range: your lasers
// 1/2; its lasers 0/2, missiles 1/1" in words (style 0), letters (1) or
// tight (2).
std::string weaponsLine(const BestRange& yours, const BestRange& its, int style) {
    if (style == 2) return "  your " + counts(yours, 2) + " | its " + counts(its, 2);
    return "  in best range: your " + counts(yours, style) + "; its " + counts(its, style);
}

// The first style of `line` that fits, cut to the width as a last resort;
// `letters` is set when the words did not fit.
template <class Line>
std::string fitted(Line line, std::size_t width, bool& letters) {
    std::string text;
    for (int style = 0; style < 3; ++style) {
        text = line(style);
        if (style > 0) letters = true;
        if (text.size() <= width) return text;
    }
    text.resize(width);
    return text;
}

}  // namespace

int BestRange::bestTotal() const {
    int total = 0;
    for (int n : best) total += n;
    return total;
}

int BestRange::armedTotal() const {
    int total = 0;
    for (int n : armed) total += n;
    return total;
}

BestRange bestRangeAt(const Ship& shooter, float distance) {
    BestRange range;
    for (std::size_t k = 0; k < kShipWeaponKinds; ++k) {
        for (const Hardpoint& mount : shooter.mountsOf(kKinds[k])) {
            if (!mount.isArmed()) continue;
            ++range.armed[k];
            if (rangeFit(kKinds[k], mount.weapon, distance) == RangeFit::Best) ++range.best[k];
        }
    }
    return range;
}

std::vector<std::string> tacticalPicture(const Ship& captain, const std::vector<PictureShip>& ships,
                                         std::size_t width, std::size_t rows) {
    // Each side's weapons on a line of their own where the rows allow it.
    std::size_t enemies = 0;
    for (const PictureShip& entry : ships)
        if (!entry.wingman) ++enemies;
    const bool split = 1 + 3 * enemies + (ships.size() - enemies) <= rows;
    std::vector<std::string> lines;
    bool letters = false;
    for (const PictureShip& entry : ships) {
        std::string line;
        for (int style = 0; style < 4; ++style) {
            line = shipLine(captain, entry, style, std::string::npos);
            if (line.size() <= width) break;
        }
        // The tightest form with the name cut as far as it needs.
        for (std::size_t name = entry.ship->captainName.size(); line.size() > width && name > 0; --name)
            line = shipLine(captain, entry, 3, name - 1);
        if (line.size() > width) line.resize(width);
        lines.push_back(line);
        if (entry.wingman) continue;
        const float distance = shipDistance(captain, *entry.ship);
        const BestRange yours = bestRangeAt(captain, distance);
        const BestRange its = bestRangeAt(*entry.ship, distance);
        if (split) {
            lines.push_back(fitted([&](int style) { return "  your weapons in best range: " + counts(yours, style); },
                                   width, letters));
            lines.push_back(fitted(
                [&](int style) { return "  its weapons in best range of you: " + counts(its, style); }, width,
                letters));
        } else {
            lines.push_back(fitted([&](int style) { return weaponsLine(yours, its, style); }, width, letters));
        }
    }
    std::string heading = letters ? "Tactical picture - best range: L laser double, M missile hits, R rail, H heavy"
                                  : "Tactical picture. In best range a laser does double damage, a missile hits.";
    if (heading.size() > width) heading.resize(width);
    lines.insert(lines.begin(), heading);
    return lines;
}

}  // namespace vk
