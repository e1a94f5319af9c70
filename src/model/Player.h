#pragma once
// The player: a ship with its captain, extended by the captain's career,
// holdings and companions. Wingmen are records of the same kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/CaptainRecord.h"
#include "model/Mission.h"
#include "model/Ship.h"

namespace vk {

// The rank words in ascending order.
inline constexpr std::array<std::string_view, 9> kRankWords = {
    "Private",   "Private First Class", "Sub-Lieutenant", "Lieutenant", "Lieutenant-Commander",
    "Commander", "Captain",             "Commodore",      "Admiral"};

inline constexpr std::string_view kStartingRank = "Private";
inline constexpr std::string_view kStartingAffiliation = "Earth Alliance";
inline constexpr std::string_view kPlayerRace = "Human";

struct Player : Ship {
    Player() {
        captainRank = std::string(kStartingRank);
        affiliation = std::string(kStartingAffiliation);
    }

    // Where the clone used by the last clone check was (station position,
    // slot position, clone kind).
    std::int32_t cloneStationIndex = 0;
    std::int32_t cloneSlotIndex = 0;
    std::int32_t cloneKind = 0;

    std::vector<Mission> Missions;          // in progress
    std::vector<Mission> InactiveMissions;  // closed
    std::vector<Relation> Relations;
    std::vector<Player> Wingmen;

    std::int32_t Planets_Destroyed = 0;
    std::int32_t FKills = 0;   // frigates destroyed
    std::int32_t DKills = 0;   // destroyers
    std::int32_t CKills = 0;   // cruisers
    std::int32_t BCKills = 0;  // battle cruisers
    std::int32_t BKills = 0;   // battleships
    std::int32_t MKills = 0;   // motherships
    std::int32_t TKills = 0;   // titans

    std::int32_t CEXPLvl = 0;  // CE level
    std::int32_t CEXP = 0;     // experience points
    std::int32_t CEXPTNL = 0;  // CEXP at which the next level is reached

    // The career's record (the player's; a wingman's stays empty).
    CaptainRecord record;

    std::string cloneStationName;    // handed to addStation by the clone step
    // Scratch values of new-game creation.
    std::int32_t chosenShipId = 0;
    std::int32_t chosenWeaponId = 0;
    std::int32_t creationCounter = 0;
    std::string spareText;       // not used by the game logic
    std::int32_t spareValue = 0;  // not used by the game logic

    std::int32_t wingmanCount() const { return static_cast<std::int32_t>(Wingmen.size()); }

    // Counter adjusters (model/Adjust.h). No bounds are applied.
    void adjustPlanetsDestroyed(std::int32_t amount, Op op);
    void adjustFKills(std::int32_t amount, Op op);
    void adjustDKills(std::int32_t amount, Op op);
    void adjustCKills(std::int32_t amount, Op op);
    void adjustBCKills(std::int32_t amount, Op op);
    void adjustBKills(std::int32_t amount, Op op);
    void adjustMKills(std::int32_t amount, Op op);
    void adjustTKills(std::int32_t amount, Op op);
    // Applies the op to CEXP; an add of more than 0 then gains at most
    // one level when CEXP has reached CEXPTNL.
    void adjustCEXP(std::int32_t amount, Op op);
    // The level step on its own: if CEXP >= CEXPTNL, one level up and the
    // next threshold. Returns whether a level was gained.
    bool levelStep();
    // The level loss after a clone was used: if CEXP has fallen below the
    // threshold of the level below, drop to that level, whose threshold
    // becomes CEXPTNL. Returns whether a level was lost.
    bool levelLossStep();
};

// A wingman is a Player record held in the player's Wingmen list.
using Wingman = Player;

// Under the rules that hire wingmen, each wingman's share of the spoils of a
// battle won, in percent.
inline constexpr std::int32_t kWingmanSharePercent = 10;

// The CEXP threshold of level L: 4600 x L, evaluated in double precision in
// the game's order (4599 for 1, 9199 for 2, 46000 for 10). Level 0 and
// below have the threshold 0 (the formula itself divides 0 by 0 there).
std::int32_t cexpThreshold(std::int32_t level);

}  // namespace vk
