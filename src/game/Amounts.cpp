#include "game/Amounts.h"

#include <cstdlib>

namespace vk {

std::string groupedNumber(long long value) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so that the most negative value has one too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

std::string shortNumber(long long value) {
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string text;
    if (magnitude < 10000) {
        text = groupedNumber(static_cast<long long>(magnitude));
    } else {
        static constexpr struct {
            unsigned long long scale;
            char letter;
        } kScales[] = {{1000000000ULL, 'G'}, {1000000ULL, 'M'}, {1000ULL, 'k'}};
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
        if (amount.value == 0) continue;
        parts.push_back(groupedNumber(amount.value) + " " + std::string(amount.name));
    }
    if (parts.empty()) return "nothing";
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        text += (i + 1 == parts.size()) ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

}  // namespace vk
