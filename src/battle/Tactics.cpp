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
// (style 0), under one label (1), with short numbers (2).
std::string pointsOf(const Ship& ship, int style) {
    const bool shortForm = style >= 2;
    const std::string s = pointsText(wholePoints(ship.SPoints), shortForm);
    const std::string a = pointsText(wholePoints(ship.APoints), shortForm);
    const std::string h = pointsText(wholePoints(ship.HPoints), shortForm);
    const std::string mh = pointsText(wholePoints(ship.MHPoints), shortForm);
    if (style == 0) return "shields " + s + ", armor " + a + ", hull " + h + "/" + mh;
    return "S/A/H " + s + "/" + a + "/" + h + " of " + mh;
}

// The ship's line in the given style (0 roomiest) with its captain's name
// cut to `nameWidth` characters ("..") when it is longer.
std::string shipLine(const Ship& captain, const PictureShip& entry, int style, std::size_t nameWidth) {
    const Ship& ship = *entry.ship;
    std::string name = ship.captainName;
    if (name.size() > nameWidth) name = nameWidth > 2 ? name.substr(0, nameWidth - 2) + ".." : name.substr(0, nameWidth);
    const std::string km = twoDecimals(shipDistance(captain, ship)) + " km";
    const std::string points = pointsOf(ship, style);
    if (style < 2) {
        std::string who = entry.wingman ? "Wingman " + name
                                        : "Target " + std::to_string(entry.number) + (entry.aimed ? " (aimed)" : "") +
                                              ": " + name;
        return who + (entry.wingman ? ": " : ", ") + km + ", " + points + (ship.disabled ? ", disabled" : "");
    }
    const std::string who = entry.wingman ? "W " + name : "T" + std::to_string(entry.number) + (entry.aimed ? "* " : " ") + name;
    return who + " " + km + " " + points + (ship.disabled ? " dis" : "");
}

std::string weaponsLine(const Ship& captain, const Ship& enemy, int style) {
    const float distance = shipDistance(captain, enemy);
    const std::string yours = counts(bestRangeAt(captain, distance), style);
    const std::string its = counts(bestRangeAt(enemy, distance), style);
    if (style == 2) return "  your " + yours + " | its " + its;
    return "  in best range: your " + yours + "; its " + its;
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
                                         std::size_t width) {
    std::vector<std::string> lines;
    bool letters = false;
    for (const PictureShip& entry : ships) {
        std::string line;
        for (int style = 0; style < 3; ++style) {
            line = shipLine(captain, entry, style, std::string::npos);
            if (line.size() <= width) break;
        }
        // The tightest form with the name cut as far as it needs.
        for (std::size_t name = entry.ship->captainName.size(); line.size() > width && name > 0; --name)
            line = shipLine(captain, entry, 2, name - 1);
        if (line.size() > width) line.resize(width);
        lines.push_back(line);
        if (entry.wingman) continue;
        std::string weapons;
        for (int style = 0; style < 3; ++style) {
            weapons = weaponsLine(captain, *entry.ship, style);
            if (style > 0) letters = true;
            if (weapons.size() <= width) break;
        }
        if (weapons.size() > width) weapons.resize(width);
        lines.push_back(weapons);
    }
    std::string heading = letters ? "Tactical picture - best range: L laser double, M missile hits, R rail, H heavy"
                                  : "Tactical picture. In best range a laser does double damage, a missile hits.";
    if (heading.size() > width) heading.resize(width);
    lines.insert(lines.begin(), heading);
    return lines;
}

}  // namespace vk
