/*
 * Runs a stay at a station as a loop around its services menu. stationMenu prints the menu and
 * returns a number, and visitStation passes that number to the matching service, which works on
 * the same station object. The loop ends on game.state.departed, which the depart choice sets, and
 * not on the number itself. The game's rules decide whether captains, the resource exchange and
 * help are offered, and whether an unlisted number is refused or accepted.
 */
#include "station/StationVisit.h"

#include <algorithm>
#include <ostream>

#include "model/World.h"
#include "game/Game.h"
#include "game/StatusLine.h"
#include "station/CloneFacility.h"
#include "station/Emporium.h"
#include "station/Exchange.h"
#include "station/Hiring.h"
#include "station/MissionOffices.h"
#include "station/RepairDocks.h"
#include "station/StationText.h"

namespace vk {
namespace {

// The value 9 has two meanings: this one belongs to the result of shipClassMenu, the next one to
// the result of stationMenu.
constexpr int kBackToStationMenu = 9;
constexpr int kExchangeChoice = 9;  // where the rules add the exchange

// The station help, asked for with "h" or "?" at the station menu.
void printStationMenuHelp(Game& game) {
    out(game) << "Help: the station menu\n"
              << "1) Repair Docks: armor and hull back to full strength, for a price that depends\n"
              << "   on your standing with the station's owner; the weapon spread editor; and\n"
              << "   your storage here, to mount stored weapons and board stored ships.\n"
              << "2) Station Emporium: weapons, ships (choose the class first) and modules.\n"
              << (game.rules.hireWingmen
                      ? "3) Bar: hire captains with their ships as wingmen (at most three), or\n"
                        "   dismiss one. 7) Casino: nothing to do there yet.\n"
                      : "3) Bar and 7) Casino: nothing to do there yet.\n")
              << "4) Bounty Office and 5) Earth Alliance Field Office: take contracts, and have\n"
              << "   the ones you took checked and paid.\n"
              << "6) E-Med Facility: clones. When your ship is destroyed, a stored clone brings\n"
              << "   you back; without one the game is over.\n"
              << "8) Depart: back to the game menu. What you store here stays at this station.\n";
    // Follows the same rule as the menu line for 9, so the help describes the exchange only where
    // it can be chosen.
    if (game.rules.resourceExchange) {
        out(game) << "9) Resource Exchange: buy and sell resources for Xarn; the better your standing\n"
                  << "   with the station's owner, the better the prices.\n";
    }
    out(game) << "Type h or ? at the game menu or the station menu to see its help.\n";
}

// Records a docking as the latest visit of the game.
void markVisited(Game& game, Station& station) {
    // The new mark is one above the highest found: with marks 0, 3 and 5 the station gets 6.
    // Docking again at the latest station raises its mark too, so the order of visits is kept.
    std::int32_t latest = 0;
    for (const Station& known : game.state.stations) latest = std::max(latest, known.lastVisit);
    station.lastVisit = latest + 1;
}

// Only raises the flag; visitStation leaves its loop at the next test and clears the flag again.
void depart(Game& game, const Station& station) {
    out(game) << messageText(game, 14) << station.Name << ".  " << messageText(game, 15) << "\n";
    game.state.departed = true;
}

}  // namespace

void visitStation(Game& game, Station& station) {
    if (game.rules.visitedStationsFirst) markVisited(game, station);
    // A flag still set from before would end the visit before the first menu.
    game.state.departed = false;
    // Each visit has captains of its own at the bar.
    game.state.hireOffersDrawn = false;
    // The list and its drawn flag are reset together, here and at the end of the visit, so that no
    // captains carry over to another station.
    game.state.hireOffers.clear();
    while (!game.state.departed) {
        const int choice = stationMenu(game, station);
        game.state.stationChoice = choice;
        switch (choice) {
            case 2: {
                const int shipClass = shipClassMenu(game);
                // The class is recorded even when it is 9, the way back; in that case the emporium
                // is not opened and the station menu returns.
                game.state.emporiumClass = shipClass;
                if (shipClass != kBackToStationMenu) emporium(game, station, shipClass);
                break;
            }
            case 3:
                if (game.rules.hireWingmen) hiringHall(game, station);
                else printMessage(game, 2001);
                break;
            case 7:
                printMessage(game, 2001);
                break;
            case 4:
                bountyOffice(game, &station);
                break;
            case 5:
                fieldOffice(game, &station);
                break;
            case 6:
                cloneFacility(game, station);
                break;
            case 8:
                depart(game, station);
                break;
            case kExchangeChoice:
                // Where the exchange is not part of the rules, 9 is treated like any other
                // unlisted number and leads to the repair docks.
                if (game.rules.resourceExchange) {
                    resourceExchange(game, station);
                    break;
                }
                repairDocks(game, station);
                break;
            // Reached by numbers such as 0 or 42 when the rules do not ask again, and by 1, which
            // has no case of its own.
            default:
                repairDocks(game, station);
                break;
        }
    }
    // The state is left as it was set at the start of the visit, so nothing outside the loop finds
    // the player still marked as departed.
    game.state.departed = false;
    game.state.hireOffersDrawn = false;
    game.state.hireOffers.clear();
}

namespace {

// Whether the station menu offers `number`: 1 to 8, and 9 where the rules
// add the resource exchange.
bool stationMenuOffers(const Game& game, int number) {
    // The upper limit moves with the rule: 9 is offered with the exchange and refused without it,
    // while 0 and negative numbers are refused either way.
    return number >= 1 && number <= (game.rules.resourceExchange ? kExchangeChoice : 8);
}

}  // namespace

int stationMenu(Game& game, const Station& station) {
    std::ostream& o = out(game);
    while (true) {
        printStatusLine(game);
        o << "Welcome to " << station.Name << " Station.\n";
        printMessage(game, 1);
        o << "1) Repair Docks\n";
        o << "2) Station Emporium\n";
        o << (game.rules.hireWingmen ? "3) Bar: captains for hire\n" : "3) Bar\n");
        o << "4) Bounty Office\n";
        o << "5) Earth Alliance Field Office\n";
        o << "6) E-Med Facility\n";
        o << "7) Casino\n";
        o << "8) Depart\n";
        if (game.rules.resourceExchange) o << kExchangeChoice << ") Resource Exchange\n";
        if (game.rules.helpScreen) o << "h) Help\n";
        o << "\n>";
        Console::Entry entry;
        // Without the help screen only a number is read, so the letter branch below is meant for
        // the other way of reading.
        if (!game.rules.helpScreen) {
            entry.number = game.console.readChoice();
        } else {
            entry = game.console.readChoiceOrLetter(Console::kHelpLetters);
        }
        o << "\n\n";
        if (entry.letter != 0) {
            // Help is not a choice (it would open the repair docks): it is
            // read, and the menu comes back.
            printStationMenuHelp(game);
            // The pause comes before the screen is cleared, or the help would vanish before it
            // could be read.
            game.console.pause();
            game.console.clearScreen();
            continue;
        }
        // Under the written rules every other number opens the repair docks;
        // where the rules ask again, a number the menu does not offer does.
        if (!game.rules.reaskInvalidEntry || stationMenuOffers(game, entry.number)) return entry.number;
        sayInvalidChoice(game);
    }
}

int shipClassMenu(Game& game) {
    std::ostream& o = out(game);
    while (true) {
        printMessage(game, 1);
        o << "1) Frigate\n";
        o << "2) Destroyer\n";
        o << "3) Cruiser\n";
        o << "4) Battle Cruiser\n";
        o << "5) Battleship\n";
        o << "6) Command Ship\n";
        o << "7) Mothership\n";
        o << "8) Titan\n";
        o << "9) Back to station menu\n";
        o << ">";
        const int number = game.console.readChoice();
        o << "\n";
        if (number >= 1 && number <= 9) return number;
        sayInvalidChoice(game);
        // Without the rule to ask again, an invalid entry counts as 1, so typing 12 opens the
        // emporium for frigates.
        if (!game.rules.reaskInvalidEntry) return 1;
    }
}

}  // namespace vk
