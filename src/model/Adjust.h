#pragma once
// The one rule behind every counter adjuster of the game.
#include <concepts>

#include "model/Saturating.h"

namespace vk {

// What an adjuster does with its amount: add it, subtract it, or set the
// value to it.
enum class Op { Add, Sub, Set };

// Applies the op to a value. No game bounds apply (a value may go
// negative), but an integer counter stops at the ends of its range instead
// of wrapping around.
template <typename T>
void applyOp(T& value, T amount, Op op) {
    switch (op) {
        case Op::Add:
            if constexpr (std::integral<T>) value = saturatingAdd(value, amount);
            else value = static_cast<T>(value + amount);
            break;
        case Op::Sub:
            if constexpr (std::integral<T>) value = saturatingSub(value, amount);
            else value = static_cast<T>(value - amount);
            break;
        case Op::Set: value = amount; break;
    }
}

}  // namespace vk
