/*
 * Gives the station services one route to the console and the message catalog, plus a two-option
 * question that repeats until it gets a usable answer.
 */
#include "station/StationText.h"

#include "game/Game.h"

namespace vk {

std::ostream& out(Game& game) { return game.console.out(); }

std::string messageText(Game& game, int number) { return game.data.messages.text(number); }

void printMessage(Game& game, int number) { out(game) << messageText(game, number) << "\n"; }

}  // namespace vk

namespace vk {

int askTwoOptions(Game& game, const char* first, const char* second, bool lineBreakAfterRead) {
    std::ostream& o = out(game);
    while (true) {
        o << "Please choose one of the following options:\n";
        o << first << "\n";
        o << second << "\n";
        o << ">";
        const int number = game.console.readChoice();
        // Printed after every read, refused entries included, so the spacing stays the same on
        // each round.
        if (lineBreakAfterRead) o << "\n";
        if (number == 1 || number == 2) return number;
        o << "Your choice was not bValid.  Please enter a valid choice.\n\n";
    }
}

}  // namespace vk
