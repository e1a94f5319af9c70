/*
 * Fits a list of text lines onto a screen of limited height and width. fitOnScreen tries the given
 * forms in order, first with one entry per line, then through fitInColumns, and only then cuts the
 * last form's entries to equal column widths. rowsOfLine supplies the wrapped height by which a
 * layout is accepted. When even cut columns would be too narrow, the first form comes back as it
 * was given.
 */
#include "platform/ScreenLayout.h"

#include <algorithm>

#include "platform/ControlCharacters.h"

namespace vk {

namespace {

constexpr std::size_t kColumnGap = 4;
// The narrowest column cut entries are set in; on a narrower screen the
// list stays one entry per line.
constexpr std::size_t kNarrowestColumn = 18;
constexpr const char* kCutMark = "..";

int rowsOfLines(const std::vector<std::string>& lines, int columns) {
    int rows = 0;
    for (const std::string& line : lines) rows += rowsOfLine(characterCount(line), columns);
    return rows;
}

// The mark counts towards the width: at width 18 a longer entry keeps 16 characters and gets the
// two dots.
std::string cutTo(const std::string& entry, std::size_t width) {
    if (characterCount(entry) <= width) return entry;
    const std::size_t mark = std::string(kCutMark).size();
    return firstCharacters(entry, width > mark ? width - mark : 0) + kCutMark;
}

}  // namespace

std::vector<std::string> fitInColumns(const std::vector<std::string>& entries, int rows, int columns) {
    const std::size_t count = entries.size();
    if (rows <= 0 || count <= static_cast<std::size_t>(rows)) return entries;
    const std::size_t height = static_cast<std::size_t>(rows);
    // Both divisions round up: 9 entries on 4 rows need 3 columns, and those need only 3 lines,
    // not 4.
    const std::size_t across = (count + height - 1) / height;
    // As few lines as the columns need, spread evenly over the columns.
    const std::size_t down = (count + across - 1) / across;
    std::vector<std::size_t> widths(across, 0);
    for (std::size_t i = 0; i < count; ++i)
        widths[i / down] = std::max(widths[i / down], entries[i].size());
    std::size_t total = kColumnGap * (across - 1);
    for (std::size_t width : widths) total += width;
    if (columns <= 0 || total > static_cast<std::size_t>(columns)) return entries;

    std::vector<std::string> lines(down);
    for (std::size_t i = 0; i < count; ++i) {
        std::string& line = lines[i % down];
        const std::size_t column = i / down;
        if (column > 0) {
            std::size_t start = 0;
            for (std::size_t c = 0; c < column; ++c) start += widths[c] + kColumnGap;
            // Columns fill downwards, so this line already holds its earlier columns and the
            // resize only pads.
            line.resize(start, ' ');
        }
        line += entries[i];
    }
    return lines;
}

std::vector<std::string> fitOnScreen(const std::vector<std::vector<std::string>>& forms, int rows, int columns) {
    if (forms.empty()) return {};
    if (rows <= 0 || columns <= 0) return forms.front();
    for (const std::vector<std::string>& form : forms)
        if (rowsOfLines(form, columns) <= rows) return form;
    for (const std::vector<std::string>& form : forms) {
        std::vector<std::string> lines = fitInColumns(form, rows, columns);
        // fitInColumns hands back the plain list when its columns do not fit, so the line count is
        // checked again.
        if (lines.size() <= static_cast<std::size_t>(rows) && rowsOfLines(lines, columns) <= rows) return lines;
    }
    const std::vector<std::string>& shortest = forms.back();
    const std::size_t height = static_cast<std::size_t>(rows);
    // For 50 entries on 20 rows of 80 columns: 3 columns with 8 characters of gaps, so (80 - 8) /
    // 3 = 24 for each.
    const std::size_t across = (shortest.size() + height - 1) / height;
    const std::size_t gaps = kColumnGap * (across - 1);
    if (static_cast<std::size_t>(columns) < gaps + across * kNarrowestColumn) return forms.front();
    const std::size_t width = (static_cast<std::size_t>(columns) - gaps) / across;
    std::vector<std::string> cut;
    for (const std::string& entry : shortest) cut.push_back(cutTo(entry, width));
    std::vector<std::string> lines = fitInColumns(cut, rows, columns);
    if (lines.size() <= height) return lines;
    return forms.front();
}

int rowsOfLine(std::size_t length, int columns) {
    if (columns <= 0 || length == 0) return 1;
    // Rounds up: 81 characters on 80 columns take 2 rows, 80 take 1.
    return static_cast<int>((length + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
}

}  // namespace vk
