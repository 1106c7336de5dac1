/*
 * Checks vector, line and box arithmetic against values small enough to work out by hand.
 * Functions that can fail are called with sentinel values in their outputs, so that a refusal is
 * seen to leave them untouched; the variants that return their result directly must throw instead.
 * Exact comparison is used where the arithmetic is exact, and a tolerance where trigonometry
 * rounds.
 */
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using namespace usrcl::geometric;
const double pi = 3.141592653589793;

// The form with an output reports the zero vector by returning false; the form that returns the
// vector has no such channel and throws.
TEST(Point2, UnitVectorOrFailure) {
    dpoint2 out(7, 7);
    EXPECT_FALSE(unit(dpoint2(0, 0), out));
    EXPECT_EQ(out, dpoint2(7, 7));
    ASSERT_TRUE(unit(dpoint2(3, 4), out));
    EXPECT_DOUBLE_EQ(out.x(), 0.6);
    EXPECT_DOUBLE_EQ(out.y(), 0.8);
    // Caught by hand rather than with a throw macro so that the message can be compared too.
    try {
        unit(dpoint2(0, 0));
        FAIL() << "unit of the zero vector must throw";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "unit<T>");
    }
}

// Angles are signed: straight down gives -pi/2, not 3 pi/2, and the negative x axis gives +pi. The
// length of the vector plays no part.
TEST(Point2, DirectionAngle) {
    const struct {
        dpoint2 v;
        double expected;
    } cases[] = {{{1, 0}, 0}, {{0, -2}, -pi / 2}, {{-1, 0}, pi}, {{1, 1}, pi / 4}};
    for (const auto& c : cases) {
        double a = 99;
        ASSERT_TRUE(angle(c.v, a)) << c.v;
        EXPECT_DOUBLE_EQ(a, c.expected) << c.v;
    }
    double a = 99;
    EXPECT_FALSE(angle(dpoint2(0, 0), a));
    EXPECT_EQ(a, 99);
}

// Lengths cancel out: for (2, 0) and (-3, 0) it is -6 / (2 * 3) = -1. A zero vector throws a
// runtime_error, while unit throws a domain_error, which is a logic_error, so a handler for one
// does not catch the other.
TEST(Point2, CosineAndTriangleArea) {
    EXPECT_EQ(cosine(dpoint2(1, 0), dpoint2(0, 5)), 0);
    EXPECT_DOUBLE_EQ(cosine(dpoint2(2, 0), dpoint2(-3, 0)), -1);
    try {
        cosine(dpoint2(0, 0), dpoint2(1, 0));
        FAIL() << "cosine with a zero vector must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cosine<T>");
    }
    // The area is signed, half the cross product: positive when the second vector lies
    // counter-clockwise of the first, and negated when the two are swapped.
    EXPECT_EQ(triangle_area(dpoint2(1, 0), dpoint2(0, 1)), 0.5);
    EXPECT_EQ(triangle_area(dpoint2(0, 1), dpoint2(1, 0)), -0.5);
}

TEST(Point2, RotationAndPolarPoints) {
    const dpoint2 r = rotate(dpoint2(1, 0), pi / 2);
    // The cosine of the double nearest pi/2 is about 6e-17, not 0, hence the tolerance. The
    // perpendicular only swaps and negates coordinates and can be compared exactly.
    EXPECT_NEAR(r.x(), 0, 1e-15);
    EXPECT_NEAR(r.y(), 1, 1e-15);
    EXPECT_EQ(perpendicular(dpoint2(2, 3)), dpoint2(-3, 2));
    // A zero radius gives the centre bit for bit, without trigonometry.
    const dpoint2 c(0.1, 0.7);
    EXPECT_EQ(polar_point(c, 0.0, 1.234), c);
    const dpoint2 p = polar_point(c, 2.0, pi);
    EXPECT_NEAR(p.x(), -1.9, 1e-15);
    EXPECT_NEAR(p.y(), 0.7, 1e-15);
}

TEST(Point2, ComparisonIsExact) {
    // Near 1 doubles lie about 2.2e-16 apart, so 1 + 1e-15 is a different number, and equality has
    // no tolerance to hide that.
    EXPECT_NE(dpoint2(1, 1), dpoint2(1 + 1e-15, 1));
    EXPECT_EQ(dpoint2(1, 2) + dpoint2(3, 4), dpoint2(4, 6));
    EXPECT_EQ(dpoint2(1, 2) - dpoint2(3, 5), dpoint2(-2, -3));
    EXPECT_EQ(dpoint2(1, 2) * 3.0, dpoint2(3, 6));
    EXPECT_EQ(-dpoint2(1, -2), dpoint2(-1, 2));
}

// Brackets and delimiter are settings of the stream, so the same point prints differently on two
// streams.
TEST(Point2, StreamOutputUsesTupleManipulators) {
    std::ostringstream plain;
    plain << dpoint2(1.5, -2);
    EXPECT_EQ(plain.str(), "(1.5 -2)");
    std::ostringstream custom;
    custom << boost::tuples::set_open('[') << boost::tuples::set_close(']')
           << boost::tuples::set_delimiter(',') << dpoint2(3, 4);
    EXPECT_EQ(custom.str(), "[3,4]");
    std::ostringstream failed;
    // On a stream that has already failed nothing may be written, not even the opening bracket.
    failed.setstate(std::ios::failbit);
    failed << dpoint2(3, 4);
    EXPECT_EQ(failed.str(), "");
}

