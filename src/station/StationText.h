#pragma once
// Console helpers shared by the station's services.
#include <ostream>
#include <string>

namespace vk {

struct Game;

// The game's console output.
std::ostream& out(Game& game);
// Text of a numbered catalog message.
std::string messageText(Game& game, int number);
// Prints a numbered catalog message on a line of its own.
void printMessage(Game& game, int number);

}  // namespace vk
