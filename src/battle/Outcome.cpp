/*
 * Settles a finished ship battle and, when the player's ship is lost, spends a stored clone. Each
 * beaten enemy has its hold filled, then adds shares of its cargo and experience, and a kill, to
 * one RewardTally, whose slots 0..8 are resources, with further slots for experience and for kills
 * by class. The wingmen's share comes off that tally before it is shown and credited to the
 * player. The steps draw from the same random generator, so reordering them changes the results.
 */
#include "battle/Outcome.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "battle/Wingmen.h"
#include "game/Amounts.h"
#include "game/Career.h"
#include "game/Game.h"
#include "model/Catalog.h"
#include "model/MissionRules.h"
#include "model/Saturating.h"
#include "model/StorageRules.h"

namespace vk {

// Gives a slot of the tally, not a bare class number: "Cruiser" gives kTallyFirstKill + 2. The
// order of the names must match the order in which creditTally reads the slots. An unknown class
// gives -1, which must be checked before indexing.
int killIndexOfClass(const std::string& shipClass) {
    static constexpr const char* kClasses[7] = {"Frigate",    "Destroyer",  "Cruiser", "Battle Cruiser",
                                                "Battleship", "Mothership", "Titan"};
    for (int i = 0; i < 7; ++i) {
        if (sameShipClass(shipClass, kClasses[i])) return kTallyFirstKill + i;
    }
    return -1;
}

// Rolls 1..40 give the whole amount, 41..75 give 15 percent and 76..100 give 25 percent. Fractions
// are dropped: an amount of 10 becomes 10, 1 or 2, and an amount of 3 can become 0.
int shareOf(Random& random, int amount) {
    int r = random.roll(100);
    if (r <= 40) return amount;
    if (r <= 75) return static_cast<int>(amount * 0.15);
    return static_cast<int>(amount * 0.25);
}

namespace {

// The rolled extras of one ship class: Platinum, Lithium, nuclear waste and
// experience, each a range (a range of 0..0 takes no roll).
struct ClassValues {
    const char* shipClass;
    int platinum[2];
    int lithium[2];
    int waste[2];
    int exp[2];
};

constexpr ClassValues kClassValues[] = {
    {"Frigate", {0, 0}, {45, 120}, {0, 0}, {80, 460}},
    {"Destroyer", {0, 0}, {260, 480}, {8, 25}, {120, 525}},
    {"Cruiser", {0, 0}, {345, 590}, {19, 36}, {245, 780}},
    {"Battle Cruiser", {1, 3}, {490, 680}, {34, 75}, {470, 989}},
    {"Battleship", {1, 5}, {690, 800}, {58, 120}, {525, 1020}},
    {"Mothership", {1, 6}, {745, 932}, {70, 145}, {635, 1345}},
    {"Titan", {1, 12}, {980, 1350}, {95, 988}, {1025, 4560}},
};

// Skipping the roll for an empty range affects the random sequence: a Frigate without a waste rule
// takes only the lithium and experience rolls here.
int rollRange(Random& random, const int (&range)[2]) {
    if (range[0] == 0 && range[1] == 0) return 0;
    return random.between(range[0], range[1]);
}

// Adds one ship's spoils to the tally: a share of each resource (doubled for
// a surrendered ship) and one share of its experience.
void addSpoils(Game& game, Ship& ship, RewardTally& tally, int factor) {
    // Must come before the shares are taken, since it sets the cargo and expValue they are read
    // from.
    prepareCargo(game, ship);
    const int percent = game.rules.shipLootPercent;
    for (int i = 0; i < 9; ++i) {
        int share = shareOf(game.random, resourceAt(ship, i));
        // The percentage applies to the share before the surrender factor: a share of 10 at 50
        // percent is 5, doubled to 10.
        if (percent != 100) share = saturatingCast<int>(static_cast<double>(share) * percent / 100.0);
        tally[i] = saturatingAdd(tally[i], saturatingMul(factor, share));
    }
    // Experience takes neither the loot percentage nor the surrender factor.
    int expShare = shareOf(game.random, ship.expValue);
    tally[kTallyExp] = saturatingAdd(tally[kTallyExp], expShare);
}

void creditTally(Game& game, const RewardTally& tally) {
    Player& player = game.player;
    for (int i = 0; i < 9; ++i) adjustResource(player, i, tally[i], Op::Add);
    noteXarnEarned(player.record, tally[0]);
    player.adjustFKills(tally[kTallyFirstKill + 0], Op::Add);
    player.adjustDKills(tally[kTallyFirstKill + 1], Op::Add);
    player.adjustCKills(tally[kTallyFirstKill + 2], Op::Add);
    player.adjustBCKills(tally[kTallyFirstKill + 3], Op::Add);
    player.adjustBKills(tally[kTallyFirstKill + 4], Op::Add);
    player.adjustMKills(tally[kTallyFirstKill + 5], Op::Add);
    player.adjustTKills(tally[kTallyFirstKill + 6], Op::Add);
    gainExperience(game, tally[kTallyExp]);
}

}  // namespace

// Overwrites what the ship held: six resources come from its type's catalog row, while lithium,
// waste, platinum and experience depend on its class.
void prepareCargo(Game& game, Ship& ship) {
    // The catalog cargo of the ship's type (a ship of no known type has none).
    if (std::optional<ShipRow> row = findShipRow(game.data.enemyData, ship.shipTypeId)) {
        ship.Xarn = row->Cargo[0];
        ship.Rubies = row->Cargo[1];
        ship.Diamonds = row->Cargo[2];
        ship.Draconic = row->Cargo[3];
        ship.Uranium = row->Cargo[4];
        ship.Plutonium = row->Cargo[5];
    }

    // Decides which extras are kept. The extras are rolled below whatever this gives, so it never
    // changes how many rolls are taken.
    int c = game.random.roll(150);
    int platinum = 0, lithium = 0, waste = 0, exp = 0;
    // A class outside the table takes none of these rolls and leaves all four values at 0.
    for (const ClassValues& values : kClassValues) {
        if (!sameShipClass(ship.Class, values.shipClass)) continue;
        platinum = rollRange(game.random, values.platinum);
        lithium = rollRange(game.random, values.lithium);
        // Where the rules let frigates carry a little nuclear waste, their
        // range takes the place of the table's none.
        const bool frigateWaste = game.rules.frigateWasteHigh > 0 && values.waste[1] == 0;
        const int wasteRange[2] = {game.rules.frigateWasteLow, game.rules.frigateWasteHigh};
        waste = rollRange(game.random, frigateWaste ? wasteRange : values.waste);
        exp = rollRange(game.random, values.exp);
        break;
    }
    // Rolls 1..25 leave all three fields as they were, 26..50 set lithium, 51..75 waste, 76..150
    // both, and 146..150 platinum too.
    if (c >= 26 && c <= 50) {
        ship.Lithium = lithium;
    } else if (c >= 51 && c <= 75) {
        ship.Nuclear_Waste = waste;
    } else if (c >= 76) {
        ship.Lithium = lithium;
        ship.Nuclear_Waste = waste;
        if (c >= 146) ship.Platinum = platinum;
    }
    ship.expValue = exp;
}

// With spoils withheld no ship is settled and no bounty marked, but the reward table is still
// shown, with an empty tally.
void shipBattleOutcome(Game& game, bool spoilsWithheld) {
    GameState& state = game.state;
    Player& player = game.player;
    RewardTally tally{};

    if (!spoilsWithheld) {
        auto settle = [&](Ship& ship) {
            // Destruction outranks surrender: a surrendered ship with no hull points left pays
            // single shares. A ship that is neither adds nothing and takes no rolls.
            bool destroyed = ship.HPoints <= 0.0f;
            bool surrendered = !destroyed && ship.battleState == "Surrendered";
            if (destroyed) addSpoils(game, ship, tally, 1);
            else if (surrendered) addSpoils(game, ship, tally, 2);
            // Only a ship that was destroyed or gave up counts as a kill.
            if (destroyed || surrendered) {
                int kill = killIndexOfClass(ship.Class);
                // A ship of unknown class still yields its loot but counts as no kill.
                if (kill >= 0) tally[kill] += 1;
            }
            // A destroyed ship is the target of one bounty at most.
            if (destroyed) markBountyTarget(player, ship.Class, game.rules.namedBountyTargets ? &ship.captainName : nullptr);
        };
        settle(state.leadEnemy);
        for (Ship& extra : state.extraEnemies) settle(extra);
        // Runs once all ships are in the tally, so the table, the player's credit and the
        // wingmen's experience below use what it leaves.
        takeWingmenShare(game, tally);
    }

    showRewardTable(game, tally, true);
    creditTally(game, tally);
    wingmenGainExperience(game, tally[kTallyExp]);
}


// Takes the first clone in station and slot order, whatever its kind. True means a clone was used
// up; false means none was found and the game over text was printed.
bool takeStoredClone(Game& game) {
    Player& player = game.player;
    std::vector<Station>& stations = game.state.stations;
    for (std::size_t s = 0; s < stations.size(); ++s) {
        auto& inventory = stations[s].inventory;
        for (std::size_t k = 0; k < inventory.size(); ++k) {
            // Only stored items are clones: a stored weapon or ship may carry
            // the same catalog ID.
            int kind = inventory[k].IID;
            if (inventory[k].Type != kCategoryItem || kind < 1 || kind > 3) continue;
            player.cloneStationIndex = static_cast<int>(s);
            player.cloneSlotIndex = static_cast<int>(k);
            player.cloneKind = kind;
            // The slot is not read again after this call; kind was copied out beforehand.
            takeOneUnit(stations[s], static_cast<int>(k));
            // The loss is a truncated part of current experience: with 99, kinds 1, 2 and 3 cost
            // 11, 9 and 6.
            double rate = kind == 1 ? 0.12 : kind == 2 ? 0.1 : 0.07;
            int loss = static_cast<int>(player.CEXP * rate);
            player.adjustCEXP(loss, Op::Sub);
            // Follows the deduction and precedes the message, which prints the level as it stands
            // after this step.
            player.levelLossStep();
            player.record.clonesUsed = saturatingAdd(player.record.clonesUsed, 1);
            if (game.rules.tellCloneCost) {
                game.console.out() << "The clone brings you back: " << groupedNumber(loss)
                                   << " experience lost, now level " << player.CEXPLvl << ".\n";
            }
            return true;
        }
    }
    std::ostream& out = game.console.out();
    out << "Your ship has been destroyed and your body lost to the sea of stars.\n";
    out << "Gameover...\n";
    return false;
}

}  // namespace vk
