#pragma once
// The one rule behind every counter adjuster of the game.
#include <string_view>

namespace vk {

inline constexpr std::string_view kOpAdd = "add";
inline constexpr std::string_view kOpSub = "sub";
inline constexpr std::string_view kOpSet = "set";

// Applies the op word to a value: "add" adds, "sub" subtracts, "set"
// replaces. The words are compared exactly; any other word changes nothing.
// Returns whether the value was changed by a known word. No bounds apply.
template <typename T>
bool applyOp(T& value, T amount, std::string_view op) {
    if (op == kOpAdd) {
        value = static_cast<T>(value + amount);
    } else if (op == kOpSub) {
        value = static_cast<T>(value - amount);
    } else if (op == kOpSet) {
        value = amount;
    } else {
        return false;
    }
    return true;
}

}  // namespace vk
