#pragma once
// How often a text stands in a transcript (occurrences that do not overlap).
#include <string>

namespace vk::test {

inline int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace vk::test
