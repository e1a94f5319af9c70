#pragma once
// The one object of the running game: the generated world, the travel lists,
// the enemy fleet of the current battle and the working values of battles
// and menus. The player record is kept beside it (model/Player.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Ship.h"
#include "model/World.h"

namespace vk {

// One place in a battle's turn order.
struct TurnEntry {
    std::string captainName;
    std::int32_t MInit = 0;
    // Which combatant the entry belongs to, by its place when the order was
    // built (player, wingmen, lead enemy, extra enemies), so that two
    // captains of the same name still get one turn each; -1: by name only.
    std::int32_t combatant = -1;
};

// Working values of the attack in progress (one attack runs at a time).
struct VolleyState {
    float volleyDamage = 0.0f;   // rolled so far, still to be applied
    float bonusDamage = 0.0f;    // piercing bonus of the current hit
    float pendingDamage = 0.0f;  // handed to the apply step
    float hitDamage = 0.0f;      // damage of the weapon being processed
    std::string currentDamageType;
    float bombDamage = 0.0f;      // a bomb's extra damage against a planetary target
    float targetDistance = 0.0f;  // km, rounded to two decimals
    bool targetDestroyed = false;
};

// Values the world generators keep from one planet or station to the next.
struct WorldGenState {
    std::string disposition;  // shared by planets and stations
    std::string faction;
    std::string race;
    float eks = 0.0f;
    float size = 0.0f;
    float population = 0.0f;
};

struct GameState {
    // The world.
    std::vector<Station> stations;
    std::vector<Planet> nearbyPlanets;
    std::vector<Planet> planets;
    std::vector<Station> nearbyStations;
    bool saved = false;   // outcome of the last save
    bool loaded = false;  // outcome of the last load
    // The fingerprint of the game as the last successful save wrote it or
    // the last successful load left it; none before either.
    std::optional<std::uint64_t> savedProgress;
    std::vector<std::string> planetNames;
    WorldGenState gen;

    // Travel.
    std::int32_t nearbyPlanetCount = 15;
    std::int32_t nearbyStationCount = 25;

    // Battles.
    Ship leadEnemy;
    std::vector<Ship> extraEnemies;
    std::int32_t extraEnemyCount = 0;
    std::int32_t wingmanCount = 0;
    std::int32_t targetIndex = 0;  // 0 leadEnemy, i the i-th extra enemy
    std::vector<TurnEntry> turnOrder;
    std::string currentActor;
    bool battleOver = false;
    bool escaped = false;
    bool fightStarted = false;
    bool turnDone = false;
    bool playerAttacked = false;
    bool enemiesEngaged = false;
    bool hailAnswered = false;
    bool hailConcluded = false;
    bool hailSurrender = false;
    std::int32_t lastRoll = 0;
    std::string battleResult;
    // Planet battle.
    bool planetFight = false;
    std::int32_t shieldTarget = -1;  // -1: none
    std::int32_t defenseTarget = -1;
    std::int32_t wingmanDefenseTarget = -1;
    // Weapon fire and damage.
    std::string fireMode;  // "allout", "spread", "wsystem", "single"; empty at start
    std::vector<SpreadEntry> fireList;
    VolleyState volley;
    // The ransom an enemy demands, in the order of the resources.
    std::array<std::int32_t, 9> ransomDemand{};
    // Nine resources, Combat EXP, and kills of the seven classes.
    std::array<std::int32_t, 17> rewardTally{};

    // Menus and services.
    std::int32_t menuChoice = 0;      // the current menu choice
    std::int32_t listPosition = 0;    // the current list position
    std::int32_t stationChoice = 0;   // last number read by the station menu
    bool departed = false;            // "8) Depart" ends the visit
    std::int32_t emporiumClass = 0;   // answer to the ship class menu
    bool emporiumOpen = false;
    bool weaponsOpen = false;
    std::string purchaseCategory;     // "Weapon", "Ship", "Item"
    std::string offerKind;            // "laser" or "missile" on the offer screen
    std::int32_t offeredId = 0;
    std::string installKind;          // kind word of the offered weapon's row
    std::int32_t chosenMission = 0;   // mission offices
    bool missionConfirmed = false;
};

}  // namespace vk
