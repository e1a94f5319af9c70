/*
 * Gives the nine resources a common index and prints a tally of gains against the player's present
 * values. The three index functions and the label table depend on the same order, so a resource
 * added or moved in one must be changed in all of them. showRewardTable changes nothing in the
 * player: it has to run before the gains are credited, or the new values would count them twice.
 */
#include "game/RewardTable.h"

#include <algorithm>
#include <ostream>

#include "game/Game.h"
#include "model/Saturating.h"

namespace vk {

int resourceAt(const Ship& ship, int index) {
    switch (index) {
        case 0: return ship.Xarn;
        case 1: return ship.Rubies;
        case 2: return ship.Diamonds;
        case 3: return ship.Draconic;
        case 4: return ship.Lithium;
        case 5: return ship.Platinum;
        case 6: return ship.Uranium;
        case 7: return ship.Plutonium;
        case 8: return ship.Nuclear_Waste;
        // An index outside 0 to 8 reads as 0, and the two functions below ignore it, so a bad
        // index passes without any sign.
        default: return 0;
    }
}

// Writes the field directly, replacing the old amount; adjustResource instead goes through the
// player's own adjusters with an operation.
void setResourceAt(Ship& ship, int index, int amount) {
    switch (index) {
        case 0: ship.Xarn = amount; break;
        case 1: ship.Rubies = amount; break;
        case 2: ship.Diamonds = amount; break;
        case 3: ship.Draconic = amount; break;
        case 4: ship.Lithium = amount; break;
        case 5: ship.Platinum = amount; break;
        case 6: ship.Uranium = amount; break;
        case 7: ship.Plutonium = amount; break;
        case 8: ship.Nuclear_Waste = amount; break;
        default: break;
    }
}

void adjustResource(Player& player, int index, int amount, Op op) {
    switch (index) {
        case 0: player.adjustXarn(amount, op); break;
        case 1: player.adjustRubies(amount, op); break;
        case 2: player.adjustDiamonds(amount, op); break;
        case 3: player.adjustDraconic(amount, op); break;
        case 4: player.adjustLithium(amount, op); break;
        case 5: player.adjustPlatinum(amount, op); break;
        case 6: player.adjustUranium(amount, op); break;
        case 7: player.adjustPlutonium(amount, op); break;
        case 8: player.adjustNuclear_Waste(amount, op); break;
        default: break;
    }
}

void showRewardTable(Game& game, const RewardTally& tally, bool showKills) {
    // Label, current value and tally entry are matched by position alone, so this order must
    // follow the tally positions.
    static constexpr const char* kLabels[kTallySize] = {
        "Xarn: ",          "Rubies: ",           "Diamonds: ",          "Draconic: ",
        "Lithium: ",       "Platinum: ",         "Uranium: ",           "Plutonium: ",
        "Nuclear Waste: ", "Combat EXP: ",       "Frigate Kills: ",     "Destroyer Kills: ",
        "Cruiser Kills: ", "B. Cruiser Kills: ", "Battleship Kills: ",  "Mothership Kills: ",
        "Titan Kills: "};
    const Player& player = game.player;
    int current[kTallySize] = {};
    for (int i = 0; i < 9; ++i) current[i] = resourceAt(player, i);
    current[kTallyExp] = player.CEXP;
    // The kill counters fill positions 10 to 16, in the order of the last seven labels.
    current[kTallyFirstKill + 0] = player.FKills;
    current[kTallyFirstKill + 1] = player.DKills;
    current[kTallyFirstKill + 2] = player.CKills;
    current[kTallyFirstKill + 3] = player.BCKills;
    current[kTallyFirstKill + 4] = player.BKills;
    current[kTallyFirstKill + 5] = player.MKills;
    current[kTallyFirstKill + 6] = player.TKills;

    std::ostream& out = game.console.out();
    Terminal& terminal = game.console.terminal();
    // 17 rows with the kills, 10 without: the first kill position is also the count of the rows
    // before it.
    const int rows = showKills ? kTallySize : kTallyFirstKill;
    const bool fast = game.rules.fastRewardTable;
    // Only the rows that would be shown are tested, so kills in the tally do not prevent the short
    // message when the kill rows are left out. Without the fast rule a table of zeros is still
    // printed in full.
    if (fast && std::all_of(tally.begin(), tally.begin() + rows, [](int added) { return added == 0; })) {
        out << "Nothing gained.\n";
        game.console.pause();
        game.console.clearScreen();
        return;
    }
    // The table is read line by line as it appears, unless the rules print
    // it at once.
    const int waitMs = fast ? 0 : 850;
    out << "Reward Name:\t" << "Current Value\t" << "->" << " New Value (Added Value)" << '\n';
    if (waitMs > 0) terminal.waitMs(waitMs);
    for (int i = 0; i < rows; ++i) {
        // The new value is the one the crediting gives, which stops at the
        // ends of the counter's range.
        out << kLabels[i] << current[i] << " -> " << saturatingAdd(current[i], tally[i]) << "(+" << tally[i]
            << ")\n";
        if (waitMs > 0) terminal.waitMs(waitMs);
    }
    if (showKills) out << '\n';
    game.console.pause();
    game.console.clearScreen();
}

}  // namespace vk
