#include "station/StationVisit.h"

#include <ostream>

#include "model/World.h"
#include "game/Game.h"
#include "station/CloneFacility.h"
#include "station/Emporium.h"
#include "station/MissionOffices.h"
#include "station/RepairDocks.h"
#include "station/StationText.h"

namespace vk {
namespace {

constexpr int kBackToStationMenu = 9;

void depart(Game& game, const Station& station) {
    out(game) << messageText(game, 14) << station.Name << ".  " << messageText(game, 15) << "\n";
    game.state.departed = true;
}

}  // namespace

void visitStation(Game& game, Station& station) {
    game.state.departed = false;
    while (!game.state.departed) {
        const int choice = stationMenu(game, station);
        game.state.stationChoice = choice;
        switch (choice) {
            case 2: {
                const int shipClass = shipClassMenu(game);
                game.state.emporiumClass = shipClass;
                if (shipClass != kBackToStationMenu) emporium(game, station, shipClass);
                break;
            }
            case 3:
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
            default:
                repairDocks(game, station);
                break;
        }
    }
    game.state.departed = false;
}

int stationMenu(Game& game, const Station& station) {
    std::ostream& o = out(game);
    o << "Welcome to " << station.Name << " Station.\n";
    printMessage(game, 1);
    o << "1) Repair Docks\n";
    o << "2) Station Emporium\n";
    o << "3) Bar\n";
    o << "4) Bounty Office\n";
    o << "5) Earth Alliance Field Office\n";
    o << "6) E-Med Facility\n";
    o << "7) Casino\n";
    o << "8) Depart\n";
    o << "\n>";
    const int number = game.console.readChoice();
    o << "\n\n";
    return number;
}

int shipClassMenu(Game& game) {
    std::ostream& o = out(game);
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
    return 1;
}

}  // namespace vk
