#include "usrcl/math/checked_divide.h"
#include "usrcl/math/scalar.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using usrcl::math::checked_atan2;
using usrcl::math::checked_divide;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(CheckedDivide, RefusesWhatWouldNotBeAFiniteQuotient) {
    const struct {
        double a, b;
        bool ok;
        double quotient;
    } cases[] = {
        {6, 3, true, 2},      {0, 3, true, 0},
        {1e-310, 2, true, 0}, // underflow is flushed to zero
        {-7, 2, true, -3.5},  {5, 0, false, 0},
        {0, 0, false, 0},     {1e300, 1e-10, false, 0}, // overflow
        {inf, 1, false, 0},   {1, inf, false, 0},
        {nan, 1, false, 0},   {1, nan, false, 0},
    };
    for (const auto& c : cases) {
        double out = 42;
        EXPECT_EQ(checked_divide(c.a, c.b, out), c.ok) << c.a << " / " << c.b;
        EXPECT_EQ(out, c.ok ? c.quotient : 42) << c.a << " / " << c.b;
    }
}

TEST(CheckedDivide, Atan2FailsOnlyForTheOrigin) {
    double out = 42;
    EXPECT_FALSE(checked_atan2(0.0, 0.0, out));
    EXPECT_EQ(out, 42);
    const double pairs[][2] = {{0, 1}, {1, 0}, {-1, 0}, {1e-300, 1e300}, {1e300, 1e-300}};
    for (const auto& p : pairs) {
        ASSERT_TRUE(checked_atan2(p[0], p[1], out)) << p[0] << ", " << p[1];
        EXPECT_DOUBLE_EQ(out, std::atan2(p[0], p[1]));
    }
}

TEST(CheckedDivide, SignOfValues) {
    EXPECT_EQ(usrcl::math::sign(2.5), 1);
    EXPECT_EQ(usrcl::math::sign(0.0), 0);
    EXPECT_EQ(usrcl::math::sign(-0.0), 0);
    EXPECT_EQ(usrcl::math::sign(-1e-300), -1);
}

} // namespace
