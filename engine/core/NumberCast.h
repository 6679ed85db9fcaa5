// Checked conversions from the floating-point numbers files and command lines
// give (which may be NaN, infinite or far out of range) to integers. A plain
// cast of such a number is undefined behaviour; these never are.
#pragma once

#include <concepts>
#include <limits>
#include <optional>

namespace engine {

// `value` truncated towards zero, or nothing when it is NaN or its integer
// part lies outside T.
template <std::integral T>
std::optional<T> toInteger(double value) {
    // Both bounds are exact in a double for every integer type up to 64 bits
    // (the top one rounds to a power of two, which is itself out of range).
    constexpr double below = double(std::numeric_limits<T>::min()) - 1;
    constexpr double above = double(std::numeric_limits<T>::max()) + 1;
    if (!(value > below && value < above)) return std::nullopt;
    return static_cast<T>(value);
}

// `value` truncated towards zero and held within [low, high]; NaN gives `low`.
template <std::integral T>
T clampedInteger(double value, T low, T high) {
    if (!(value > double(low))) return low;
    if (!(value < double(high))) return high;
    return static_cast<T>(value);
}

}  // namespace engine
