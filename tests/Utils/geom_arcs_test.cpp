/*
 * Checks the arc helpers of cutils, from direction angles and bulges to tangent points, midpoints
 * and axis points. Larger groups are table driven: a struct holds one named case, a fixture
 * carries it, TEST_P runs the checks and INSTANTIATE_TEST_SUITE_P supplies the rows. Results come
 * back through reference arguments, so several tests preset them to values such as -9 or 7 to tell
 * an untouched output from a written one. Angles are in radians.
 */
#include "Utils/geom_arcs.h"

#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using cutils::kPi;
using cutils::kTwoPi;
using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;

constexpr double kEps = 1e-9;

std::string case_name(const char* name) {
    return name;
}

TEST(DirectionAngle, AgreesWithAtan2AndKeepsTheHalfTurnPositive) {
    const double cases[][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                               {-1, 0}, {-1, -1}, {0, -1}, {3, -4}};
    for (const auto& c : cases)
        EXPECT_NEAR(cutils::geom_direction_angle(c[0], c[1]), std::atan2(c[1], c[0]), 1e-15)
            << c[0] << ", " << c[1];
    // std::atan2 returns -pi for a negative zero y with a negative x, so this input cannot join
    // the table above; the helper must give +pi. The zero vector has no direction and yields 0.
    EXPECT_EQ(cutils::geom_direction_angle(-1.0, -0.0), kPi);
    EXPECT_EQ(cutils::geom_direction_angle(0.0, 0.0), 0.0);
}

// The bulge equals tan(sweep / 4), positive for counter-clockwise. For a quarter of radius 1 the
// sagitta is 1 - cos(45°) = 0.293 and half the chord is 0.707, which gives 0.414.
struct BulgeCase {
    const char* name;
    double r, a0, a1;
    double bulge;
};

class Bulge : public testing::TestWithParam<BulgeCase> {};

TEST_P(Bulge, IsTheSignedSagittaOverHalfTheChord) {
    const BulgeCase& c = GetParam();
    double sx = 0, sy = 0, ex = 0, ey = 0, bulge = 0;
    cutils::geom_advance::get_arc_bulge(1.0, 2.0, c.r, c.a0, c.a1, sx, sy, ex, ey, bulge);
    EXPECT_NEAR(bulge, c.bulge, 1e-6);
    EXPECT_NEAR(sx, 1.0 + c.r * std::cos(c.a0), kEps);
    EXPECT_NEAR(sy, 2.0 + c.r * std::sin(c.a0), kEps);
    EXPECT_NEAR(ex, 1.0 + c.r * std::cos(c.a1), kEps);
    EXPECT_NEAR(ey, 2.0 + c.r * std::sin(c.a1), kEps);
}

// Rows beyond a half turn prove that the sweep is not folded to the shorter way round: three
// quarters gives tan(67.5°) = 2.414, not the -0.414 of the remaining quarter.
INSTANTIATE_TEST_SUITE_P(
    Arcs, Bulge,
    testing::Values(BulgeCase{"quarter_ccw", 1, 0, kPi / 2, std::tan(kPi / 8)},
                    BulgeCase{"quarter_cw", 1, kPi / 2, 0, -std::tan(kPi / 8)},
                    BulgeCase{"half", 1, 0, kPi, 1.0}, BulgeCase{"half_cw", 1, kPi, 0, -1.0},
                    BulgeCase{"three_quarters", 1, 0, 3 * kPi / 2, std::tan(3 * kPi / 8)},
                    BulgeCase{"three_quarters_cw", 2, 3 * kPi / 2, 0, -std::tan(3 * kPi / 8)},
                    BulgeCase{"shallow", 100, 0.0, 0.01, std::tan(0.01 / 4)}),
    [](const auto& info) { return case_name(info.param.name); });

// The 7 must survive, so the throw has to come before bulge is written. Sharing the name of the
// TEST_P fixture causes no clash, because the parameterized suite is registered with its prefix,
// as Arcs/Bulge.
TEST(Bulge, OfAFullTurnIsRefusedInsteadOfDividingByAZeroChord) {
    double sx = 0, sy = 0, ex = 0, ey = 0, bulge = 7;
    EXPECT_THROW(cutils::geom_advance::get_arc_bulge(0, 0, 1, 0, kTwoPi, sx, sy, ex, ey, bulge),
                 std::runtime_error);
    EXPECT_EQ(bulge, 7.0);
}

