#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/arc_approximation.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/circle2.h"

#include "point_expectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

using namespace usrcl::geometric;
using point_expectations::expect_near;
const double pi = 3.141592653589793;
const double r2 = std::sqrt(2.0);

void expect_near(const drect2& actual, const drect2& expected) {
    expect_near(actual.corner0(), expected.corner0());
    expect_near(actual.corner1(), expected.corner1());
}

// The quarter arc about the origin, radius 2, counter-clockwise from 0 to pi/2.
const darc2 quarter(dpoint2(0, 0), 2, 0, pi / 2);

TEST(Arc2, CornerVertexKeepsItsPointExactly) {
    const dpoint2 p(0.1, 0.3);
    const darc2 c(p, 0, 1.0, 2.0);
    EXPECT_EQ(c.point0(), p);
    EXPECT_EQ(c.point1(), p);
    EXPECT_EQ(length(c), 0);
    drect2 box;
    rect_hull(corner(p), box);
    EXPECT_EQ(box, drect2(p, p));
}

TEST(Arc2, QuarterArcAndItsReversal) {
    EXPECT_DOUBLE_EQ(length(quarter), pi);
    EXPECT_EQ(direction(quarter), 1);
    expect_near(quarter.point_at(0.5), dpoint2(r2, r2));
    drect2 box;
    rect_hull(quarter, box);
    expect_near(box, drect2(0, 0, 2, 2));

    const darc2 back = reverse(quarter);
    EXPECT_DOUBLE_EQ(length(back), -pi);
    EXPECT_EQ(direction(back), -1);
    EXPECT_EQ(back.point0(), quarter.point1());
    EXPECT_EQ(back.point1(), quarter.point0());
    rect_hull(back, box);
    expect_near(box, drect2(0, 0, 2, 2));
    EXPECT_EQ(direction(darc2(dpoint2(0, 0), 1, 1, 1)), 0);
}

TEST(Arc2, HullHoldsTheAxisExtremesItPasses) {
    const double h = std::sqrt(0.5);
    const struct {
        darc2 arc;
        drect2 hull;
    } cases[] = {
        {{{0, 0}, 1, 3 * pi / 4, 5 * pi / 4}, {-1, -h, -h, h}}, // only pi inside
        {{{0, 0}, 1, -pi, pi}, {-1, -1, 1, 1}},                 // full circle
        {{{5, 5}, 1, pi / 2, 0}, {5, 5, 6, 6}},                 // clockwise quarter
        {{{0, 0}, 1, pi / 4, -pi / 4}, {h, -h, 1, h}},          // clockwise through 0
        {{{0, 0}, 1, 7 * pi / 4, 9 * pi / 4}, {h, -h, 1, h}},   // counter-clockwise through 2*pi
    };
    for (const auto& c : cases) {
        drect2 box;
        ASSERT_TRUE(rect_hull(c.arc, box));
        expect_near(box, c.hull);
    }
}

TEST(Arc2, TangentFollowsTheDirectionOfTravel) {
    expect_near(tangent(quarter, 0.0), dpoint2(0, 1));
    expect_near(tangent(reverse(quarter), 0.0), dpoint2(0, -1));
}

TEST(Angles, NormalisationAndRangeTest) {
    const struct {
        double angle, normal;
    } normal_cases[] = {{0, 0}, {2 * pi, 0}, {-pi / 2, 3 * pi / 2}, {5 * pi, pi}};
    for (const auto& c : normal_cases)
        EXPECT_NEAR(normalize_angle(c.angle), c.normal, 1e-12) << c.angle;

    const struct {
        double a0, a1, angle;
        bool inside;
    } cases[] = {
        {3 * pi / 2, 5 * pi / 2, 0, true}, // wrap-around
        {0, pi / 2, pi / 2, false},        // end excluded
        {0, pi / 2, 0, true},              // start included
        {pi / 2, 0, pi / 4, true},         // direction ignored
        {0, pi / 2, pi, false},
        {-pi, pi, 1.0, true}, // full turn
    };
    for (const auto& c : cases)
        EXPECT_EQ(angle_in_range(c.a0, c.a1, c.angle), c.inside)
            << c.a0 << " " << c.a1 << " " << c.angle;
}

