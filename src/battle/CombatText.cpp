#include "battle/CombatText.h"

#include <cstdio>
#include <ostream>

#include "game/Game.h"

namespace vk {

float percentOf(float current, float maximum) {
    if (maximum == 0.0f) return 0.0f;
    return current / maximum * 100.0f;
}

std::string twoDecimals(float value) {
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
