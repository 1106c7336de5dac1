/*
 * Checks the points that two elements share: segments, lines, circles and arcs in pairs, and lines
 * given by equation. Most calls refill a ptvec_t, so one vector serves several calls in a row and
 * its count describes the latest. The order of the points is part of what is tested, as callers
 * see shared or touching ends before plain crossings. Shared ends must not be listed again as
 * crossings, and curves that coincide have no isolated crossings to report.
 */
#include "engine/element/circle_intersections.h"
#include "engine/element/segment_common_points.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The vector holds pointers to its points, so this copies the values out for comparison by index.
std::vector<pt_t> points_of(const ptvec_t& v) {
    std::vector<pt_t> pts;
    for (int i = 0; i < v.count; ++i)
        pts.push_back(*v.pts[i]);
    return pts;
}

// The expected points stand in the order in which they must be reported, since the test compares
// them index by index.
struct SegCase {
    line_t a, b;
    std::vector<pt_t> expected;
};

class SegmentCommonPoints : public ::testing::TestWithParam<SegCase> {};

TEST_P(SegmentCommonPoints, SharedEndsFirstThenTouchingEndsThenCrossings) {
    ptvec_t v{};
    EXPECT_EQ(0, ptvec_add(&v, 99, 99)); // emptied first
    line_line_common_points(&GetParam().a, &GetParam().b, &v);
    const auto got = points_of(v);
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, GetParam().expected[i].x, 1e-12);
        EXPECT_NEAR(got[i].y, GetParam().expected[i].y, 1e-12);
    }
}

// Overlapping collinear segments give the two ends of the shared stretch: y from 0 to 10 and from
// 5 to 20 yield (0, 5) and (0, 10). In the last case but one the carrier lines meet at (5, 5), but
// the second segment stops at x = 4, so nothing is reported. In the last, x = 3 lies on y = x / 2,
// giving 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCommonPoints,
    ::testing::Values(SegCase{{{0, 0}, {0, 10}}, {{0, 5}, {0, 20}}, {{0, 5}, {0, 10}}},
                      SegCase{{{0, 0}, {0, 10}}, {{0, 10}, {0, 20}}, {{0, 10}}},
                      SegCase{{{0, 0}, {0, 10}}, {{-5, 10}, {5, 10}}, {{0, 10}}},
                      SegCase{{{0, 0}, {0, 10}}, {{1, 0}, {1, 10}}, {}},
                      SegCase{{{-3, 2}, {7, 2}}, {{0, 2}, {10, 2}}, {{0, 2}, {7, 2}}},
                      SegCase{{{1, 1}, {5, 3}}, {{1, 1}, {4, 9}}, {{1, 1}}},
                      SegCase{{{0, 0}, {10, 10}}, {{5, 5}, {20, 20}}, {{5, 5}, {10, 10}}},
                      SegCase{{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, {{5, 5}}},
                      SegCase{{{0, 0}, {10, 10}}, {{0, 10}, {4, 6}}, {}},
                      SegCase{{{0, 0}, {10, 5}}, {{3, -7}, {3, 7}}, {{3, 1.5}}}));

TEST(CircleCircle, TouchingCrossingAndConcentric) {
    ptvec_t v{};
    circle_circle_points({0, 0}, 5, {10, 0}, 5, &v);
    ASSERT_EQ(v.count, 1);
    EXPECT_EQ(v.pts[0]->x, 5.0);
    // The centres are 6 apart with equal radii, so the common chord lies at x = 3 and reaches
    // sqrt(25 - 9) = 4 up and down, the lower point coming first.
    circle_circle_points({0, 0}, 5, {6, 0}, 5, &v);
    ASSERT_EQ(v.count, 2);
    EXPECT_NEAR(v.pts[0]->x, 3.0, 1e-12);
    EXPECT_NEAR(v.pts[0]->y, -4.0, 1e-12);
    EXPECT_NEAR(v.pts[1]->y, 4.0, 1e-12);
    // Identical circles share all their points; the answer is none rather than an arbitrary
    // choice.
    circle_circle_points({1, 1}, 5, {1, 1}, 5, &v);
    EXPECT_EQ(v.count, 0);
    circle_circle_points({0, 0}, 5, {20, 0}, 5, &v);
    EXPECT_EQ(v.count, 0);
}

TEST(LineCircle, VerticalTangentAndThroughTheCentre) {
    ptvec_t v{};
    const line_t vertical{{0, -10}, {0, 10}};
    // The line passes 3 from the centre, so the crossings lie at plus and minus sqrt(25 - 9) = 4.
    // The lower comes first although the line runs upward, unlike the slanted line below.
    line_circle_points(&vertical, {3, 0}, 5, &v);
    ASSERT_EQ(v.count, 2);
    EXPECT_NEAR(v.pts[0]->y, -4.0, 1e-12);
    EXPECT_NEAR(v.pts[1]->y, 4.0, 1e-12);
    line_circle_points(&vertical, {5, 0}, 5, &v);
    ASSERT_EQ(v.count, 1);
    EXPECT_EQ(v.pts[0]->y, 0.0);
    const line_t through{{-3, -3}, {3, 3}};
    line_circle_points(&through, {0, 0}, 2, &v);
    ASSERT_EQ(v.count, 2);
    EXPECT_GT(v.pts[0]->x, 0.0); // ahead of the foot in the line's direction first
    EXPECT_NEAR(v.pts[0]->x, std::sqrt(2.0), 1e-12);
    const line_t short_seg{{0, 0}, {1, 1}};
    // The segment lies wholly inside the circle: its far end is sqrt(2) from the centre and the
    // radius is 2. The unbounded line would cross twice.
    seg_circle_points(&short_seg, {0, 0}, 2, &v);
    EXPECT_EQ(v.count, 0);
}

