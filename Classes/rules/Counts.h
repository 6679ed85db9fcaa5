// Balances and counts (coins, tools, points) added without wrapping: a sum
// past int's range stops at its end. A broken or hand-edited save may hold
// values near the ends, so every addition to a stored count goes through this.
#pragma once

#include <algorithm>
#include <climits>

namespace rules {

// `value` held within int.
constexpr int heldInInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// count + amount, held within int.
constexpr int addHeld(int count, int amount) { return heldInInt(static_cast<long long>(count) + amount); }

}  // namespace rules
