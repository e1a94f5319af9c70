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
    Game(Console& console, Random& random, Clock& clock, DataFiles files = DataFiles{},
         Rules rules = Rules::written())
        : console(console), random(random), clock(clock), data(console.out(), files), rules(rules) {}

    Console& console;
    Random& random;
    Clock& clock;
    GameData data;  // connections, error log, catalog instances, messages
    Rules rules;    // the rule set of the game being played
    Player player;
    GameState state;
};

}  // namespace vk
