#pragma once
// Taking on, evaluating and closing missions; the player's relations.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/Mission.h"
#include "model/Player.h"

namespace vk {

class GameDatabase;
class MessageCatalog;
class Random;

// Catalog message numbers printed by the mission rules.
inline constexpr int kMsgMissionAlreadyTaken = 21;
inline constexpr int kMsgMiningPaid = 2013;
inline constexpr int kMsgMiningShort = 2014;
inline constexpr int kMsgBountyPaid = 2015;
inline constexpr int kMsgBountyNotDone = 2016;

// Fills `mission` from Mission_Data row `id` through the catalog accessors
// ("Null" arrives as "No Information", the gear decoded); state 0. A missing
// row leaves the fields empty and zero (the ID is still set).
void missionFromCatalog(Mission& mission, GameDatabase& db, std::int32_t id);

// Takes mission `id` on. When a mission of the same name is in progress,
// prints message 21 and changes nothing (returns false).
bool acceptMission(Player& player, GameDatabase& db, MessageCatalog& messages, std::ostream& out,
                   std::int32_t id);

// Marks Missions[index] completed, moves a copy to InactiveMissions (whose
// Progress starts again at 0, the won encounters since it was paid) and
// removes it; the order of the others stays. An index outside the list does
// nothing.
void closeMission(Player& player, std::size_t index);

// The mission office's evaluation of Missions[index]: a Mining mission is
// paid and closed when the player holds the amounts; a Bounty whose target
// has been destroyed (see markBountyTarget) is paid once and closed. Other
// types (and a mission without a catalog row) change nothing; a line says it
// cannot be completed at an office.
void evaluateMission(Player& player, GameDatabase& db, MessageCatalog& messages, std::ostream& out,
                     Random& random, std::size_t index);

// A ship of class `shipClass` was destroyed: the oldest Bounty in progress
// whose Target_Ship_Class is that class (either spelling) and whose target
// is still at large is marked done (Mission_State 1, "Partially Completed":
// the target is down, the bounty not yet paid). Returns whether one was.
// With `captainName` given, a Bounty that names its target (Target_Name is
// known) is marked only when the destroyed ship's captain is that target.
bool markBountyTarget(Player& player, std::string_view shipClass, const std::string* captainName = nullptr);
// Whether a Bounty names the captain it is after.
bool namesTarget(const Mission& mission);
// The oldest Bounty in progress whose named target flies a ship of class
// `shipClass`, or nullptr.
const Mission* namedBountyFor(const Player& player, std::string_view shipClass);
// Whether a Bounty's target has been destroyed and its bounty is due.
bool bountyTargetDestroyed(const Mission& mission);

// The finish condition of an Alliance contract: how much `Progress` it
// needs. A "Main" contract (fleet duty) needs Duration / 5 won encounters
// (at least one) after it was taken; an "EA" contract (an errand) needs its
// named system reached once (1), or, without a known system, won encounters
// as a fleet duty. Every other type has no such condition (0).
std::int32_t contractGoal(const Mission& mission);
// Whether the contract counts won encounters (as opposed to an errand to a
// named system).
bool countsWonEncounters(const Mission& mission);

// A ship battle won outright: every fleet duty in progress is one won
// encounter further, and so is every closed mission (its Progress counts the
// won encounters since it was paid) that has rested fewer than `restWins`.
void countWonEncounter(Player& player, std::int32_t restWins = 0);
// Whether contract `id` was paid fewer than `restWins` won encounters ago:
// an office does not offer it again until then.
bool restingAfterPayment(const Player& player, std::int32_t id, std::int32_t restWins);
// The player has arrived in `system` (a planet's name, or the planet a
// station is named after): every errand in progress to that system is done.
void noteArrival(Player& player, const std::string& system);
// The system a station belongs to: its name without the last word ("Sable
// Nine Alpha" -> "Sable Nine"); a name of one word is its own system.
std::string systemOfStation(const std::string& stationName);

// The affinity of the relation with that name; a party met for the first
// time gets a relation with a random affinity -20..20.
std::int32_t relationAffinity(Player& player, Random& random, const std::string& name);

// Appends a relation.
void addRelation(Player& player, const std::string& name, std::int32_t affinity);

}  // namespace vk
