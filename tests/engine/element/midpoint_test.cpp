/*
 * Checks that the middle of two values comes out the same in either order, also where their sum or
 * difference would leave the range of the type.
 */
#include "engine/element/midpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(Halfway, EitherOrderEqualInputsAndLargeValues) {
    const struct {
        double a, b, expected;
    } cases[] = {
        {2, 6, 4},
        {6, 2, 4},
        {-3, 1, -1},
        {0.1, 0.1, 0.1},             // equal inputs come back exactly
        {1.5e308, 1.7e308, 1.6e308}, // the sum would overflow to infinity
        {-1.7e308, -1.5e308, -1.6e308},
    };
    for (const auto& c : cases) {
        const double h = halfway(c.a, c.b);
        EXPECT_TRUE(std::isfinite(h)) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(h, c.expected) << c.a << " " << c.b;
        EXPECT_EQ(h, halfway(c.b, c.a)) << c.a << " " << c.b;
    }
    const pt_t m = pt_halfway({0, 10}, {4, -2});
    EXPECT_EQ(m.x, 2.0);
    EXPECT_EQ(m.y, 4.0);
}

// An odd distance has no whole middle: 0 and 3 give 1 either way round, and -3 and 0 give -2. The
// full int32 range has its middle at -0.5, hence -1.
TEST(Halfway, IntegerFormsRoundTowardTheLowerValueWithoutOverflow) {
    const struct {
        int32_t a, b, expected;
    } cases[] = {
        {0, 3, 1},
        {3, 0, 1},
        {-3, 0, -2}, // -1.5 goes down, not toward zero
        {INT32_MAX, INT32_MAX - 2, INT32_MAX - 1},
        {INT32_MIN, INT32_MAX, -1}, // the span does not fit 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(ihalfway(c.a, c.b), c.expected) << c.a << " " << c.b;
    // In y, 10 and -1 meet at 4.5, which goes down to 4.
    const ipt_t m = ipt_halfway({-4, 10}, {4, -1});
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 4);
}

} // namespace
