#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "data/CatalogRows.h"
#include "data/DbConnection.h"

namespace vk {

class Random;

// One lookup object of the static game data. Each module that reads static
// rows owns its own instance, so one module's lookup never replaces a row
// another module is still reading. All instances share one connection.
//
// A lookup (`load`) opens vkDatabase.sqlite, reads one row (Planet_Names: the
// whole table) into the table's cache, replacing what the cache held, and
// closes the file. The game's connection holds the file open for the run
// (GameDataUse::HeldForRun), so the open and the close only check that the
// file is still the one it opened. Accessors read the first record of a
// cache; on an empty cache they return an empty text or zero.
class GameDatabase {
public:
    explicit GameDatabase(DbConnection& connection) : sharedDb(connection) {}
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    // `id` > 0 selects that row, 0 the whole table (only Planet_Names keeps
    // more than the first row). `kind` is "select from". A table name outside
    // the twelve opens and closes the file and changes no cache.
    void load(int id, const std::string& table, const std::string& kind = "select from");

    // The ID of the first Ship_Data row (by ID) whose `column` ("Name" or
    // "Class") holds exactly `value`; 0 when there is none. Opens and closes
    // vkDatabase.sqlite like `load`; no cache changes.
    int shipIdWhere(const std::string& column, const std::string& value);

    // Copies of the first cached record (a default record when empty).
    ShipRow ship() const;
    WeaponRow weapon() const;
    MissionRow mission() const;
    DefenseRow defense() const;
    ModuleRow module() const;
    ItemRow item() const;

    // Ship_Data
    std::string shipName() const { return first(ships).Name; }
    std::string shipDescription() const { return first(ships).Description; }
    std::string shipClass() const { return first(ships).Class; }

    // Weapon_Data
    std::string weaponName() const { return first(weapons).Name; }
    std::string weaponDescription() const { return first(weapons).Description; }
    std::string weaponShipClassReq() const { return first(weapons).ShipClassReq; }
    std::string weaponDamageType() const { return first(weapons).DamageType; }
    // "laser", "missile", "bomb", "rail", "heavy" for TypeCode 1-5, else "";
    // keeps the code in `weaponTypeCode`.
    std::string weaponTypeWord();

    // Mission_Data. The five marked accessors return "No Information" for
    // the exact text "Null".
    std::string missionName() const { return first(missions).Name; }
    std::string missionDescription() const { return first(missions).Description; }
    std::string missionShipClassReq() const { return first(missions).Ship_Class_Req; }
    std::string missionDifficulty() const { return first(missions).Difficulty; }
    std::string missionType() const { return first(missions).Type; }
    std::string missionItemReq();          // "Null" -> "No Information"
    std::string missionLocaleSector();     // "Null" -> "No Information"
    std::string missionLocaleSystem();     // "Null" -> "No Information"
    std::string missionTargetName();       // "Null" -> "No Information"
    std::string missionTargetShipClass();  // "Null" -> "No Information"
    int missionBounty() const { return first(missions).Bounty; }
    int missionRubyReward() const { return first(missions).Ruby_Reward; }
    int missionDiamondReward() const { return first(missions).Diamond_Reward; }
    int missionDraconicReward() const { return first(missions).Draconic_Reward; }
    int missionLithiumReward() const { return first(missions).Lithium_Reward; }
    int missionPlatinumReward() const { return first(missions).Platinum_Reward; }
    int missionUraniumReward() const { return first(missions).Uranium_Reward; }
    int missionPlutoniumReward() const { return first(missions).Plutonium_Reward; }
    // The mission's Item_Reward decoded: "0" -> "No Reward", "S<id>" -> the
    // name of that ship type, "W<id>" -> the name of that weapon, any other
    // first letter -> the text after it. Looks the ship or weapon up on
    // this instance.
    std::string gearReward();

    // Def_Data and Module_Data
    std::string defenseName() const { return first(defenses).Name; }
    std::string defenseDamageType();  // "Null" -> "No Damage Type"
    std::string moduleName() const { return first(modules).Name; }

    // Item_Data
    std::string itemName() const { return first(items).Name; }
    std::string itemDescription() const { return first(items).Description; }

    // One-text tables.
    std::string rankName() const;  // the Rank_Data text at position `index`
    std::string raceName() const { return firstText(races); }
    std::string dispositionName() const { return firstText(dispositions); }
    std::string namePart() const { return firstText(nameParts); }
    std::string messageText() const { return firstText(messages); }

    // Appends every name of Planet_Names, in row order, to `names`; returns
    // how many were appended.
    int loadPlanetNames(std::vector<std::string>& names);

    // Builds a captain's name from Name_DB fragments: one word, or two words
    // joined by a blank. `seedText` is kept in `seed` and not otherwise used.
    std::string generateName(const std::string& seedText, Random& random);

    DbConnection& sharedDb;

    int index = 0;   // loop counters of the copy steps run inside the instance
    int index2 = 0;
    int index3 = 0;
    std::string scratchText;
    std::string scratchKind;
    int parsedId = 0;        // the ID decoded by gearReward
    int weaponTypeCode = 0;  // the last code turned into a word
    bool failed = false;     // failure flag of this instance's lookups
    int problemCount = 0;    // problems reported during a load (save store only)
    std::string seed;        // the last seed text of generateName

    // One cache per static table.
    std::vector<ShipRow> ships;
    std::vector<WeaponRow> weapons;
    std::vector<MissionRow> missions;  // a lookup always leaves an empty record after the row
    std::vector<std::string> dispositions;
    std::vector<PlanetNameEntry> planetNames;
    std::vector<std::string> ranks;
    std::vector<std::string> races;
    std::vector<std::string> messages;
    std::vector<DefenseRow> defenses;
    std::vector<ModuleRow> modules;
    std::vector<ItemRow> items;
    std::vector<std::string> nameParts;

private:
    // The first record of a cache, or a default record when it is empty.
    template <class Row>
    static const Row& first(const std::vector<Row>& cache) {
        static const Row empty{};
        return cache.empty() ? empty : cache.front();
    }
    static std::string firstText(const std::vector<std::string>& cache) {
        return cache.empty() ? std::string() : cache.front();
    }
    // "Null" becomes `replacement`; any other text stays.
    std::string substituteNull(const std::string& value, const char* replacement);
    // One word of a generated name: prefix, stem and suffix draws.
    std::string buildNameWord(Random& random);
    template <class Row>
    void copyStaged(std::vector<Row>& staged, std::vector<Row>& cache);
};

// Looks up numbered messages of Msg_Data through the main-menu instance.
class MessageCatalog {
public:
    explicit MessageCatalog(GameDatabase& menuData) : menuData_(menuData) {}
    std::string text(int number);

private:
    GameDatabase& menuData_;
};

// Prints the one failure line meant for the player and counts it in the save
// store's `problemCount`.
void reportProblem(std::ostream& console, GameDatabase& saveStore, const std::string& activity);

}  // namespace vk
