#pragma once
// Enemy fleet generation: the lead enemy and the extra ships of a ship
// battle, each with a captain, a ship type and a random armament. How strong
// the fleet can be depends on the player's rank word.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vk {

struct Game;
struct Ship;

// An inclusive range of IDs; a roll over it is between(low, high).
struct IdRange {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// One row of the fleet table, selected by the player's rank word.
struct FleetRow {
    std::string_view playerRank;
    std::int32_t enemyRankHigh;  // enemy rank IDs 1..enemyRankHigh
    bool rollsEnemyRank;         // false: the rank ID is 1 and takes no roll
    IdRange shipTypes;           // ship type IDs
    IdRange titanShipTypes;      // ship type IDs when the player flies a "Titan" (Admiral only)
    bool checksTitan;            // the row looks at the player's ship class
    IdRange lasers;
    IdRange missiles;
    IdRange bombs;
};

// The fleet table, one row per rank word in ascending order.
extern const std::array<FleetRow, 9> kFleetTable;

// The row for a rank word (compared exactly); nullopt for any other word.
std::optional<FleetRow> fleetRowFor(std::string_view playerRank);
// True when the player's rank has a row of the fleet table; a rank outside
// it (an edited or old save) is never intercepted.
bool rankMeetsFleet(std::string_view playerRank);

// Fills state.leadEnemy and state.extraEnemies (exactly `extraCount`
// records) for the player's rank and ship class. Every battle's lead enemy
// starts from a fresh record, like the extra ships. A rank outside the table
// generates nothing.
void generateFleet(Game& game, std::int32_t extraCount);

// Where the rules let bounties name their targets: when the player holds a
// bounty whose named target flies the lead enemy's class, one roll 1..100
// decides (namedTargetPercent or less) whether that captain leads the fleet;
// the lead ship then carries the target's name and one line says so.
// Returns whether the target leads it.
bool placeBountyTarget(Game& game);

// Gives one enemy record its captain (race, rank, generated name) and builds
// its ship type. affiliation and battleState are not set.
void generateEnemy(Game& game, Ship& record, std::int32_t rankId, std::int32_t raceId,
                   std::int32_t shipTypeId);

// Installs 1..LB lasers, 1..MT missiles and 1..BH bombs with IDs rolled over
// the given ranges; a kind without mounts takes no roll. Railguns and heavy
// weapons are never installed on enemies.
void armEnemy(Game& game, Ship& record, IdRange lasers, IdRange missiles, IdRange bombs);

}  // namespace vk
