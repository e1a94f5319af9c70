// The captain's record: what the battles and offices count into it, the
// score, the history the chart reads, and the chart's layout at 80 columns.
#include <gtest/gtest.h>

#include <string>

#include "game/RecordScreen.h"
#include "model/CaptainRecord.h"
#include "model/Player.h"

namespace vk {
namespace {

void fight(CaptainRecord& record, BattleEnding ending, std::int32_t xarn) {
    noteBattleBegun(record);
    noteBattleEnded(record, ending, xarn);
}

TEST(CaptainRecordTest, EachEndingCountsOnceAndTheHistoryKeepsTheXarnOfEveryBattle) {
    CaptainRecord record;
    fight(record, BattleEnding::Won, 500);
    fight(record, BattleEnding::Won, 900);
    fight(record, BattleEnding::Fled, 900);
    fight(record, BattleEnding::Lost, 100);
    fight(record, BattleEnding::Talked, 150);
    EXPECT_EQ(record.battles, 5);
    EXPECT_EQ(record.won, 2);
    EXPECT_EQ(record.fled, 1);
    EXPECT_EQ(record.lost, 1);
    EXPECT_EQ(record.talked, 1);
    EXPECT_EQ(record.xarnHistory, (std::vector<std::int32_t>{500, 900, 900, 100, 150}));
}

TEST(CaptainRecordTest, APromotionNotesTheBattleItCameIn) {
    CaptainRecord record;
    fight(record, BattleEnding::Won, 0);
    noteBattleBegun(record);
    notePromotion(record, "Private First Class");
    noteBattleEnded(record, BattleEnding::Won, 0);
    ASSERT_EQ(record.promotions.size(), 1u);
    EXPECT_EQ(record.promotions[0], (Promotion{"Private First Class", 2}));
}

TEST(CaptainRecordTest, OnlyGainsCountAsXarnEarned) {
    CaptainRecord record;
    noteXarnEarned(record, 400);
    noteXarnEarned(record, 0);
    noteXarnEarned(record, -300);
    EXPECT_EQ(record.xarnEarned, 400);
}

TEST(CaptainRecordTest, ALongCareerThinsItsHistoryAndStillSpansEveryBattle) {
    CaptainRecord record;
    const int battles = static_cast<int>(kMaxRecordHistory) * 3 + 7;
    for (int b = 1; b <= battles; ++b) fight(record, BattleEnding::Won, b);
    EXPECT_LE(record.xarnHistory.size(), kMaxRecordHistory);
    EXPECT_GE(record.xarnHistory.size(), kMaxRecordHistory / 2);
    // The last point holds the Xarn after the last battle, and the points
    // cover the battles in steps of historyStep.
    EXPECT_EQ(record.xarnHistory.back(), battles);
    const std::int64_t spanned = static_cast<std::int64_t>(record.xarnHistory.size()) * record.historyStep;
    EXPECT_GE(spanned, battles);
    EXPECT_LT(spanned - record.historyStep, battles);
    // Every point is the Xarn at the end of its span: battle k * step.
    for (std::size_t i = 0; i + 1 < record.xarnHistory.size(); ++i)
        EXPECT_EQ(record.xarnHistory[i], static_cast<std::int32_t>((i + 1) * record.historyStep)) << i;
}

Player captainWith(const std::string& rank) {
    Player player;
    player.captainName = "Vesper";
    player.captainRank = rank;
    return player;
}

TEST(CaptainRecordTest, TheScoreAddsTheDocumentedTermsAndNeverGoesBelowZero) {
    Player player = captainWith("Lieutenant");  // rank step 3
    player.record.won = 12;                       // 120
    player.FKills = 10;                           // 50
    player.CKills = 2;                            // 40
    player.TKills = 1;                            // 320
    player.record.planetsTaken = 2;               // 100
    player.record.contractsPaid = 3;              // 75
    player.record.xarnEarned = 12345;             // 123
    player.record.clonesUsed = 1;                 // -20
    EXPECT_EQ(captainScore(player), 120 + 50 + 40 + 320 + 100 + 75 + 123 + 300 - 20);

    Player unlucky = captainWith("Private");
    unlucky.record.clonesUsed = 5;
    EXPECT_EQ(captainScore(unlucky), 0);
}

TEST(CaptainRecordTest, TheRecordLinesNameEveryCountAndFitTheScreen) {
    Player player = captainWith("Sub-Lieutenant");
    player.FKills = 3;
    player.DKills = 1;
    player.record.battles = 9;
    player.record.won = 6;
    player.record.lost = 1;
    player.record.fled = 2;
    player.record.planetsTaken = 1;
    player.record.contractsPaid = 2;
    player.record.xarnEarned = 6120;
    player.record.clonesUsed = 1;
    player.record.promotions = {{"Private First Class", 4}, {"Sub-Lieutenant", 8}};
    std::string text;
    for (const std::string& line : recordLines(player)) {
        EXPECT_LE(line.size(), kRecordWidth) << line;
        text += line + "\n";
    }
    EXPECT_NE(text.find("Battles: 9 (won 6, lost 1, fled 2, ended in talk 0)"), std::string::npos) << text;
    EXPECT_NE(text.find("Kills: 3 frigates, 1 destroyer"), std::string::npos) << text;
    EXPECT_NE(text.find("Planets taken: 1"), std::string::npos);
    EXPECT_NE(text.find("Contracts paid: 2"), std::string::npos);
    EXPECT_NE(text.find("Xarn earned: 6,120"), std::string::npos);
    EXPECT_NE(text.find("Deaths survived by clone: 1"), std::string::npos);
    EXPECT_NE(text.find("Promotions: Private First Class in battle 4, Sub-Lieutenant in battle 8"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Score: "), std::string::npos);
}

// The chart of a career of `battles` battles whose Xarn grows by 100 a
// battle, promoted at the given battles.
CaptainRecord growingCareer(int battles, const std::vector<int>& promotionsAt) {
    CaptainRecord record;
    std::size_t next = 0;
    for (int b = 1; b <= battles; ++b) {
        noteBattleBegun(record);
        if (next < promotionsAt.size() && promotionsAt[next] == b) {
            notePromotion(record, std::string(kRankWords[next + 1]));
            ++next;
        }
        noteBattleEnded(record, BattleEnding::Won, 100 * b);
    }
    return record;
}

TEST(CareerChartTest, EveryLineFitsEightyColumnsForShortAndLongCareers) {
    for (int battles : {1, 2, 10, 69, 70, 71, 200, 5000}) {
        const CaptainRecord record = growingCareer(battles, {1, battles / 2 + 1, battles});
        for (const std::string& line : careerChart(record, 80)) EXPECT_LE(line.size(), 80u) << battles << ": " << line;
    }
}

TEST(CareerChartTest, TheBarsRiseWithTheXarnAndTheTopRowIsTheLargestValue) {
    const CaptainRecord record = growingCareer(8, {});
    const std::vector<std::string> chart = careerChart(record, 80);
    // Title, eight rows, the axis, the battle numbers.
    ASSERT_EQ(chart.size(), 11u);
    EXPECT_EQ(chart[0], "Xarn held after each battle, battles 1 to 8:");
    // The top row carries the largest value, and only the last battle
    // reaches it; the bottom row has a bar for every battle.
    EXPECT_EQ(chart[1], "     800 |       #");
    EXPECT_EQ(chart[8], "         |########");
    EXPECT_EQ(chart[9], "       0 +--------");
    EXPECT_EQ(chart[10], "          1      8");
}

// The final account names each armed mount by its kind and its number
// from 1, as the station storage does; an empty mount has no line.
TEST(CaptainRecordTest, TheFinalAccountNumbersTheArmedMountsFromOne) {
    Player player;
    player.captainName = "Vesper";
    player.Name = "Gallant";
    player.Class = "Destroyer";
    auto mount = [](std::int32_t id, std::string_view name) {
        Hardpoint h;
        h.ID = id;
        h.weapon.Name = std::string(name);
        return h;
    };
    player.mountsOf(WeaponType::Laser) = {mount(0, "Pulse Lance"), mount(1, kNoWeaponInstalled),
                                          mount(2, "Lightron Blaster")};
    player.mountsOf(WeaponType::Bomb) = {mount(0, "Nako Advanced")};
    const std::string account = finalAccount(player, "Lost to the sea of stars.");
    EXPECT_NE(account.find("Ship: Gallant (Destroyer)\n"
                           "  laser mount 1: Pulse Lance\n"
                           "  laser mount 3: Lightron Blaster\n"
                           "  bomb mount 1: Nako Advanced\n"),
              std::string::npos)
        << account;
}

TEST(CareerChartTest, PromotionsAreMarkedUnderTheirBattleWithTheRankReached) {
    const CaptainRecord record = growingCareer(20, {5, 12});
    const std::vector<std::string> chart = careerChart(record, 80);
    std::size_t axis = 0;
    while (axis < chart.size() && chart[axis].find('+') == std::string::npos) ++axis;
    ASSERT_LT(axis + 3, chart.size());
    const std::string& marks = chart[axis + 1];
    // Plot columns start at 10: battle 5 is column 14, battle 12 column 21.
    EXPECT_EQ(marks, std::string(14, ' ') + "2" + std::string(6, ' ') + "3");
    EXPECT_EQ(chart[axis + 3], "Marks: the rank reached (2 Private First Class, 3 Sub-Lieutenant).");
}

TEST(CareerChartTest, MoreBattlesThanColumnsShareColumnsAndTheLastColumnIsTheLastBattle) {
    const CaptainRecord record = growingCareer(700, {350});
    const std::vector<std::string> chart = careerChart(record, 80);
    ASSERT_GE(chart.size(), 12u);
    EXPECT_EQ(chart[9].size(), 80u);  // the axis spans the 70 plot columns
    EXPECT_EQ(chart[1].back(), '#');  // the last column is the largest value
    EXPECT_NE(chart[11].find("700"), std::string::npos);
    EXPECT_EQ(chart[11].size(), 80u);
}

TEST(CareerChartTest, ARecordWithoutBattlesSaysSoInOneLine) {
    EXPECT_EQ(careerChart(CaptainRecord{}, 80).size(), 1u);
}

}  // namespace
}  // namespace vk
