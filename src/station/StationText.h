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

// Asks one of the station's two-option follow-up questions ("Please choose
// one of the following options:") until 1 or 2 is answered; any other entry
// is refused with "Your choice was not bValid." and asked again.
int askTwoOptions(Game& game, const char* first, const char* second, bool lineBreakAfterRead);

}  // namespace vk
