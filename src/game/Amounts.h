#pragma once
// Amounts as the player reads them in the game's own sentences: grouped
// digits ("6,120") and lists of resources ("240 Xarn, 120 Rubies and 96
// Diamonds").
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// The value with a comma between groups of three digits: 6120 -> "6,120".
std::string groupedNumber(long long value);

// A value short enough for a status line: up to 9,999 in full, then in
// thousands ("51.2k", "512k"), millions ("1.3M" for 1,393,200) or
// billions, cut toward zero so that it never shows more than there is.
std::string shortNumber(long long value);

struct Amount {
    long long value = 0;
    std::string_view name;
};

// "6,120 Xarn, 3,060 Rubies and 20 Nuclear Waste": the amounts that are not
// 0, joined by commas and a final "and"; "nothing" when every one is 0.
std::string amountList(const std::vector<Amount>& amounts);

// The widest line of the game's own sentences, so that they read on an
// 80-column console without a word cut in two.
inline constexpr std::size_t kSentenceWidth = 80;

// The text broken at spaces into lines of at most `width` columns (a word
// wider than that keeps a line of its own). The spaces at a break are
// dropped; line breaks already in the text stay, and so does a trailing
// space where it fits (the space after a question). An amount keeps to the
// line of the word after it ("5,107 Diamonds").
std::string wrapped(std::string_view text, std::size_t width = kSentenceWidth);

}  // namespace vk
