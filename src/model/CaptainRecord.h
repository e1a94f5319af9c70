#pragma once
// The captain's record: what a career has achieved, battle by battle. The
// battles count into it, the offices add the contracts they pay, the
// promotions note the battle they came in, and the Xarn held after every
// battle is kept for the chart of the career.
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

struct Player;

// How one battle ended for the captain.
enum class BattleEnding {
    Won,     // every enemy ship destroyed, given up or gone; a planet taken
    Lost,    // the captain's ship destroyed, given up or captured
    Fled,    // the captain got away
    Talked,  // the encounter ended in talk, or a planet battle ended untaken
};

// A promotion: the rank word reached and the number of the battle it came
// in (0: before the first battle).
struct Promotion {
    std::string rank;
    std::int32_t battle = 0;
    bool operator==(const Promotion&) const = default;
};

// The most battles whose Xarn the record keeps for the chart; a career
// beyond it keeps every second point of the older half, so the chart still
// spans the whole career.
inline constexpr std::size_t kMaxRecordHistory = 4096;

struct CaptainRecord {
    std::int32_t battles = 0;  // battles begun; the current battle's number
    std::int32_t won = 0;
    std::int32_t lost = 0;
    std::int32_t fled = 0;
    std::int32_t talked = 0;
    std::int32_t planetsTaken = 0;
    std::int32_t contractsPaid = 0;
    std::int64_t xarnEarned = 0;  // from spoils and contract payments
    std::int32_t clonesUsed = 0;  // deaths survived by waking in a clone
    std::vector<Promotion> promotions;
    // Xarn held after each battle, oldest first; `historyStep` battles per
    // point (1 until the history was thinned).
    std::vector<std::int32_t> xarnHistory;
    std::int32_t historyStep = 1;

    bool operator==(const CaptainRecord&) const = default;
};

// A battle begins: its number is `battles` from now on.
void noteBattleBegun(CaptainRecord& record);
// A battle ended: counts the ending and keeps the Xarn held for the chart.
void noteBattleEnded(CaptainRecord& record, BattleEnding ending, std::int32_t xarnHeld);
// Xarn gained from spoils or a contract (a gain of 0 or less adds nothing).
void noteXarnEarned(CaptainRecord& record, std::int64_t amount);
// A promotion to `rank` in the current battle.
void notePromotion(CaptainRecord& record, const std::string& rank);

// The seven kill counters of the player, Frigate to Titan, added up.
std::int64_t totalKills(const Player& player);

// The score of a career, from its record (the guide documents it):
//   10 a battle won, the kills by class (Frigate 5, Destroyer 10, Cruiser 20,
//   Battle Cruiser 40, Battleship 80, Mothership 160, Titan 320), 50 a planet
//   taken, 25 a contract paid, 1 for every 100 Xarn earned, 100 for every
//   rank step above Private, less 20 for every death survived by clone;
//   never below 0.
std::int64_t captainScore(const Player& player);

// The rank's step: 0 for "Private" .. 8 for "Admiral", -1 for any other word.
int rankStep(const std::string& rank);

}  // namespace vk