TEST(Circumference, ForwardsTheArcLength) {
    double length = -1;
    EXPECT_TRUE(cutils::geom_get_circumference(2.0, 0.0, kPi, length));
    EXPECT_NEAR(length, 2 * kPi, kEps);
    length = -1;
    EXPECT_FALSE(cutils::geom_get_circumference(2.0, 1.0, 1.0, length));
    EXPECT_EQ(length, -1.0);
}

struct TangentCase {
    const char* name;
    double cx, cy, r, px, py;
    bool found;
    double t1x, t1y, t2x, t2y;
};

class Tangent : public testing::TestWithParam<TangentCase> {};

// The order follows the turn from the centre-to-point direction, not the sign of y. Seen from
// centre (5, 0) the origin lies at angle pi, so turning on by acos(1 / 5) leads below the axis to
// (4.8, -0.98), which comes first.
TEST_P(Tangent, TouchesOnTheCounterClockwiseSideFirst) {
    const TangentCase& c = GetParam();
    double t1x = -9, t1y = -9, t2x = -9, t2y = -9;
    EXPECT_EQ(cutils::geom_get_tangent_to_arc(c.cx, c.cy, c.r, c.px, c.py, t1x, t1y, t2x, t2y),
              c.found);
    if (!c.found) {
        EXPECT_EQ(t1x, -9.0);
        return;
    }
    EXPECT_NEAR(t1x, c.t1x, kEps);
    EXPECT_NEAR(t1y, c.t1y, kEps);
    EXPECT_NEAR(t2x, c.t2x, kEps);
    EXPECT_NEAR(t2y, c.t2y, kEps);
}

const double kHalfRoot3 = std::sqrt(3.0) / 2;

INSTANTIATE_TEST_SUITE_P(
    Points, Tangent,
    testing::Values(TangentCase{"right", 0, 0, 1, 2, 0, true, 0.5, kHalfRoot3, 0.5, -kHalfRoot3},
                    TangentCase{"origin_left_of_circle", 5, 0, 1, 0, 0, true, 4.8, -std::sqrt(0.96),
                                4.8, std::sqrt(0.96)},
                    TangentCase{"on_circle", 0, 0, 1, 1, 0, false, 0, 0, 0, 0},
                    TangentCase{"inside", 0, 0, 1, 0.2, 0.1, false, 0, 0, 0, 0}),
    [](const auto& info) { return case_name(info.param.name); });

// The distance 0 is greater than the radius -1, so comparing the two does not sort this point out
// as inside or on the circle. It has no direction from the centre either, and the call must raise.
TEST(Tangent, RaisesForAPointOnTheCentreOfANegativeRadius) {
    double x = 0, y = 0;
    EXPECT_THROW(cutils::geom_get_tangent_to_arc(1, 1, -1, 1, 1, x, y, x, y), EMathError);
}

TEST(MidPoint, IsComputedFromTheSmallerValueAndReportsEqualPoints) {
    double mx = 0, my = 0;
    EXPECT_EQ(cutils::geom_get_mid_point(2, 3, 2, 3, mx, my), 0);
    EXPECT_EQ(mx, 2.0);
    EXPECT_EQ(my, 3.0);
    EXPECT_EQ(cutils::geom_get_mid_point(4, 0, 0, 2, mx, my), 1);
    EXPECT_EQ(mx, 2.0);
    EXPECT_EQ(my, 1.0);
    // Starting from the smaller value makes the rounding independent of the argument order, hence
    // the exact comparison instead of a tolerance.
    double rx = 0, ry = 0;
    cutils::geom_get_mid_point(0.1, -7.3, 0.7, 1e6, mx, my);
    cutils::geom_get_mid_point(0.7, 1e6, 0.1, -7.3, rx, ry);
    EXPECT_EQ(mx, rx) << "the same bits in either order";
    EXPECT_EQ(my, ry);
}

// The result is 1 for a point between two different ends, and 0 at 0 percent, at 100 percent or
// for equal points. With 0 the output is still written and holds the first point: the row for 100
// percent expects (1, 2), not (10, 20).
struct RatioCase {
    const char* name;
    double x1, y1, x2, y2, percent;
    int result;
    double x, y;
};

class RatioPoint : public testing::TestWithParam<RatioCase> {};

TEST_P(RatioPoint, LiesThePercentageOfTheWayFromTheFirstPoint) {
    const RatioCase& c = GetParam();
    double x = -9, y = -9;
    EXPECT_EQ(cutils::geom_get_ratio_point(c.x1, c.y1, c.x2, c.y2, c.percent, x, y), c.result);
    EXPECT_NEAR(x, c.x, kEps);
    EXPECT_NEAR(y, c.y, kEps);
}

