#pragma once
#include <iosfwd>
#include <string>

#include "data/DataFiles.h"
#include "data/DbConnection.h"
#include "data/ErrorLog.h"
#include "data/GameDatabase.h"

namespace vk {

// The data layer's program-wide objects: the error log, the three
// connections, one catalog instance per module that reads static data, and
// the message catalog. Created once at start-up and kept for the whole run.
struct GameData {
    explicit GameData(std::ostream& screen, DataFiles dataFiles = DataFiles{})
        : console(screen),
          files(dataFiles),
          errorLog(screen),
          sharedDb(errorLog, dataFiles),
          startMenuDb(errorLog, dataFiles),
          missionOfficeDb(errorLog, dataFiles),
          defenseData(sharedDb),
          enemyData(sharedDb),
          stationData(sharedDb),
          saveStore(sharedDb),
          missionData(sharedDb),
          menuData(sharedDb),
          nameData(sharedDb),
          shipData(sharedDb),
          weaponData(sharedDb),
          messages(menuData) {}

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // "A problem occured while <activity>. ..." on the console; counts the
    // problem in saveStore.problemCount.
    void reportProblem(const std::string& activity) { vk::reportProblem(console, saveStore, activity); }

    std::ostream& console;
    DataFiles files;
    ErrorLog errorLog;

    DbConnection sharedDb;         // every static read, every save and load
    DbConnection startMenuDb;      // "Continue Game": counts Player_Data of the save
    DbConnection missionOfficeDb;  // mission offices: counts Mission_Data rows

    GameDatabase defenseData;  // planetary defenses and shields
    GameDatabase enemyData;    // enemy captains (race, rank) and enemy loot
    GameDatabase stationData;  // station and emporium screens
    GameDatabase saveStore;    // saving and loading; its problemCount counts reportProblem
    GameDatabase missionData;  // mission generation and the mission offices
    GameDatabase menuData;     // main menus, information screens, planet names, messages
    GameDatabase nameData;     // name generation (Name_DB)
    GameDatabase shipData;     // ship types for the player, wingmen and enemy ships
    GameDatabase weaponData;   // weapon records

    MessageCatalog messages;

    // Whether the player has been told, with its name, that the play
    // folder is read-only (told once, at the first save that fails).
    bool readOnlyFolderReported = false;
};

}  // namespace vk
