/*
 * Tests where a segment meets a circle or an arc, and how far apart they are when they don't meet.
 * The intersection calls come in several forms: some report each point of the whole line and
 * circle with codes or flags, others keep just the points lying on both elements, and a relation
 * form gives a single code. The distance calls return a distance and, on request, the pairs of
 * points that realise it. Most cases use radius 10 about the origin, so the expected values can be
 * worked out by hand.
 */
#include "engine/element/line_curve_distance.h"
#include "engine/element/line_curve_points.h"

#include "engine/element/arc.h"
#include "pair_expectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const circle_t kCircle{1, {0, 0}, 10};

// EXPECT is used because gtest's ASSERT macros return without a value, which a function returning
// an arc_t can't do. A failed arc_make is therefore reported, but the test carries on.
arc_t arc_of(pt_t s, pt_t e, pt_t c, int32_t dir) {
    arc_t a;
    EXPECT_EQ(0, arc_make(s, e, c, dir, &a));
    return a;
}

// Points of the whole line with the circle, in the order they must come, each with its code
// against the segment; 0 means on it.
struct CirclePointsCase {
    line_t seg;
    int32_t count;
    pt_t p0, p1;
    int32_t code0, code1;
    int32_t on_segment; // count of the points form
};

class LineCirclePoints : public ::testing::TestWithParam<CirclePointsCase> {};

TEST_P(LineCirclePoints, OrderCodesAndPointsOnBoth) {
    const CirclePointsCase& c = GetParam();
    int32_t count = -1;
    pt_t pts[2];
    int32_t on_seg[2], on_circle[2];
    ASSERT_EQ(qvsct_line_circle_points_where(c.seg, kCircle, &count, pts, on_seg, on_circle), 0);
    ASSERT_EQ(count, c.count);
    // The first point is read without looking at the count, so each case in the table needs at
    // least one intersection.
    EXPECT_NEAR(pts[0].x, c.p0.x, 1e-9);
    EXPECT_NEAR(pts[0].y, c.p0.y, 1e-9);
    EXPECT_EQ(on_seg[0], c.code0);
    EXPECT_EQ(on_circle[0], 0);
    if (count == 2) {
        EXPECT_NEAR(pts[1].x, c.p1.x, 1e-9);
        EXPECT_NEAR(pts[1].y, c.p1.y, 1e-9);
        EXPECT_EQ(on_seg[1], c.code1);
    }
    // This form drops points off the segment: from (0, 0) to (5, 0) the line meets the circle at x
    // = -10 and 10, both outside, so the count falls from 2 to 0.
    EXPECT_EQ(0, qvsct_line_circle_points(c.seg, kCircle, &count, pts));
    EXPECT_EQ(count, c.on_segment);
}

// The first two cases are one segment in both directions and expect the same order, so the order
// of points doesn't follow the segment's direction. Codes 3 and 4 mark a point before the
// segment's start and one beyond its end. In the tangent case the second point and its code 7 are
// never compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineCirclePoints,
    ::testing::Values(CirclePointsCase{{{-20, 0}, {20, 0}}, 2, {-10, 0}, {10, 0}, 0, 0, 2},
                      CirclePointsCase{{{20, 0}, {-20, 0}}, 2, {-10, 0}, {10, 0}, 0, 0, 2},
                      CirclePointsCase{{{0, -20}, {0, 20}}, 2, {0, 10}, {0, -10}, 0, 0, 2},
                      CirclePointsCase{{{0, 0}, {5, 0}}, 2, {-10, 0}, {10, 0}, 3, 4, 0},
                      CirclePointsCase{{{-20, 10}, {20, 10}}, 1, {0, 10}, {}, 0, 7, 1}));

TEST(LineCirclePoints, DegenerateInputs) {
    int32_t count = -1;
    pt_t pts[2];
    int32_t a[2], b[2];
    // A segment of zero length has no line to intersect: the form with codes refuses it and sets
    // the count to 0, while the form with flags below returns 0.
    EXPECT_EQ(qvsct_line_circle_points_where({{1, 1}, {1, 1}}, kCircle, &count, pts, a, b),
              ST_BAD_STATE);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(qvsct_line_circle_points_where({{0, 0}, {1, 1}}, {1, {0, 0}, 0}, &count, pts, a, b),
              ST_BAD_ARG);
    int32_t flags[2];
    EXPECT_EQ(qvsct_line_circle_points_flag({{1, 1}, {1, 1}}, kCircle, &count, pts, flags), 0);
}

TEST(LineArcPoints, SharedEndsAreExact) {
    const arc_t quarter = arc_of({10, 0}, {0, 10}, {0, 0}, 1);
    int32_t count = -1;
    pt_t pts[2];
    int32_t flags[2];
    // The line meets the circle at (-10, 0) and (10, 0). The first is off both the segment and the
    // quarter arc and gets flag 2; the second is the shared end.
    EXPECT_EQ(0, qvsct_line_arc_points_flag({{10, 0}, {20, 0}}, quarter, &count, pts, flags));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pts[1].x, 10.0); // the computed (10, 0) replaced by the exact shared end
    EXPECT_EQ(pts[1].y, 0.0);
    EXPECT_EQ(flags[0], 2);
    EXPECT_EQ(flags[1], 0);
    // Here the flagged point is left out, so the shared end moves from index 1 to index 0.
    EXPECT_EQ(0, qvsct_line_arc_points({{10, 0}, {20, 0}}, quarter, &count, pts));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(pts[0].x, 10.0);
    EXPECT_EQ(0, qvsct_line_arc_points_flag({{10, 0}, {0, 10}}, quarter, &count, pts, flags));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pts[1].y, 10.0);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[1], 0);
}

