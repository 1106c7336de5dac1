/*
 * Checks the plane-geometry helpers for nearest points, distances, circles and arcs through given
 * points, angles, rectangles and scaling against values worked out by hand. The table-driven
 * suites pass rows of a small struct to one test body, so a new case is one more row. Output
 * variables start at -9, a value no case expects, which shows whether a call wrote to them.
 * Failing calls are checked through their return value and, where the outputs matter, through that
 * -9 still being there.
 */
#include "Utils/geom_nearest.h"

#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using cutils::kPi;
using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;

// Absorbs the rounding of roots and trigonometric functions. Checks with EXPECT_EQ on doubles are
// deliberately stricter and hold only where the result is exact or copied from the input.
constexpr double kEps = 1e-9;

TEST(FacingPoints, LieWhereTheLineOfCentresLeavesEachCircle) {
    dpoint2 p(-9, -9), q(-9, -9);
    ASSERT_TRUE(cutils::geom_circles_facing_points(dpoint2(0, 0), 1, dpoint2(10, 0), 2, p, q));
    // Each point lies one radius from its own centre towards the other: 0 + 1 = 1 and 10 - 2 = 8.
    EXPECT_EQ(p, dpoint2(1, 0));
    EXPECT_EQ(q, dpoint2(8, 0));
    p = dpoint2(-9, -9);
    // The radii add up to 1 + 9 = 10, exactly the distance of the centres, so no gap is left and
    // the call must fail.
    EXPECT_FALSE(cutils::geom_circles_facing_points(dpoint2(0, 0), 1, dpoint2(10, 0), 9, p, q))
        << "touching circles";
    EXPECT_FALSE(cutils::geom_circles_facing_points(dpoint2(0, 0), 5, dpoint2(1, 0), 1, p, q))
        << "one inside the other";
    // p was set back to -9 after the successful call, so this proves that both failures left it
    // alone.
    EXPECT_EQ(p, dpoint2(-9, -9));
    // The line of centres points straight up, an angle outside both sweeps (0 to 0.1 and 3 to
    // 3.1), yet the full circles still give y = 1 and y = 4 - 1 = 3.
    ASSERT_TRUE(cutils::geom_arcs_facing_points(darc2(dpoint2(0, 0), 1, 0, 0.1),
                                                darc2(dpoint2(0, 4), 1, 3, 3.1), p, q))
        << "the arcs' angles play no part";
    EXPECT_NEAR(p.y(), 1, kEps);
    EXPECT_NEAR(q.y(), 3, kEps);
}

// a0 and a1 are the start and end angles in radians, and a1 below a0 means a clockwise arc. (px,
// py) is the query point, (x, y) the expected nearest point, and t its place along the sweep, from
// 0 at the start to 1 at the end.
struct ClosestCase {
    const char* name;
    double a0, a1, px, py;
    double x, y, t;
};

class ArcClosestPoint : public testing::TestWithParam<ClosestCase> {};

TEST_P(ArcClosestPoint, ProjectsRadiallyOrTakesTheNearerEnd) {
    const ClosestCase& c = GetParam();
    const darc2 arc(dpoint2(0, 0), 1, c.a0, c.a1);
    dpoint2 out(-9, -9);
    double t = -9;
    ASSERT_TRUE(cutils::geom_arc_closest_point_param(arc, dpoint2(c.px, c.py), out, t));
    EXPECT_NEAR(out.x(), c.x, kEps);
    EXPECT_NEAR(out.y(), c.y, kEps);
    EXPECT_NEAR(t, c.t, kEps);
    dpoint2 only(-9, -9);
    ASSERT_TRUE(cutils::geom_arc_closest_point(arc, dpoint2(c.px, c.py), only));
    // The variant without the parameter has to agree with the one that returns it.
    EXPECT_EQ(only, out);
}

const double kHalfRoot2 = std::sqrt(0.5);