// The test of one direction as it was written before the sweep's start was shared between
// directions: the reference for directions_in_range.
bool reference_angle_in_range(double a0, double a1, double angle) {
    if (a0 > a1)
        std::swap(a0, a1);
    const double s = usrcl::geometric::normalize_angle(a0);
    const double e = s + (a1 - a0);
    const double v = usrcl::geometric::normalize_angle(angle);
    if (e >= 2 * pi)
        return (v >= s && v <= 2 * pi) || v <= e - 2 * pi;
    return s <= v && v < e;
}

TEST(Angles, AxisDirectionsOfASweepAsEachAlone) {
    const double quarter = pi / 2;
    const std::array<double, 4> axes = {0, quarter, quarter * 2, quarter * 3};
    std::vector<double> ends = {
        0.0,     -0.0,   -1e-17, 1e-17, 2 * pi,
        -2 * pi, 4 * pi, 1e9,    -1e9,  std::numeric_limits<double>::quiet_NaN()};
    for (int k = -12; k <= 12; ++k)
        ends.push_back(quarter * k);
    std::mt19937 random(17);
    std::uniform_real_distribution<double> any(-20.0, 20.0);
    for (int k = 0; k < 200; ++k)
        ends.push_back(any(random));
    for (const double a0 : ends) {
        for (const double a1 : ends) {
            const std::array<bool, 4> swept = usrcl::geometric::directions_in_range(a0, a1, axes);
            for (std::size_t i = 0; i < axes.size(); ++i) {
                ASSERT_EQ(swept[i], reference_angle_in_range(a0, a1, axes[i]))
                    << a0 << " " << a1 << " " << i;
                ASSERT_EQ(usrcl::geometric::angle_in_range(a0, a1, axes[i]), swept[i]);
            }
            ASSERT_EQ(usrcl::geometric::angle_in_range(a0, a1, -a0 + 7.0),
                      reference_angle_in_range(a0, a1, -a0 + 7.0));
        }
    }
}

TEST(Angles, ParameterWithinASweep) {
    const struct {
        double a0, a1, angle, t;
    } cases[] = {
        {pi, 0, pi / 2, 0.5}, // clockwise
        {pi, 0, pi, 0},
        {0, pi / 2, pi / 4, 0.5},
        {0, pi / 2, pi, 2},               // off the arc
        {3 * pi / 2, 5 * pi / 2, 0, 0.5}, // across 2*pi
    };
    for (const auto& c : cases) {
        double t = 99;
        ASSERT_TRUE(arc_parameter(c.a0, c.a1, c.angle, t));
        EXPECT_NEAR(t, c.t, 1e-12) << c.a0 << " " << c.a1 << " " << c.angle;
    }
    double t = 99;
    EXPECT_FALSE(arc_parameter(1.0, 1.0, 1.0, t));
    EXPECT_EQ(t, 99);
}

TEST(Arc2, ClosestPoint) {
    const struct {
        dpoint2 q, point;
        double t;
    } cases[] = {
        {{3, 3}, {r2, r2}, 0.5},
        {{1, -5}, {2, 0}, 0},
        {{-1, 5}, {0, 2}, 1},
    };
    for (const auto& c : cases) {
        dpoint2 p;
        double t = 99;
        ASSERT_TRUE(closest_point(quarter, c.q, p, t)) << c.q;
        expect_near(p, c.point);
        EXPECT_NEAR(t, c.t, 1e-12) << c.q;
    }
    dpoint2 p(9, 9);
    EXPECT_FALSE(closest_point(quarter, dpoint2(0, 0), p));
    EXPECT_EQ(p, dpoint2(9, 9));
}

