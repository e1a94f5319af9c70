/*
 * Formats amounts for display and wraps text to a column width. The number functions split off the
 * sign, work on an unsigned magnitude and put the sign back last. amountList builds on
 * groupedNumber, and wrapped hands each input line to wrapLine, which recognises the comma-grouped
 * digits and keeps them beside the following word.
 */
#include "game/Amounts.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ControlCharacters.h"

namespace vk {

namespace {

// The magnitude as unsigned, so that the most negative value has one too.
unsigned long long magnitudeOf(long long value) {
    // Negating the lowest long long would overflow; unsigned subtraction wraps to the right
    // magnitude, 2^63.
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

}  // namespace

std::string groupedNumber(long long value) {
    const bool negative = value < 0;
    const unsigned long long magnitude = magnitudeOf(value);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where a multiple of three digits remains. 1234567 has 7 digits, so
        // commas precede positions 1 and 4: 1,234,567. Testing i > 0 prevents a leading comma in
        // 123.
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

std::string shortNumber(long long value) {
    const bool negative = value < 0;
    const unsigned long long magnitude = magnitudeOf(value);
    std::string text;
    if (magnitude < 10000) {
        text = groupedNumber(static_cast<long long>(magnitude));
    } else {
        static constexpr struct {
            unsigned long long scale;
            char letter;
        } kScales[] = {{1000000000ULL, 'G'}, {1000000ULL, 'M'}, {1000ULL, 'k'}};
        // Scales run from largest to smallest and the first that fits wins. Values here are at
        // least 10000, so 'k' always fits. Digits are cut, not rounded: 999,999 gives 999k.
        for (const auto& s : kScales) {
            if (magnitude < s.scale) continue;
            const unsigned long long whole = magnitude / s.scale;
            if (whole < 100) {
                // One decimal, cut: 51,290 -> 51.2k.
                const unsigned long long tenth = (magnitude % s.scale) / (s.scale / 10);
                text = std::to_string(whole) + "." + std::to_string(tenth) + s.letter;
            } else {
                text = std::to_string(whole) + s.letter;
            }
            break;
        }
    }
    return negative ? "-" + text : text;
}

std::string amountList(const std::vector<Amount>& amounts) {
    std::vector<std::string> parts;
    for (const Amount& amount : amounts) {
        // Only zero is skipped; negative amounts keep their sign.
        if (amount.value == 0) continue;
        parts.push_back(groupedNumber(amount.value) + " " + std::string(amount.name));
    }
    if (parts.empty()) return "nothing";
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Three parts read "a, b and c", two read "a and b".
        text += (i + 1 == parts.size()) ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

namespace {

// A number as the game writes amounts: digits, with commas between groups.
bool isAmount(std::string_view word) {
    return !word.empty() && word.find_first_not_of("0123456789,") == std::string_view::npos;
}

// One line of the text (no line breaks in it), wrapped.
void wrapLine(std::string_view line, std::size_t width, std::string& out) {
    std::size_t used = 0;  // columns on the current output line
    bool lineHasWord = false;
    std::size_t i = 0;
    while (i < line.size()) {
        // The minimum turns "not found" into the end of the line.
        const std::size_t gapEnd = std::min(line.find_first_not_of(' ', i), line.size());
        const std::string_view gap = line.substr(i, gapEnd - i);
        std::size_t wordEnd = std::min(line.find(' ', gapEnd), line.size());
        // An amount ("5,107") stays on one line with what it counts.
        if (wordEnd > gapEnd && isAmount(line.substr(gapEnd, wordEnd - gapEnd))) {
            // Only one following word is joined. With nothing but spaces after the amount, they
            // are left for the next round.
            const std::size_t next = line.find_first_not_of(' ', wordEnd);
            if (next != std::string_view::npos) wordEnd = std::min(line.find(' ', next), line.size());
        }
        const std::string_view word = line.substr(gapEnd, wordEnd - gapEnd);
        i = wordEnd;
        if (word.empty()) {
            // Spaces at the end: kept where they fit, dropped otherwise.
            if (used + gap.size() <= width) out += gap;
            break;
        }
        // The gap is dropped at a break. A line's first word is never moved down, so leading
        // spaces survive and a word wider than the limit runs over it uncut.
        if (lineHasWord && used + gap.size() + characterCount(word) > width) {
            out += '\n';
            used = 0;
        } else {
            out += gap;
            used += gap.size();
        }
        out += word;
        used += characterCount(word);
        lineHasWord = true;
    }
}

}  // namespace

std::string wrapped(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // Each input line starts again at column zero. After a final line break the remaining
        // piece is empty, so that break is kept.
        wrapLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                 out);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace vk
