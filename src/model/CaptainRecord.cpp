#include "model/CaptainRecord.h"

#include <algorithm>
#include <array>

#include "model/Player.h"
#include "model/Saturating.h"

namespace vk {

namespace {

// Halves the history: each two neighbouring points become one that spans
// twice the battles and holds the later value; a last point without a
// partner stays as the start of the next span.
void thinHistory(CaptainRecord& record) {
    std::vector<std::int32_t> kept;
    const std::vector<std::int32_t>& history = record.xarnHistory;
    kept.reserve(history.size() / 2 + 1);
    for (std::size_t i = 1; i < history.size(); i += 2) kept.push_back(history[i]);
    if (history.size() % 2 == 1) kept.push_back(history.back());
    record.xarnHistory = std::move(kept);
    record.historyStep = saturatingMul(record.historyStep, 2);
}

}  // namespace

void noteBattleBegun(CaptainRecord& record) { record.battles = saturatingAdd(record.battles, 1); }

void noteBattleEnded(CaptainRecord& record, BattleEnding ending, std::int32_t xarnHeld) {
    std::int32_t& count = ending == BattleEnding::Won    ? record.won
                          : ending == BattleEnding::Lost ? record.lost
                          : ending == BattleEnding::Fled ? record.fled
                                                         : record.talked;
    count = saturatingAdd(count, 1);
    // One point for every `historyStep` battles, counted from the first; a
    // point holds the Xarn after the last battle of its span so far.
    if (record.historyStep < 1) record.historyStep = 1;
    const std::int32_t intoSpan = (std::max(record.battles, 1) - 1) % record.historyStep;
    if (intoSpan != 0 && !record.xarnHistory.empty()) {
        record.xarnHistory.back() = xarnHeld;
        return;
    }
    record.xarnHistory.push_back(xarnHeld);
    if (record.xarnHistory.size() > kMaxRecordHistory) thinHistory(record);
}

void noteXarnEarned(CaptainRecord& record, std::int64_t amount) {
    if (amount > 0) record.xarnEarned = saturatingAdd(record.xarnEarned, amount);
}

void notePromotion(CaptainRecord& record, const std::string& rank) {
    record.promotions.push_back(Promotion{rank, record.battles});
}

std::int64_t totalKills(const Player& player) {
    std::int64_t sum = 0;
    for (std::int32_t kills : {player.FKills, player.DKills, player.CKills, player.BCKills, player.BKills,
                               player.MKills, player.TKills})
        sum += kills;
    return sum;
}

int rankStep(const std::string& rank) {
    const auto at = std::find(kRankWords.begin(), kRankWords.end(), rank);
    return at == kRankWords.end() ? -1 : static_cast<int>(at - kRankWords.begin());
}

std::int64_t captainScore(const Player& player) {
    const CaptainRecord& record = player.record;
    static constexpr std::array<std::int64_t, 7> kKillPoints = {5, 10, 20, 40, 80, 160, 320};
    const std::array<std::int64_t, 7> kills = {player.FKills, player.DKills, player.CKills, player.BCKills,
                                               player.BKills, player.MKills, player.TKills};
    // Every term is far inside 64 bits: the counters are 32-bit.
    std::int64_t score = 10 * static_cast<std::int64_t>(record.won);
    for (std::size_t i = 0; i < kills.size(); ++i) score += kKillPoints[i] * kills[i];
    score += 50 * static_cast<std::int64_t>(record.planetsTaken);
    score += 25 * static_cast<std::int64_t>(record.contractsPaid);
    score += record.xarnEarned / 100;
    score += 100 * static_cast<std::int64_t>(std::max(0, rankStep(player.captainRank)));
    score -= 20 * static_cast<std::int64_t>(record.clonesUsed);
    return std::max<std::int64_t>(0, score);
}

}  // namespace vk
