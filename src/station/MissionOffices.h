#pragma once
// The two mission offices of every station: the Bounty Office and the Earth
// Alliance Field Office. Both run the same visit: browse the catalog's offers
// of the office's types, read one in full and take it on, or have a mission
// in progress evaluated.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vk {

struct Game;
struct Station;

enum class MissionOffice { Bounty, Field };

// Catalog messages of the offices.
inline constexpr int kMsgOfficeDeclined = 29;

// One visit of an office at `station` (where a contract's gear reward is
// stored); returns to the station menu.
void bountyOffice(Game& game, Station* station = nullptr);
void fieldOffice(Game& game, Station* station = nullptr);
void visitMissionOffice(Game& game, MissionOffice office, Station* station = nullptr);

// The office's menu: 1 undertake, 2 evaluation, 3 leave. Any other entry
// prints message 5 and counts as 1.
int officeMenu(Game& game, MissionOffice office);

// Lists the offers of the office's types up to the captain's CE level and
// reads a number into `chosenMission`. True when the number is 0 or one of
// the IDs listed; a failed row count, an empty table or a number that was
// not listed (message 5) give false. Where the rules say so, a contract
// paid too few won encounters ago and an errand to the system of `station`
// are not listed.
bool missionList(Game& game, MissionOffice office, std::int32_t& chosenMission, const Station* station = nullptr);

// Shows Mission_Data row `id` in full and asks whether to take it on; true
// for yes, otherwise message 29 and false.
bool missionInformation(Game& game, std::int32_t id);

// The evaluation of Missions[index] when the rules let Alliance contracts
// be finished and the mission has a finish condition (contractGoal above 0):
// a contract whose condition is met pays what its offer shows (bounty and
// resources, experience, the gear stored at `station`) and is closed;
// otherwise one line says how far it has come. Returns false when the
// mission has no such condition and the ordinary evaluation applies.
bool evaluateContract(Game& game, std::size_t index, Station* station);

// Lists the missions in progress and reads a choice: the index into
// Missions, or nullopt for 0, an empty list or a number that names no
// mission (message 5).
std::optional<std::size_t> missionChooser(Game& game);

}  // namespace vk
