#include "model/MissionRules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>

#include "data/GameDatabase.h"
#include "model/Catalog.h"
#include "model/Saturating.h"
#include "platform/Random.h"

namespace vk {
namespace {

void printMessage(MessageCatalog& messages, std::ostream& out, int number) {
    out << messages.text(number) << '\n';
}

// What an evaluation says of a mission that no office can complete.
void notCompletableHere(std::ostream& out, const Mission& mission) {
    out << mission.Name << " cannot be completed at a mission office; it stays in progress." << '\n';
}

}  // namespace

void missionFromCatalog(Mission& mission, GameDatabase& db, std::int32_t id) {
    findMissionRow(db, id);  // the accessors below read the looked-up row
    const MissionRow row = db.mission();
    mission.ID = id;
    mission.Name = db.missionName();
    mission.Description = db.missionDescription();
    mission.Type = db.missionType();
    mission.CBE_Lvl_Req = row.CBE_Lvl_Req;
    mission.Ship_Class_Req = db.missionShipClassReq();
    mission.Item_Req = db.missionItemReq();
    mission.Duration = row.Duration;
    mission.Difficulty = db.missionDifficulty();
    mission.Locale_Sector = db.missionLocaleSector();
    mission.Locale_System = db.missionLocaleSystem();
    mission.Target_Name = db.missionTargetName();
    mission.Target_Ship_Class = db.missionTargetShipClass();
    mission.Bounty = db.missionBounty();
    mission.Xarn_Reward = row.Xarn_Reward;
    mission.Ruby_Reward = db.missionRubyReward();
    mission.Diamond_Reward = db.missionDiamondReward();
    mission.Draconic_Reward = db.missionDraconicReward();
    mission.Lithium_Reward = db.missionLithiumReward();
    mission.Platinum_Reward = db.missionPlatinumReward();
    mission.Uranium_Reward = db.missionUraniumReward();
    mission.Plutonium_Reward = db.missionPlutoniumReward();
    mission.Nuclear_Waste_Reward = row.Nuclear_Waste_Reward;
    mission.CEXP_Reward = row.CEXP_Reward;
    // Decoding the gear may look up a ship or weapon on the same instance;
    // every other field is read by then.
    mission.Item_Reward = db.gearReward();
    mission.Mission_State = kMissionInProgress;
}

bool acceptMission(Player& player, GameDatabase& db, MessageCatalog& messages, std::ostream& out,
                   std::int32_t id) {
    findMissionRow(db, id);
    const std::string name = db.missionName();
    for (const Mission& m : player.Missions) {
        if (m.Name == name) {
            printMessage(messages, out, kMsgMissionAlreadyTaken);
            return false;
        }
    }
    player.Missions.emplace_back();
    missionFromCatalog(player.Missions.back(), db, id);
    return true;
}

void closeMission(Player& player, std::size_t index) {
    if (index >= player.Missions.size()) return;
    Mission& mission = player.Missions[index];
    mission.Mission_State = kMissionCompleted;
    // A mission is closed when it has been paid.
    player.record.contractsPaid = saturatingAdd(player.record.contractsPaid, 1);
    player.InactiveMissions.push_back(mission);
    // A closed mission counts the won encounters since it was paid.
    player.InactiveMissions.back().Progress = 0;
    player.Missions.erase(player.Missions.begin() + static_cast<std::ptrdiff_t>(index));
}

void evaluateMission(Player& player, GameDatabase& db, MessageCatalog& messages, std::ostream& out,
                     Random& random, std::size_t index) {
    if (index >= player.Missions.size()) return;
    // A mission whose ID names no catalog row (one read back from a save) has
    // no type to evaluate; the cache still holds whatever offer was read last.
    const std::optional<MissionRow> found = findMissionRow(db, player.Missions[index].ID);
    if (!found) {
        notCompletableHere(out, player.Missions[index]);
        return;
    }
    const MissionRow& row = *found;

    if (row.Type == "Mining") {
        // The seven delivered resources, in payment order; Xarn and Nuclear
        // Waste are not asked for.
        struct Delivery {
            std::int32_t amount;
            std::int32_t held;
            void (Ship::*take)(std::int32_t, Op);
        };
        const std::array<Delivery, 7> deliveries = {{
            {db.missionRubyReward(), player.Rubies, &Ship::adjustRubies},
            {db.missionDiamondReward(), player.Diamonds, &Ship::adjustDiamonds},
            {db.missionDraconicReward(), player.Draconic, &Ship::adjustDraconic},
            {db.missionLithiumReward(), player.Lithium, &Ship::adjustLithium},
            {db.missionPlatinumReward(), player.Platinum, &Ship::adjustPlatinum},
            {db.missionUraniumReward(), player.Uranium, &Ship::adjustUranium},
            {db.missionPlutoniumReward(), player.Plutonium, &Ship::adjustPlutonium},
        }};
        for (const Delivery& d : deliveries) {
            if (d.held < d.amount) {
                printMessage(messages, out, kMsgMiningShort);
                return;
            }
        }
        printMessage(messages, out, kMsgMiningPaid);
        const int multiplierRoll = random.next();
        const float multiplier = static_cast<float>(multiplierRoll % 3 + 1);
        std::int32_t payment = 0;
        for (const Delivery& d : deliveries) {
            if (d.amount == 0) continue;
            const float owed = static_cast<float>(d.amount) * multiplier + static_cast<float>(payment);
            // Truncated; a sum beyond the 32-bit range (absurd content) is
            // held at its largest (or smallest) value rather than overflowing.
            payment = saturatingCast<std::int32_t>(owed);
            (player.*d.take)(d.amount, Op::Sub);
        }
        player.adjustXarn(payment, Op::Add);
        noteXarnEarned(player.record, payment);
        closeMission(player, index);
    } else if (row.Type == "Bounty") {
        if (!bountyTargetDestroyed(player.Missions[index])) {
            printMessage(messages, out, kMsgBountyNotDone);
        } else {
            // The bounty's own target is down: it pays once and is closed.
            printMessage(messages, out, kMsgBountyPaid);
            player.adjustXarn(db.missionBounty(), Op::Add);
            noteXarnEarned(player.record, db.missionBounty());
            closeMission(player, index);
        }
    } else {
        // Transport, Stock, Survey, Main, EA and any other type: no office
        // evaluates them, and the player is told so.
        notCompletableHere(out, player.Missions[index]);
    }
}

bool bountyTargetDestroyed(const Mission& mission) {
    return mission.Type == "Bounty" && mission.Mission_State == kMissionPartiallyCompleted;
}

bool namesTarget(const Mission& mission) {
    return mission.Type == "Bounty" && !mission.Target_Name.empty() && mission.Target_Name != "No Information";
}

const Mission* namedBountyFor(const Player& player, std::string_view shipClass) {
    for (const Mission& mission : player.Missions) {
        if (mission.Mission_State != kMissionInProgress || !namesTarget(mission)) continue;
        if (sameShipClass(mission.Target_Ship_Class, shipClass)) return &mission;
    }
    return nullptr;
}

bool markBountyTarget(Player& player, std::string_view shipClass, const std::string* captainName) {
    // Missions are kept in the order they were taken, the oldest first.
    for (Mission& mission : player.Missions) {
        if (mission.Type != "Bounty" || mission.Mission_State != kMissionInProgress) continue;
        if (!sameShipClass(mission.Target_Ship_Class, shipClass)) continue;
        if (captainName != nullptr && namesTarget(mission) && *captainName != mission.Target_Name) continue;
        mission.Mission_State = kMissionPartiallyCompleted;
        return true;
    }
    return false;
}

namespace {

constexpr const char* kUnknownText = "No Information";  // what "Null" arrives as
constexpr std::int32_t kDaysPerEncounter = 5;

bool namesSystem(const Mission& mission) {
    return !mission.Locale_System.empty() && mission.Locale_System != kUnknownText;
}

}  // namespace

bool countsWonEncounters(const Mission& mission) {
    return mission.Type == "Main" || (mission.Type == "EA" && !namesSystem(mission));
}

std::int32_t contractGoal(const Mission& mission) {
    if (countsWonEncounters(mission)) return std::max<std::int32_t>(1, mission.Duration / kDaysPerEncounter);
    if (mission.Type == "EA") return 1;
    return 0;
}

void countWonEncounter(Player& player, std::int32_t restWins) {
    for (Mission& mission : player.Missions) {
        if (countsWonEncounters(mission) && mission.Progress < contractGoal(mission)) mission.Progress += 1;
    }
    for (Mission& closed : player.InactiveMissions) {
        if (closed.Progress < restWins) closed.Progress += 1;
    }
}

bool restingAfterPayment(const Player& player, std::int32_t id, std::int32_t restWins) {
    // The latest payment of the contract decides.
    for (auto closed = player.InactiveMissions.rbegin(); closed != player.InactiveMissions.rend(); ++closed) {
        if (closed->ID == id) return closed->Progress < restWins;
    }
    return false;
}

void noteArrival(Player& player, const std::string& system) {
    for (Mission& mission : player.Missions) {
        if (mission.Type == "EA" && namesSystem(mission) && mission.Locale_System == system)
            mission.Progress = contractGoal(mission);
    }
}

std::string systemOfStation(const std::string& stationName) {
    const std::size_t blank = stationName.rfind(' ');
    if (blank == std::string::npos || blank == 0) return stationName;
    return stationName.substr(0, blank);
}

std::int32_t relationAffinity(Player& player, Random& random, const std::string& name) {
    for (const Relation& r : player.Relations) {
        if (r.Relation_Name == name) return r.Relation_Affinity;
    }
    const int roll = random.next();
    const std::int32_t affinity = roll % 41 - 20;
    addRelation(player, name, affinity);
    return affinity;
}

void addRelation(Player& player, const std::string& name, std::int32_t affinity) {
    player.Relations.push_back(Relation{name, affinity});
}

}  // namespace vk
