#include "shell/ContentRequirements.h"

#include <algorithm>

#include "battle/Fleet.h"
#include "model/World.h"
#include "model/WorldGen.h"
#include "shell/NewGame.h"

namespace vk {

namespace {

// The numbered messages the game prints. Beside the fixed numbers of the
// menus, the hailing dialogue computes its numbers: the greetings are
// 47/57 (friendly), 67/77 (neutral), 87/97 (hostile) plus 0..3; a planet's
// reply to options 1..3 is 107 + 60 per option + 20 per band + 10 for a
// failure, plus 0..2 where the band and the outcome have three texts and
// 0..1 where they have two; the reply to option 5 is 347, 367 or 397 plus
// 0..4.
std::vector<IdSpan> messageNumbers() {
    std::vector<IdSpan> numbers = {{1, 1},   {3, 5},       {10, 21},     {26, 27}, {29, 29},
                                   {36, 41}, {1000, 1000}, {2000, 2024}, {347, 351}, {367, 371},
                                   {397, 401}};
    for (int base : {47, 57, 67, 77, 87, 97}) numbers.push_back({base, base + 3});
    for (int option = 0; option < 3; ++option) {
        for (int band = 0; band < 3; ++band) {
            for (bool success : {true, false}) {
                const int first = 107 + option * 60 + band * 20 + (success ? 0 : 10);
                const int texts = (band == 0) == success ? 3 : 2;
                numbers.push_back({first, first + texts - 1});
            }
        }
    }
    return numbers;
}

// The weapon IDs the starting menus offer and the enemy fleets of every
// rank are armed from.
std::vector<IdSpan> weaponIds() {
    std::vector<IdSpan> ids = startingWeaponIds();
    for (const FleetRow& row : kFleetTable) {
        for (const IdRange& range : {row.lasers, row.missiles, row.bombs}) ids.push_back({range.low, range.high});
    }
    return ids;
}

// The ship types the starting menu offers and the enemy fleets of every
// rank fly (the ships the bar hires are among them).
std::vector<IdSpan> shipIds() {
    std::vector<IdSpan> ids = startingShipIds();
    for (const FleetRow& row : kFleetTable) {
        for (const IdRange& range : {row.shipTypes, row.titanShipTypes}) ids.push_back({range.low, range.high});
    }
    return ids;
}

}  // namespace

std::vector<RequiredRows> gameContentRequirements() {
    int ranks = 0;  // the enemy captains' rank IDs
    for (const FleetRow& row : kFleetTable) ranks = std::max(ranks, row.enemyRankHigh);
    const int races = static_cast<int>(kFactions.size());
    return {
        {"Msg_Data", "messages", messageNumbers(), 0},
        {"Ship_Data", "ship types", shipIds(), 1},
        {"Weapon_Data", "the weapons of the starting menus and the enemy fleets", weaponIds(), 0},
        {"Mission_Data", "the starting mission", {{kStartingMissionId, kStartingMissionId}}, 0},
        {"Planet_Names", "planet names", {}, 1},
        {"Rank_Data", "ranks", {{1, ranks}}, 0},
        {"Race_Data", "races", {{1, races}}, 0},
        // A new world draws its planets' structures from these types.
        {"Def_Data", "planetary defenses", {{1, kMostStructureTypes}}, 0},
        {"Module_Data", "planetary shield modules", {{1, kMostStructureTypes}}, 0},
    };
}

std::string startUpProblem(const DataFiles& files) {
    return checkStaticDatabase(files.gameData, gameContentRequirements());
}

}  // namespace vk
