#pragma once
// The one owner of the program-wide objects. It is created in main (or in a
// test with a scripted terminal and a fixed random sequence) and passed by
// reference to every menu and rule.
#include "data/GameData.h"
#include "game/Rules.h"
#include "model/GameState.h"
#include "model/Player.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"

namespace vk {

struct Game {
    // `contentWatch` (may be null) watches the static file for the catalog's
    // held connection; without one every lookup looks at the file.
    Game(Console& gameConsole, Random& gameRandom, Clock& gameClock, DataFiles files = DataFiles{},
         Rules gameRules = Rules::written(), FileWatch* contentWatch = nullptr)
        : console(gameConsole), random(gameRandom), clock(gameClock), data(gameConsole.out(), files, contentWatch),
          rules(gameRules) {
        // The log's screen marks follow the rules of the game being played,
        // which a load may change.
        data.errorLog.showMarksWhen([this] { return rules.logMarksOnScreen; });
        // So does the reading of numbers.
        console.wholeNumbersWhen([this] { return rules.wholeNumberEntries; });
    }
    // The console may outlive the game: it no longer asks these rules.
    ~Game() { console.wholeNumbersWhen(nullptr); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Console& console;
    Random& random;
    Clock& clock;
    GameData data;  // connections, error log, catalog instances, messages
    Rules rules;    // the rule set of the game being played
    Player player;
    GameState state;
};

// Message 5, "That is not a valid option.": what a menu prints for a number
// it does not offer, as a notice the player gets to read before the screen
// is cleared.
inline constexpr int kInvalidChoiceMessage = 5;
inline void sayInvalidChoice(Game& game) {
    game.console.notice(game.data.messages.text(kInvalidChoiceMessage));
}

// Prints catalog message `number` on a line of its own.
inline void printCatalogMessage(Game& game, int number) {
    game.console.out() << game.data.messages.text(number) << '\n';
}

}  // namespace vk