TEST(Arc2, MakeArcAndSweep) {
    const dpoint2 o(0, 0);
    darc2 arc;
    ASSERT_TRUE(make_arc(o, 2.0, dpoint2(1, 0), dpoint2(0, 1), 1, arc));
    EXPECT_NEAR(arc.angle1() - arc.angle0(), pi / 2, 1e-15);
    expect_near(arc.point1(), dpoint2(0, 2)); // end points lie on the given radius
    ASSERT_TRUE(make_arc(o, 2.0, dpoint2(1, 0), dpoint2(0, 1), -1, arc));
    EXPECT_NEAR(arc.angle1() - arc.angle0(), -3 * pi / 2, 1e-15);
    for (int dir : {1, -1}) {
        ASSERT_TRUE(make_arc(o, 1.0, dpoint2(1, 1), dpoint2(1, 1), dir, arc));
        EXPECT_EQ(arc.angle0(), arc.angle1());
    }
    EXPECT_FALSE(make_arc(o, 1.0, dpoint2(1, 0), dpoint2(0, 1), 0, arc));
    EXPECT_FALSE(make_arc(o, 1.0, o, dpoint2(0, 1), 1, arc));

    EXPECT_DOUBLE_EQ(sweep(o, 1.0, dpoint2(1, 0), dpoint2(-1, 0)), pi);
    EXPECT_DOUBLE_EQ(sweep(o, 1.0, dpoint2(1, 0), dpoint2(0, -1)), -pi / 2);
    EXPECT_EQ(sweep(o, 1.0, o, dpoint2(0, -1)), 0);
}

TEST(ArcLine, CircleLineCrossings) {
    const dcircle2 unit_circle(dpoint2(0, 0), 1, false, false);
    double t1 = 9, t2 = 9;
    ASSERT_TRUE(intersect_circle_line(unit_circle, dline2(-2, 0, 2, 0), t1, t2));
    EXPECT_DOUBLE_EQ(t1, 0.25);
    EXPECT_DOUBLE_EQ(t2, 0.75);
    ASSERT_TRUE(intersect_circle_line(unit_circle, dline2(-1, 1, 1, 1), t1, t2)); // tangent
    EXPECT_EQ(t1, t2);
    t1 = t2 = 9;
    EXPECT_FALSE(intersect_circle_line(unit_circle, dline2(-1, 2, 1, 2), t1, t2));
    EXPECT_FALSE(intersect_circle_line(unit_circle, dline2(0, 0, 0, 0), t1, t2));
    EXPECT_EQ(t1, 9);
}

TEST(ArcLine, ArcLineCrossingsGiveBothParameters) {
    dpoint2 p1, p2;
    double u1, u2, t1, t2;
    // The vertical line x = sqrt 2 crosses the quarter arc's circle at +-45 degrees.
    ASSERT_TRUE(intersect_arc_line(quarter, dline2(r2, -4, r2, 4), p1, p2, u1, u2, t1, t2));
    expect_near(p1, dpoint2(r2, -r2));
    expect_near(p2, dpoint2(r2, r2));
    EXPECT_NEAR(u1, 3.5, 1e-12); // 7*pi/4 lies beyond the end
    EXPECT_NEAR(u2, 0.5, 1e-12);
    EXPECT_NEAR(t2, (4 + r2) / 8, 1e-12);
    double v1, v2, s1, s2;
    ASSERT_TRUE(intersect_arc_line_params(quarter, dline2(r2, -4, r2, 4), v1, v2, s1, s2));
    EXPECT_EQ(v1, u1);
    EXPECT_EQ(s2, t2);
    EXPECT_FALSE(intersect_arc_line(quarter, dline2(5, -4, 5, 4), p1, p2, u1, u2, t1, t2));
}

