/*
 * Credits experience to the player and, when that raises the combat level, prints the announcement
 * and promotes the captain by one rank as the rules allow; a word's position in kRankWords ties
 * rank to level.
 */
#include "game/Career.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "game/Game.h"

namespace vk {

std::string_view rankAbove(std::string_view rank) {
    const auto at = std::find(kRankWords.begin(), kRankWords.end(), rank);
    // The end test must come first, since at + 1 is not valid on end().
    if (at == kRankWords.end() || at + 1 == kRankWords.end()) return rank;
    return *(at + 1);
}

bool rankReachedLevel(std::string_view rank, std::int32_t level) {
    const auto at = std::find(kRankWords.begin(), kRankWords.end(), rank);
    // Positions start at 0 and levels at 1: the third word gives 2 + 1, enough for level 3 but not
    // 4. An unknown word reaches no level.
    return at != kRankWords.end() && at - kRankWords.begin() + 1 >= level;
}

bool gainExperience(Game& game, std::int32_t amount) {
    Player& player = game.player;
    const std::int32_t levelBefore = player.CEXPLvl;
    player.adjustCEXP(amount, Op::Add);
    if (player.CEXPLvl <= levelBefore) return false;
    std::ostream& out = game.console.out();
    if (game.rules.announceLevel)
        out << player.captainName << " has reached C.E. level " << player.CEXPLvl << ".\n";
    if (game.rules.promoteOnLevel && !rankReachedLevel(player.captainRank, player.CEXPLvl)) {
        const std::string_view next = rankAbove(player.captainRank);
        // An unchanged word means the top rank or an unknown one, so no promotion is noted or
        // printed.
        if (next != player.captainRank) {
            player.captainRank = std::string(next);
            notePromotion(player.record, player.captainRank);
            out << player.captainName << " has been promoted to " << player.captainRank << ".\n";
        }
    }
    return true;
}

}  // namespace vk
