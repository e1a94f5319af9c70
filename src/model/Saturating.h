#pragma once
// Arithmetic on counters that stops at the ends of the counter's range
// instead of wrapping. A save or a content database may hold any value that
// fits its column, so a sum of two such values can pass the range; it then
// holds at the largest (or smallest) value the counter can show.
#include <cmath>
#include <concepts>
#include <limits>

namespace vk {

template <std::integral T>
constexpr T saturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T saturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T saturatingMul(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// A floating-point value truncated toward zero into T, held at T's range;
// a value that is not a number gives 0.
template <std::integral T>
T saturatingCast(double value) {
    if (std::isnan(value)) return 0;
    // The limits as doubles: the lowest is exact (a power of two), the
    // highest rounds up to the next power of two, so >= catches it.
    constexpr double kLowest = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double kPastHighest = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    if (value >= kPastHighest) return std::numeric_limits<T>::max();
    if (value <= kLowest) return std::numeric_limits<T>::lowest();
    return static_cast<T>(value);
}

}  // namespace vk