TEST(Approximation, StepCounts) {
    std::vector<dpoint2> points;
    ASSERT_TRUE(approximate(dcircle2(dpoint2(10, 10), 1, false, false), 1.0, points));
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front(), dpoint2(11, 10));
    for (const dpoint2& p : points)
        EXPECT_NEAR(norm(p - dpoint2(10, 10)), 1, 1e-12);

    const darc2 half(dpoint2(0, 0), 1, 0, pi);
    ASSERT_TRUE(approximate(half, 1.0, points));
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), half.point0());
    EXPECT_EQ(points.back(), half.point1());

    // Figures without length: the end points of an arc, the centre of a circle.
    ASSERT_TRUE(approximate(corner(dpoint2(3, 4)), 1.0, points));
    EXPECT_EQ(points, std::vector<dpoint2>(2, dpoint2(3, 4)));
    ASSERT_TRUE(approximate(dcircle2(dpoint2(3, 4), 0, false, false), 1.0, points));
    EXPECT_EQ(points, std::vector<dpoint2>(1, dpoint2(3, 4)));

    // A step count that cannot be formed leaves the output as it was.
    EXPECT_FALSE(approximate(darc2(dpoint2(0, 0), 1e300, 0, pi), 1e-10, points));
    EXPECT_FALSE(approximate(darc2(dpoint2(0, 0), 1e10, 0, pi), 1e-3, points));
    EXPECT_EQ(points.size(), 1u);
}

TEST(Approximation, DrawingPointsInscribedAndCircumscribed) {
    const darc2 arc(dpoint2(1, 1), 10, 0, pi / 2);
    const double delta = 10 * 0.15707963267948966;
    std::vector<dpoint2> inner, outer;
    ASSERT_TRUE(arc_points(arc, delta, delta * 0.01, true, inner));
    const int m = static_cast<int>(std::fabs(10 * pi / 2) / delta + 1);
    ASSERT_EQ(inner.size(), static_cast<size_t>(m + 1));
    for (const dpoint2& p : inner)
        EXPECT_NEAR(norm(p - arc.center), 10, 1e-12);

    ASSERT_TRUE(arc_points(arc, delta, delta * 0.01, false, outer));
    ASSERT_EQ(outer.size(), static_cast<size_t>(m + 2));
    expect_near(outer.front(), arc.point0());
    expect_near(outer.back(), arc.point1());
    const double big = outer_radius(10.0, m, pi / 2);
    EXPECT_GT(big, 10);
    for (size_t i = 1; i + 1 < outer.size(); ++i)
        EXPECT_NEAR(norm(outer[i] - arc.center), big, 1e-12);

    // Shorter than two epsilons: the end points, or the start alone when they nearly meet.
    std::vector<dpoint2> tiny;
    ASSERT_TRUE(arc_points(darc2(dpoint2(0, 0), 1, 0, 0.01), 1.0, 0.009, true, tiny));
    EXPECT_EQ(tiny.size(), 2u);
    ASSERT_TRUE(arc_points(darc2(dpoint2(0, 0), 1, 0, 0.001), 1.0, 0.009, true, tiny));
    EXPECT_EQ(tiny.size(), 1u);
    ASSERT_TRUE(arc_points(corner(dpoint2(2, 2)), 1.0, 0.1, true, tiny));
    EXPECT_EQ(tiny, std::vector<dpoint2>(1, dpoint2(2, 2)));
}

TEST(Arc2, StreamOutputAsNestedTuple) {
    std::ostringstream os;
    os << darc2(dpoint2(1, 2), 0, 0, 0);
    EXPECT_EQ(os.str(), "((1 2) 0 0 0 (1 2) (1 2))");
}

using ArcDeathTest = ::testing::Test;

TEST(ArcDeathTest, NonPositiveStepIsAProgrammingError) {
    std::vector<dpoint2> points;
    EXPECT_DEATH(approximate(quarter, 0.0, points), "Assertion failed: delta > T\\(0\\)");
    EXPECT_DEATH(outer_radius(1.0, 2, 1.0), "Assertion failed: n >= 3");
}

} // namespace
