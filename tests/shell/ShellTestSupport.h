#pragma once
// A game wired to a scripted terminal, a scripted random sequence and a
// small static database with just the rows the shell screens read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "game/Game.h"

namespace vk::testing {

// Rows of the fixture database. Column orders are those of the static
// tables; unused columns are zero or empty.
inline std::string shellFixtureSql() {
    return staticSchemaSql() +
           // Messages: the four headings of new-game creation and message 5.
           "Insert Into Msg_Data Values (3, 'Choose your ship:'), (4, 'Choose your laser:'),"
           " (5, 'Invalid option.'), (10, 'Choose your missile:'), (11, 'Choose your bomb:');"
           // Ship_Data: Name, Description, Class, S, A, H, WHP, LB, MT, RM, HWB, BH, MInit,
           // TLevel, six cargo values, eight prices.
           "Insert Into Ship_Data Values"
           " (1, 'Arcon', 'A small frigate', 'Frigate', 80, 40, 150, 3, 1, 1, 0, 0, 1, 5, 1,"
           "  0,0,0,0,0,0, 0,0,0,0,0,0,0,0),"
           " (2, 'Osprey', 'A fast frigate', 'Frigate', 100, 50, 200, 4, 2, 1, 0, 0, 1, 7, 1,"
           "  0,0,0,0,0,0, 0,0,0,0,0,0,0,0);"
           // Weapon_Data: Name, Description, MinDamage, MaxDamage, Weight, MinRange,
           // MinOptRange, MaxOptRange, MaxRange, TLevel, ShipClassReq, eight prices,
           // TypeCode, DamageType.
           "Insert Into Weapon_Data Values"
           " (1, 'Low-Tech Phaser Array', '', 4.5, 9.9, 0, 10, 20, 30, 40, 1, 'Frigate',"
           "  0,0,0,0,0,0,0,0, 1, 'Energy'),"
           " (3, '50mm Suspended Coil Laser Cannon', '', 6, 12, 0, 15, 25, 35, 45, 2, 'Frigate',"
           "  0,0,0,0,0,0,0,0, 1, 'Kinetic'),"
           " (31, 'Calamity Lite Standard', '', 20, 30, 0, 100, 200, 700, 900, 1, 'Frigate',"
           "  0,0,0,0,0,0,0,0, 2, 'Explosive'),"
           " (33, 'Cruise Missile', '', 25, 35, 0, 100, 200, 800, 1000, 2, 'Frigate',"
           "  0,0,0,0,0,0,0,0, 2, 'null'),"
           " (102, 'Destructor', '', 50, 80, 12.7, 0, 0, 0, 0, 1, 'Frigate',"
           "  0,0,0,0,0,0,0,0, 3, 'Explosive'),"
           " (104, 'Lite Gettysburg', '', 60, 90, 15.2, 0, 0, 0, 0, 2, 'Frigate',"
           "  0,0,0,0,0,0,0,0, 3, 'Napalm');"
           // Mission_Data: Name, Description, CBE_Lvl_Req, Ship_Class_Req, Item_Req,
           // Duration, Difficulty, Sector, System, Target, Target class, Bounty, nine
           // rewards, CEXP, gear, Type.
           "Insert Into Mission_Data Values"
           " (3, 'First Patrol', 'Patrol the home sector', 1, 'Frigate', 'Null', 5, 'Easy',"
           "  'Sol', 'Null', 'Null', 'Null', 0, 100, 1, 2, 3, 4, 5, 6, 7, 8, 50, '0', 'Survey');"
           // Def_Data: Name, unused, damage type, 4, 5, integrity, 7, 8, 9, 10-18, exp.
           "Insert Into Def_Data Values"
           " (1, 'Flak Battery', '', 'Kinetic', 70, 1, 500, 5, 10, 1, 0,0,0,0,0,0,0,0,0, 20),"
           " (2, 'Ion Cannon', '', 'Energy', 73, 1, 750, 8, 16, 1, 0,0,0,0,0,0,0,0,0, 40);"
           // Module_Data: Name, unused, 3, 4, strength, regeneration, 7-15.
           "Insert Into Module_Data Values"
           " (1, 'Basic Deflector', '', 1, 2, 300, 5, 0,0,0,0,0,0,0,0,0);"
           // Item_Data: Name, Description, note, unused, eight prices.
           "Insert Into Item_Data Values (1, 'Clone Vat', 'A stored clone', '', 0, 0,0,0,0,0,0,0,0);";
}

// A game over the fixture database with scripted input and random numbers.
class ShellHarness {
public:
    explicit ShellHarness(std::string input = "", std::vector<int> numbers = {0},
                          std::optional<ScreenSize> screen = std::nullopt)
        : terminal(std::move(input), screen), console(terminal), random(std::move(numbers)), clock(0) {
        runSql(folder.file("vkDatabase.sqlite"), shellFixtureSql());
        game = std::make_unique<Game>(console, random, clock, folder.files());
    }

    std::string transcript() const { return terminal.transcript(); }

    TempFolder folder;
    ScriptedTerminal terminal;
    Console console;
    ScriptedRandom random;
    FixedClock clock;
    std::unique_ptr<Game> game;
};

}  // namespace vk::testing
