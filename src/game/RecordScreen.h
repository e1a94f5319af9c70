#pragma once
// The captain's record as the player reads it: the counts of the career, a
// small chart of the Xarn held over the battles with the promotions marked,
// and the final account of a career that has ended.
#include <cstddef>
#include <string>
#include <vector>

namespace vk {

struct CaptainRecord;
struct Game;
struct Player;

// The widest a line of the record, the chart or the final account may be.
inline constexpr std::size_t kRecordWidth = 80;

// The record's lines: battles won, lost, fled and ended in talk, the kills
// by class, planets taken, contracts paid, Xarn earned, deaths survived by
// clone, the rank with the battle of each promotion, and the score.
std::vector<std::string> recordLines(const Player& player);

// The chart of the Xarn held after each battle, at most `width` columns
// wide: a value axis, one column per battle (or per group of battles when
// there are more battles than columns), the promotions marked under the
// axis with the number of the rank reached (2 Private First Class .. 9
// Admiral), the first and last battle numbers, and a key of the marks.
// A record without battles gives a single line saying so.
std::vector<std::string> careerChart(const CaptainRecord& record, std::size_t width = kRecordWidth);

// The record screen of Ship Status: the record and the chart, then a pause.
void showCaptainRecord(Game& game);

// Lines of the wingmen: each one's name, rank, level, ship and its points.
std::vector<std::string> fleetLines(const Player& player);

// The final account of a career: the captain, the ship and its weapons, the
// wingmen, the record and the chart; `ending` says how it ended ("Lost to
// the sea of stars." or "Retired.").
std::string finalAccount(const Player& player, const std::string& ending);

}  // namespace vk
