/*
 * Formats numbers and prints messages through the console of the game.
 */
#include "battle/CombatText.h"

#include <cstdio>
#include <ostream>

#include "game/Game.h"

namespace vk {

std::string twoDecimals(float value) {
    // The longest finite float needs 44 characters: sign, 39 digits, point, two decimals and the
    // terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

void printCatalogMessage(Game& game, int number) {
    game.console.out() << game.data.messages.text(number) << '\n';
}

void pauseThenClear(Game& game) {
    game.console.pause();
    game.console.clearScreen();
}

}  // namespace vk