TEST(LineArcPoints, NeverCompletedArcIsItsChord) {
    arc_t chord = arc_of({0, 0}, {10, 0}, {5, 5}, 1);
    // With a negative radius the arc is treated as the straight chord from (0, 0) to (10, 0),
    // which the vertical segment at x = 5 crosses at (5, 0).
    chord.radius = -1;
    int32_t count = -1;
    pt_t pts[2];
    int32_t flags[2];
    EXPECT_EQ(0, qvsct_line_arc_points_flag({{5, -5}, {5, 5}}, chord, &count, pts, flags));
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(pts[0].x, 5.0, 1e-12);
    EXPECT_EQ(flags[0], 0);
    int32_t code = -1;
    EXPECT_EQ(0, qvsct_line_arc_relation({{5, -5}, {5, 5}}, chord, &code));
    EXPECT_EQ(code, 0);
}

TEST(LineArcPoints, WhereFormKeepsOneEndCode) {
    const arc_t quarter = arc_of({10, 0}, {0, 10}, {0, 0}, 1);
    int32_t count = -1;
    pt_t pts[2];
    int32_t on_seg[2], on_arc[2];
    EXPECT_EQ(
        0, qvsct_line_arc_points_where({{-20, 5}, {20, 5}}, quarter, &count, pts, on_seg, on_arc));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(on_arc[0], 4); // (-8.66, 5): off the sweep, past the end
    EXPECT_EQ(on_arc[1], 0);
    int32_t code = -1;
    // The line at y = -5 meets the full circle, but the arc covers just the upper half, so the
    // relation is 2 rather than the 0 of a real crossing.
    EXPECT_EQ(0, qvsct_line_arc_relation({{-20, -5}, {20, -5}},
                                         arc_of({10, 0}, {-10, 0}, {0, 0}, 1), &code));
    EXPECT_EQ(code, 2);
}

struct DistanceCase {
    line_t seg;
    double distance;
    pt_t on_seg, on_curve;
};

class LineUpperArcDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(LineUpperArcDistance, DistanceAndPair) {
    const DistanceCase& c = GetParam();
    const arc_t upper = arc_of({10, 0}, {-10, 0}, {0, 0}, 1);
    ptvec_t v{};
    double d = -1;
    EXPECT_EQ(qvsct_line_arc_distance(c.seg, upper, &d, &v), 0);
    EXPECT_NEAR(d, c.distance, 1e-9);
    expect_pair(v, c.on_seg, c.on_curve);
}

// For the segment at y = -5 the nearest arc points are its ends, each 5 away, and the pair at (10,
// 0) is the one looked for. The third segment has zero length and is measured as a point. In the
// last case the elements cross at x = -sqrt(100 - 25), so the distance is 0 and both points of the
// pair coincide.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineUpperArcDistance,
    ::testing::Values(DistanceCase{{{-5, 20}, {5, 20}}, 10.0, {0, 20}, {0, 10}},
                      DistanceCase{{{-20, -5}, {20, -5}}, 5.0, {10, -5}, {10, 0}},
                      DistanceCase{{{0, 20}, {0, 20}}, 10.0, {0, 20}, {0, 10}},
                      DistanceCase{
                          {{-20, 5}, {20, 5}}, 0.0, {-std::sqrt(75.0), 5}, {-std::sqrt(75.0), 5}}));

TEST(LineArcDistance, CrossingPointsAreEachGivenTwice) {
    const arc_t upper = arc_of({10, 0}, {-10, 0}, {0, 0}, 1);
    ptvec_t v{};
    double d = -1;
    EXPECT_EQ(0, qvsct_line_arc_distance({{-20, 5}, {20, 5}}, upper, &d, &v));
    // Two crossings, at x = -8.66 and 8.66, each stored once for the segment and once for the arc.
    EXPECT_EQ(v.count, 4);
}

class LineCircleDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(LineCircleDistance, DistanceAndPair) {
    const DistanceCase& c = GetParam();
    ptvec_t v{};
    double d = -1;
    EXPECT_EQ(qvsct_line_circle_distance(c.seg, kCircle, &d, &v), 0);
    EXPECT_NEAR(d, c.distance, 1e-9);
    // The form that returns the distance alone must agree with the one that also gives the points.
    double plain = -1;
    EXPECT_EQ(0, qvsct_line_circle_distance_value(c.seg, kCircle, &plain));
    EXPECT_NEAR(plain, c.distance, 1e-9);
    expect_pair(v, c.on_seg, c.on_curve);
}

// In the first case the segment lies inside the circle: its end (4, 0) is 6 from the rim and its
// start (-3, 0) is 7, so the end decides.
INSTANTIATE_TEST_SUITE_P(Cases, LineCircleDistance,
                         ::testing::Values(DistanceCase{{{-3, 0}, {4, 0}}, 6.0, {4, 0}, {10, 0}},
                                           DistanceCase{
                                               {{-5, 20}, {5, 20}}, 10.0, {0, 20}, {0, 10}},
                                           DistanceCase{{{0, 0}, {20, 0}}, 0.0, {10, 0}, {10, 0}}));

TEST(LineCircleDistance, NonPositiveRadius) {
    double d = -1;
    // The distance is set to 0 even on this failure, replacing the -1 put there before, so callers
    // must check the status before reading 0 as contact. Null is passed for the pairs, which are
    // not wanted here.
    EXPECT_EQ(qvsct_line_circle_distance({{0, 0}, {1, 0}}, {1, {0, 0}, 0}, &d, nullptr),
              ST_BAD_STATE);
    EXPECT_EQ(d, 0.0);
}

} // namespace
