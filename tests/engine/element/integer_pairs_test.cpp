/*
 * Checks pairs of integer segments, arcs and circles: their common points, the code that says how
 * they lie, and the distance between them. The segment cases sit in a table; arcs are built
 * through iarc_make and scaled by kM so that rounding stays small beside the shapes. Point results
 * are a count plus an array of at most two entries, and only the first count entries mean
 * anything. Codes belong to the call that writes them: 1 is a crossing for one function and an
 * overlap or a touch for another.
 */
#include "engine/element/integer_pairs.h"

#include "engine/element/integer_geometry.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kM = 1000000; // one millimetre in micro-units

iarc_t iarc(ipt_t s, ipt_t e, ipt_t c, int32_t dir) {
    iarc_t a{};
    EXPECT_EQ(0, iarc_make(&s, &e, &c, dir, &a));
    return a;
}

struct SegCase {
    ipt_t a1, a2, b1, b2;
    int32_t count, code;
    ipt_t point;
};

class IntegerSegments : public ::testing::TestWithParam<SegCase> {};

TEST_P(IntegerSegments, ExactOnAxesAndRoundedOtherwise) {
    const SegCase& c = GetParam();
    int32_t count = -1, code = -1;
    ipt_t p{};
    EXPECT_EQ(iseg_iseg_points_flag(c.a1, c.a2, c.b1, c.b2, &count, &p, &code), 0);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(code, c.code);
    // Rows without a common point leave the expected point empty, so it is compared only when one
    // was found.
    if (count == 1) {
        EXPECT_EQ(p.x, c.point.x);
        EXPECT_EQ(p.y, c.point.y);
    }
}

// The point is where the carrying lines cross, even outside a segment: in the second row b starts
// at x = 2, yet (0, 5) is counted and code 2 tells that it is outside. Collinear segments that
// touch end to end give code 1 and no point. In the last row y = x meets y = 3 + x / 10 at 3.33,
// rounded to (3, 3).
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerSegments,
    ::testing::Values(SegCase{{0, 0}, {0, 10}, {-5, 5}, {5, 5}, 1, 0, {0, 5}},
                      SegCase{{0, 0}, {0, 10}, {2, 5}, {5, 5}, 1, 2, {0, 5}}, // outside b
                      SegCase{{0, 0}, {0, 10}, {0, 10}, {0, 20}, 0, 1, {}},   // touching
                      SegCase{{0, 0}, {0, 10}, {0, 11}, {0, 20}, 0, 3, {}},
                      SegCase{{0, 0}, {0, 10}, {1, 0}, {1, 10}, 0, 3, {}},
                      SegCase{{0, 0}, {10, 0}, {5, -5}, {5, 5}, 1, 0, {5, 0}},
                      SegCase{{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 0, {5, 5}},
                      SegCase{{0, 0}, {10, 10}, {0, 3}, {10, 4}, 1, 0, {3, 3}}));

TEST(IntegerSegments, DegeneratePartnersAndDistances) {
    int32_t count = 0, code = 0;
    ipt_t p{};
    EXPECT_EQ(iseg_iseg_points_flag({0, 0}, {0, 10}, {3, 3}, {3, 3}, &count, &p, &code),
              ST_BAD_ARG);
    int32_t d = -1;
    // A segment shrunk to a point, refused by the crossing call above, is accepted here and
    // measured as a point: (3, 4) is 4 above the axis.
    iseg_iseg_distance({0, 0}, {10, 0}, {3, 4}, {3, 4}, &d);
    EXPECT_EQ(d, 4);
    iseg_iseg_distance({0, 0}, {10, 0}, {12, 5}, {20, 5}, &d);
    EXPECT_EQ(d, 5); // (10, 0) to (12, 5): 5.39, rounded
}

TEST(IntegerSegments, CrossRelationAndWhere) {
    int32_t out = -1;
    ipt_t p{};
    EXPECT_EQ(0, iseg_iseg_cross({0, 0}, {10, 10}, {0, 10}, {10, 0}, &out, &p));
    EXPECT_EQ(out, 1);
    // The lines meet at (50, 50), where the second segment starts, but far beyond the end of the
    // first, so this is no crossing.
    EXPECT_EQ(0, iseg_iseg_relation({0, 0}, {1, 1}, {50, 50}, {60, 61}, &out));
    EXPECT_EQ(out, 2);
    int32_t count = 0, wa = -1, wb = -1;
    // The lines cross at (5, 0): within the first segment, code 0, but before the start of the
    // second, code 3. The point is counted all the same.
    EXPECT_EQ(0, iseg_iseg_points_where({0, 0}, {10, 0}, {5, 1}, {5, 5}, &count, &p, &wa, &wb));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(wa, 0);
    EXPECT_EQ(wb, 3);
}

TEST(IntegerSnap, GuardAndTies) {
    ipt_t pts[2] = {{0, 0}, {2, 0}};
    const ipt_t shared{1, 0};
    // With 0 as the third argument the array stays as it is, although a valid shared point is
    // passed.
    ipts_snap_nearest(2, pts, 0, &shared);
    EXPECT_EQ(pts[0].x, 0);
    ipts_snap_nearest(2, pts, 1, &shared);
    EXPECT_EQ(pts[0].x, 1); // equally near: the first is replaced
    EXPECT_EQ(pts[1].x, 2);
}

