#pragma once
#include <iosfwd>
#include <string>

#include "data/DataFiles.h"
#include "data/DbConnection.h"
#include "data/ErrorLog.h"
#include "data/GameDatabase.h"

namespace vk {

// The data layer's program-wide objects: the error log, the connections,
// one catalog instance per module that reads static data, and the message
// catalog. Created once at start-up and kept for the whole run.
//
// The static file has one read-only connection for the whole run
// (`contentDb`), with a prepared statement per query it runs; before each
// lookup it checks that the file is still the one it opened and opens it
// again when not, so every lookup reads the file as it is now. With a watch
// on the file (the game's), the check is two memory reads while the watch
// has heard nothing; without one it is a look at the file. The save
// file is opened for each save or load and closed again, and so is the
// mission offices' count of their offers.
struct GameData {
    // `contentWatch` (may be null; kept by the caller) hears of changes to
    // the static file, so a lookup need not look at the file itself.
    explicit GameData(std::ostream& screen, DataFiles dataFiles = DataFiles{}, FileWatch* contentWatch = nullptr)
        : console(screen),
          files(dataFiles),
          errorLog(screen),
          contentDb(errorLog, dataFiles, GameDataUse::HeldForRun, contentWatch),
          sharedDb(errorLog, dataFiles),
          startMenuDb(errorLog, dataFiles),
          missionOfficeDb(errorLog, dataFiles),
          defenseData(contentDb),
          enemyData(contentDb),
          stationData(contentDb),
          saveStore(contentDb),
          missionData(contentDb),
          menuData(contentDb),
          nameData(contentDb),
          shipData(contentDb),
          weaponData(contentDb),
          messages(menuData) {}

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // "A problem occured while <activity>. ..." on the console; counts the
    // problem in saveStore.problemCount.
    void reportProblem(const std::string& activity) { vk::reportProblem(console, saveStore, activity); }

    std::ostream& console;
    DataFiles files;
    ErrorLog errorLog;

    DbConnection contentDb;    // every static read, held open for the run
    DbConnection sharedDb;     // every save and load
    DbConnection startMenuDb;  // "Continue Game": counts Player_Data of the save
    // The mission offices count the offers of Mission_Data on a connection
    // of their own, opened and closed for each list.
    DbConnection missionOfficeDb;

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
