#pragma once
// The one object of the running game: the generated world, the travel lists,
// the enemy fleet of the last battle and the working values of menus. The
// player record is kept beside it (model/Player.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Player.h"
#include "model/Ship.h"
#include "model/World.h"

namespace vk {

// Values the world generators keep from one planet or station to the next.
struct WorldGenState {
    std::string disposition;  // shared by planets and stations
    std::string faction;
    std::string race;
    float eks = 0.0f;
    float size = 0.0f;
    float population = 0.0f;
};

// How a battle ended. The main loop reads Won, UsedClone (the player's ship
// was lost and a stored clone takes over) and Destroyed (lost without a
// clone: the game is over); NoBattle, Escaped and BattleOver are the words a
// battle reaches on its way.
enum class BattleResult { None, NoBattle, Escaped, BattleOver, Won, UsedClone, Destroyed };

// A captain offered for hire at a station's bar: the captain with the ship
// and weapons that come along, and the price in the eight priced resources
// (Xarn, Rubies, Diamonds, Draconic, Lithium, Uranium, Plutonium, Nuclear
// Waste).
struct HireOffer {
    Player captain;
    std::array<std::int32_t, 8> price{};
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

    // The last battle, as the rest of the game reads it: the enemy fleet
    // (kept until the next battle draws a new one), the last retreat roll and
    // the battle's word. The working values of a fight live in the fight
    // itself (battle/Battle.h).
    Ship leadEnemy;
    std::vector<Ship> extraEnemies;
    std::int32_t lastRoll = 0;
    BattleResult battleResult = BattleResult::None;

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
    // The captains for hire at the bar of the station being visited; drawn
    // at the first visit to the bar, gone when the player departs.
    std::vector<HireOffer> hireOffers;
    bool hireOffersDrawn = false;
};

}  // namespace vk
