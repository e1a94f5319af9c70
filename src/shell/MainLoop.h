#pragma once
#include <functional>
#include <string>

namespace vk {

enum class BattleResult;
struct Game;
struct Planet;
struct Station;

// The steps the main loop hands each game-menu choice to. `standardSteps`
// wires them to the game's modules; tests replace single steps to drive the
// loop through situations that are hard to reach by play.
struct MainLoopSteps {
    std::function<void(Game&)> newGame;
    std::function<void(Game&)> loadPlanetNames;
    std::function<void(Game&)> generatePlanets;
    // Builds the nearby list and lets the player choose: a planet ID, or -1.
    std::function<int(Game&)> choosePlanet;
    // Builds the nearby list and lets the player choose: a position in
    // `stations`, or -1.
    std::function<int(Game&)> chooseStation;
    std::function<bool(Game&, int distance)> encounterCheck;
    std::function<BattleResult(Game&)> shipBattle;
    std::function<BattleResult(Game&, Planet&)> planetBattle;
    std::function<void(Game&, Station&)> visitStation;
    std::function<void(Game&)> informationScreens;
    std::function<void(Game&)> save;
    std::function<void(Game&)> load;
    std::function<void(Game&)> cloneRevival;
};

MainLoopSteps standardSteps();

// The start menu: 1..3; anything else prints message 5 and gives 1 (where
// the rules ask again, the choices come back until one is typed).
int startMenu(Game& game);
// The game menu: 1, 2, 3, 5, 6 or 7; anything else prints message 5 and
// gives 1 (where the rules ask again, the menu comes back).
int gameMenu(Game& game);

// Runs the start loop and the game loop until Quit or the end of input.
// Returns the program's exit status.
int runGame(Game& game, const MainLoopSteps& steps);

}  // namespace vk
