// Implicit lines through integer points, their feet and their crossings with circles.

#include "engine/base/status.h"
#include "engine/element/iline_eq.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kMm = 1000000;

TEST(ILineEq, LinesThroughTwoPoints) {
    struct Case {
        ipt_t p1, p2;
        line_eq_t eq;
    };
    // The equations are a*x + b*y + c = 0, scaled so that b is 1, or a is 1 for a vertical line.
    // For (1, 1) to (3, 0) the slope is -0.5, so a = 0.5 and c = -(0.5 + 1) = -1.5.
    const Case cases[] = {
        {{5, 0}, {5, 9}, {1, 0, -5}},
        {{0, 3}, {8, 3}, {0, 1, -3}},
        {{0, 0}, {2, 4}, {-2, 1, 0}},
        {{1, 1}, {3, 0}, {0.5, 1, -1.5}},
    };
    for (const Case& c : cases) {
        line_eq_t eq{};
        ASSERT_EQ(iline_eq_from_ipts(c.p1, c.p2, &eq), ST_OK);
        EXPECT_DOUBLE_EQ(eq.a, c.eq.a);
        EXPECT_DOUBLE_EQ(eq.b, c.eq.b);
        EXPECT_DOUBLE_EQ(eq.c, c.eq.c);
    }
    // Starts with non-zero values, so the zeros below show that a refused pair of equal points
    // clears the result.
    line_eq_t eq{1, 2, 3};
    EXPECT_EQ(iline_eq_from_ipts({4, 4}, {4, 4}, &eq), ST_BAD_STATE);
    EXPECT_EQ(eq.a, 0);
    EXPECT_EQ(eq.b, 0);
    EXPECT_EQ(eq.c, 0);
}

TEST(ILineEq, FeetOfPerpendiculars) {
    struct Case {
        line_eq_t eq;
        ipt_t p;
        ipt_t foot;
    };
    const Case cases[] = {
        {{0, 1, -3}, {3, 7}, {3, 3}},
        {{1, 0, -5}, {0, 2}, {5, 2}},
        {{-1, 1, 0}, {4, 0}, {2, 2}},
    };
    for (const Case& c : cases) {
        ipt_t foot{};
        ASSERT_EQ(iline_eq_foot(c.p, c.eq, &foot), ST_OK);
        EXPECT_EQ(foot.x, c.foot.x);
        EXPECT_EQ(foot.y, c.foot.y);
    }
}

TEST(ILineEq, CrossingsWithCircles) {
    struct Case {
        const char* what;
        line_eq_t eq;
        int32_t count;
    };
    // With a = 0 and b = 1 the line is y = -c, so -c is its height above the centre: 0 gives two
    // points, the radius gives one, twice the radius gives none. Finding none is still ST_OK.
    const Case cases[] = {
        {"through the centre", {0, 1, 0}, 2},
        {"touching", {0, 1, -kMm}, 1},
        {"two crossings rounding together", {0, 1, -(kMm - 1e-6)}, 1},
        {"passing by", {0, 1, -2.0 * kMm}, 0},
    };
    for (const Case& c : cases) {
        int32_t count = -1;
        ipt_t pts[2] = {};
        EXPECT_EQ(ieq_icircle_points(c.eq, {0, 0}, kMm, &count, pts), ST_OK) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
    }
    int32_t count = 0;
    ipt_t pts[2];
    ASSERT_EQ(ieq_icircle_points({0, 1, 0}, {0, 0}, kMm, &count, pts), ST_OK);
    // The order of the two crossings is left open: the first may be on either side, and the second
    // must be opposite.
    EXPECT_EQ(std::abs(pts[0].x), kMm);
    EXPECT_EQ(pts[0].x, -pts[1].x);

    // Refused in turn: an equation with a and b both zero, which has no direction, a zero radius
    // and a null count.
    EXPECT_EQ(ieq_icircle_points({0, 0, 5}, {0, 0}, kMm, &count, pts), ST_BAD_ARG);
    EXPECT_EQ(ieq_icircle_points({0, 1, 0}, {0, 0}, 0, &count, pts), ST_BAD_ARG);
    EXPECT_EQ(ieq_icircle_points({0, 1, 0}, {0, 0}, kMm, nullptr, pts), ST_BAD_ARG);
}

} // namespace
