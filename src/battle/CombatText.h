#pragma once
// Small output helpers shared by the combat steps.
#include <string>

namespace vk {

struct Game;

// Current over maximum as a percentage in single precision; a maximum of 0
// shows as 0 % instead of a division by zero.
float percentOf(float current, float maximum);

// A float in the game's number format: fixed notation, two decimals.
std::string twoDecimals(float value);

// Prints catalog message `number` on a line of its own.
void printCatalogMessage(Game& game, int number);

// "Pause", then "CLS".
void pauseThenClear(Game& game);

}  // namespace vk
