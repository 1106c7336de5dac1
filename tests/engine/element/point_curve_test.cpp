/*
 * Checks where a point lies relative to an arc or circle and how far away it is. quarter()
 * supplies the same curve traced in either direction, and tables of cases run through it to show
 * that results refer to the arc's own start and end. Distances are measured both with and without
 * the pair of points that realises them, and the two must agree. Separate tests take the special
 * shapes: closed arcs, arcs with a negative radius and circles of radius zero.
 */
#include "engine/element/point_curve.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The quarter of the circle of radius 10 about the origin between (10, 0) and (0, 10).
arc_t quarter(int32_t dir) {
    // For the clockwise arc the ends are swapped, so both versions cover the same points and
    // differ only in which end is the start.
    arc_t a;
    if (dir == 1)
        EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &a));
    else
        EXPECT_EQ(0, arc_make({0, 10}, {10, 0}, {0, 0}, -1, &a));
    return a;
}

// A point with the code expected for each direction: 0 on the arc, 1 at its start, 2 at its end, 3
// and 4 on the circle but off the arc, on the start's and the end's side.
struct WhereCase {
    pt_t p;
    int32_t ccw, cw;
};

class ArcPointWhere : public ::testing::TestWithParam<WhereCase> {};

TEST_P(ArcPointWhere, CodesNameTheArcsOwnEnds) {
    const WhereCase& c = GetParam();
    int32_t code = -1;
    // (-10, 0) is nearer to (0, 10), which is the end counter-clockwise and the start clockwise,
    // hence 4 and then 3.
    arc_point_where(c.p.x, c.p.y, quarter(1), &code);
    EXPECT_EQ(code, c.ccw);
    arc_point_where(c.p.x, c.p.y, quarter(-1), &code);
    EXPECT_EQ(code, c.cw);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcPointWhere,
                         ::testing::Values(WhereCase{{7.0710678, 7.0710678}, 0, 0},
                                           WhereCase{{10, 0}, 1, 2}, WhereCase{{0, 10}, 2, 1},
                                           WhereCase{{-10, 0}, 4, 3}, WhereCase{{0, -10}, 3, 4}));

TEST(ArcPointWhere, ClosedArcCoversItsCircleAndChordsUseSegmentCodes) {
    arc_t closed;
    // Equal ends mean the full circle, so the opposite point is on the arc.
    EXPECT_EQ(0, arc_make({10, 0}, {10, 0}, {0, 0}, 1, &closed));
    int32_t code = -1;
    arc_point_where(-10, 0, closed, &code);
    EXPECT_EQ(code, 0);
    arc_t chord = quarter(1);
    // A negative radius makes the arc count as its chord. (20, -10) lies on the line through (10,
    // 0) and (0, 10), before the start, which gives 3.
    chord.radius = -1;
    arc_point_where(20, -10, chord, &code);
    EXPECT_EQ(code, 3);
}

// The expected distance and the point on the arc where it is reached, for one direction of the
// quarter.
struct DistanceCase {
    pt_t p;
    int32_t dir;
    double distance;
    pt_t nearest;
};

class PointArcDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PointArcDistance, DistanceAndPair) {
    const DistanceCase& c = GetParam();
    ptvec_t v{};
    // A distance is never negative, so -1 reveals a call that wrote nothing.
    double d = -1.0;
    qvsct_pt_arc_distance(c.p, quarter(c.dir), &d, &v);
    EXPECT_NEAR(d, c.distance, 1e-9);
    // The pair holds the given point first and the nearest point of the arc second.
    ASSERT_EQ(v.count, 2);
    EXPECT_EQ(v.pts[0]->x, c.p.x);
    EXPECT_NEAR(v.pts[1]->x, c.nearest.x, 1e-9);
    EXPECT_NEAR(v.pts[1]->y, c.nearest.y, 1e-9);
    // The measure without pair agrees.
    double plain = -1.0;
    arc_point_distance(c.p, quarter(c.dir), &plain);
    EXPECT_NEAR(plain, c.distance, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointArcDistance,
    ::testing::Values(DistanceCase{{20, 0}, 1, 10.0, {10, 0}},
                      DistanceCase{{-5, -5}, 1, std::sqrt(250.0), {0, 10}},  // tie: own end
                      DistanceCase{{-5, -5}, -1, std::sqrt(250.0), {0, 10}}, // tie: own start
                      DistanceCase{{3, 4}, 1, 5.0, {6, 8}},
                      DistanceCase{{-3, 1}, 1, std::sqrt(9.0 + 81.0), {0, 10}}));

TEST(PointArcDistance, PointAtTheCentreAndAtAnEnd) {
    double d = -1.0;
    arc_point_distance({0, 0}, quarter(1), &d);
    EXPECT_NEAR(d, 10.0, 1e-12);
    // A point 5e-7 from an end counts as being on it, so the distance is exactly 0.
    arc_point_distance({10 + 5e-7, 0}, quarter(1), &d);
    EXPECT_EQ(d, 0.0);
}

// The chord's nearest point to the origin is its middle, (5, 5), at the square root of 50. The
// pair is optional and may be null.
TEST(PointArcDistance, NeverCompletedArcMeasuresToItsChord) {
    arc_t chord = quarter(1);
    chord.radius = -1;
    double d = -1.0;
    arc_point_distance({0, 0}, chord, &d);
    EXPECT_NEAR(d, std::sqrt(50.0), 1e-12);
    qvsct_pt_arc_distance({0, 0}, chord, &d, nullptr);
    EXPECT_NEAR(d, std::sqrt(50.0), 1e-12);
}

TEST(PointArcDistance, ClosedArcIsItsWholeCircle) {
    arc_t closed;
    EXPECT_EQ(0, arc_make({10, 0}, {10, 0}, {0, 0}, 1, &closed));
    double d = -1.0;
    // One point is outside, 12 - 10 = 2, and one inside, 10 - 7 = 3.
    arc_point_distance({-12, 0}, closed, &d);
    EXPECT_NEAR(d, 2.0, 1e-12);
    qvsct_pt_arc_distance({0, -7}, closed, &d, nullptr);
    EXPECT_NEAR(d, 3.0, 1e-12);
}

// Both arcs have the same ends and centre. Below the circle the lower half is 12 - 10 = 2 away,
// while from the upper half only the ends count, about 15.62 away.
TEST(PointArcDistance, DirectionDecidesWhichSideIsCovered) {
    arc_t ccw;
    EXPECT_EQ(0, arc_make({10, 0}, {-10, 0}, {0, 0}, 1, &ccw)); // upper half
    arc_t cw;
    EXPECT_EQ(0, arc_make({10, 0}, {-10, 0}, {0, 0}, -1, &cw)); // lower half
    double up = 0.0, down = 0.0;
    arc_point_distance({0, -12}, ccw, &up);
    arc_point_distance({0, -12}, cw, &down);
    EXPECT_NEAR(up, std::hypot(10.0, 12.0), 1e-12);
    EXPECT_NEAR(down, 2.0, 1e-12);
}

TEST(PointCircleDistance, FromTheCentreAndWithBadRadius) {
    ptvec_t v{};
    double d = -1.0;
    // From the centre the whole circle is equally far, and the point at angle 0 is chosen: 1 + 2 =
    // 3 in x.
    EXPECT_EQ(qvsct_pt_circle_distance({1, 1}, {1, {1, 1}, 2.0}, &d, &v), 0);
    EXPECT_EQ(d, 2.0);
    ASSERT_EQ(v.count, 2);
    EXPECT_EQ(v.pts[1]->x, 3.0);
    EXPECT_EQ(v.pts[1]->y, 1.0);
    ptvec_t untouched{};
    EXPECT_EQ(0, ptvec_add(&untouched, 9, 9));
    // A zero radius is refused: the distance becomes 0 and the one point already in the list stays
    // alone.
    EXPECT_EQ(qvsct_pt_circle_distance({1, 1}, {1, {0, 0}, 0.0}, &d, &untouched), ST_BAD_ARG);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(untouched.count, 1);
}

// The centre distances 2, 3 and 5 against a radius of 2 give the codes 0, 5 and 6.
TEST(CirclePointWhere, OnInsideOrFarOutside) {
    const circle_t c{1, {0, 0}, 2.0};
    int32_t code = -1;
    circle_point_where({2, 0}, c, &code);
    EXPECT_EQ(code, 0);
    circle_point_where({3, 0}, c, &code);
    EXPECT_EQ(code, 5);
    circle_point_where({5, 0}, c, &code);
    EXPECT_EQ(code, 6);
}

} // namespace
