/*
 * Applies the wingmen's part in a battle: who the enemies fire at, what the wingmen take from the
 * spoils, what experience they gain and who is lost. Everything works on the player's own list of
 * wingmen, and a hull above zero is what counts as having survived. Each step does nothing unless
 * its rule is on. Removing the lost shifts the list, so a ship reference taken from it earlier
 * must not be used afterwards.
 */
#include "battle/Wingmen.h"

#include <ostream>
#include <string>
#include <vector>

#include "game/Amounts.h"
#include "game/Game.h"
#include "model/Saturating.h"

namespace vk {

namespace {

// Looks at the hull alone, so a wingman no longer "In Battle" still shares and gains while any
// hull is left.
bool cameThrough(const Ship& ship) { return ship.HPoints > 0.0f; }

}  // namespace

Ship& enemyFireTarget(Game& game) {
    Player& player = game.player;
    if (!game.rules.enemiesTargetWingmen) return player;
    std::vector<Ship*> side;
    side.push_back(&player);
    for (Player& wingman : player.Wingmen) {
        if (wingman.HPoints > 0.0f && wingman.battleState == "In Battle") side.push_back(&wingman);
    }
    // With the player alone no roll is taken, so the random sequence does not move on.
    if (side.size() == 1) return player;
    const int pick = game.random.roll(static_cast<int>(side.size()));
    // The player is entry 0: with two wingmen fighting, a roll of 1 is the player, 2 and 3 the
    // wingmen.
    return *side[static_cast<std::size_t>(pick - 1)];
}

void takeWingmenShare(Game& game, RewardTally& tally) {
    if (!game.rules.wingmenShareSpoils) return;
    std::int64_t sharing = 0;
    for (const Player& wingman : game.player.Wingmen)
        if (cameThrough(wingman)) ++sharing;
    if (sharing == 0) return;
    std::vector<Amount> taken;
    bool anything = false;
    static constexpr const char* kNames[9] = {"Xarn",    "Rubies",  "Diamonds",  "Draconic",     "Lithium",
                                              "Platinum", "Uranium", "Plutonium", "Nuclear Waste"};
    for (int i = 0; i < 9; ++i) {
        const std::int64_t amount = tally[static_cast<std::size_t>(i)];
        // Multiplied out in 64 bits and divided once, so the fraction is dropped from the joint
        // share only. If the percentage were 10, two wingmen would take 15 * 10 * 2 / 100 = 3 of
        // 15, not 1 each. A zero or negative amount stays as it is.
        const std::int64_t share = amount > 0 ? amount * kWingmanSharePercent * sharing / 100 : 0;
        tally[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(amount - share);
        taken.push_back({share, kNames[i]});
        anything = anything || share > 0;
    }
    // Small amounts can all round down to nothing, and then no line is printed.
    if (!anything) return;
    // The amounts are what all of them take together; the line says so.
    const std::string percent = std::to_string(kWingmanSharePercent) + "%";
    const std::string who =
        sharing == 1 ? "Your wingman takes a share of the spoils (" + percent + ")"
                     : "Your wingmen take their shares of the spoils (" + percent + " each, " +
                           std::to_string(kWingmanSharePercent * sharing) + "% in all)";
    game.console.out() << wrapped(who + ": " + amountList(taken) + ".") << '\n';
}

void wingmenGainExperience(Game& game, std::int32_t amount) {
    if (!game.rules.wingmenShareSpoils || amount <= 0) return;
    for (Player& wingman : game.player.Wingmen) {
        if (!cameThrough(wingman)) continue;
        const std::int32_t before = wingman.CEXPLvl;
        wingman.adjustCEXP(amount, Op::Add);
        // A gain of several levels at once is told in one line, with the level reached.
        if (wingman.CEXPLvl > before)
            game.console.out() << wrapped(wingman.captainName + " has reached C.E. level " +
                                          std::to_string(wingman.CEXPLvl) + ".")
                               << '\n';
    }
}

void loseDestroyedWingmen(Game& game) {
    if (!game.rules.loseDestroyedWingmen) return;
    std::vector<Player>& wingmen = game.player.Wingmen;
    for (auto at = wingmen.begin(); at != wingmen.end();) {
        if (cameThrough(*at)) {
            ++at;
            continue;
        }
        // Told before the erase, which destroys the names the line needs.
        game.console.out() << wrapped(at->captainName + "'s " + at->Name + " was destroyed, and " + at->captainName +
                                      " with it.")
                           << '\n';
        at = wingmen.erase(at);
    }
}

}  // namespace vk