// The point (2, 2) lies at 45 degrees, half of the quarter sweep, hence t = 0.5 in both
// directions. (1, -5) is outside the sweep and 5 from the start but about 6.08 from the end, so
// the start wins. (-1, -1) is the root of 5 from both ends, and the tie goes to the end. The row
// names become test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcClosestPoint,
    testing::Values(ClosestCase{"radial", 0, kPi / 2, 2, 2, kHalfRoot2, kHalfRoot2, 0.5},
                    ClosestCase{"before_start", 0, kPi / 2, 1, -5, 1, 0, 0},
                    ClosestCase{"tie_goes_to_end", 0, kPi / 2, -1, -1, 0, 1, 1},
                    ClosestCase{"clockwise_radial", kPi / 2, 0, 2, 2, kHalfRoot2, kHalfRoot2, 0.5},
                    ClosestCase{"clockwise_beyond_end", kPi / 2, 0, 3, -0.5, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcClosestPoint, FailsForThePointOnTheCentreAndForAnArcWithoutSweep) {
    dpoint2 out(-9, -9);
    double t = -9;
    // The centre is equally far from the whole arc and has no radial direction to project along.
    EXPECT_FALSE(
        cutils::geom_arc_closest_point_param(darc2(dpoint2(1, 1), 1, 0, 1), dpoint2(1, 1), out, t));
    // Start and end angle are both 1, so there is no sweep of which t could be a fraction.
    EXPECT_FALSE(cutils::geom_arc_point_param(darc2(dpoint2(0, 0), 1, 1, 1), dpoint2(3, 3), t));
    EXPECT_EQ(out, dpoint2(-9, -9));
    EXPECT_EQ(t, -9.0);
}

// code says whether the start, the end or the inside of the segment is nearest, (x, y) is that
// nearest point and dist the distance to it.
struct SegmentDistanceCase {
    const char* name;
    double px, py;
    int code;
    double x, y, dist;
};

class SegmentShortDistance : public testing::TestWithParam<SegmentDistanceCase> {};

// Segment (0, 0)-(10, 0) throughout.
TEST_P(SegmentShortDistance, IsToTheNearerEndOrToTheFoot) {
    const SegmentDistanceCase& c = GetParam();
    double x = -9, y = -9, dist = -9;
    EXPECT_EQ(cutils::geom_get_short_distance(0, 0, 10, 0, c.px, c.py, x, y, dist), c.code);
    EXPECT_NEAR(x, c.x, kEps);
    EXPECT_NEAR(y, c.y, kEps);
    EXPECT_NEAR(dist, c.dist, kEps);
    double plain = -9;
    cutils::geom_short_distance(0, 0, 10, 0, c.px, c.py, plain);
    // The short form must give the identical double, not merely a close one.
    EXPECT_EQ(plain, dist);
}

// The foot of (12, 0) would lie past the end at x = 10, so it is held there and the distance is 2.
// For (5, -20) the two ends are equally far, but the foot at x = 5 is nearer than either, so the
// code stays inside.
INSTANTIATE_TEST_SUITE_P(
    Points, SegmentShortDistance,
    testing::Values(
        SegmentDistanceCase{"above", 5, 3, cutils::kNearestInside, 5, 0, 3},
        SegmentDistanceCase{"beyond_end", 12, 0, cutils::kNearestEnd, 10, 0, 2},
        SegmentDistanceCase{"before_start", -1, 1, cutils::kNearestStart, 0, 0, std::sqrt(2.0)},
        SegmentDistanceCase{"on_the_segment_is_at_distance_0", 5, 0, cutils::kNearestInside, 5, 0,
                            0},
        SegmentDistanceCase{"equally_far_ends", 5, -20, cutils::kNearestInside, 5, 0, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// A foot that falls exactly on an end reports that end rather than the inside. The slanted segment
// to (3, 4) checks that the zero is exact off the axes too.
TEST(SegmentShortDistance, OfAnEndPointIsZeroAtThatEnd) {
    double x = -9, y = -9, dist = -9;
    EXPECT_EQ(cutils::geom_get_short_distance(0, 0, 10, 0, 10, 0, x, y, dist), cutils::kNearestEnd);
    EXPECT_EQ(dist, 0.0);
    EXPECT_EQ(cutils::geom_get_short_distance(0, 0, 3, 4, 0, 0, x, y, dist), cutils::kNearestStart);
    EXPECT_EQ(dist, 0.0);
}

struct ArcDistanceCase {
    const char* name;
    double a0, a1, px, py, dist;
};

class PointArcDistance : public testing::TestWithParam<ArcDistanceCase> {};

// Arcs of radius 1 about the origin.
TEST_P(PointArcDistance, IsRadialWithinTheSweepElseToTheNearerEnd) {
    const ArcDistanceCase& c = GetParam();
    double dist = -9;
    cutils::geom_point_arc_distance(0, 0, 1, c.a0, c.a1, c.px, c.py, dist);
    EXPECT_NEAR(dist, c.dist, 1e-9);
}

// (2, 2) is 2 * sqrt(2) from the centre, less the radius 1. (0.3, 0.4) is 0.5 from the centre, so
// 1 - 0.5 remains. (0, -3) is outside the sweep: sqrt(10) to (1, 0) beats 4 to (0, 1). On the
// centre the distance is simply the radius, although the closest-point call fails there.
INSTANTIATE_TEST_SUITE_P(
    Points, PointArcDistance,
    testing::Values(ArcDistanceCase{"outside_radial", 0, kPi / 2, 2, 2, 2 * std::sqrt(2.0) - 1},
                    ArcDistanceCase{"inside_radial", 0, kPi / 2, 0.3, 0.4, 0.5},
                    ArcDistanceCase{"outside_the_sweep", 0, kPi / 2, 0, -3, std::sqrt(10.0)},
                    ArcDistanceCase{"clockwise", kPi / 2, 0, 2, 2, 2 * std::sqrt(2.0) - 1},
                    ArcDistanceCase{"on_the_centre", 0, kPi / 2, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CircleThroughThreePoints, IsFoundUnlessThePointsAreCollinear) {
    double cx = -9, cy = -9, r = -9;
    ASSERT_TRUE(cutils::geom_get_circle_3points(0, 0, 1, 1, 2, 0, cx, cy, r));
    EXPECT_NEAR(cx, 1, kEps);
    EXPECT_NEAR(cy, 0, kEps);
    EXPECT_NEAR(r, 1, kEps);
    ASSERT_TRUE(cutils::geom_get_circle_3points(5, 2, 2, 5, -1, 2, cx, cy, r));
    EXPECT_NEAR(cx, 2, kEps);
    EXPECT_NEAR(cy, 2, kEps);
    EXPECT_NEAR(r, 3, kEps);
    // Marks cx again for the three failing calls below: a straight line, two equal points, and a
    // middle point moved by about one step of a double at 1.
    cx = -9;
    EXPECT_FALSE(cutils::geom_get_circle_3points(0, 0, 1, 1, 2, 2, cx, cy, r));
    EXPECT_FALSE(cutils::geom_get_circle_3points(1, 1, 1, 1, 2, 0, cx, cy, r));
    // Off the line by rounding only: no circle of a radius of 10^14.
    EXPECT_FALSE(cutils::geom_get_circle_3points(0, 0, 1 + 2.2e-16, 1, 2, 2, cx, cy, r));
    EXPECT_EQ(cx, -9.0);
    // Tiny but real circles are still found.
    ASSERT_TRUE(cutils::geom_get_circle_3points(0, 0, 1e-4, 1e-4, 2e-4, 0, cx, cy, r));
    // The radius itself is only 1e-4, so the tolerance is tightened to keep the check meaningful.
    EXPECT_NEAR(r, 1e-4, 1e-12);
}

struct LineAtCursorCase {
    const char* name;
    double x1, y1, x2, y2, cx, cy;
    double x, y;
};

class LinePointAtCursor : public testing::TestWithParam<LineAtCursorCase> {};

TEST_P(LinePointAtCursor, FollowsTheCursorAlongTheSteeperAxis) {
    const LineAtCursorCase& c = GetParam();
    double x = -9, y = -9;
    ASSERT_TRUE(cutils::geom_line_point_at_cursor(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, x, y));
    EXPECT_NEAR(x, c.x, kEps);
    EXPECT_NEAR(y, c.y, kEps);
}

// A line at least as wide as it is high keeps the cursor's x and reads y off the line; a steeper
// one keeps y. For the steep row y = 2 gives x = 1 + 2 / 4 = 1.5. The horizontal, diagonal and
// vertical rows land beyond the given ends, so the line is not cut off at them.
INSTANTIATE_TEST_SUITE_P(
    Lines, LinePointAtCursor,
    testing::Values(LineAtCursorCase{"horizontal", 0, 1, 4, 1, 7, 5, 7, 1},
                    LineAtCursorCase{"shallow", 0, 0, 4, 2, 2, 9, 2, 1},
                    LineAtCursorCase{"diagonal_takes_x", 0, 0, 2, 2, 3, -1, 3, 3},
                    LineAtCursorCase{"steep", 1, 0, 2, 4, 9, 2, 1.5, 2},
                    LineAtCursorCase{"vertical", 3, 0, 3, -5, -4, 2, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinePointAtCursor, ALineWithoutLengthGivesNoPoint) {
    double x = -9, y = -9;
    EXPECT_FALSE(cutils::geom_line_point_at_cursor(1, 1, 1, 1, 3, 3, x, y));
    EXPECT_EQ(x, -9.0);
    EXPECT_EQ(y, -9.0);
}

// (x2, y2) is the middle point, (sx, sy) and (ex, ey) the expected start and end after ordering.
struct ThreePointArcCase {
    const char* name;
    double x2, y2;
    double sx, sy, ex, ey;
};

class ArcThroughThreePoints : public testing::TestWithParam<ThreePointArcCase> {};

// From (1, 0) to (-1, 0) through the middle point: the counter-clockwise arc from start to end
// passes the middle point.
TEST_P(ArcThroughThreePoints, OrdersItsEndsCounterClockwise) {
    const ThreePointArcCase& c = GetParam();
    cutils::TGeomDrawBox box;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    ASSERT_TRUE(cutils::geom_get_arc_3points_box(1, 0, c.x2, c.y2, -1, 0, box, sx, sy, ex, ey));
    // The box is that of the whole circle with y pointing up: bottom is -1 even for an arc that
    // stays above the x axis.
    EXPECT_NEAR(box.left, -1, kEps);
    EXPECT_NEAR(box.top, 1, kEps);
    EXPECT_NEAR(box.right, 1, kEps);
    EXPECT_NEAR(box.bottom, -1, kEps);
    // The ends are input points passed through, perhaps swapped, so they compare exactly.
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
    EXPECT_EQ(ex, c.ex);
    EXPECT_EQ(ey, c.ey);
}

// Counter-clockwise from (1, 0) to (-1, 0) runs over the top. A middle point below the axis
// therefore swaps the ends, and the arc starts at (-1, 0).
INSTANTIATE_TEST_SUITE_P(Arcs, ArcThroughThreePoints,
                         testing::Values(ThreePointArcCase{"over_the_top", 0, 1, 1, 0, -1, 0},
                                         ThreePointArcCase{"under_the_bottom", 0, -1, -1, 0, 1, 0},
                                         ThreePointArcCase{"short_way_up", 0.6, 0.8, 1, 0, -1, 0},
                                         ThreePointArcCase{"short_way_down", -0.6, -0.8, -1, 0, 1,
                                                           0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CircleBox, SurroundsTheCircleThroughTheFirstPoint) {
    cutils::TGeomDrawBox box;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    // The radius is hypot(4 - 1, 5 - 1) = 5, so the box spans 1 - 5 to 1 + 5. The second point (7,
    // 8) is farther out and does not affect the box; it is only handed back as the end.
    EXPECT_TRUE(cutils::geom_get_circle_box(1, 1, 4, 5, 7, 8, box, sx, sy, ex, ey));
    EXPECT_EQ(box.left, -4.0);
    EXPECT_EQ(box.top, 6.0);
    EXPECT_EQ(box.right, 6.0);
    EXPECT_EQ(box.bottom, -4.0);
    EXPECT_EQ(sx, 4.0);
    EXPECT_EQ(ey, 8.0);
}

TEST(SeAngles, ForwardTheAnglePairAndItsError) {
    double a0 = 0, a1 = 0;
    cutils::geom_calc_se_angles(1, 0, 0, 1, 0, 0, false, a0, a1);
    EXPECT_NEAR(a0, 0, kEps);
    EXPECT_NEAR(a1, kPi / 2, kEps);
    // The start point coincides with the centre, which leaves its angle undefined.
    EXPECT_THROW(cutils::geom_calc_se_angles(0, 0, 0, 1, 0, 0, false, a0, a1), std::runtime_error);
}

TEST(NormalizeRect2, PutsTheSmallerCoordinatesFirst) {
    drect2 out;
    // Each axis is ordered on its own: here only x is swapped, in the next call both are.
    cutils::geom_normalize_rect2(drect2(5, 1, 2, 3), out);
    EXPECT_EQ(out, drect2(2, 1, 5, 3));
    cutils::geom_normalize_rect2(drect2(5, 6, 2, 3), out);
    EXPECT_EQ(out, drect2(2, 3, 5, 6));
}

// The type is private to this test, so geom_normalize_rect has to accept it as a template
// argument. The comparison operator is there for EXPECT_EQ.
struct IntRect {
    int Left, Top, Right, Bottom;
    bool operator==(const IntRect& o) const {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
};

TEST(NormalizeRect, OrdersLeftRightAndTopBottom) {
    IntRect out{0, 0, 0, 0};
    cutils::geom_normalize_rect(IntRect{5, 7, 2, 3}, out);
    EXPECT_EQ(out, (IntRect{2, 3, 5, 7}));
    cutils::geom_normalize_rect(IntRect{1, 7, 2, 3}, out);
    EXPECT_EQ(out, (IntRect{1, 3, 2, 7}));
    cutils::geom_normalize_rect(IntRect{1, 1, 1, 1}, out);
    EXPECT_EQ(out, (IntRect{1, 1, 1, 1}));
}

TEST(ScalePoints, ScalesAboutTheFirstPointAndReplacesTheOutput) {
    std::vector<std::pair<double, double>> out = {{9, 9}};
    // The first point stays fixed: (2, 3) becomes 1 + 1 * 2 = 3 and 1 + 2 * 2 = 5, and the old (9,
    // 9) is gone.
    EXPECT_TRUE(cutils::geom_scale_points({{1, 1}, {2, 3}}, 2, 2, out));
    EXPECT_EQ(out, (std::vector<std::pair<double, double>>{{1, 1}, {3, 5}}));
    // A factor of -1 mirrors about the first point: y = 3 becomes 1 - 2 = -1.
    EXPECT_TRUE(cutils::geom_scale_points({{1, 1}, {2, 3}, {0, 0}}, 1, -1, out));
    EXPECT_EQ(out, (std::vector<std::pair<double, double>>{{1, 1}, {2, -1}, {0, 2}}));
    // An empty input counts as success and still clears the earlier result.
    EXPECT_TRUE(cutils::geom_scale_points({}, 2, 2, out));
    EXPECT_TRUE(out.empty());
}

} // namespace
