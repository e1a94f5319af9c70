#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScreenLayout.h"

namespace vk {
namespace {

std::vector<std::string> numbered(int count, const std::string& name) {
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i) entries.push_back(std::to_string(i) + ") " + name);
    return entries;
}

TEST(ScreenLayoutTest, AListThatFitsOrCannotBeSetInColumnsStaysOnePerLine) {
    struct Case {
        const char* name;
        int count;
        int rows;
        int columns;
    };
    // Two columns of these entries take 18 characters, a gap of 4 and 18 more, 40 in all, so a
    // width of 39 is one too few.
    const Case cases[] = {
        {"fits the rows", 25, 25, 80},
        {"fits with rows to spare", 3, 21, 80},
        {"no rows known", 25, 0, 80},
        {"negative rows", 25, -3, 80},
        {"two columns wider than the screen", 25, 21, 39},
        {"no width known", 25, 21, 0},
        {"empty list", 0, 5, 80},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> entries = numbered(c.count, "Adrana Epsilon");
        EXPECT_EQ(fitInColumns(entries, c.rows, c.columns), entries) << c.name;
    }
}

// The entries of a line set in columns: the texts between runs of blanks.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (at < line.size()) {
        // A gap is at least two blanks, because the entries hold single blanks themselves.
        const std::size_t gap = line.find("  ", at);
        cells.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
        if (gap == std::string::npos) break;
        at = line.find_first_not_of(' ', gap);
    }
    return cells;
}

TEST(ScreenLayoutTest, ALongListIsSetDownThenAcrossWithinTheScreen) {
    const std::vector<std::string> entries = numbered(25, "Adrana Epsilon");  // 17 or 18 characters
    const std::vector<std::string> lines = fitInColumns(entries, 21, 80);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "1) Adrana Epsilon     14) Adrana Epsilon");
    EXPECT_EQ(lines[9], "10) Adrana Epsilon    23) Adrana Epsilon");
    EXPECT_EQ(lines[12], "13) Adrana Epsilon");
    // Down then across: every entry once, in order, and no line wider than the screen.
    std::vector<std::string> down(25);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        EXPECT_LE(lines[row].size(), 80u) << lines[row];
        const std::vector<std::string> cells = cellsOf(lines[row]);
        // With 13 rows, the second cell of row 0 belongs at 1 * 13 + 0 = 13, the 14th entry. at()
        // throws if a cell falls outside the 25 entries.
        for (std::size_t column = 0; column < cells.size(); ++column) down.at(column * 13 + row) = cells[column];
    }
    EXPECT_EQ(down, entries);
}

TEST(ScreenLayoutTest, AsManyColumnsAsTheRowsNeedAndAColumnMayEndExactlyAtTheEdge) {
    const std::vector<std::string> entries = numbered(10, "ab");  // "1) ab" .. "10) ab"
    // Three columns of 3 rows hold only 9 entries, so 10 need a fourth: 3 * (5 + 4) + 6 = 33
    // characters.
    const std::vector<std::string> lines = fitInColumns(entries, 3, 33);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1) ab    4) ab    7) ab    10) ab");
    EXPECT_EQ(lines[2], "3) ab    6) ab    9) ab");
    // The lines are 33 characters wide: they do not fit 32 columns, but fit 33.
    EXPECT_EQ(fitInColumns(entries, 3, 32), entries);
    EXPECT_EQ(fitInColumns(entries, 3, 33).size(), 3u);
}

// The fullest form that fits wins: one per line, then columns of the full
// labels, then columns of the short ones, then short ones cut to the
// column's width; a screen too narrow even for that keeps the full labels
// one per line (and pages).
TEST(ScreenLayoutTest, AListInSeveralFormsTakesTheFullestThatFits) {
    const std::vector<std::string> full = numbered(25, "Ironcairn Alpha: Earth Alliance (Allies), prices 95%");
    const std::vector<std::string> brief = numbered(25, "Ironcairn Alpha: EA Allies");
    const std::vector<std::string> tiny = numbered(25, "Aria");
    EXPECT_EQ(fitOnScreen({full, brief}, 30, 80), full) << "one per line fits";
    EXPECT_EQ(fitOnScreen({tiny, tiny}, 21, 80), fitInColumns(tiny, 21, 80)) << "full columns fit";
    EXPECT_EQ(fitOnScreen({full, brief}, 21, 80), fitInColumns(brief, 21, 80)) << "short columns fit";
    // Too long for two columns of 38: cut to 38 with the mark.
    const std::vector<std::string> longBrief = numbered(25, "Ironcairn Alpha (visited; stored: 2 ships, 1 weapon)");
    const std::vector<std::string> cut = fitOnScreen({full, longBrief}, 21, 80);
    ASSERT_EQ(cut.size(), 13u);
    EXPECT_EQ(cut[0], "1) Ironcairn Alpha (visited; stored:..    14) Ironcairn Alpha (visited; stored..");
    for (const std::string& line : cut) EXPECT_LE(line.size(), 80u) << line;
    // Three columns where the rows allow only nine lines.
    const std::vector<std::string> three = fitOnScreen({full, longBrief}, 9, 80);
    ASSERT_EQ(three.size(), 9u);
    for (const std::string& line : three) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(three[0].find("19) "), std::string::npos) << three[0];
    // Too narrow for columns of 18: the full form, one per line.
    EXPECT_EQ(fitOnScreen({full, longBrief}, 21, 30), full);
    EXPECT_EQ(fitOnScreen({full, longBrief}, 0, 80), full);
}

TEST(ScreenLayoutTest, RowsOfALineCountItsWrapping) {
    struct Case {
        std::size_t length;
        int columns;
        int rows;
    };
    // A line of exactly 80 still takes one row and 81 takes two; an empty line or an unknown width
    // counts as one row.
    const Case cases[] = {{0, 80, 1}, {58, 80, 1}, {80, 80, 1}, {81, 80, 2}, {58, 20, 3}, {58, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(rowsOfLine(c.length, c.columns), c.rows) << c.length << " " << c.columns;
}

}  // namespace
}  // namespace vk
