/*
 * Measures distances from points, segments, circles, arcs and rectangles to a rectangle, mostly
 * the shared 10 by 4 one centred on the origin. Each full query gives the distance and a vector of
 * nearest points, the first argument's point ahead of the rectangle's. The same vector is reused
 * between calls, so each query has to replace the earlier pair. Only the point query is shown
 * treating the inside of a filled rectangle as distance 0.
 */
#include "engine/element/rect_distance.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "tests/engine/kernel/pair_expectations.h"

#include <gtest/gtest.h>

namespace {

// Corners (-5, -2), (5, -2), (5, 2), (-5, 2); fill 1 unless said otherwise.
const rect_t kRect{1, {0, 0}, 10, 4, 0.0};

struct SegCase {
    line_t seg;
    double distance;
    pt_t on_seg, on_rect;
};

class LineRectDistance : public ::testing::TestWithParam<SegCase> {};

TEST_P(LineRectDistance, NearestSide) {
    ptvec_t v{};
    double d = -1;
    qvsct_line_rect_distance(GetParam().seg, kRect, &d, &v);
    EXPECT_NEAR(d, GetParam().distance, 1e-12);
    expect_pair(v, GetParam().on_seg, GetParam().on_rect);
}

// The second segment crosses both the bottom and the top side, and the bottom crossing is the one
// reported. The third lies wholly inside, yet is 2 from the sides although the rectangle is
// filled; the tie again goes to the bottom.
INSTANTIATE_TEST_SUITE_P(Cases, LineRectDistance,
                         ::testing::Values(SegCase{{{0, 5}, {0, 9}}, 3.0, {0, 5}, {0, 2}},
                                           SegCase{{{0, -10}, {0, 10}}, 0.0, {0, -2}, {0, -2}},
                                           SegCase{{{-1, 0}, {1, 0}}, 2.0, {-1, 0}, {-1, -2}}));

TEST(PointRectDistance, FilledRectanglesCountTheirInside) {
    ptvec_t v{};
    double d = -1;
    qvsct_pt_rect_distance({1, 1}, kRect, &d, &v);
    EXPECT_EQ(d, 0.0);
    // Inside a filled rectangle the vector holds one point, the query point itself, instead of a
    // pair, so pts[1] must not be read.
    ASSERT_EQ(v.count, 1);
    EXPECT_EQ(v.pts[0]->x, 1.0);
    rect_t outline = kRect;
    // Code 2 makes the same point measure to the outline: the top side at y = 2 is 1 away.
    outline.code = 2;
    qvsct_pt_rect_distance({1, 1}, outline, &d, &v);
    EXPECT_NEAR(d, 1.0, 1e-12);
    expect_pair(v, {1, 1}, {1, 2});
    qvsct_pt_rect_distance({5, 0}, kRect, &d, &v); // on a side of a filled one
    EXPECT_EQ(d, 0.0);
    // The nearest point is the corner (5, 2), giving legs 3 and 4 and distance 5.
    qvsct_pt_rect_distance({8, 6}, kRect, &d, &v);
    EXPECT_NEAR(d, 5.0, 1e-12);
}

TEST(CurveRectDistance, CircleArcAndRectangle) {
    ptvec_t v{};
    double d = -1;
    // The circle sits inside, so the gap is 2 - 1 = 1, measured to the side.
    qvsct_circle_rect_distance({1, {0, 0}, 1}, kRect, &d, &v);
    EXPECT_NEAR(d, 1.0, 1e-12);
    expect_pair(v, {0, -1}, {0, -2});
    arc_t upper;
    EXPECT_EQ(0, arc_make({3, 6}, {-3, 6}, {0, 6}, 1, &upper)); // above the rectangle, bulging away
    // Both ends are 6 - 2 = 4 above the top side; the start is the one reported.
    qvsct_arc_rect_distance(upper, kRect, &d, &v);
    EXPECT_NEAR(d, 4.0, 1e-9);
    expect_pair(v, {3, 6}, {3, 2});
    const rect_t other{1, {0, 10}, 2, 2, 0.0};
    qvsct_rect_rect_distance(kRect, other, &d, &v);
    EXPECT_NEAR(d, 7.0, 1e-12);
    EXPECT_NEAR(v.pts[0]->y, 9.0, 1e-12); // the second rectangle's point first
    EXPECT_NEAR(v.pts[1]->y, 2.0, 1e-12);
}

TEST(CurveRectDistance, QuarterTurnExchangesWidthAndHeight) {
    rect_t turned = kRect;
    // After the turn the half extents are 2 in x and 5 in y, so the gaps are 9 - 5 = 4 and 9 - 2 =
    // 7.
    turned.angle = K_PI_2;
    double d = -1;
    qvsct_pt_rect_distance_value({0, 9}, turned, &d);
    EXPECT_NEAR(d, 4.0, 1e-9);
    qvsct_pt_rect_distance_value({9, 0}, turned, &d);
    EXPECT_NEAR(d, 7.0, 1e-9);
}

} // namespace