TEST(Line2, ProjectionAndClosestPoint) {
    double t = 7;
    // The first two points coincide, so there is no direction to project on; t keeps its 7.
    EXPECT_FALSE(project(dpoint2(1, 1), dpoint2(1, 1), dpoint2(3, 0), t));
    EXPECT_EQ(t, 7);

    // The line is 10 long on the x axis, so the unclamped parameter is x / 10. A query at x = 12
    // gives 1.2, cut to 1, and one at x = -5 gives -0.5, raised to 0; the point returned is then
    // the end itself.
    const dline2 line(0, 0, 10, 0);
    const struct {
        dpoint2 q;
        dpoint2 point;
        double t;
    } cases[] = {
        {{4, 3}, {4, 0}, 0.4},
        {{12, -1}, {10, 0}, 1}, // beyond point1
        {{-5, 5}, {0, 0}, 0},   // before point0
    };
    for (const auto& c : cases) {
        dpoint2 p;
        ASSERT_TRUE(closest_point(line, c.q, p, t));
        EXPECT_EQ(p, c.point) << c.q;
        EXPECT_DOUBLE_EQ(t, c.t) << c.q;
    }
    dpoint2 p(5, 5);
    EXPECT_FALSE(closest_point(dline2(2, 2, 2, 2), dpoint2(0, 0), p));
    EXPECT_EQ(p, dpoint2(5, 5));
}

TEST(Line2, CrossingWithAHorizontalLine) {
    double x = 99, t = 99;
    // A horizontal segment never crosses, not even at its own height.
    EXPECT_FALSE(x_at_y(dline2(0, 2, 5, 2), 2.0, x));
    EXPECT_FALSE(param_at_y(dline2(0, 2, 5, 2), 2.0, x, t));
    EXPECT_EQ(x, 99);

    // Unlike the closest point, this parameter is not clamped: height 15 on a line from 0 to 10
    // gives 1.5. It runs from point0 whatever the direction: for the downward line, (1 - 4) / (0 -
    // 4) = 0.75.
    const struct {
        dline2 line;
        double y, x, t;
    } cases[] = {
        {{0, 0, 2, 4}, 1, 0.5, 0.25},   // steep: t measured along y
        {{0, 0, 100, 1}, 0.5, 50, 0.5}, // flat: t measured along x
        {{10, 0, 10, 10}, 15, 10, 1.5}, // beyond the segment
        {{4, 4, 0, 0}, 1, 1, 0.75},     // downward
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(param_at_y(c.line, c.y, x, t));
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(t, c.t);
    }
}

TEST(Line2, LengthReverseAndHull) {
    const dline2 line(3, 4, 0, 0);
    EXPECT_EQ(length(line), 5);
    const dline2 r = reverse(line);
    EXPECT_EQ(r.point0(), dpoint2(0, 0));
    EXPECT_EQ(r.point1(), dpoint2(3, 4));
    // Parameters beyond 1 extrapolate: (3, 4) + 2 * (-3, -4) = (-3, -4).
    EXPECT_EQ(line.point_at(2), dpoint2(-3, -4));
    drect2 box;
    ASSERT_TRUE(rect_hull(line, box));
    EXPECT_EQ(box, drect2(0, 0, 3, 4));
}

TEST(Rect2, BoxOperations) {
    drect2 out;
    normalised(drect2(5, 1, 2, 7), out);
    EXPECT_EQ(out, drect2(2, 1, 5, 7));

    // The result is written even when the return value is false: the larger of the low sides and
    // the smaller of the high sides. Boxes that only touch give one without area, and boxes apart
    // give an inverted one, such as (5, 5, 1, 1), so the return value has to be looked at before
    // the box is used.
    const struct {
        drect2 a, b;
        bool overlap;
        drect2 result;
    } cases[] = {
        {{0, 0, 1, 1}, {1, 0, 2, 1}, false, {1, 0, 1, 1}}, // shared edge
        {{0, 0, 1, 1}, {1, 1, 2, 2}, false, {1, 1, 1, 1}}, // shared corner
        {{0, 0, 2, 2}, {1, 1, 3, 3}, true, {1, 1, 2, 2}},
        {{0, 0, 1, 1}, {5, 5, 6, 6}, false, {5, 5, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intersect(c.a, c.b, out), c.overlap);
        EXPECT_EQ(out, c.result);
    }

    // From here on the same box is input and output, so these functions must work in place. Each
    // result feeds the next step.
    drect2 box(0, 0, 1, 1);
    extend(box, dpoint2(-2, 0.5), box);
    EXPECT_EQ(box, drect2(-2, 0, 1, 1));
    unite(box, drect2(0, -3, 4, 0), box);
    EXPECT_EQ(box, drect2(-2, -3, 4, 1));
    // The margins apply on both sides, 1 in x and 2 in y: x from -2..4 to -3..5, y from -3..1 to
    // -5..3.
    inflate(box, 1.0, 2.0, box);
    EXPECT_EQ(box, drect2(-3, -5, 5, 3));
    EXPECT_TRUE(empty(drect2(0, 0, 0, 0)));
    // One side of length zero is enough to make a box empty.
    EXPECT_TRUE(empty(drect2(0, 0, 5, 0)));
    EXPECT_FALSE(empty(box));
}

} // namespace