TEST(IntegerArcs, SharedEndsComeFirst) {
    // Both halves lie on one circle, so intersecting the circles gives no separate points; the two
    // results can only be the common ends.
    const iarc_t upper = iarc({5 * kM, 0}, {-5 * kM, 0}, {0, 0}, 1);
    const iarc_t lower = iarc({-5 * kM, 0}, {5 * kM, 0}, {0, 0}, 1);
    int32_t count = 0;
    ipt_t pts[2];
    int32_t flags[2];
    EXPECT_EQ(0, iarc_iarc_points_flag(upper, lower, &count, pts, flags));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[1], 0);
    // Two full circles from the same point: the shared point twice, never more.
    const iarc_t c1 = iarc({5 * kM, 0}, {5 * kM, 0}, {0, 0}, 1);
    // The circles touch at 5 kM, where both arcs start and end. That makes four matching pairs of
    // ends for an array of two, so the count has to be capped.
    const iarc_t c2 = iarc({5 * kM, 0}, {5 * kM, 0}, {10 * kM, 0}, 1);
    EXPECT_EQ(0, iarc_iarc_points_flag(c1, c2, &count, pts, flags));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(pts[1].x, 5 * kM);
}

TEST(IntegerArcs, CrossingCirclesAndRelations) {
    const iarc_t a = iarc({5 * kM, 0}, {-5 * kM, 0}, {0, 0}, 1);
    // The circles have radius 5 and centres 8 apart, so they cross at x = 4, y = ±3 (in kM); only
    // the upper point is on both arcs.
    const iarc_t b = iarc({13 * kM, 0}, {3 * kM, 0}, {8 * kM, 0}, 1);
    int32_t count = 0;
    ipt_t pts[2];
    EXPECT_EQ(0, iarc_iarc_points(a, b, &count, pts));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(pts[0].x, 4 * kM);
    EXPECT_EQ(pts[0].y, 3 * kM);
    int32_t rel = -1;
    EXPECT_EQ(0, iarc_iarc_relation(a, b, &rel));
    EXPECT_EQ(rel, 0);
    // Same circle, from 90 to 270 degrees, so it shares the stretch from 90 to 180 with a; the
    // quarters below, 0 to 90 and 180 to 270, share nothing and give 3.
    const iarc_t overlapping = iarc({0, 5 * kM}, {0, -5 * kM}, {0, 0}, 1);
    EXPECT_EQ(0, iarc_iarc_relation(a, overlapping, &rel));
    EXPECT_EQ(rel, 1);
    const iarc_t first = iarc({5 * kM, 0}, {0, 5 * kM}, {0, 0}, 1);
    const iarc_t third = iarc({-5 * kM, 0}, {0, -5 * kM}, {0, 0}, 1);
    EXPECT_EQ(0, iarc_iarc_relation(first, third, &rel));
    EXPECT_EQ(rel, 3);
}

TEST(IntegerArcs, Distances) {
    const iarc_t a = iarc({5 * kM, 0}, {-5 * kM, 0}, {0, 0}, 1);
    int32_t d = -1;
    EXPECT_EQ(0, iarc_iarc_distance(a, iarc({25 * kM, 0}, {15 * kM, 0}, {20 * kM, 0}, 1), &d));
    EXPECT_EQ(d, 10 * kM);
    EXPECT_EQ(0, iarc_iarc_distance(a, iarc({-5 * kM, 0}, {-9 * kM, 3 * kM}, {-7 * kM, 0}, 1), &d));
    EXPECT_EQ(d, 0); // a common end
    const iarc_t outer = iarc({10 * kM, 0}, {-10 * kM, 0}, {0, 0}, 1);
    // The inner arc is farthest from the origin at its start, 5 kM out, which leaves 10 - 5 = 5 to
    // the outer one.
    const iarc_t inner = iarc({5 * kM, 0}, {-1 * kM, 0}, {2 * kM, 0}, 1);
    EXPECT_EQ(0, iarc_iarc_distance(outer, inner, &d));
    EXPECT_EQ(d, 5 * kM);
    // A radius of -1 makes this a straight chord, so its middle and centre can stay empty. It runs
    // 8 kM above the origin over the arc's top at 5, a gap of 3.
    const iarc_t chord{{-2 * kM, 8 * kM}, {}, {2 * kM, 8 * kM}, {}, -1, 1, 0, 0};
    EXPECT_EQ(0, iarc_iarc_distance(a, chord, &d));
    EXPECT_EQ(d, 3 * kM);
}

TEST(IntegerCircles, PointsAndDistances) {
    int32_t count = 0;
    ipt_t pts[2];
    EXPECT_EQ(icircle_icircle_points({0, 0}, 5 * kM, {8 * kM, 0}, 5 * kM, &count, pts), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pts[0].y, 3 * kM); // left of the direction from the first centre
    // Equal circles have endless common points and no finite answer, so the call returns a
    // non-zero status.
    EXPECT_EQ(icircle_icircle_points({1, 1}, 7, {1, 1}, 7, &count, pts), 0xF106);
    EXPECT_EQ(icircle_icircle_points({1, 1}, 0, {1, 1}, 7, &count, pts), ST_BAD_ARG);
    int32_t d = -1;
    EXPECT_EQ(0, icircle_icircle_distance({0, 0}, 5, {11, 0}, 5, &d));
    EXPECT_EQ(d, 1);
    // One circle inside the other: 5 - 1 - 2 = 2 is the narrowest gap between the rims.
    EXPECT_EQ(0, icircle_icircle_distance({0, 0}, 5, {1, 0}, 2, &d));
    EXPECT_EQ(d, 2);
    // A zero radius gives ST_BAD_STATE here, but ST_BAD_ARG from the points call above.
    EXPECT_EQ(icircle_icircle_distance({0, 0}, 0, {1, 0}, 2, &d), ST_BAD_STATE);
}

} // namespace
