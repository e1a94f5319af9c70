/*
 * Runs a visit to one of a station's two mission offices, from the menu to taking on a mission or
 * having one evaluated. The undertake path passes a catalog ID along in state.chosenMission:
 * missionList fills it, missionInformation shows that row and asks, and acceptMission takes it on.
 * The evaluation path works with an index into player.Missions instead; evaluateContract looks at
 * the mission first, and the ordinary evaluateMission runs when that returns false. Offers are
 * read through game.data.missionData, whose accessors take no ID and answer for the row loaded
 * last, so a load has to come before them.
 */
#include "station/MissionOffices.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/RewardTable.h"
#include "data/ErrorLog.h"
#include "data/GameDatabase.h"
#include "game/Amounts.h"
#include "game/Career.h"
#include "game/Game.h"
#include "model/Catalog.h"
#include "model/MissionRules.h"
#include "model/Saturating.h"
#include "station/Storage.h"

namespace vk {
namespace {

// The fixed wording of one office and the mission types it deals in. The three menu entries carry
// their own numbers, which must stay in step with the 1 to 3 that officeMenu accepts and
// visitMissionOffice acts on.
struct OfficeTexts {
    std::array<const char*, 2> opening;
    std::array<const char*, 3> menu;
    std::vector<std::string> types;  // mission types the office lists
};

// Both text sets are function statics, built once on the first call, so the returned reference
// stays valid for later callers. A value other than Bounty gets the field office's texts.
const OfficeTexts& textsOf(MissionOffice office) {
    static const OfficeTexts bounty{
        {"Welcome to the Bounty Procurement offices aboard this station.  Here you can undertake "
         "missions from any number of entities who will reward you for your valued assisstance in "
         "helping them with their needs.",
         "Please note that the mission provider is not responbible for any damages or injuries your "
         "ship or crew may sustain during the court of a mission and that under law you have no "
         "rights to seek recompense for such events."},
        {"1) Undertake a new bounty", "2) Request bounty evaluation", "3) Leave the bounty office"},
        {"Bounty"}};
    static const OfficeTexts field{
        {"Welcome to the Earth Alliance Field offices aboard this station.  Here you can undertake "
         "missions for the Earth Alliance.",
         "Please note that if your ship should be destroyed while undertaking a mission for the Earth "
         "Alliance it cannot be replaced due to the current nature of the EA economy due to the "
         "attempted coup.  You will, however, be compensated for some of the loss."},
        {"1) Undertake a new mission", "2) Request mission evaluation",
         "3) Leave the Earth Alliance Field office"},
        {"Main", "EA"}};
    return office == MissionOffice::Bounty ? bounty : field;
}

std::ostream& console(Game& game) { return game.console.out(); }

void catalogLine(Game& game, int number) { console(game) << game.data.messages.text(number) << '\n'; }

int promptForNumber(Game& game) {
    console(game) << ">";
    return game.console.readChoice();
}

// The mission type as the player reads it: "EA" is spelled out.
std::string missionKindName(const std::string& type) { return type == "EA" ? "Earth Alliance" : type; }

// The type is compared exactly, including case. "Main" and "EA" belong to the field office and
// "Bounty" to the other one, so a catalog row with a different type is listed by neither.
bool officeLists(const OfficeTexts& texts, const std::string& type) {
    return std::find(texts.types.begin(), texts.types.end(), type) != texts.types.end();
}

}  // namespace

void bountyOffice(Game& game, Station* station) { visitMissionOffice(game, MissionOffice::Bounty, station); }

void fieldOffice(Game& game, Station* station) { visitMissionOffice(game, MissionOffice::Field, station); }

// Handles one menu answer and returns; there is no loop back to the office menu. Choice 3 matches
// neither branch and simply ends the visit.
void visitMissionOffice(Game& game, MissionOffice office, Station* station) {
    GameState& state = game.state;
    const int choice = officeMenu(game, office);
    if (choice == 1) {
        // missionList writes the number into state.chosenMission even when it rejects it, so its
        // result has to be tested before the number is used. A true result with 0 is the player's
        // cancel.
        if (!missionList(game, office, state.chosenMission, station) || state.chosenMission == 0) return;
        state.missionConfirmed = missionInformation(game, state.chosenMission);
        // acceptMission is reached only after a yes, because the left side of the condition is
        // tested first. It can still refuse, and then no "Mission taken" line appears.
        if (state.missionConfirmed && acceptMission(game.player, game.data.missionData, game.data.messages,
                                                    console(game), state.chosenMission)) {
            // Relies on the mission just accepted being the last element of Missions.
            const Mission& taken = game.player.Missions.back();
            console(game) << "Mission taken: " << taken.Name << " (" << missionKindName(taken.Type) << ")."
                          << '\n';
        }
        return;
    }
    if (choice == 2) {
        const std::optional<std::size_t> index = missionChooser(game);
        if (!index) return;
        // In this branch chosenMission holds a zero-based index into Missions, whereas the
        // undertake path keeps a catalog ID in it.
        state.chosenMission = static_cast<std::int32_t>(*index);
        // True means the contract has been dealt with, whether it was paid, is not finished yet or
        // found no room for its gear. The ordinary evaluation must not run on top of that.
        if (evaluateContract(game, *index, station)) return;
        // Copied before the evaluation, because a mission that gets closed leaves the list and the
        // index would then name another mission or none at all.
        const Mission evaluated = game.player.Missions[*index];
        // The number of missions before the evaluation. A smaller number afterwards is how the
        // code below recognises that the mission was closed: with 3 before and 2 after, the bounty
        // counts as paid.
        const std::size_t open = game.player.Missions.size();
        evaluateMission(game.player, game.data.missionData, game.data.messages, console(game),
                        game.random, *index);
        // A bounty paid (and closed) brings the experience its offer shows
        // where the rules pay it.
        if (game.rules.bountyPaysExperience && evaluated.Type == "Bounty" && game.player.Missions.size() < open &&
            evaluated.CEXP_Reward > 0) {
            console(game) << "You gain " << groupedNumber(evaluated.CEXP_Reward) << " experience." << '\n';
            gainExperience(game, evaluated.CEXP_Reward);
        }
    }
}

// Prints the opening texts once and then the menu, which is repeated only when the rules ask again
// after a wrong entry. The result is therefore 1, 2 or 3 in every case.
int officeMenu(Game& game, MissionOffice office) {
    const OfficeTexts& texts = textsOf(office);
    std::ostream& out = console(game);
    for (const char* line : texts.opening) out << line << '\n';
    int choice = 0;
    while (true) {
        out << "Please choose from the following options:" << '\n' << '\n';
        for (const char* line : texts.menu) out << line << '\n';
        choice = promptForNumber(game);
        if (choice >= 1 && choice <= 3) break;
        sayInvalidChoice(game);
        // Under the written rules the undertake path follows; where the
        // rules ask again, the menu does.
        if (!game.rules.reaskInvalidEntry) {
            choice = 1;
            break;
        }
    }
    // The station menu's choice member carries the office's answer too.
    game.state.stationChoice = choice;
    return choice;
}

namespace {

// Whether the rules keep an offer out of the office's list at `station`: a
// contract paid too few won encounters ago, or an errand to the station's
// own system.
bool heldBack(Game& game, const MissionRow& row, std::int32_t id, const Station* station) {
    // A contractRestWins of 0 or less switches the resting period off, and restingAfterPayment is
    // then not consulted.
    if (game.rules.contractRestWins > 0 && restingAfterPayment(game.player, id, game.rules.contractRestWins))
        return true;
    // Concerns rows of type "EA" alone; "Main" missions and bounties are listed even in their own
    // system. Without a station there is no system to compare with, so nothing is held back here.
    if (game.rules.errandsFromElsewhere && station != nullptr && row.Type == "EA") {
        // The system comes from the row currently loaded in missionData, not from the row
        // argument. The caller must therefore have loaded this very offer just before the call, as
        // the loop in missionList does.
        const std::string system = game.data.missionData.missionLocaleSystem();
        if (system == systemOfStation(station->Name)) return true;
    }
    return false;
}

}  // namespace

// Counts the catalog's rows, prints the offers that pass the filters while remembering their IDs,
// and accepts an answer only if it is 0 or one of those IDs.
bool missionList(Game& game, MissionOffice office, std::int32_t& chosenMission, const Station* station) {
    const OfficeTexts& texts = textsOf(office);
    std::ostream& out = console(game);
    out << "Here are the currently available missions.  Please choose one from the list:" << '\n';

    // The offer count comes from the office's own connection. A file that
    // cannot be opened counts as a failed count too, so the player is told
    // instead of seeing an empty office.
    DbConnection& db = game.data.missionOfficeDb;
    bool failed = false;
    db.openGameData(failed);
    // The outcome is kept in a variable of its own because closeConnection below is handed the
    // same failed flag. The connection is closed whether or not opening or counting went well.
    bool countFailed = failed;
    int count = 0;
    if (!countFailed) {
        count = db.countRows("Mission_Data", failed);
        countFailed = failed;
    }
    db.closeConnection(failed);
    if (countFailed) {
        out << "An error has occured.  Check the log and notify the developer's." << '\n';
        failed = false;
        count = 0;
        return false;
    }
    // An empty table ends the visit without a message and without a prompt.
    if (count <= 0) return false;

    out << "0) Cancel" << '\n';
    GameDatabase& catalog = game.data.missionData;
    std::vector<std::int32_t> listed;
    {
        // Offers whose IDs leave gaps fail alike: each cause is logged once.
        ErrorLog::Repeats repeats(game.data.errorLog, "offers");
        // The row count serves as the highest ID to try: a count of 12 loads IDs 1 to 12. The
        // catalog ID doubles as the menu number, so the numbers on screen can skip, for example 2,
        // 5, 9.
        for (std::int32_t id = 1; id <= count; ++id) {
            catalog.load(id, "Mission_Data", "select from");
            const MissionRow row = catalog.mission();
            // The captain's level must reach the requirement; an equal level is enough. heldBack
            // comes last, so it is asked only about offers that would otherwise be shown.
            if (row.CBE_Lvl_Req <= game.player.CEXPLvl && officeLists(texts, row.Type) &&
                !heldBack(game, row, id, station)) {
                out << id << ") " << row.Name << '\n';
                listed.push_back(id);
            }
        }
    }
    chosenMission = promptForNumber(game);
    // Only an offer that was listed can be taken: not another office's, not
    // one above the captain's level, not a row that does not exist.
    if (chosenMission != 0 && std::find(listed.begin(), listed.end(), chosenMission) == listed.end()) {
        sayInvalidChoice(game);
        return false;
    }
    return true;
}

// Loads the row again, since after missionList the catalog stands on the last ID it tried and not
// on the chosen one. The values come partly from the copied row and partly from accessors that
// read the loaded row, so no other load may come between the lines.
bool missionInformation(Game& game, std::int32_t id) {
    GameDatabase& db = game.data.missionData;
    db.load(id, "Mission_Data", "select from");
    const MissionRow row = db.mission();
    std::ostream& out = console(game);
    out << db.missionName() << "'s Mission Information:" << '\n';
    out << "Description: " << db.missionDescription() << '\n';
    out << "Type: " << db.missionType() << '\n';
    out << "Duration: " << row.Duration << '\n';
    out << "Difficulty: " << db.missionDifficulty() << '\n';
    out << "Location: " << db.missionLocaleSector() << ", " << db.missionLocaleSystem() << '\n';
    out << "CBE Level Requirement: " << row.CBE_Lvl_Req << '\n';
    out << "Ship Class Requirement: " << db.missionShipClassReq() << '\n';
    out << "Weapon/Module Requirement: " << db.missionItemReq() << '\n';
    out << "Target Name: " << db.missionTargetName() << '\n';
    out << "Target Ship Class: " << db.missionTargetShipClass() << '\n';
    out << '\n' << '\n' << "Rewards: " << '\n';
    out << "Bounty: " << db.missionBounty() << '\n';
    out << "Xarn: " << row.Xarn_Reward << '\n';
    out << "Rubies: " << db.missionRubyReward() << '\n';
    out << "Diamonds: " << db.missionDiamondReward() << '\n';
    out << "Draconic: " << db.missionDraconicReward() << '\n';
    out << "Lithium: " << db.missionLithiumReward() << '\n';
    out << "Platinum: " << db.missionPlatinumReward() << '\n';
    out << "Uranium: " << db.missionUraniumReward() << '\n';
    out << "Plutonium: " << db.missionPlutoniumReward() << '\n';
    out << "Nuclear Waste: " << row.Nuclear_Waste_Reward << '\n';
    out << "EXP: " << row.CEXP_Reward << '\n';
    // Decoding the gear may look up a ship or weapon; everything else is printed by then.
    out << "Gear: " << db.gearReward() << '\n';
    out << '\n' << '\n';
    // A yes only reports the decision; taking the mission on is left to the caller. Any other
    // outcome prints the declining message first.
    if (game.console.askYesNo("Are you sure you want to undertake this mission?")) return true;
    catalogLine(game, kMsgOfficeDeclined);
    return false;
}

namespace {

// Why a contract cannot be paid yet.
void sayProgress(Game& game, const Mission& mission) {
    std::ostream& out = console(game);
    if (countsWonEncounters(mission)) {
        out << wrapped(mission.Name + ": " + std::to_string(mission.Progress) + " of " +
                       std::to_string(contractGoal(mission)) + " won encounters since the contract was taken.")
            << '\n';
    } else {
        out << wrapped(mission.Name + ": not done yet. Reach the " + mission.Locale_System +
                       " system first: dock at one of its stations or land on its planet.")
            << '\n';
    }
}

// The contract's gear: a weapon or a ship, from the catalog row's code ("W"
// + a weapon ID, "S" + a ship ID; the mission keeps only the decoded name).
struct Gear {
    std::int32_t id = 0;
    std::string_view category;
};

// Decodes the reward code of the mission's catalog row: "W12" gives weapon 12 and "S3" gives ship
// 3. A missing row, a code shorter than two characters or another first letter gives nullopt,
// which the caller treats as a contract without gear.
std::optional<Gear> gearOf(Game& game, const Mission& mission) {
    const std::optional<MissionRow> row = findMissionRow(game.data.missionData, mission.ID);
    if (!row || row->Item_Reward.size() < 2) return std::nullopt;
    const char kind = row->Item_Reward[0];
    if (kind != 'W' && kind != 'S') return std::nullopt;
    // std::stoi throws when no number follows the letter or when it is too large for an int. Both
    // cases end as "no gear" instead of interrupting the evaluation.
    try {
        const std::int32_t id = static_cast<std::int32_t>(std::stoi(row->Item_Reward.substr(1)));
        return Gear{id, kind == 'W' ? kCategoryWeapon : kCategoryShip};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Works in a fixed order: check the condition, store the gear, show and book the rewards, close
// the mission, then give the experience. True tells the caller that the mission has been handled
// here, even if nothing was paid.
bool evaluateContract(Game& game, std::size_t index, Station* station) {
    Player& player = game.player;
    if (!game.rules.finishAllianceContracts || index >= player.Missions.size()) return false;
    // A copy, because the mission's experience reward is still read after closeMission has taken
    // the entry off the list.
    const Mission mission = player.Missions[index];
    if (contractGoal(mission) <= 0) return false;
    // Progress equal to the goal counts as fulfilled: with a goal of 5, a progress of 4 is
    // reported as unfinished and 5 is paid.
    if (mission.Progress < contractGoal(mission)) {
        sayProgress(game, mission);
        return true;
    }
    std::ostream& out = console(game);
    // The gear goes into the station's storage first, with the storage's
    // own dialogs; without room for it nothing is paid yet and the contract
    // can be reported again, so the office promises payment only once the
    // gear is stored.
    const std::optional<Gear> gear = station != nullptr ? gearOf(game, mission) : std::nullopt;
    if (!gear) {
        out << wrapped(mission.Name + ": contract fulfilled. The Earth Alliance pays as promised.") << '\n';
    } else {
        out << wrapped(mission.Name + ": contract fulfilled. Its reward includes the " + mission.Item_Reward +
                       ", to be stored here.")
            << '\n';
        // This return comes before anything is booked or closed, so the contract stays in the list
        // with its progress. Moving the payment above it would let the same contract pay again on
        // the next report.
        if (storeWithRoom(game, *station, gear->id, gear->category) != StoreResult::Stored) {
            out << wrapped("There is no room for the " + mission.Item_Reward + " at " + station->Name +
                           ". Make room and report the contract again.")
                << '\n';
            return true;
        }
        out << wrapped(mission.Item_Reward + " has been stored at " + station->Name + ".") << '\n';
        out << "The Earth Alliance pays as promised." << '\n';
    }
    RewardTally tally{};
    // The bounty is paid in Xarn and joins the Xarn reward: 500 Xarn and a bounty of 1000 make
    // 1500, held at the integer limit if the sum would exceed it. The same index is used for the
    // tally and for adjustResource, so the order matters. Platinum has index 5 here, unlike in the
    // eight-entry price lists, where that index is Uranium.
    const std::int32_t resources[9] = {
        saturatingAdd(mission.Xarn_Reward, mission.Bounty), mission.Ruby_Reward, mission.Diamond_Reward,
        mission.Draconic_Reward, mission.Lithium_Reward, mission.Platinum_Reward, mission.Uranium_Reward,
        mission.Plutonium_Reward, mission.Nuclear_Waste_Reward};
    for (int i = 0; i < 9; ++i) tally[static_cast<std::size_t>(i)] = resources[i];
    tally[kTallyExp] = mission.CEXP_Reward;
    showRewardTable(game, tally, false);
    for (int i = 0; i < 9; ++i) adjustResource(player, i, resources[i], Op::Add);
    // The record is given the combined sum, so the bounty counts as earned Xarn too.
    noteXarnEarned(player.record, resources[0]);
    closeMission(player, index);
    gainExperience(game, mission.CEXP_Reward);
    return true;
}

// Shows the missions from 1 upwards, which keeps 0 free for cancelling, and turns the answer back
// into an index. With three missions, 3 gives index 2 and 4 is refused.
std::optional<std::size_t> missionChooser(Game& game) {
    std::ostream& out = console(game);
    const std::vector<Mission>& missions = game.player.Missions;
    out << "Please choose one of the following missions to evaluate:" << '\n';
    if (missions.empty()) {
        out << "You have not undertaken any missions yet." << '\n';
        return std::nullopt;
    }
    out << "0) Cancel" << '\n';
    for (std::size_t i = 0; i < missions.size(); ++i) out << i + 1 << ") " << missions[i].Name << '\n';
    const int n = promptForNumber(game);
    if (n == 0) return std::nullopt;
    // Negative numbers are caught before the cast to an unsigned type, which would turn them into
    // very large values.
    if (n < 0 || static_cast<std::size_t>(n) > missions.size()) {
        sayInvalidChoice(game);
        return std::nullopt;
    }
    return static_cast<std::size_t>(n - 1);
}

}  // namespace vk
