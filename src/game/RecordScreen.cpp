/*
 * Turns a captain's data into lines of text, either for the console or for one closing account.
 * The line builders return vectors and never touch the console; showCaptainRecord prints them
 * there, while finalAccount joins them into a single string. Both use recordLines and careerChart,
 * so a change to either builder shows in both places. The player and the record are only read, and
 * each call works its lines out afresh.
 */
#include "game/RecordScreen.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "game/Amounts.h"
#include "game/Game.h"
#include "model/CaptainRecord.h"
#include "model/Player.h"

namespace vk {

namespace {

// The lines of a wrapped text.
void addWrapped(std::vector<std::string>& lines, const std::string& text, std::size_t width) {
    // Wrapping comes first and the split at newlines second, so each entry added is one screen
    // line. The newlines are dropped here, and whoever prints the lines puts them back.
    std::istringstream in(wrapped(text, width));
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
}

std::string padLeft(const std::string& text, std::size_t width) {
    // Text that already fills the width comes back uncut. Without this return the unsigned
    // subtraction below would wrap round to a huge count of blanks.
    if (text.size() >= width) return text;
    return std::string(width - text.size(), ' ') + text;
}

std::string killsText(const Player& player) {
    struct Kind {
        std::int32_t count;
        const char* one;
        const char* many;
    };
    const Kind kinds[] = {{player.FKills, "frigate", "frigates"},
                          {player.DKills, "destroyer", "destroyers"},
                          {player.CKills, "cruiser", "cruisers"},
                          {player.BCKills, "battle cruiser", "battle cruisers"},
                          {player.BKills, "battleship", "battleships"},
                          {player.MKills, "mothership", "motherships"},
                          {player.TKills, "titan", "titans"}};
    std::string text;
    for (const Kind& kind : kinds) {
        // Classes without a kill are left out: 1 frigate, 0 destroyers and 3 cruisers give "1
        // frigate, 3 cruisers". If all are zero the text stays empty and turns into "none" at the
        // end.
        if (kind.count == 0) continue;
        if (!text.empty()) text += ", ";
        text += groupedNumber(kind.count) + " " + (kind.count == 1 ? kind.one : kind.many);
    }
    return text.empty() ? "none" : text;
}

constexpr std::size_t kChartRows = 8;
constexpr std::size_t kLabelWidth = 8;  // the value labels, right-aligned
// This comes to 10. Bars, axis, promotion marks and battle numbers all begin at this offset, so
// they line up only while the prefix after the label stays two characters long (" |" or " +").
constexpr std::size_t kPlotStart = kLabelWidth + 2;  // after " |"

// The mark of a promotion: the number of the rank reached, 1 (Private) to
// 9 (Admiral); '*' for a rank word outside the nine.
char promotionMark(const Promotion& promotion) {
    const int step = rankStep(promotion.rank);
    return step < 0 ? '*' : static_cast<char>('1' + step);
}

}  // namespace

// Lines holding names or lists of open length go through addWrapped; the short single counts are
// pushed as they are.
std::vector<std::string> recordLines(const Player& player) {
    const CaptainRecord& r = player.record;
    std::vector<std::string> lines;
    const std::size_t width = kRecordWidth;
    addWrapped(lines, "Captain's record of " + player.captainName + ", " + player.captainRank, width);
    addWrapped(lines,
               "Battles: " + groupedNumber(r.battles) + " (won " + groupedNumber(r.won) + ", lost " +
                   groupedNumber(r.lost) + ", fled " + groupedNumber(r.fled) + ", ended in talk " +
                   groupedNumber(r.talked) + ")",
               width);
    addWrapped(lines, "Kills: " + killsText(player), width);
    lines.push_back("Planets taken: " + groupedNumber(r.planetsTaken));
    lines.push_back("Contracts paid: " + groupedNumber(r.contractsPaid));
    lines.push_back("Xarn earned: " + groupedNumber(r.xarnEarned));
    lines.push_back("Deaths survived by clone: " + groupedNumber(r.clonesUsed));
    std::string promotions;
    for (const Promotion& p : r.promotions) {
        if (!promotions.empty()) promotions += ", ";
        promotions += p.rank + " in battle " + groupedNumber(p.battle);
    }
    addWrapped(lines, "Promotions: " + (promotions.empty() ? std::string("none") : promotions), width);
    lines.push_back("Score: " + groupedNumber(captainScore(player)));
    return lines;
}

// Groups the stored points into columns, scales each column to a bar of 0 to 8 rows, then emits
// title, bars, axis, marks, battle numbers and key from top to bottom.
std::vector<std::string> careerChart(const CaptainRecord& record, std::size_t width) {
    const std::vector<std::int32_t>& points = record.xarnHistory;
    std::vector<std::string> lines;
    if (points.empty()) {
        lines.push_back("No battles yet: the chart of the Xarn held starts with the first battle.");
        return lines;
    }
    // One stored point stands for this many battles. The floor of 1 keeps the division that places
    // the promotions from dividing by zero.
    const std::int64_t step = std::max<std::int32_t>(1, record.historyStep);
    const std::int64_t lastBattle = std::max<std::int64_t>(record.battles, 1);
    // The plot never gets fewer than 10 columns: width 80 leaves 70, while 20 or less gives 10.
    // Testing before subtracting also keeps the unsigned difference from wrapping round.
    const std::size_t plotWidth = width > kPlotStart + 10 ? width - kPlotStart : 10;
    const std::size_t n = points.size();
    // Never more columns than points, so every column owns at least one point. With 200 points and
    // 70 columns, column 0 covers points 0 and 1, and the last column always ends at the newest
    // point.
    const std::size_t columns = std::min(n, plotWidth);
    // Column c shows the points [first(c), first(c + 1)): the Xarn after the
    // last battle of its span.
    auto first = [&](std::size_t c) { return c * n / columns; };
    std::vector<std::int64_t> values(columns);
    for (std::size_t c = 0; c < columns; ++c) values[c] = points[first(c + 1) - 1];
    // Zero is always within the scale, so bars grow from 0 unless the captain was once in debt;
    // then the lowest debt becomes the base line.
    const std::int64_t low = std::min<std::int64_t>(0, *std::min_element(points.begin(), points.end()));
    std::int64_t high = *std::max_element(points.begin(), points.end());
    // Happens when all points are zero or share one negative value. The range must not be zero,
    // because the shares below divide by it.
    if (high <= low) high = low + 1;

    lines.push_back("Xarn held after each battle, battles 1 to " + groupedNumber(lastBattle) + ":");
    std::vector<std::size_t> heights(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const double share = static_cast<double>(values[c] - low) / static_cast<double>(high - low);
        // Rounding up gives any value above the base line at least one row. The tiny subtraction
        // stops a floating-point error from lifting an exact multiple by a row. On a scale of 0 to
        // 1000, 200 gives 1.6 and so 2 rows, 500 gives 4, and 0 gives none.
        heights[c] = static_cast<std::size_t>(std::ceil(share * kChartRows - 1e-9));
    }
    // Counts down because the top row is printed first. The index is unsigned, so the loop has to
    // end at 1; a test for >= 0 would never fail.
    for (std::size_t row = kChartRows; row >= 1; --row) {
        std::string label;
        if (row == kChartRows) label = shortNumber(high);
        else if (row == kChartRows / 2) label = shortNumber(low + (high - low) / 2);
        std::string line = padLeft(label, kLabelWidth) + " |";
        for (std::size_t c = 0; c < columns; ++c) line += heights[c] >= row ? '#' : ' ';
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    lines.push_back(padLeft(shortNumber(low), kLabelWidth) + " +" + std::string(columns, '-'));

    // The promotions under the axis, at the column of their battle.
    if (!record.promotions.empty()) {
        std::string marks(kPlotStart + columns, ' ');
        for (const Promotion& promotion : record.promotions) {
            const std::int64_t battle = std::max<std::int64_t>(1, promotion.battle);
            // Battles count from 1 and points from 0. With a step of 4, battles 9 to 12 fall on
            // point 2. The upper limit keeps a battle beyond the stored history on the last point.
            const std::size_t point =
                static_cast<std::size_t>(std::min<std::int64_t>((battle - 1) / step, static_cast<std::int64_t>(n) - 1));
            std::size_t column = 0;
            while (column + 1 < columns && first(column + 1) <= point) ++column;
            // Promotions that share a column overwrite each other, so the later one in the list
            // shows. The key below still names them all.
            marks[kPlotStart + column] = promotionMark(promotion);
        }
        while (!marks.empty() && marks.back() == ' ') marks.pop_back();
        lines.push_back(marks);
    }
    std::string numbers = std::string(kPlotStart, ' ') + "1";
    const std::string last = groupedNumber(lastBattle);
    // The last number ends under the last column if a blank remains after the "1": 5 columns and
    // "12" give "1  12". In a narrower plot it follows after one blank and may run past the axis;
    // a single battle needs only the "1".
    if (columns > 1 + last.size()) numbers += padLeft(last, columns - 1);
    else if (lastBattle > 1) numbers += " " + last;
    lines.push_back(numbers);
    if (!record.promotions.empty()) {
        std::string key;
        for (const Promotion& promotion : record.promotions) {
            if (!key.empty()) key += ", ";
            key += std::string(1, promotionMark(promotion)) + " " + promotion.rank;
        }
        addWrapped(lines, "Marks: the rank reached (" + key + ").", width);
    }
    return lines;
}

void showCaptainRecord(Game& game) {
    std::ostream& out = game.console.out();
    for (const std::string& line : recordLines(game.player)) out << line << '\n';
    out << '\n';
    for (const std::string& line : careerChart(game.player.record)) out << line << '\n';
    game.console.pause();
    game.console.clearScreen();
}

std::vector<std::string> fleetLines(const Player& player) {
    std::vector<std::string> lines;
    if (player.Wingmen.empty()) {
        lines.push_back("Wingmen: none");
        return lines;
    }
    lines.push_back("Wingmen:");
    for (const Player& w : player.Wingmen) {
        // Cuts the fraction off instead of rounding, so 99.9 points read 99 and a ship never
        // appears to have more than it has.
        auto whole = [](float points) { return groupedNumber(static_cast<long long>(std::trunc(points))); };
        addWrapped(lines,
                   "  " + w.captainName + ", " + w.captainRank + ", C.E. level " + std::to_string(w.CEXPLvl) +
                       ": " + w.Name + " (" + w.Class + "), shields " + whole(w.SPoints) + "/" + whole(w.MSPoints) +
                       ", armor " + whole(w.APoints) + "/" + whole(w.MAPoints) + ", hull " + whole(w.HPoints) + "/" +
                       whole(w.MHPoints),
                   kRecordWidth);
    }
    return lines;
}

// Collects everything in a string stream and leaves output to the caller. The fleet, record and
// chart sections keep the line breaks their builders chose.
std::string finalAccount(const Player& player, const std::string& ending) {
    std::ostringstream out;
    out << "Final account of captain " << player.captainName << '\n';
    out << ending << '\n' << '\n';
    out << "Rank: " << player.captainRank << ", C.E. level " << player.CEXPLvl << ", " << groupedNumber(player.CEXP)
        << " experience\n";
    out << "Ship: " << player.Name << " (" << player.Class << ")\n";
    for (WeaponType type : kAllWeaponTypes) {
        for (const Hardpoint& mount : player.mountsOf(type)) {
            // Mounts count from 1, as the storage's "(laser mount 1)" does.
            if (mount.isArmed())
                out << "  " << weaponTypeWordOf(type) << " mount " << mount.ID + 1 << ": " << mount.weapon.Name << '\n';
        }
    }
    out << wrapped("Holdings: " +
                   amountList({{player.Xarn, "Xarn"},
                       {player.Rubies, "Rubies"},
                       {player.Diamonds, "Diamonds"},
                       {player.Draconic, "Draconic"},
                       {player.Lithium, "Lithium"},
                       {player.Platinum, "Platinum"},
                       {player.Uranium, "Uranium"},
                       {player.Plutonium, "Plutonium"},
                       {player.Nuclear_Waste, "Nuclear Waste"}}),
                   kRecordWidth)
        << '\n';
    for (const std::string& line : fleetLines(player)) out << line << '\n';
    out << '\n';
    for (const std::string& line : recordLines(player)) out << line << '\n';
    out << '\n';
    for (const std::string& line : careerChart(player.record)) out << line << '\n';
    return out.str();
}

}  // namespace vk
