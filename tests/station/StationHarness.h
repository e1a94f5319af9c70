#pragma once
// A game wired to a scripted terminal, scripted random numbers and a small
// station catalog built from the content schema and station_fixture.sql.
#include <string>
#include <vector>

#include "data/DataFiles.h"
#include "model/World.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "game/Game.h"

namespace vk::test {

// The folder holding the fixture catalog; built once per test process.
const DataFiles& stationFixtureFiles();

struct StationHarness {
    explicit StationHarness(std::string input = "", std::vector<int> rolls = {0});

    // Everything printed so far.
    std::string transcript() const { return terminal.transcript(); }
    // A catalog message as the game prints it on its own line.
    std::string line(int message) { return game.data.messages.text(message) + "\n"; }
    // How often `text` occurs in the transcript.
    int count(const std::string& text) const;

    // Gives the player catalog ship `shipId` (the fixture's hulls have two
    // laser banks, one missile turret and one bomb hold).
    void giveShip(int shipId);
    // A station as the world generator leaves it, with this multiplier.
    static Station freshStation(float costMultiplier = 1.0f, const std::string& affiliation = "Visar Collectorate");

    ScriptedTerminal terminal;
    Console console;
    ScriptedRandom random;
    FixedClock clock;
    Game game;
};

}  // namespace vk::test
