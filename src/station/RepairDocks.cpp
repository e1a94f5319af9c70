/*
 * Runs a station's repair docks: the menu, the price offers and the repairs of the captain's ship
 * and the wingmen's ships. repairDocks turns the menu answer into an action, gets the affinity
 * with the station's owner and derives from it the prices per percentage point that the later
 * steps share. For the captain's own ship an offer function shows the cost and asks, and then
 * repair takes payment and restores the points. Payment comes before any repair and takes the full
 * price or nothing.
 */
#include "station/RepairDocks.h"

#include <ostream>
#include <string>

#include "model/Adjust.h"
#include "model/MissionRules.h"
#include "model/Saturating.h"
#include "model/World.h"
#include "game/Amounts.h"
#include "game/Game.h"
#include "station/Purchase.h"
#include "station/SpreadEditor.h"
#include "station/StationText.h"
#include "station/StoredEquipment.h"

namespace vk {
namespace {

// Prints the four prices multiplied by times: 1 shows the price of one percentage point, the
// damage percentage shows the total. At 40 Xarn per point and 25% damage the Xarn line reads 1000.
void printPriceLines(std::ostream& o, const RepairPrices& prices, std::int32_t times) {
    o << "Xarn Cost: " << prices.xarn * times << "\n";
    o << "Ruby Cost: " << prices.rubies * times << "\n";
    o << "Diamond Cost: " << prices.diamonds * times << "\n";
    o << "Draconic Cost: " << prices.draconic * times << "\n";
    o << "\n";
}

void printIntroduction(std::ostream& o, std::int32_t affinity, const char* what, const RepairPrices& prices) {
    o << "Due to your current affinity with the entity that owns this station, " << affinity
      << ", the cost for repairing your " << what
      << " to full strength will be, per percentage point (rounded):\n";
    printPriceLines(o, prices, 1);
}

// Reads a single character; anything but Y or y counts as a no and prints message 29.
bool confirmRepair(Game& game) {
    std::ostream& o = out(game);
    o << "Continue with Repair?\n";
    o << "(Y/y)es, (N/n)o\n";
    o << ">";
    char answer = game.console.readChar();
    if (answer == 'Y' || answer == 'y') return true;
    printMessage(game, 29);
    return false;
}

// Damage is measured in percent of the maximum, not in armor or hull points, and that percentage
// is the quantity the prices are multiplied by.
std::int32_t armorDamage(const Ship& ship) { return damagePercentage(ship.APoints, ship.MAPoints); }
std::int32_t hullDamage(const Ship& ship) { return damagePercentage(ship.HPoints, ship.MHPoints); }

// Offers the repair of the one layer ("armor" or "hull") that is damaged by
// `damage` percent: its prices per point and in all, then the question.
bool offerLayerRepair(Game& game, std::int32_t affinity, const RepairPrices& prices, const char* layer,
                      std::int32_t damage) {
    std::ostream& o = out(game);
    printIntroduction(o, affinity, layer, prices);
    o << "Your " << layer << " is damaged by " << damage << "%.  The total cost to repair will be: \n";
    printPriceLines(o, prices, damage);
    return confirmRepair(game);
}

// Takes points × price of each of the four resources, but only when the
// player holds all four amounts; otherwise takes nothing.
bool payForRepair(Ship& player, const RepairPrices& prices, std::int32_t points) {
    // Multiplied in 64 bits so that a large price times the points cannot wrap around and pass the
    // comparison below as a small amount.
    const long long xarn = static_cast<long long>(prices.xarn) * points;
    const long long rubies = static_cast<long long>(prices.rubies) * points;
    const long long diamonds = static_cast<long long>(prices.diamonds) * points;
    const long long draconic = static_cast<long long>(prices.draconic) * points;
    if (player.Xarn < xarn || player.Rubies < rubies || player.Diamonds < diamonds ||
        player.Draconic < draconic) {
        return false;
    }
    // Reached only when no product exceeds the amount held, so the conversion back to 32 bits
    // keeps the value. The four holdings are compared before the first one is touched, which rules
    // out a partial payment.
    player.adjustXarn(static_cast<std::int32_t>(xarn), Op::Sub);
    player.adjustRubies(static_cast<std::int32_t>(rubies), Op::Sub);
    player.adjustDiamonds(static_cast<std::int32_t>(diamonds), Op::Sub);
    player.adjustDraconic(static_cast<std::int32_t>(draconic), Op::Sub);
    return true;
}

// A repair of `points` percentage points as a price: Xarn, Rubies, Diamonds
// and Draconic, the first four priced resources.
PriceList repairPrice(const RepairPrices& prices, std::int32_t points) {
    PriceList price{};
    price[0] = saturatingMul(prices.xarn, points);
    price[1] = saturatingMul(prices.rubies, points);
    price[2] = saturatingMul(prices.diamonds, points);
    price[3] = saturatingMul(prices.draconic, points);
    return price;
}

// Must be called after a failed payment, while the holdings are still untouched, because the
// shortfall is worked out from what the player has now. The list of missing resources is added
// only under the detailedLists rule.
void notEnoughResources(Game& game, const RepairPrices& prices, std::int32_t points) {
    printMessage(game, 2024);
    if (game.rules.detailedLists) {
        const std::string lacking = shortfallText(game.player, repairPrice(prices, points));
        out(game) << wrapped("You are short of " + (lacking.empty() ? std::string("nothing") : lacking) + ".")
                  << "\n";
    }
    out(game) << "\n";
}

// Where the rules confirm actions: one line for what a repair did and cost.
void announceRepair(Game& game, const char* what, const RepairPrices& prices, std::int32_t points) {
    if (!game.rules.confirmActions) return;
    out(game) << wrapped(std::string(what) + " repaired to full strength for " +
                         priceText(repairPrice(prices, points)) + ".")
              << "\n";
}

// Pays for and makes one repair of `points` percentage points; the parts
// come back to their maximum. Reports a shortfall instead when the player
// cannot pay.
void repair(Game& game, const RepairPrices& prices, std::int32_t points, bool armor, bool hull) {
    Player& player = game.player;
    if (!payForRepair(player, prices, points)) {
        notEnoughResources(game, prices, points);
        return;
    }
    // The points are set to the maximum rather than raised by the damage, so a rounded percentage
    // still ends in full strength.
    if (armor) adjustAPoints(Op::Set, player, player.MAPoints);
    if (hull) adjustHPoints(Op::Set, player, player.MHPoints);
    announceRepair(game, armor && hull ? "Armor and hull" : armor ? "Armor" : "Hull", prices, points);
}

}  // namespace

// Handles one menu answer per visit. A declined offer returns before repair is called, so nothing
// is charged.
void repairDocks(Game& game, Station& station) {
    printMessage(game, 2009);
    game.console.pause();
    game.console.clearScreen();

    const int choice = repairMenu(game);
    // Leaves before the affinity is looked up, so backing out creates no relation with the
    // station's owner. The other answers, including kRepairNothing, do look it up.
    if (choice == kRepairBack) return;

    const std::int32_t affinity = stationAffinity(game, station);
    const RepairPrices prices = repairPrices(affinity);
    Player& player = game.player;

    switch (choice) {
        case kRepairArmor:
            if (!offerArmorRepair(game, affinity, prices)) return;
            // The damage is computed again here; it equals the offered figure because the offer
            // only prints and asks.
            repair(game, prices, armorDamage(player), true, false);
            return;
        case kRepairHull:
            if (!offerHullRepair(game, affinity, prices)) return;
            repair(game, prices, hullDamage(player), false, true);
            return;
        case kRepairBoth:
            if (!offerFullRepair(game, affinity, prices)) return;
            // The two percentages are added into one bill: 30% armor and 20% hull damage cost 50
            // points.
            repair(game, prices, armorDamage(player) + hullDamage(player), true, true);
            return;
        case kRepairSpreads:
            spreadEditor(game);
            return;
        case kRepairStorage:
            storageMenu(game, station);
            return;
        case kRepairWingmen:
            repairWingmen(game, prices);
            return;
        default:
            return;
    }
}

// Shows the menu and translates the number into one of the kRepair codes. Repairs that make no
// sense are answered here with a message and kRepairNothing, so the caller receives a repair code
// only for a damaged layer.
int repairMenu(Game& game) {
    std::ostream& o = out(game);
    const Player& player = game.player;
    const bool armorDamaged = player.MAPoints > player.APoints;
    const bool hullDamaged = player.MHPoints > player.HPoints;
    // The seventh line needs both the hiring rule and at least one wingman; lastLine follows it,
    // so 7 is in range exactly when the line is shown.
    const bool wingmenLine = game.rules.hireWingmen && !player.Wingmen.empty();
    const int lastLine = wingmenLine ? 7 : 6;
    int number = 0;
    while (true) {
        o << "Please choose how you want to proceed:\n";
        // The numbers are fixed, so an undamaged layer leaves a gap in the menu instead of moving
        // the later entries up.
        if (armorDamaged) o << "1) Repair Armor\n";
        if (hullDamaged) o << "2) Repair Hull\n";
        if (armorDamaged && hullDamaged) o << "3) Repair Both\n";
        o << "4) Access weapon spread system\n";
        o << "5) Back to station menu\n";
        o << "6) Station storage\n";
        if (wingmenLine) o << "7) Repair wingmen's ships\n";
        o << ">";
        number = game.console.readChoice();
        o << "\n\n";
        // Where the rules ask again, a number the menu does not offer is
        // answered with message 5 and the menu once more.
        if (!game.rules.reaskInvalidEntry || (number >= 1 && number <= lastLine)) break;
        sayInvalidChoice(game);
    }
    switch (number) {
        case 1:
            if (player.APoints == player.MAPoints) {
                printMessage(game, 2010);
                return kRepairNothing;
            }
            return kRepairArmor;
        case 2:
            if (player.HPoints == player.MHPoints) {
                printMessage(game, 2011);
                return kRepairNothing;
            }
            return kRepairHull;
        case 3:
            // Needs damage on both layers. With only one damaged, the answer is message 2012 and
            // not a repair of that one.
            if (player.APoints != player.MAPoints && player.HPoints != player.MHPoints) return kRepairBoth;
            printMessage(game, 2012);
            return kRepairNothing;
        case 4:
            return kRepairSpreads;
        case 5:
            return kRepairBack;
        case 6:
            return kRepairStorage;
        case 7:
            // Without the wingmen line, 7 gets this far only when the rules do not ask again. Like
            // other unknown numbers it then leads back to the station menu.
            if (wingmenLine) return kRepairWingmen;
            sayInvalidChoice(game);
            return kRepairBack;
        default:
            sayInvalidChoice(game);
            return kRepairBack;
    }
}

// Lists the damaged ships with their prices, reads a choice and restores both layers of that ship.
// The captain's resources are charged, at the same prices per point as for the captain's own ship.
void repairWingmen(Game& game, const RepairPrices& prices) {
    std::ostream& o = out(game);
    std::vector<Player>& wingmen = game.player.Wingmen;
    // Holds positions in Wingmen, since the list on screen skips undamaged ships. If the ships at
    // positions 0 and 2 are damaged, answer 2 leads to position 2.
    std::vector<std::size_t> damaged;
    for (std::size_t i = 0; i < wingmen.size(); ++i) {
        // The points are compared as well as the percentages, so a ship with slight damage that
        // comes to 0% is still listed. Its repair then costs 0 points.
        if (armorDamage(wingmen[i]) + hullDamage(wingmen[i]) > 0 || wingmen[i].APoints < wingmen[i].MAPoints ||
            wingmen[i].HPoints < wingmen[i].MHPoints)
            damaged.push_back(i);
    }
    if (damaged.empty()) {
        o << "The ships of your wingmen are not damaged.\n";
        return;
    }
    o << "Which wingman's ship do you want repaired (armor and hull to full strength)?\n";
    for (std::size_t k = 0; k < damaged.size(); ++k) {
        const Player& w = wingmen[damaged[k]];
        const std::int32_t points = armorDamage(w) + hullDamage(w);
        o << wrapped(std::to_string(k + 1) + ") " + w.captainName + "'s " + w.Name + ": armor damaged by " +
                     std::to_string(armorDamage(w)) + "%, hull by " + std::to_string(hullDamage(w)) + "%; " +
                     priceText(repairPrice(prices, points)))
          << "\n";
    }
    o << "0) Cancel\n";
    o << ">";
    const int number = game.console.readChoice();
    o << "\n\n";
    if (number == 0) return;
    if (number < 0 || static_cast<std::size_t>(number) > damaged.size()) {
        sayInvalidChoice(game);
        return;
    }
    // A reference, not a copy, so the adjustments below reach the ship in the captain's list. The
    // number has been checked to lie between 1 and the length of the list.
    Player& wingman = wingmen[damaged[static_cast<std::size_t>(number - 1)]];
    const std::int32_t points = armorDamage(wingman) + hullDamage(wingman);
    if (!confirmRepair(game)) return;
    // The captain pays, as for the own ship: all four amounts or nothing.
    if (!payForRepair(game.player, prices, points)) {
        notEnoughResources(game, prices, points);
        return;
    }
    adjustAPoints(Op::Set, wingman, wingman.MAPoints);
    adjustHPoints(Op::Set, wingman, wingman.MHPoints);
    o << wrapped(wingman.captainName + "'s " + wingman.Name + " repaired to full strength for " +
                 priceText(repairPrice(prices, points)) + ".")
      << "\n";
}

// Looks for an existing relation with the station's affiliation and otherwise rolls a starting
// value and records it. The call can therefore change the player's relations and use up a random
// number.
std::int32_t stationAffinity(Game& game, const Station& station) {
    for (const Relation& relation : game.player.Relations) {
        if (relation.Relation_Name == station.Affiliation) return relation.Relation_Affinity;
    }
    // For a draw that is not negative the result lies between -20 and 20: a draw of 71 leaves 30
    // after the division by 41, which gives 10.
    const std::int32_t affinity = game.random.next() % 41 - 20;
    // Recorded at once, so later visits to stations of the same affiliation find this value
    // instead of rolling a new one.
    addRelation(game.player, station.Affiliation, affinity);
    return affinity;
}

bool offerArmorRepair(Game& game, std::int32_t affinity, const RepairPrices& prices) {
    return offerLayerRepair(game, affinity, prices, "armor", armorDamage(game.player));
}

bool offerHullRepair(Game& game, std::int32_t affinity, const RepairPrices& prices) {
    return offerLayerRepair(game, affinity, prices, "hull", hullDamage(game.player));
}

// Shows the cost of each layer and then the sum. The last block uses armor + hull, the same number
// of points repairDocks charges after a yes, so the two must be changed together.
bool offerFullRepair(Game& game, std::int32_t affinity, const RepairPrices& prices) {
    std::ostream& o = out(game);
    const std::int32_t armor = armorDamage(game.player);
    const std::int32_t hull = hullDamage(game.player);
    printIntroduction(o, affinity, "armor and hull", prices);
    o << "Your armor is damaged by " << armor << "%.  The cost to repair will be: \n";
    printPriceLines(o, prices, armor);
    o << "Your hull is damaged by " << hull << "%.  The cost to repair will be: \n";
    printPriceLines(o, prices, hull);
    o << "The total cost to repair will be: \n";
    printPriceLines(o, prices, armor + hull);
    return confirmRepair(game);
}

}  // namespace vk
