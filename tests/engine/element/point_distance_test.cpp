#include "engine/element/point_distance.h"
#include "engine/element/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PointDistance, AxisParallelDistancesAreExact) {
    EXPECT_EQ(pt_dist(0, 0, 3, 4), 5.0);
    // A y difference under 1e-10 is no difference: exactly the x distance, no square root.
    EXPECT_EQ(pt_dist(1, 1 + 5e-11, 0.1, 1), 0.9);
    EXPECT_EQ(pt_dist(2, -7, 2, 0.3), 7.3);
    EXPECT_EQ(pt_dist2(0, 0, 3, 4), 25.0);
}

TEST(Rounding, HalfAwayFromZeroAndSaturating) {
    EXPECT_EQ(iround(0.5), 1);
    EXPECT_EQ(iround(-0.5), -1);
    EXPECT_EQ(iround(0.49999999995), 1); // within 1e-10 below a half
    EXPECT_EQ(iround(0.4999999), 0);
    EXPECT_EQ(iround(0.0), 0);
    EXPECT_EQ(iround(3e9), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(iround(-3e9), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(iround(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(round_half_away(-2.5), -3.0);
}

// iround skips the truncation of round_half_away: next to the ends of the int32 range and on
// either side of zero it must still give what round_half_away's value says.
TEST(Rounding, IntegerRoundingAgreesWithTheRoundedDouble) {
    const double cases[] = {2147483646.4, 2147483646.5, 2147483646.6, 2147483647.0, 2147483647.4,
                            -2147483647.4, -2147483647.5, -2147483647.6, -2147483648.0,
                            -2147483648.6, 1.5, -1.5, 0.4999999999, -0.4999999999, 1e-12, -1e-12,
                            123456.49999999995, -123456.49999999995, 7e300, -7e300};
    for (const double v : cases) {
        const double r = round_half_away(v);
        const int32_t expected =
            r >= 2147483647.0 ? std::numeric_limits<int32_t>::max()
            : r <= -2147483648.0 ? std::numeric_limits<int32_t>::min()
                                 : static_cast<int32_t>(r);
        EXPECT_EQ(iround(v), expected) << v;
    }
}

} // namespace
