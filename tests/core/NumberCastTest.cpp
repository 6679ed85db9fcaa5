/*
 * Checks conversions from double to integer types at the edges of their ranges, in two forms:
 * toInteger yields no value when the result would not fit, and clampedInteger always yields one
 * within the given bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/NumberCast.h"

using namespace engine;

TEST(NumberCast, ToIntegerRefusesWhatTheTypeCannotHold) {
    EXPECT_EQ(toInteger<int32_t>(2147483647.9), 2147483647);
    EXPECT_EQ(toInteger<int32_t>(-2147483648.9), -2147483647 - 1);
    EXPECT_EQ(toInteger<uint32_t>(-0.9), 0u);
    EXPECT_EQ(toInteger<uint32_t>(4294967295.5), 4294967295u);
    EXPECT_EQ(toInteger<int64_t>(-9.2e18), int64_t(-9.2e18));
    for (double bad : {2147483648.0, -2147483649.0, 1e20, -1e20, double(INFINITY), double(NAN)})
        EXPECT_FALSE(toInteger<int32_t>(bad)) << bad;
    for (double bad : {-1.0, 4294967296.0, 3e9 * 2})
        EXPECT_FALSE(toInteger<uint32_t>(bad)) << bad;
    // The largest int64_t has no exact double; it rounds up to this value, 2 to the power 63. A
    // limit check that allows equality with the rounded maximum would let it through.
    EXPECT_FALSE(toInteger<int64_t>(9223372036854775808.0));
    EXPECT_FALSE(toInteger<uint64_t>(18446744073709551616.0));
}

// Values are cut towards zero and then held to the bounds; infinities go to the nearer bound and
// NaN to the lower one.
TEST(NumberCast, ClampedIntegerHoldsToItsBounds) {
    struct Case { double value; int expected; };
    for (Case c : {Case{5.7, 5}, {-5.7, 0}, {1e30, 100}, {-1e30, 0}, {double(INFINITY), 100}, {double(NAN), 0}, {100, 100}})
        EXPECT_EQ(clampedInteger<int>(c.value, 0, 100), c.expected) << c.value;
    EXPECT_EQ(clampedInteger<uint8_t>(255.6, 0, 255), 255);
}
