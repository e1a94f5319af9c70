/*
 * Arranges a list in columns and tells how many screen rows a line fills. The whole layout is
 * measured before any line is built, so a list too wide for the screen comes back as it was.
 */
#include "platform/ScreenLayout.h"

#include <algorithm>

namespace vk {

namespace {

constexpr std::size_t kColumnGap = 4;

}  // namespace

std::vector<std::string> fitInColumns(const std::vector<std::string>& entries, int rows, int columns) {
    const std::size_t count = entries.size();
    if (rows <= 0 || count <= static_cast<std::size_t>(rows)) return entries;
    const std::size_t height = static_cast<std::size_t>(rows);
    // Both divisions round up. Nine entries in 4 rows need 3 columns, and 3 columns need only 3
    // lines, so the columns hold 3, 3 and 3 instead of 4, 4 and 1.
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
            // Earlier columns are never wider than their measured width, so this only pads and
            // cannot cut text.
            line.resize(start, ' ');
        }
        line += entries[i];
    }
    return lines;
}

int rowsOfLine(std::size_t length, int columns) {
    if (columns <= 0 || length == 0) return 1;
    return static_cast<int>((length + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
}

}  // namespace vk
