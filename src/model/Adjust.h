#pragma once
// The one rule behind every counter adjuster of the game.
#include <concepts>
#include <string_view>

#include "model/Saturating.h"

namespace vk {

inline constexpr std::string_view kOpAdd = "add";
inline constexpr std::string_view kOpSub = "sub";
inline constexpr std::string_view kOpSet = "set";

// Applies the op word to a value: "add" adds, "sub" subtracts, "set"
// replaces. The words are compared exactly; any other word changes nothing.
// Returns whether the value was changed by a known word. No game bounds
// apply (a value may go negative), but an integer counter stops at the ends
// of its range instead of wrapping around.
template <typename T>
bool applyOp(T& value, T amount, std::string_view op) {
    if (op == kOpAdd) {
        if constexpr (std::integral<T>) value = saturatingAdd(value, amount);
        else value = static_cast<T>(value + amount);
    } else if (op == kOpSub) {
        if constexpr (std::integral<T>) value = saturatingSub(value, amount);
        else value = static_cast<T>(value - amount);
    } else if (op == kOpSet) {
        value = amount;
    } else {
        return false;
    }
    return true;
}

}  // namespace vk
