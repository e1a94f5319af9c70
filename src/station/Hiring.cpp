/*
 * Builds wingmen for hire from random rolls and catalog rows, and runs the menu that hires and
 * dismisses them. hiringHall fills game.state.hireOffers through drawHireOffer, which rolls a rank
 * and hands it to captainForHire; offerLines turns a finished offer into screen lines. hire puts
 * the offer's captain into the player's Wingmen and drops the offer, while dismiss just erases a
 * wingman. Offers and fleet are shared state: nameTaken reads both, so an offer has to be stored
 * before the next is drawn, or two captains could get the same name.
 */
#include "station/Hiring.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <ostream>

#include "game/Amounts.h"
#include "game/Game.h"
#include "model/Saturating.h"
#include "station/Emporium.h"
#include "station/InstallRule.h"
#include "station/StationCatalog.h"
#include "station/StationText.h"

namespace vk {

namespace {

// The ship IDs a captain of each rank flies, Private to Admiral: one class
// below what a captain of that rank usually flies himself, so a wingman is
// an escort (and his price within a career's savings): frigates (1-5) up to
// the Lieutenant, destroyers (6-10) from the Lieutenant-Commander to the
// Captain, cruisers (11-16) for the two highest ranks.
constexpr std::array<IdRange, 9> kShipsByRank = {{
    {1, 5}, {1, 5}, {1, 5}, {1, 5}, {6, 10}, {6, 10}, {6, 10}, {11, 16}, {11, 16}}};

// The seed word of every generated captain's name.
constexpr const char* kNameSeed = "Humanoid";
// Bounds the rolls, so a content with few names cannot hold up the draw; after the last roll a
// number is appended instead.
constexpr int kNameAttempts = 8;

IdRange idsOfKind(WeaponType type) {
    switch (type) {
        case WeaponType::Laser: return kLaserIds;
        case WeaponType::Missile: return kMissileIds;
        case WeaponType::Bomb: return kBombIds;
        case WeaponType::Rail: return kRailgunIds;
        case WeaponType::Heavy: return kHeavyIds;
    }
    // Reached only by a value outside the listed kinds; a new kind needs its own case, or it would
    // search the laser IDs.
    return kLaserIds;
}

// The first weapon of the kind made for the ship's class; failing that, the
// last of the kind that fits it; nullopt when none fits.
std::optional<WeaponRow> weaponForClass(Game& game, WeaponType type, const std::string& shipClass) {
    const IdRange ids = idsOfKind(type);
    std::optional<WeaponRow> fitting;
    // An exact class match ends the scan, while a weapon that merely fits is remembered and
    // overwritten by later ones. If IDs 3 and 7 fit and 5 is exact, 5 is returned and 7 is never
    // read; without 5, the result is 7.
    for (int id = ids.first; id <= ids.last; ++id) {
        std::optional<WeaponRow> row = weaponRow(game, id);
        if (!row || row->TypeCode != kindCode(type)) continue;
        if (sameShipClass(row->ShipClassReq, shipClass)) return row;
        if (weaponFitsClass(row->ShipClassReq, shipClass)) fitting = row;
    }
    return fitting;
}

// Adds resource by resource with saturatingAdd, so a costly ship with many weapons cannot overflow
// a total.
void addPrice(PriceList& total, const PriceList& part) {
    for (int i = 0; i < kPricedResourceCount; ++i) total[i] = saturatingAdd(total[i], part[i]);
}

// An empty name counts as taken, which makes the loop in captainForHire roll at least once and
// keeps a nameless captain out of the offers.
bool nameTaken(const Game& game, const std::string& name) {
    if (name.empty() || name == game.player.captainName) return true;
    for (const Player& wingman : game.player.Wingmen)
        if (wingman.captainName == name) return true;
    for (const HireOffer& offer : game.state.hireOffers)
        if (offer.captain.captainName == name) return true;
    return false;
}

// Cuts the fraction instead of rounding, so a hull of 99.9 reads 99.
std::string whole(float points) { return groupedNumber(static_cast<long long>(std::trunc(points))); }

// Wraps `text` into lines of the screen's width. An indented text keeps its
// indent, and its continuation lines stand two columns further in, so the
// lines of one offer read as one block under its number.
void addWrappedLines(std::vector<std::string>& lines, const std::string& text) {
    // A blank text has no first non-space, and the min turns that npos into the text's length,
    // which keeps the substr below in range.
    const std::size_t indent = std::min(text.find_first_not_of(' '), text.size());
    const std::string continued(indent > 0 ? indent + 2 : 0, ' ');
    // The width is reduced by the deeper continuation indent for the whole block: with an indent
    // of 3, later lines start with 5 spaces and the text wraps at kSentenceWidth - 5.
    const std::string block = wrapped(std::string_view(text).substr(indent), kSentenceWidth - continued.size());
    std::size_t start = 0;
    // The <= lets an empty block still give one line; substr at exactly size() is allowed and
    // yields an empty string.
    while (start <= block.size()) {
        const std::size_t end = block.find('\n', start);
        const std::string part = block.substr(start, end == std::string::npos ? std::string::npos : end - start);
        lines.push_back((start == 0 ? std::string(indent, ' ') : continued) + part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

std::string shareText() {
    return "takes " + std::to_string(kWingmanSharePercent) + "% of the spoils of every battle won";
}

// Only y or Y agrees; any other key counts as no.
bool askYesNo(Game& game, const std::string& question) {
    out(game) << wrapped(question + " (y/n) ");
    const char answer = game.console.readChar();
    out(game) << "\n";
    return answer == 'y' || answer == 'Y';
}

int readNumber(Game& game) {
    out(game) << ">";
    const int number = game.console.readChoice();
    out(game) << "\n\n";
    return number;
}

// `index` must be a valid position in the offers; hiringHall checks the number before calling.
void hire(Game& game, std::size_t index) {
    std::vector<HireOffer>& offers = game.state.hireOffers;
    // A copy, because the erase below destroys the element while its name and ship are still
    // needed for the last message.
    const HireOffer offer = offers[index];
    const std::string& name = offer.captain.captainName;
    if (game.player.Wingmen.size() >= kMaxWingmen) {
        out(game) << wrapped("You already fly with " + std::to_string(kMaxWingmen) +
                             " wingmen. Dismiss one before you hire another.")
                  << "\n";
        return;
    }
    const std::string lacking = shortfallText(game.player, offer.price);
    if (!lacking.empty()) {
        out(game) << wrapped(name + " will not fly for less. You are short of " + lacking + ".") << "\n";
        return;
    }
    if (!askYesNo(game, "Hire " + name + " and the " + offer.captain.Name + " for " + priceText(offer.price) + "?")) {
        out(game) << wrapped(name + " stays at the bar.") << "\n";
        return;
    }
    // Full fleet, shortfall and refusal have all returned by now, so none of them changes the
    // player or the offers.
    charge(game.player, offer.price);
    game.player.Wingmen.push_back(offer.captain);
    offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(index));
    out(game) << wrapped(name + " joins your fleet in the " + offer.captain.Name + " and " + shareText() + ".")
              << "\n";
}

void dismiss(Game& game) {
    std::vector<Player>& wingmen = game.player.Wingmen;
    std::ostream& o = out(game);
    if (wingmen.empty()) {
        o << "No wingman flies with you.\n";
        return;
    }
    o << "Which wingman do you want to dismiss?\n";
    for (std::size_t i = 0; i < wingmen.size(); ++i) {
        const Player& w = wingmen[i];
        o << wrapped(std::to_string(i + 1) + ") " + w.captainName + ", " + w.captainRank + ", " + w.Name +
                     " (hull " + whole(w.HPoints) + "/" + whole(w.MHPoints) + ")")
          << "\n";
    }
    o << "0) Cancel\n";
    const int number = readNumber(game);
    if (number == 0) return;
    if (number < 0 || static_cast<std::size_t>(number) > wingmen.size()) {
        sayInvalidChoice(game);
        return;
    }
    const std::size_t index = static_cast<std::size_t>(number - 1);
    // Copied before the erase, since the farewell line still uses the name.
    const std::string name = wingmen[index].captainName;
    if (!askYesNo(game, "Dismiss " + name + "? The ship goes with the captain, and nothing is paid back.")) return;
    wingmen.erase(wingmen.begin() + static_cast<std::ptrdiff_t>(index));
    o << wrapped(name + " leaves your fleet.") << "\n";
}

}  // namespace

HireOffer drawHireOffer(Game& game, const Station& station) {
    // A negative rank step becomes 0, so the roll never gets a reversed range.
    const int playerStep = std::max(0, rankStep(game.player.captainRank));
    const int step = game.random.between(0, playerStep);
    return captainForHire(game, station, step);
}

// The ship is rolled before the name; swapping them would change which captain a given random
// sequence produces.
HireOffer captainForHire(Game& game, const Station& station, int step) {
    HireOffer offer;
    Player& captain = offer.captain;
    // The step indexes both kRankWords and kShipsByRank, so the two tables must keep the same
    // length.
    step = std::clamp(step, 0, static_cast<int>(kRankWords.size()) - 1);
    const IdRange ships = kShipsByRank[static_cast<std::size_t>(step)];
    const int shipId = game.random.between(ships.first, ships.last);

    captain.captainRank = std::string(kRankWords[static_cast<std::size_t>(step)]);
    captain.captainRace = std::string(kPlayerRace);
    // Levels start at 1 while steps start at 0; experience begins exactly at this step's
    // threshold, with the next step's as the goal.
    captain.CEXPLvl = step + 1;
    captain.CEXP = cexpThreshold(step);
    captain.CEXPTNL = cexpThreshold(step + 1);
    std::string name;
    for (int attempt = 0; attempt < kNameAttempts && nameTaken(game, name); ++attempt)
        name = game.data.nameData.generateName(kNameSeed, game.random);
    // A content with few name fragments may repeat itself: a number sets the
    // captain apart.
    for (int n = 2; nameTaken(game, name); ++n) name = (name.empty() ? std::string("Wingman") : name) + " " + std::to_string(n);
    // The name is now unique. Suffixes pile up: if "A" and "A 2" are both taken, the result is "A
    // 2 3".
    captain.captainName = name;

    // Has to precede the weapon loop, which reads the captain's Class and mounts.
    buildShip(captain, stationDatabase(game), shipId);
    captain.Max_Weapon_Spreads = kNewShipMaxWeaponSpreads;
    PriceList price{};
    if (std::optional<ShipRow> row = shipRow(game, shipId)) addPrice(price, shownPrice(row->Cost, station.Cost_Multiplier, false));
    for (WeaponType type : kAllWeaponTypes) {
        const std::size_t mounts = captain.mountsOf(type).size();
        if (mounts == 0) continue;
        const std::optional<WeaponRow> weapon = weaponForClass(game, type, captain.Class);
        if (!weapon) continue;
        // The weapon is paid for once per mount, so two mounts add its price twice.
        for (std::size_t k = 0; k < mounts; ++k) {
            installWeapon(captain, stationDatabase(game), weapon->ID, weaponTypeWordOf(type));
            addPrice(price, shownPrice(weapon->Cost, station.Cost_Multiplier, false));
        }
    }
    // The captain owns half of the ship: the player pays the other half, and
    // the signing fee.
    for (std::int32_t& amount : price) amount /= 2;
    // The fee is added after the halving and so is paid in full: gear of 10001 Xarn halves to
    // 5000, and a level 3 captain adds 1200, giving 6200.
    price[0] = saturatingAdd(price[0], saturatingMul(kSigningFeePerLevel, captain.CEXPLvl));
    offer.price = price;
    return offer;
}

// Shows the maximum points, not the current ones.
std::vector<std::string> offerLines(Game&, const HireOffer& offer, std::size_t number) {
    const Player& c = offer.captain;
    std::vector<std::string> lines;
    addWrappedLines(lines, std::to_string(number) + ") " + c.captainRank + " " + c.captainName + ", C.E. level " +
                               std::to_string(c.CEXPLvl));
    addWrappedLines(lines, "   " + c.Name + " (" + c.Class + "): shields " + whole(c.MSPoints) + ", armor " +
                               whole(c.MAPoints) + ", hull " + whole(c.MHPoints) + ", initiative " +
                               std::to_string(c.MInit));
    std::string weapons;
    for (WeaponType type : kAllWeaponTypes) {
        int count = 0;
        std::string name;
        for (const Hardpoint& mount : c.mountsOf(type)) {
            // A kind for which no weapon fitted keeps its mounts empty and is left out of the
            // list.
            if (!mount.isArmed()) continue;
            ++count;
            // The last armed mount names the whole group, which holds because captainForHire puts
            // the same weapon on each mount of a kind.
            name = mount.weapon.Name;
        }
        if (count == 0) continue;
        if (!weapons.empty()) weapons += ", ";
        weapons += std::to_string(count) + " x " + name;
    }
    addWrappedLines(lines, "   Weapons: " + (weapons.empty() ? std::string("none") : weapons));
    addWrappedLines(lines, "   Price: " + priceText(offer.price) + "; " + shareText());
    return lines;
}

void hiringHall(Game& game, Station& station) {
    GameState& state = game.state;
    // While the flag is set, coming back shows the remaining offers; a hired captain is not
    // replaced.
    if (!state.hireOffersDrawn) {
        state.hireOffers.clear();
        for (std::size_t i = 0; i < kHireOffersPerVisit; ++i) state.hireOffers.push_back(drawHireOffer(game, station));
        state.hireOffersDrawn = true;
    }
    std::ostream& o = out(game);
    while (true) {
        o << wrapped("Captains for hire at " + station.Name + " (your wingmen: " +
                     std::to_string(game.player.Wingmen.size()) + " of " + std::to_string(kMaxWingmen) + "):")
          << "\n";
        // Counted anew each round because hiring shortens the list and shifts the menu: with three
        // offers Dismiss is 4 and Back is 5, after one hire they are 3 and 4.
        const std::size_t offers = state.hireOffers.size();
        if (offers == 0) o << "No captain is looking for a ship here any more.\n";
        for (std::size_t i = 0; i < offers; ++i) {
            for (const std::string& line : offerLines(game, state.hireOffers[i], i + 1)) o << line << "\n";
        }
        const int dismissChoice = static_cast<int>(offers) + 1;
        const int backChoice = dismissChoice + 1;
        o << dismissChoice << ") Dismiss a wingman\n";
        o << backChoice << ") Back to station menu\n";
        const int number = readNumber(game);
        if (number == backChoice) return;
        if (number == dismissChoice) {
            dismiss(game);
        } else if (number >= 1 && number <= static_cast<int>(offers)) {
            hire(game, static_cast<std::size_t>(number - 1));
        } else {
            // A number outside the menu also leaves the hall, skipping the pause and screen
            // clearing that follow a hire or a dismissal.
            sayInvalidChoice(game);
            return;
        }
        game.console.pause();
        game.console.clearScreen();
    }
}

}  // namespace vk