INSTANTIATE_TEST_SUITE_P(Points, RatioPoint,
                         testing::Values(RatioCase{"quarter", 0, 0, 10, 20, 25, 1, 2.5, 5},
                                         RatioCase{"quarter_reversed", 10, 20, 0, 0, 25, 1, 7.5,
                                                   15},
                                         RatioCase{"same_x", 3, 0, 3, 8, 50, 1, 3, 4},
                                         RatioCase{"zero_percent", 1, 2, 10, 20, 0, 0, 1, 2},
                                         RatioCase{"hundred_percent", 1, 2, 10, 20, 100, 0, 1, 2},
                                         RatioCase{"equal_points", 1, 2, 1, 2, 50, 0, 1, 2}),
                         [](const auto& info) { return case_name(info.param.name); });

struct ArcMidCase {
    const char* name;
    double r, a0, a1;
    double x, y;
};

class ArcMidPoint : public testing::TestWithParam<ArcMidCase> {};

TEST_P(ArcMidPoint, LiesHalfwayAlongTheArc) {
    const ArcMidCase& c = GetParam();
    double x = -9, y = -9;
    ASSERT_TRUE(cutils::geom_get_arc_mid_point(0, 0, c.r, c.a0, c.a1, x, y));
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
}

const double kRoot2 = std::sqrt(2.0);

// The sweep from pi / 2 to 2 pi has its middle at 5 pi / 4, so both coordinates are negative; the
// short way round would give pi / 4.
INSTANTIATE_TEST_SUITE_P(Arcs, ArcMidPoint,
                         testing::Values(ArcMidCase{"quarter", 2, 0, kPi / 2, kRoot2, kRoot2},
                                         ArcMidCase{"quarter_cw", 2, kPi / 2, 0, kRoot2, kRoot2},
                                         ArcMidCase{"three_quarters", 1, kPi / 2, kTwoPi,
                                                    -kRoot2 / 2, -kRoot2 / 2}),
                         [](const auto& info) { return case_name(info.param.name); });

TEST(ArcMidPoint, WithoutALineFromTheCentreIsNotFound) {
    double x = -9, y = -9;
    EXPECT_FALSE(cutils::geom_get_arc_mid_point(3, 4, 0, 0, kPi, x, y));
    EXPECT_EQ(x, -9.0);
}

struct QuadrantCase {
    const char* name;
    double a0, a1;
    bool any;
    bool marks[4];
};

class QuadrantPoints : public testing::TestWithParam<QuadrantCase> {};

TEST_P(QuadrantPoints, MarkTheAxisPointsStrictlyInsideTheSweep) {
    const QuadrantCase& c = GetParam();
    std::vector<cutils::TGeomPointMark> points(7);
    EXPECT_EQ(cutils::geom_arc_quadrant_points(darc2(dpoint2(1, 2), 3, c.a0, c.a1), points), c.any);
    ASSERT_EQ(points.size(), 4u);
    const double expected[4][2] = {{4, 2}, {1, 5}, {-2, 2}, {1, -1}};
    // Coordinates are filled in for unmarked points too. The exact comparison would fail for 1 + 3
    // * cos(kPi / 2), since that cosine is about 6e-17 in double arithmetic.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(points[k].x, expected[k][0]);
        EXPECT_EQ(points[k].y, expected[k][1]);
        EXPECT_EQ(points[k].mark, c.marks[k]) << "point " << k;
    }
}

// Ends do not count: 0 to pi / 2 starts and stops on axis points and marks none. Clockwise from
// 0.1 to -pi passes 0 and -pi / 2, so entries 0 and 3 are set. A full circle is the exception: the
// point at its start is marked as well.
INSTANTIATE_TEST_SUITE_P(
    Arcs, QuadrantPoints,
    testing::Values(
        QuadrantCase{"quarter_ends_only", 0, kPi / 2, false, {false, false, false, false}},
        QuadrantCase{"upper_half_from_0_1", 0.1, kPi, true, {false, true, false, false}},
        QuadrantCase{"clockwise_through_bottom", 0.1, -kPi, true, {true, false, false, true}},
        QuadrantCase{"across_zero", -0.5, 0.5, true, {true, false, false, false}},
        QuadrantCase{"full_circle", 0, kTwoPi, true, {true, true, true, true}},
        QuadrantCase{"full_circle_reversed", kTwoPi, 0, true, {true, true, true, true}}),
    [](const auto& info) { return case_name(info.param.name); });

} // namespace
