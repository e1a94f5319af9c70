#pragma once
// A game for the combat tests: a scratch static database with the real
// schema and only the rows a test adds (messages read "[msg N]"), scripted
// input, a scripted random sequence and a recorded transcript. Ships are
// built by hand with the helpers below.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "model/Ship.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "game/Game.h"
#include "support/SchemaDatabase.h"

namespace vk::combat_test {

// The constructor stores its message rows through this same function, so an expected text and the
// stored one cannot drift apart.
inline std::string msg(int number) { return "[msg " + std::to_string(number) + "]"; }

inline constexpr const char* kPause = "<PAUSE>\n<CLS>\n";

class CombatFixture : public ::testing::Test {
protected:
    CombatFixture() {
        for (int n : {5, 36, 37, 38, 39, 40, 2019, 2020, 2021, 2022, 2023}) {
            exec("INSERT INTO Msg_Data VALUES (" + std::to_string(n) + ",'" + msg(n) + "');");
        }
        start("");
    }

    // A fresh game reading `input`, in a fresh ship fight; the random
    // sequence is kept.
    Game& start(const std::string& input) {
        battle.reset();
        game.reset();
        console.reset();
        terminal = std::make_unique<ScriptedTerminal>(input);
        console = std::make_unique<Console>(*terminal);
        applyNumberFormat(terminal->out());
        game = std::make_unique<Game>(*console, random, clock, database_.files());
        battle = std::make_unique<ShipFight>(*game);
        return *game;
    }

    // The numbers the next rolls take, from the start.
    void rolls(std::vector<int> numbers) { random = ScriptedRandom(std::move(numbers)); }
    // Counts from the last rolls(), and can exceed the length of the list given there.
    std::size_t drawn() const { return random.drawn(); }

    std::string transcript() const { return terminal->transcript(); }
    void clearTranscript() { terminal->clearTranscript(); }

    void exec(const std::string& sql) { database_.exec(sql); }

    struct ShipType {
        int id;
        std::string name = "Hull";
        std::string shipClass = "Frigate";
        int lb = 0, mt = 0, rm = 0, hwb = 0, bh = 0;
        double shield = 100, armor = 50, hull = 200;
        int init = 10;
    };
    void addShipType(const ShipType& s) {
        std::ostringstream sql;
        // The values carry no column names, so they must follow the schema's column order. The
        // total number of mounts is the sum of the five counts.
        sql << "INSERT INTO Ship_Data VALUES (" << s.id << ",'" << s.name << "','d','" << s.shipClass
            << "'," << s.shield << "," << s.armor << "," << s.hull << ","
            << (s.lb + s.mt + s.rm + s.hwb + s.bh) << "," << s.lb << "," << s.mt << "," << s.rm << ","
            << s.hwb << "," << s.bh << "," << s.init << ",1,0,0,0,0,0,0,0,0,0,0,0,0,0,0);";
        exec(sql.str());
    }

    void addWeaponRow(int id, const std::string& name, int typeCode) {
        std::ostringstream sql;
        sql << "INSERT INTO Weapon_Data VALUES (" << id << ",'" << name << "','d',1,2,3,0,0,0,50,1,"
            << "'Frigate',0,0,0,0,0,0,0,0," << typeCode << ",'null');";
        exec(sql.str());
    }

    // For tables of two columns, a number and a text. The text goes between single quotes as it
    // stands, so an apostrophe in it must come doubled.
    void addText(const std::string& table, int id, const std::string& text) {
        exec("INSERT INTO " + table + " VALUES (" + std::to_string(id) + ",'" + text + "');");
    }

    test::SchemaDatabase database_;  // first made, last gone: the game reads it
    ScriptedRandom random{{0}};
    FixedClock clock{1700000000};
    std::unique_ptr<ScriptedTerminal> terminal;
    std::unique_ptr<Console> console;
    std::unique_ptr<Game> game;
    std::unique_ptr<ShipFight> battle;  // the fight the battle steps work on
};

// ---------------------------------------------------------------------------
// Hand-built ships.

inline Weapon weapon(const std::string& name, int minDamage, int maxDamage,
                     const std::string& damageType = "null") {
    // With equal minimum and maximum the damage no longer depends on the number drawn, which many
    // tests use to fix a hit.
    Weapon w;
    w.Name = name;
    w.MinDamage = minDamage;
    w.MaxDamage = maxDamage;
    w.DamageType = damageType;
    w.ID = 1;
    return w;
}

// Appends a mount of that kind (ID = its position) holding `w`; an armed
// mount counts as in use.
inline void addMount(Ship& ship, WeaponType type, const Weapon& w) {
    auto& mounts = ship.mountsOf(type);
    Hardpoint mount;
    // Read before push_back, so the first mount of a kind gets ID 0. Each kind counts its IDs
    // separately.
    mount.ID = static_cast<std::int32_t>(mounts.size());
    mount.Weap_Type = std::string(weaponTypeWordOf(type));
    mount.weapon = w;
    mounts.push_back(mount);
    ++ship.mountCountOf(type);
    if (mount.isArmed()) ++ship.usedCountOf(type);
}

inline void addEmptyMount(Ship& ship, WeaponType type) {
    Weapon empty;
    addMount(ship, type, empty);
}

inline Ship ship(const std::string& captain, float shields, float armor, float hull) {
    Ship s;
    s.captainName = captain;
    // Every layer starts full, and the position keeps its default, from which the tests measure
    // distances.
    s.SPoints = s.MSPoints = shields;
    s.APoints = s.MAPoints = armor;
    s.HPoints = s.MHPoints = hull;
    return s;
}

inline WeaponSpread spread9(const Ship& s) { return spreadCopy(s, kFireOrderSpread); }

}  // namespace vk::combat_test
