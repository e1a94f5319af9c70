#include "station/StationText.h"

#include "game/Game.h"

namespace vk {

std::ostream& out(Game& game) { return game.console.out(); }

std::string messageText(Game& game, int number) { return game.data.messages.text(number); }

void printMessage(Game& game, int number) { out(game) << messageText(game, number) << "\n"; }

}  // namespace vk
