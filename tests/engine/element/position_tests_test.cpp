/*
 * Pins down three kinds of position query: where a point lies relative to a segment, which
 * coordinate a line or arc has at a given x or y, and on which side of a directed arc a point
 * falls. Results come back through output pointers, so the tests preload those with values that
 * differ from the first expected answer. Points and arcs are small whole numbers, which lets the
 * expected values be worked out by hand.
 */
#include "engine/element/position_tests.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct WhereCase {
    pt_t p, s, e;
    int32_t code;
};

class SegPointWhere : public ::testing::TestWithParam<WhereCase> {};

TEST_P(SegPointWhere, PositionCodes) {
    const WhereCase& c = GetParam();
    int32_t code = -1;
    seg_point_where(c.p.x, c.p.y, c.s.x, c.s.y, c.e.x, c.e.y, &code);
    EXPECT_EQ(code, c.code);
}

// Code 0 is within the segment's box, 1 on its start, 2 on its end, 3 past the start and 4 past
// the end. Swapping the ends therefore swaps 3 and 4. The point (-1, 11) is past the start in x
// but past the end in y, and gets 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegPointWhere,
    ::testing::Values(
        WhereCase{{5, 0}, {0, 0}, {10, 0}, 0}, WhereCase{{0, 0}, {0, 0}, {10, 0}, 1},
        WhereCase{{10, 0}, {0, 0}, {10, 0}, 2}, WhereCase{{-1, 0}, {0, 0}, {10, 0}, 3},
        WhereCase{{11, 0}, {0, 0}, {10, 0}, 4},
        WhereCase{{11, 0}, {10, 0}, {0, 0}, 3}, // reversed segment
        WhereCase{{-1, 0}, {10, 0}, {0, 0}, 4}, WhereCase{{10, 10}, {0, 0}, {10, 10}, 2},
        WhereCase{{2, 8}, {0, 0}, {10, 10}, 0}, // inclusive box, line not read
        WhereCase{{-1, -1}, {0, 0}, {10, 10}, 3}, WhereCase{{11, 11}, {0, 0}, {10, 10}, 4},
        WhereCase{{-1, 11}, {0, 0}, {10, 10}, 7}, WhereCase{{0, 5}, {0, 0}, {0, 10}, 0},
        WhereCase{{0, -3}, {0, 0}, {0, 10}, 3},
        WhereCase{{7, 7}, {3, 3}, {3, 3}, 4})); // zero-length segment

TEST(LineYAtX, VerticalLinesAreReported) {
    double y = 5.0;
    EXPECT_EQ(line_y_at_x(1, 0, 1, 5, 1, &y), 1);
    // The vertical case also overwrites the output, replacing the 5 with 0.
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(line_y_at_x_fine(1, 0, 1, 5, 1, &y), 1);
    // x = 77 is far outside 0 to 10: the line is extended, not clipped to its ends.
    EXPECT_EQ(line_y_at_x(0, 2, 10, 2, 77, &y), 0);
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(line_y_at_x(0, 0, 10, 5, 4, &y), 0);
    EXPECT_NEAR(y, 2.0, 1e-12);
    // x is 5e-11 past the end, yet the result is exactly the end's y, not an interpolated value
    // slightly above 5.
    EXPECT_EQ(line_y_at_x_fine(0, 0, 10, 5, 10 + 5e-11, &y), 0);
    EXPECT_EQ(y, 5.0); // exact end value
}

TEST(ArcCoordinates, BranchFollowsTheChordsMiddle) {
    arc_t upper{};
    upper.centre = {0, 0};
    upper.radius = 5;
    upper.start = {5, 0};
    upper.end = {-4, 3};
    double v = 0.0;
    // The chord's middle (0.5, 1.5) is above the centre, so of the roots ±sqrt(25 - 9) the
    // positive one is taken.
    arc_y_at_x(&upper, 3, &v);
    EXPECT_NEAR(v, 4.0, 1e-12);
    arc_y_at_x(&upper, 5, &v); // at the circle's reach
    EXPECT_EQ(v, 0.0);
    arc_t left = upper;
    left.start = {0, 5};
    left.end = {0, -5};
    // This chord is a diameter whose middle is the centre itself; the negative root of ±sqrt(25 -
    // 16) comes out.
    arc_x_at_y(&left, 4, &v);
    EXPECT_NEAR(v, -3.0, 1e-12);
}

TEST(ArcPointSide, LeftOfTheDirectionOfTravel) {
    arc_t a{};
    a.centre = {0, 0};
    a.radius = 2;
    a.dir = 1;
    int32_t side = 9;
    arc_point_side({1, 0}, a, &side);
    EXPECT_EQ(side, 1);
    arc_point_side({3, 0}, a, &side);
    EXPECT_EQ(side, 0);
    // On the circle the answer is -1 for either direction, while 1 and 0 swap inside and outside
    // with dir.
    arc_point_side({0, 2}, a, &side);
    EXPECT_EQ(side, -1);
    a.dir = -1;
    arc_point_side({1, 0}, a, &side);
    EXPECT_EQ(side, 0);
    arc_point_side({0, -2}, a, &side);
    EXPECT_EQ(side, -1);
}

} // namespace
