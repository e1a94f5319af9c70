// Wires the main loop's steps to the game's modules.
#include <string>

#include "battle/PlanetBattle.h"
#include "battle/ShipBattle.h"
#include "model/WorldGen.h"
#include "save/SaveGame.h"
#include "game/Game.h"
#include "shell/InfoScreens.h"
#include "shell/MainLoop.h"
#include "shell/NewGame.h"
#include "shell/Travel.h"
#include "station/CloneFacility.h"
#include "station/StationVisit.h"

namespace vk {

MainLoopSteps standardSteps() {
    MainLoopSteps steps;
    steps.newGame = [](Game& game) { newGame(game); };
    steps.loadPlanetNames = [](Game& game) {
        // The list starts with one empty name, then every catalog name.
        game.state.planetNames.emplace_back();
        game.data.menuData.loadPlanetNames(game.state.planetNames);
    };
    steps.generatePlanets = [](Game& game) { generatePlanets(game.state, game.data.defenseData, game.random); };
    // Where the rules keep a list until the captain arrives somewhere, a
    // list already drawn is shown again as it is.
    steps.choosePlanet = [](Game& game) {
        if (!game.rules.keepDestinationLists || game.state.nearbyPlanets.empty()) buildNearbyPlanets(game);
        return choosePlanet(game, game.state.nearbyPlanets);
    };
    steps.chooseStation = [](Game& game) {
        if (!game.rules.keepDestinationLists || game.state.nearbyStations.empty()) buildNearbyStations(game);
        return chooseStation(game, game.state.nearbyStations);
    };
    steps.encounterCheck = [](Game& game, int distance) { return encounterCheck(game, distance); };
    steps.shipBattle = [](Game& game) { return ShipBattle(game); };
    steps.planetBattle = [](Game& game, Planet& planet) { return PlanetBattle(game, planet); };
    steps.visitStation = [](Game& game, Station& station) { visitStation(game, station); };
    steps.informationScreens = [](Game& game) { informationDatabase(game); };
    steps.save = [](Game& game) { save(game); };
    steps.load = [](Game& game) { load(game); };
    steps.cloneRevival = [](Game& game) { cloneRevival(game); };
    return steps;
}

}  // namespace vk
