/*
 * Builds a throwaway database from the schema and opens it through the game's own classes, so a
 * test reads its rows the way the game does. A test describes a row with a spec or a few
 * arguments; the matching add method turns it into one INSERT and hands it to exec(), which writes
 * it to the file. The rows are then read through db() or messages(), which sit on separate
 * GameDatabase objects over one shared connection.
 */
#pragma once
// A small static database for the model's tests: the real schema from
// content/00_schema.sql, filled only with the rows a test inserts.
#include <memory>
#include <sstream>
#include <string>

#include "data/DbConnection.h"
#include "data/ErrorLog.h"
#include "data/GameDatabase.h"
#include "support/SchemaDatabase.h"

namespace vk::testing {

class CatalogFixture {
public:
    // Each step dereferences a pointer filled by an earlier one, so the order is fixed: log,
    // connection, the two databases, then the catalogue on its own database.
    CatalogFixture() {
        log_ = std::make_unique<ErrorLog>(console_);
        connection_ = std::make_unique<DbConnection>(*log_, database_.files());
        db_ = std::make_unique<GameDatabase>(*connection_);
        messageDb_ = std::make_unique<GameDatabase>(*connection_);
        messages_ = std::make_unique<MessageCatalog>(*messageDb_);
    }
    // Declaring these also rules out an implicit move, so a fixture stays at the address where
    // console_ and database_ were handed to the objects built on them.
    CatalogFixture(const CatalogFixture&) = delete;
    CatalogFixture& operator=(const CatalogFixture&) = delete;

    // Both references end with the fixture, which owns the objects behind them.
    GameDatabase& db() { return *db_; }
    MessageCatalog& messages() { return *messages_; }

    // Runs SQL on the fixture file (closed again before the game reads it).
    void exec(const std::string& sql) { database_.exec(sql); }

    // id has no default and must be given; the other members fall back to a plain frigate with
    // zero figures, so a test names only what it checks.
    struct ShipSpec {
        int id;
        std::string name = "Hull";
        std::string shipClass = "Frigate";
        double shield = 0, armor = 0, hull = 0;
        int whp = 0, lb = 0, mt = 0, rm = 0, hwb = 0, bh = 0, init = 0, tlevel = 0;
    };
    // The INSERT names no columns, so the values must match Ship_Data in number and order. A
    // column added to the schema needs a value here too.
    void addShip(const ShipSpec& s) {
        std::ostringstream sql;
        sql << "INSERT INTO Ship_Data VALUES (" << s.id << ",'" << s.name << "','desc','" << s.shipClass
            << "'," << s.shield << "," << s.armor << "," << s.hull << "," << s.whp << "," << s.lb << ","
            << s.mt << "," << s.rm << "," << s.hwb << "," << s.bh << "," << s.init << "," << s.tlevel
            << ",0,0,0,0,0,0,0,0,0,0,0,0,0,0);";
        exec(sql.str());
    }

    struct WeaponSpec {
        int id;
        std::string name = "Gun";
        double minDamage = 0, maxDamage = 0, weight = 0;
        int minRange = 0, minOpt = 0, maxOpt = 0, maxRange = 0, tlevel = 0;
        std::string classReq = "Frigate";
        int typeCode = 1;
        // This is the quoted text null, not an SQL NULL.
        std::string damageType = "null";
    };
    void addWeapon(const WeaponSpec& w) {
        std::ostringstream sql;
        sql << "INSERT INTO Weapon_Data VALUES (" << w.id << ",'" << w.name << "','desc',"
            << w.minDamage << "," << w.maxDamage << "," << w.weight << "," << w.minRange << ","
            << w.minOpt << "," << w.maxOpt << "," << w.maxRange << "," << w.tlevel << ",'"
            << w.classReq << "',0,0,0,0,0,0,0,0," << w.typeCode << ",'" << w.damageType << "');";
        exec(sql.str());
    }

    struct MissionSpec {
        int id;
        std::string name = "Job";
        std::string type = "Mining";
        std::string target = "Null";
        int bounty = 0;
        // Xarn, Ruby, Diamond, Draconic, Lithium, Platinum, Uranium, Plutonium, Nuclear Waste.
        int rewards[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        int cexp = 0;
        std::string gear = "0";
    };
    void addMission(const MissionSpec& m) {
        std::ostringstream sql;
        sql << "INSERT INTO Mission_Data VALUES (" << m.id << ",'" << m.name
            << "','about',3,'Frigate','Null',10,'Easy','Null','Sol','" << m.target << "','Null',"
            << m.bounty;
        // The nine rewards follow the bounty in array order, so rewards[3] fills the Draconic
        // column.
        for (int r : m.rewards) sql << "," << r;
        // The type goes last in the row although it stands third in the spec.
        sql << "," << m.cexp << ",'" << m.gear << "','" << m.type << "');";
        exec(sql.str());
    }

    // Only the id, name, damage type, integrity and experience value vary; the other columns get
    // fixed filler.
    void addDefense(int id, const std::string& name, double integrity, const std::string& damageType = "Null",
                    int expValue = 0) {
        std::ostringstream sql;
        sql << "INSERT INTO Def_Data VALUES (" << id << ",'" << name << "','desc','" << damageType
            << "',68,2," << integrity << ",3.7,9.2,4,0,0,0,0,0,0,0,0,0," << expValue << ");";
        exec(sql.str());
    }

    void addModule(int id, const std::string& name, double strength, double regeneration = 0) {
        std::ostringstream sql;
        sql << "INSERT INTO Module_Data VALUES (" << id << ",'" << name << "','desc',2,3," << strength
            << "," << regeneration << ",0,0,0,0,0,0,0,0,0);";
        exec(sql.str());
    }

    void addMessage(int id, const std::string& text) {
        exec("INSERT INTO Msg_Data VALUES (" + std::to_string(id) + ",'" + text + "');");
    }

private:
    test::SchemaDatabase database_;  // first made, last gone: the connection reads it
    std::ostringstream console_;  // the log's "0"/"1" lines
    // Members are destroyed in reverse order: the catalogue goes before its database, both
    // databases before the connection, and the connection before the log. Moving a declaration
    // changes that.
    std::unique_ptr<ErrorLog> log_;
    std::unique_ptr<DbConnection> connection_;
    std::unique_ptr<GameDatabase> db_;
    std::unique_ptr<GameDatabase> messageDb_;
    std::unique_ptr<MessageCatalog> messages_;
};

}  // namespace vk::testing