TEST(LineEquations, FootAndCircleCrossings) {
    pt_t foot{};
    // The coefficients a, b, c stand for ax + by + c = 0. The foot of (3, 7) on x - 1 = 0 keeps y
    // and moves to x = 1.
    EXPECT_EQ(line_eq_foot(3, 7, 1, 0, -1, &foot), 0); // x = 1
    EXPECT_EQ(foot.x, 1.0);
    EXPECT_EQ(foot.y, 7.0);
    // With a and b both 0 there is no line. This call answers ST_BAD_STATE, the circle version
    // below ST_BAD_ARG.
    EXPECT_EQ(line_eq_foot(3, 7, 0, 0, 1, &foot), ST_BAD_STATE);
    int32_t count = -1;
    pt_t pts[2];
    EXPECT_EQ(line_eq_circle_points(0, 1, 0, {3, {0, 0}, 10}, &count, pts), 0); // y = 0
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(pts[0].x, -10.0, 1e-12);
    EXPECT_NEAR(pts[1].x, 10.0, 1e-12);
    EXPECT_EQ(line_eq_circle_points(0, 1, -10, {3, {0, 0}, 10}, &count, pts), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(line_eq_circle_points(0, 0, 1, {3, {0, 0}, 10}, &count, pts), ST_BAD_ARG);
}

TEST(LineArcCommonPoints, SharedEndIsNotDuplicatedByACrossing) {
    arc_t quarter;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &quarter));
    const line_t from_start{{10, 0}, {20, 0}};
    ptvec_t v{};
    line_arc_common_points(&from_start, &quarter, &v);
    ASSERT_EQ(v.count, 1);
    EXPECT_EQ(v.pts[0]->x, 10.0);
    // Both ends of the chord are also ends of the arc and lie on its circle; listing the crossings
    // as well would give four points instead of two.
    const line_t chord{{10, 0}, {0, 10}};
    line_arc_common_points(&chord, &quarter, &v);
    ASSERT_EQ(v.count, 2);
    EXPECT_EQ(v.pts[1]->y, 10.0);
    // The line y = 5 meets the full circle at x = plus and minus sqrt(75), about 8.66, but the
    // quarter arc covers the positive one alone.
    const line_t across{{-20, 5}, {20, 5}};
    line_arc_common_points(&across, &quarter, &v);
    ASSERT_EQ(v.count, 1);
    EXPECT_NEAR(v.pts[0]->x, std::sqrt(75.0), 1e-9);
}

TEST(ArcArcCommonPoints, ArcsOfOneCircleGiveTheirInnerEnds) {
    arc_t a, b;
    EXPECT_EQ(0, arc_make({10, 0}, {-10, 0}, {0, 0}, 1, &a)); // upper half
    EXPECT_EQ(0, arc_make({0, 10}, {0, -10}, {0, 0}, 1, &b)); // left half
    ptvec_t v{};
    // The halves share the quarter from 90 to 180 degrees, and its two ends are the points
    // reported.
    arc_arc_common_points(&a, &b, &v);
    ASSERT_EQ(v.count, 2);
    EXPECT_EQ(v.pts[0]->x, -10.0); // a's end lies inside b
    EXPECT_EQ(v.pts[1]->y, 10.0);  // b's start lies inside a
    arc_t c;
    // The circles cross at (5, 8.66) and (5, -8.66). Both arcs are upper halves, so the lower
    // crossing drops out.
    EXPECT_EQ(0, arc_make({20, 0}, {0, 0}, {10, 0}, 1, &c)); // crosses a's circle
    arc_arc_common_points(&a, &c, &v);
    ASSERT_EQ(v.count, 1);
}

TEST(CommonEnds, DispatchesLinesAndArcsInEitherOrder) {
    arc_t quarter;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &quarter));
    line_t l{{10, 0}, {20, 0}};
    const elem_t arc{ELEM_ARC, &quarter};
    const elem_t line{ELEM_LINE, &l};
    ptvec_t v{};
    qvsct_common_ends(&arc, &line, &v);
    EXPECT_EQ(v.count, 1);
    circle_t c{1, {0, 0}, 10};
    const elem_t circle{ELEM_CIRCLE, &c};
    // The line starts on this circle, yet a whole circle has no ends to share and the count is 0.
    qvsct_common_ends(&circle, &line, &v);
    EXPECT_EQ(v.count, 0);
}

} // namespace

namespace {

TEST(SegmentCommonPointsGeneral, ADegenerateFirstSegmentReportsNoCrossing) {
    // The general case called directly: a first segment of no length must not turn every
    // partner that reaches its line into a crossing at its start.
    const line_t dot{{1, 1}, {1, 1}};
    // At y = 1 this segment is near x = 7.3, far from the dot, so a reported point would be false.
    const line_t far{{5, -3}, {9, 4}};
    ptvec_t v{};
    line_line_common_points_gen(&dot, &far, &v);
    EXPECT_EQ(v.count, 0);
}

} // namespace
