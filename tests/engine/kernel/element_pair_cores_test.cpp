/*
 * Calls the line-line and circle-circle calculations directly, with tables of pairs and their
 * expected results. For lines, one case goes through several forms that must agree: one reports
 * crossings of the carriers together with a status, one counts points lying on both segments, and
 * one tells where on each segment the point lies. Distances come with the nearest pair of points,
 * the first argument's point first. Status codes and counts have to be read together, because a
 * count of 0 can mean apart, parallel, overlapping or identical.
 */
#include "engine/element/circle_circle.h"
#include "engine/element/line_line.h"
#include "pair_expectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct LineLineCase {
    line_t a, b;
    // In the table 0 is a crossing on both segments, 1 an overlap, 2 a crossing of the carriers
    // outside a segment, and 3 parallel or collinear lines that do not touch.
    int32_t status;
    int32_t count;   // from the flag form
    pt_t point;      // when count is 1
    int32_t on_both; // count of qvsct_line_line_points
    // 0 is inside, 1 the start, 2 the end, 3 ahead of the start, and 7 stands where there is no
    // single crossing.
    int32_t where_a, where_b;
};

class LineLine : public ::testing::TestWithParam<LineLineCase> {};

TEST_P(LineLine, FlagPointsAndWhereForms) {
    const LineLineCase& c = GetParam();
    int32_t count = -1, status = -1;
    pt_t point{};
    qvsct_line_line_points_flag(c.a, c.b, &count, &point, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(count, c.count);
    if (c.count == 1) {
        EXPECT_NEAR(point.x, c.point.x, 1e-9);
        EXPECT_NEAR(point.y, c.point.y, 1e-9);
    }
    EXPECT_EQ(0, qvsct_line_line_points(c.a, c.b, &count, &point));
    // Can be lower than the flag form's count: for (5, 1)-(5, 5) against the x axis the carriers
    // cross at (5, 0), which the second segment does not reach, so the counts are 1 and 0.
    EXPECT_EQ(count, c.on_both);
    int32_t where_a = -1, where_b = -1;
    EXPECT_EQ(0, qvsct_line_line_points_where(c.a, c.b, &count, &point, &where_a, &where_b));
    EXPECT_EQ(where_a, c.where_a);
    EXPECT_EQ(where_b, c.where_b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineLine,
    ::testing::Values(
        LineLineCase{{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, 0, 1, {5, 5}, 1, 0, 0},
        LineLineCase{{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, 0, 1, {10, 0}, 1, 2, 1}, // shared
        LineLineCase{{{0, 0}, {10, 0}}, {{0, 0}, {5, 0}}, 1, 0, {}, 0, 7, 7},         // overlap
        LineLineCase{{{0, 0}, {10, 0}}, {{5, 1}, {5, 5}}, 2, 1, {5, 0}, 0, 0, 3},
        LineLineCase{{{0, 0}, {0, 10}}, {{0, 20}, {0, 30}}, 3, 0, {}, 0, 7, 7},
        LineLineCase{{{0, 0}, {0, 10}}, {{0, 5}, {0, 30}}, 1, 0, {}, 0, 7, 7},
        LineLineCase{{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, 3, 0, {}, 0, 7, 7},
        // the crossing at t = 1 + 5e-11 still lies inside
        LineLineCase{
            {{0, 0}, {1, 0}}, {{1.00000000005, -1}, {1.00000000005, 1}}, 0, 1, {1, 0}, 1, 2, 0}));

TEST(LineLine, RelationFallsBackToTwoForApartBoxes) {
    int32_t code = -1;
    // The carriers y = x and y = 2x - 5 meet at (5, 5), past the end of the first segment.
    EXPECT_EQ(0, qvsct_line_line_relation({{0, 0}, {1, 1}}, {{5, 5}, {6, 7}}, &code));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(0, qvsct_line_line_relation({{0, 0}, {10, 0}}, {{0, 0}, {5, 0}}, &code));
    EXPECT_EQ(code, 1);
}

struct LineDistanceCase {
    line_t a, b;
    double distance;
    pt_t on_a, on_b;
};

class LineLineDistance : public ::testing::TestWithParam<LineDistanceCase> {};

TEST_P(LineLineDistance, DistanceAndNearestPair) {
    const LineDistanceCase& c = GetParam();
    ptvec_t v{};
    double d = -1.0;
    qvsct_line_line_distance(c.a, c.b, &d, &v);
    EXPECT_NEAR(d, c.distance, 1e-12);
    expect_pair(v, c.on_a, c.on_b, 1e-12);
}

// Parallel lines have many nearest pairs; the table fixes the one at the starts. A line of zero
// length acts as a point, and swapping the arguments swaps the pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLineDistance,
    ::testing::Values(
        LineDistanceCase{{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, 0.0, {5, 5}, {5, 5}},
        LineDistanceCase{{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, 1.0, {0, 0}, {0, 1}},
        LineDistanceCase{{{0, 0}, {10, 0}}, {{3, 4}, {3, 4}}, 4.0, {3, 0}, {3, 4}},
        LineDistanceCase{{{3, 4}, {3, 4}}, {{0, 0}, {10, 0}}, 4.0, {3, 4}, {3, 0}},
        LineDistanceCase{{{0, 0}, {10, 0}}, {{12, 1}, {20, 5}}, std::sqrt(5.0), {10, 0}, {12, 1}}));

TEST(LineLine, ParallelTest) {
    const line_t a{{0, 0}, {10, 0}};
    // Runs the opposite way to a, which still counts as parallel.
    const line_t b{{0, 3}, {-5, 3}};
    const line_t c{{0, 3}, {-5, 4}};
    EXPECT_EQ(qvsct_line_line_parallel(&a, &b), 1);
    EXPECT_EQ(qvsct_line_line_parallel(&a, &c), 0);
}

struct CircleCase {
    circle_t a, b;
    int32_t status, count;
    // The order is fixed: the first point lies left of the direction from a's centre to b's. With
    // centres 8 apart and radii 5 that is (4, 3), and (4, -3) once the circles are swapped.
    pt_t p0, p1;
    double distance;
    pt_t on_a, on_b;
};

class CircleCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleCircle, PointsAndDistance) {
    const CircleCase& c = GetParam();
    int32_t count = -1;
    pt_t pts[2]{};
    EXPECT_EQ(qvsct_circle_circle_points(c.a, c.b, &count, pts), c.status);
    ASSERT_EQ(count, c.count);
    if (count > 0) {
        EXPECT_NEAR(pts[0].x, c.p0.x, 1e-9);
        EXPECT_NEAR(pts[0].y, c.p0.y, 1e-9);
    }
    if (count > 1) {
        EXPECT_NEAR(pts[1].x, c.p1.x, 1e-9);
        EXPECT_NEAR(pts[1].y, c.p1.y, 1e-9);
    }
    ptvec_t v{};
    double d = -1.0;
    EXPECT_EQ(qvsct_circle_circle_distance(c.a, c.b, &d, &v), 0);
    EXPECT_NEAR(d, c.distance, 1e-12);
    expect_pair(v, c.on_a, c.on_b);
}

// Apart, the distance is 20 - 5 - 5 = 10; nested, it is 10 - 2 - 3 = 5. Concentric circles have no
// preferred direction, so the pair is taken at angle 0, giving 10 - 3 = 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleCircle,
    ::testing::Values(
        CircleCase{{1, {0, 0}, 5}, {1, {8, 0}, 5}, 0, 2, {4, 3}, {4, -3}, 0.0, {4, 3}, {4, 3}},
        CircleCase{{1, {8, 0}, 5}, {1, {0, 0}, 5}, 0, 2, {4, -3}, {4, 3}, 0.0, {4, -3}, {4, -3}},
        CircleCase{{1, {0, 0}, 5}, {1, {10, 0}, 5}, 0, 1, {5, 0}, {}, 0.0, {5, 0}, {5, 0}},
        CircleCase{{1, {0, 0}, 5}, {1, {20, 0}, 5}, 0, 0, {}, {}, 10.0, {5, 0}, {15, 0}},
        CircleCase{{1, {0, 0}, 10}, {1, {2, 0}, 3}, 0, 0, {}, {}, 5.0, {10, 0}, {5, 0}},
        CircleCase{{1, {0, 0}, 10}, {1, {0, 0}, 3}, 0, 0, {}, {}, 7.0, {10, 0}, {3, 0}},
        CircleCase{
            {1, {1, 1}, 2}, {1, {1, 1}, 2}, QVSCT_SAME_CIRCLE, 0, {}, {}, 0.0, {3, 1}, {3, 1}}));

TEST(CircleCircle, SameCircleIsNotRecordedAsAnError) {
    err_clear();
    int32_t count = -1;
    pt_t pts[2];
    // The directions differ, but centre and radius alone make the circles the same.
    EXPECT_EQ(qvsct_circle_circle_points({1, {0, 0}, 2}, {2, {0, 0}, 2}, &count, pts),
              QVSCT_SAME_CIRCLE);
    EXPECT_EQ(err_last(), 0);
    int32_t code = -1;
    EXPECT_EQ(0, qvsct_circle_circle_relation({1, {0, 0}, 2}, {2, {0, 0}, 2}, &code));
    EXPECT_EQ(code, 2);
}

TEST(CircleCircle, NonPositiveRadiusFailsDifferentlyPerForm) {
    int32_t count = -1;
    pt_t pts[2];
    EXPECT_EQ(qvsct_circle_circle_points({1, {0, 0}, 0}, {1, {1, 0}, 1}, &count, pts), ST_BAD_ARG);
    EXPECT_EQ(count, 0);
    double d = -1.0;
    // The points form answers a bad radius with ST_BAD_ARG and this one with ST_BAD_STATE; both
    // set their number to 0, so 0 alone does not mean touching.
    EXPECT_EQ(qvsct_circle_circle_distance({1, {0, 0}, 1}, {1, {1, 0}, -1}, &d, nullptr),
              ST_BAD_STATE);
    EXPECT_EQ(d, 0.0);
}

} // namespace
