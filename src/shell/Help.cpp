/*
 * Writes the help page of the game menu as one fixed text to the game's console. It neither pauses
 * nor clears the screen: gameMenu does both after the call and then prints its menu again.
 */
#include "shell/Help.h"

#include <ostream>

#include "game/Game.h"

namespace vk {

// Nothing is read from the game's state, so the text is the same at any point of play. The choice
// numbers, the distances and the 46 in 100 for a retreat are written out by hand and must follow
// any change to the menu or the rules. The list has no 4 because gameMenu offers none.
void printGameMenuHelp(Game& game) {
    game.console.out()
        << "Help: the game menu\n"
        << "1) Show planets within 50LY: choose a planet to attack. Knock out its shields,\n"
        << "   destroy its defenses, then bomb its population to take its riches.\n"
        << "2) Show stations within 200LY: dock to repair, shop, store gear, buy clones and\n"
        << "   take contracts. Stations you have docked at come first in the list.\n"
        << "3) Ship Status: your captain, ship, weapons, standings, missions and storage.\n"
        << "5) Save Game: writes the game to vkSave.sqlite, replacing the last save.\n"
        << "6) Load Game: goes back to the saved game.\n"
        << "7) Quit: ends the game without saving; asks first when there are changes.\n"
        << "Fights: any trip may be stopped by an enemy fleet. Hail it, fight, or retreat\n"
        << "   (a retreat works 46 times in 100). Ships you destroy or capture pay spoils.\n"
        << "Planets: an owner that counts you as an enemy fights at once. Wipe out the\n"
        << "   population to win the planet's resources; bombs are the only weapon for it.\n"
        << "Files: vkDatabase.sqlite (the content), vkSave.sqlite (your save) and\n"
        << "   VK_Log.txt (the error log) are in the game's folder: the folder it was\n"
        << "   started in, or ~/.local/share/varkanthorium for the installed game.\n"
        << "Type h or ? at the game menu or the station menu to see its help.\n";
}

}  // namespace vk
