// Wires the main loop's steps to the game's modules.
#include <ostream>
#include <string>

#include "battle/PlanetBattle.h"
#include "battle/ShipBattle.h"
#include "save/SaveGame.h"
#include "shell/Game.h"
#include "shell/MainLoop.h"

namespace vk {

namespace {

void notBuiltYet(Game& game, const char* feature) {
    game.console.out() << feature << " is not built yet.\n";
}

}  // namespace

MainLoopSteps standardSteps() {
    MainLoopSteps steps;
    steps.newGame = [](Game& game) { notBuiltYet(game, "New game creation"); };
    steps.loadPlanetNames = [](Game&) {};
    steps.generatePlanets = [](Game&) {};
    steps.choosePlanet = [](Game& game) {
        notBuiltYet(game, "Travel to planets");
        return -1;
    };
    steps.chooseStation = [](Game& game) {
        notBuiltYet(game, "Travel to stations");
        return -1;
    };
    steps.encounterCheck = [](Game&, int) { return false; };
    steps.shipBattle = [](Game& game) { return ShipBattle(game); };
    steps.planetBattle = [](Game& game, Planet& planet) { return PlanetBattle(game, planet); };
    steps.visitStation = [](Game& game, Station&) { notBuiltYet(game, "Station visit"); };
    steps.informationScreens = [](Game& game) { notBuiltYet(game, "Ship status"); };
    steps.save = [](Game& game) { save(game); };
    steps.load = [](Game& game) { load(game); };
    steps.cloneRevival = [](Game& game) { notBuiltYet(game, "Clone revival"); };
    return steps;
}

}  // namespace vk
