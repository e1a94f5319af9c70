#include "battle/Fleet.h"

#include <string>

#include "game/Amounts.h"
#include "game/Game.h"
#include "model/MissionRules.h"

namespace vk {

namespace {

// Every enemy captain's name grows from the same seed word, whatever the race.
constexpr const char* kNameSeed = "Humanoid";
constexpr IdRange kRaceIds{1, 7};
// How often a name already in the fight is drawn again before a number sets
// it apart.
constexpr int kNameAttempts = 8;

// Whether a name is already borne in the fight to come by someone other than
// `record`: the captain, a wingman or another ship of the fleet.
bool nameInFight(const Game& game, const Ship& record, const std::string& name) {
    if (name.empty() || name == game.player.captainName) return true;
    for (const Player& wingman : game.player.Wingmen)
        if (wingman.captainName == name) return true;
    const GameState& state = game.state;
    if (&state.leadEnemy != &record && state.leadEnemy.captainName == name) return true;
    for (const Ship& other : state.extraEnemies)
        if (&other != &record && other.captainName == name) return true;
    return false;
}

}  // namespace

// Player's rank, enemy rank IDs, ship types (and with a "Titan"), lasers,
// missiles, bombs. The Commodore's bomb range is narrower than the two rows
// before it; that is how the table is.
const std::array<FleetRow, 9> kFleetTable = {{
    {"Private", 1, false, {1, 5}, {1, 5}, false, {1, 5}, {32, 36}, {103, 107}},
    {"Private First Class", 2, true, {1, 10}, {1, 10}, false, {1, 10}, {32, 38}, {103, 107}},
    {"Sub-Lieutenant", 3, true, {1, 10}, {1, 10}, false, {1, 10}, {32, 42}, {103, 107}},
    {"Lieutenant", 4, true, {1, 10}, {1, 10}, false, {1, 13}, {32, 44}, {103, 110}},
    {"Lieutenant-Commander", 5, true, {1, 16}, {1, 16}, false, {1, 18}, {32, 50}, {103, 113}},
    {"Commander", 6, true, {1, 21}, {1, 21}, false, {1, 21}, {32, 55}, {103, 117}},
    {"Captain", 7, true, {1, 26}, {1, 26}, false, {1, 25}, {32, 65}, {103, 121}},
    {"Commodore", 8, true, {1, 35}, {1, 35}, false, {1, 27}, {32, 87}, {103, 113}},
    {"Admiral", 9, true, {1, 35}, {1, 43}, true, {1, 30}, {32, 101}, {103, 125}},
}};

std::optional<FleetRow> fleetRowFor(std::string_view playerRank) {
    for (const FleetRow& row : kFleetTable) {
        if (row.playerRank == playerRank) return row;
    }
    return std::nullopt;
}

bool rankMeetsFleet(std::string_view playerRank) { return fleetRowFor(playerRank).has_value(); }

bool placeBountyTarget(Game& game) {
    if (!game.rules.namedBountyTargets) return false;
    Ship& lead = game.state.leadEnemy;
    const Mission* bounty = namedBountyFor(game.player, lead.Class);
    if (bounty == nullptr) return false;
    const int roll = game.random.roll(100);
    if (roll > game.rules.namedTargetPercent) return false;
    lead.captainName = bounty->Target_Name;
    game.console.out() << wrapped(bounty->Target_Name + " leads this fleet: the target of your bounty \"" +
                                  bounty->Name + "\".")
                       << "\n";
    return true;
}

void generateFleet(Game& game, std::int32_t extraCount) {
    GameState& state = game.state;
    Random& random = game.random;
    // Every battle starts from a fresh fleet, also when the player's rank
    // meets none: a ship of an earlier battle is never met (or looted) again.
    state.leadEnemy = Ship{};
    state.extraEnemies.clear();
    const std::optional<FleetRow> row = fleetRowFor(game.player.captainRank);
    if (!row) return;
    for (std::int32_t k = 0; k <= extraCount; ++k) {
        const std::int32_t raceId = random.between(kRaceIds.low, kRaceIds.high);
        const bool flyingTitan = row->checksTitan && game.player.Class == ShipClass::Titan;
        const IdRange types = flyingTitan ? row->titanShipTypes : row->shipTypes;
        const std::int32_t shipTypeId = random.between(types.low, types.high);
        std::int32_t rankId = 1;
        if (row->rollsEnemyRank) rankId = random.between(1, row->enemyRankHigh);

        // Every record starts fresh, the lead enemy included, so that nothing
        // of an earlier battle (mounts, weapons, effects, flags) carries over.
        Ship* record = nullptr;
        if (k == 0) {
            record = &state.leadEnemy;
        } else {
            state.extraEnemies.emplace_back();
            record = &state.extraEnemies.back();
        }
        generateEnemy(game, *record, rankId, raceId, shipTypeId);
        armEnemy(game, *record, row->lasers, row->missiles, row->bombs);
    }
}

void generateEnemy(Game& game, Ship& record, std::int32_t rankId, std::int32_t raceId,
                   std::int32_t shipTypeId) {
    GameDatabase& captains = game.data.enemyData;
    captains.load(raceId, "Race_Data");
    record.captainRace = captains.raceName();
    captains.load(rankId, "Rank_Data");
    record.captainRank = captains.rankName();
    buildShip(record, game.data.shipData, shipTypeId);
    record.captainName = game.data.nameData.generateName(kNameSeed, game.random);
    // Where the rules keep the names in a fight apart, a name that the
    // captain, a wingman or another enemy already bears is drawn again, and
    // after a few draws a number sets it apart.
    if (game.rules.distinctCaptainNames) {
        std::string& name = record.captainName;
        for (int attempt = 0; attempt < kNameAttempts && nameInFight(game, record, name); ++attempt)
            name = game.data.nameData.generateName(kNameSeed, game.random);
        const std::string drawn = name.empty() ? std::string("Raider") : name;
        for (int n = 2; nameInFight(game, record, name); ++n) name = drawn + " " + std::to_string(n);
    }
    // The captain serves the faction of its race (race IDs 1..7 in the order
    // of the faction table), so a hail looks up a real party.
    if (raceId >= 1 && raceId <= static_cast<std::int32_t>(kFactions.size()))
        record.affiliation = std::string(kFactions[static_cast<std::size_t>(raceId - 1)].affiliation);
}

void armEnemy(Game& game, Ship& record, IdRange lasers, IdRange missiles, IdRange bombs) {
    struct Armament {
        WeaponType type;
        IdRange ids;
    };
    const Armament kinds[] = {
        {WeaponType::Laser, lasers}, {WeaponType::Missile, missiles}, {WeaponType::Bomb, bombs}};
    for (const Armament& kind : kinds) {
        const std::int32_t count = record.mountCountOf(kind.type);
        if (count <= 0) continue;
        const std::int32_t n = game.random.between(1, count);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t weaponId = game.random.between(kind.ids.low, kind.ids.high);
            installWeapon(record, game.data.weaponData, weaponId, weaponTypeWordOf(kind.type));
        }
    }
}

}  // namespace vk
