/*
 * Checks the line helpers of cutils: normals, crossings, offsets, snapping, circle crossings and
 * picking an arc near a point. Tables of named rows feed the TEST_P bodies for snapping, circle
 * lines and arc picking; single tests cover the rest, failures included. Helpers report failure by
 * returning false or -1, and two raise EMathError where a direction would have to come from
 * coinciding points. Some outputs are preset to 9 or -9 to show that a failed call leaves them
 * alone.
 */
#include "Utils/geom_lines.h"

#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using cutils::kPi;
using cutils::kTwoPi;
using cutils::TGeomPointMark;
using usrcl::geometric::dline2;

constexpr double kEps = 1e-9;

// The direction (3, 4) / 5 turned left gives (-0.8, 0.6), and c becomes 0.2 so that (1, 1)
// satisfies the equation. Points 1e-8 apart already count as coincident.
TEST(NormalLine, IsTheUnitNormalOnTheLeftAndRefusesCoincidentPoints) {
    double a = 9, b = 9, c = 9;
    ASSERT_TRUE(cutils::geom_normal_line(TGeomPointMark(1, 1), TGeomPointMark(4, 5), a, b, c));
    EXPECT_NEAR(a, -0.8, kEps);
    EXPECT_NEAR(b, 0.6, kEps);
    for (const auto& p : {TGeomPointMark(1, 1), TGeomPointMark(4, 5), TGeomPointMark(7, 9)})
        EXPECT_NEAR(a * p.x + b * p.y + c, 0.0, kEps) << "points of the line satisfy it";
    a = 9;
    EXPECT_FALSE(cutils::geom_normal_line(1.0, 1.0, 1.0 + 1e-8, 1.0, a, b, c));
    EXPECT_EQ(a, 9.0);
}

TEST(CrossLines, MeetAtTheCrossingOrReportParallelLines) {
    double x = -9, y = -9;
    ASSERT_TRUE(cutils::geom_cross_lines(0, 0, 2, 2, 0, 2, 2, 0, x, y));
    EXPECT_NEAR(x, 1, kEps);
    EXPECT_NEAR(y, 1, kEps);
    x = -9;
    EXPECT_FALSE(cutils::geom_cross_lines(0, 0, 2, 2, 0, 1, 2, 3, x, y));
    EXPECT_EQ(x, -9.0);

    ASSERT_TRUE(cutils::geom_cross_normal_lines(TGeomPointMark(0, 0), TGeomPointMark(2, 2),
                                                TGeomPointMark(0, 2), TGeomPointMark(2, 0), x, y));
    EXPECT_NEAR(x, 1, kEps);
    EXPECT_NEAR(y, 1, kEps);
    x = -9;
    // Over a length of 10 the second line rises by about 1e-15, so the sine of the angle between
    // the two is near 1e-16.
    EXPECT_FALSE(cutils::geom_cross_normal_lines(TGeomPointMark(0, 0), TGeomPointMark(10, 0),
                                                 TGeomPointMark(0, 1),
                                                 TGeomPointMark(10, 1 + 1e-15), x, y))
        << "a determinant below 1e-15 counts as parallel";
    EXPECT_EQ(x, -9.0);
    // One point given twice defines no normal, so this too returns false.
    EXPECT_FALSE(cutils::geom_cross_normal_lines(TGeomPointMark(0, 0), TGeomPointMark(0, 0),
                                                 TGeomPointMark(0, 2), TGeomPointMark(2, 0), x, y));
}

// The sign of the width is dropped: -2 still puts left at y = 2 for a segment running along +x.
// Going up, left is at x = -1. Equal points give no direction and return false.
TEST(OffsetSegment, ShiftsByTheMagnitudeOfTheWidthToBothSides) {
    dline2 left, right;
    ASSERT_TRUE(cutils::geom_offset_segment(0, 0, 10, 0, -2, left, right));
    EXPECT_EQ(left, dline2(0, 2, 10, 2));
    EXPECT_EQ(right, dline2(0, -2, 10, -2));
    ASSERT_TRUE(cutils::geom_offset_segment(0, 0, 0, 5, 1, left, right));
    EXPECT_NEAR(left.point0().x(), -1, kEps) << "left of the direction of travel";
    EXPECT_NEAR(right.point1().x(), 1, kEps);
    EXPECT_FALSE(cutils::geom_offset_segment(3, 3, 3, 3, 1, left, right));
}

struct SnapCase {
    const char* name;
    double x1, y1, x2, y2, px, py;
    double x, y;
};

class SnapToLine : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapToLine, MeetsFlatLinesAtThePointsXAndSteepOnesAtItsY) {
    const SnapCase& c = GetParam();
    double x = -99, y = -99;
    cutils::geom_snap_to_line(c.x1, c.y1, c.x2, c.y2, c.px, c.py, x, y);
    EXPECT_NEAR(x, c.x, kEps);
    EXPECT_NEAR(y, c.y, kEps);
}

// A flat line keeps the point's x and computes y; a steep one keeps y, so a vertical line needs no
// division by its zero run. For (0, 0) to (2, 10), y = 5 gives x = 1. Exact diagonals are flat at
// 45 and -135 degrees and steep at -45 and 135, so a diagonal and its reverse are treated alike.
INSTANTIATE_TEST_SUITE_P(
    Lines, SnapToLine,
    testing::Values(SnapCase{"flat", 0, 0, 10, 2, 5, 7, 5, 1},
                    SnapCase{"steep", 0, 0, 2, 10, 7, 5, 1, 5},
                    SnapCase{"vertical", 3, 0, 3, 10, 7, 5, 3, 5},
                    SnapCase{"vertical_down", 3, 10, 3, 0, 7, 5, 3, 5},
                    SnapCase{"horizontal_leftwards", 10, 4, 0, 4, 7, 5, 7, 4},
                    SnapCase{"diagonal_45_is_flat", 0, 0, 4, 4, 1, 3, 1, 1},
                    SnapCase{"diagonal_minus_45_is_steep", 0, 0, 4, -4, 1, -3, 3, -3},
                    SnapCase{"diagonal_135_is_steep", 0, 0, -4, 4, -1, 3, -3, 3},
                    SnapCase{"diagonal_minus_135_is_flat", 0, 0, -4, -4, -1, -3, -1, -1},
                    SnapCase{"point_shares_the_start_x", 2, 0, 12, 2, 2, 7, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnapToLine, RaisesForALineOfNoLength) {
    double x = 0, y = 0;
    EXPECT_THROW(cutils::geom_snap_to_line(1, 1, 1, 1, 2, 2, x, y), EMathError);
}

struct CircleLineCase {
    const char* name;
    double x1, y1, x2, y2, cx, cy, r;
    int code;
    double p1x, p1y, p2x, p2y;
};

class CircleLine : public testing::TestWithParam<CircleLineCase> {};

// The code is the number of crossings, or -1 when the line misses the circle or has no length.
// Reversing the line swaps the two points. The line runs on past its defining points: (0, 0) to
// (1, 1) still cuts the circle around (5, 5).
TEST_P(CircleLine, GivesTheCrossingsInTheLinesDirection) {
    const CircleLineCase& c = GetParam();
    double p1x = -9, p1y = -9, p2x = -9, p2y = -9;
    EXPECT_EQ(
        cutils::geom_circle_line_cross(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r, p1x, p1y, p2x, p2y),
        c.code);
    if (c.code >= 1) {
        EXPECT_NEAR(p1x, c.p1x, 1e-7);
        EXPECT_NEAR(p1y, c.p1y, 1e-7);
    }
    if (c.code == 2) {
        EXPECT_NEAR(p2x, c.p2x, 1e-7);
        EXPECT_NEAR(p2y, c.p2y, 1e-7);
    }
    // With two crossings, both extra outputs must equal the radius, the distance from the centre
    // to any point of the circle.
    double d1 = -1, d2 = -1;
    const int code = cutils::geom_circle_line_cross_dist(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r,
                                                         p1x, p1y, p2x, p2y, d1, d2);
    if (code == 2) {
        EXPECT_NEAR(d1, c.r, 1e-7);
        EXPECT_NEAR(d2, c.r, 1e-7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Circles, CircleLine,
    testing::Values(CircleLineCase{"through", -5, 0, 5, 0, 0, 0, 1, 2, -1, 0, 1, 0},
                    CircleLineCase{"through_reversed", 5, 0, -5, 0, 0, 0, 1, 2, 1, 0, -1, 0},
                    CircleLineCase{"touching", -5, 0, 5, 0, 0, 1, 1, 1, 0, 0, 0, 0},
                    CircleLineCase{"missing", -5, 0, 5, 0, 0, 2, 1, -1, 0, 0, 0, 0},
                    CircleLineCase{"beyond_the_segment", 0, 0, 1, 1, 5, 5, 1, 2, 5 - std::sqrt(0.5),
                                   5 - std::sqrt(0.5), 5 + std::sqrt(0.5), 5 + std::sqrt(0.5)},
                    CircleLineCase{"degenerate_line", 1, 1, 1, 1, 0, 0, 5, -1, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The two points span the box, and a centre not strictly inside gives -1 even where line and
// circle cross. The first box has no height, and there an equal y is accepted. In the second the
// centre's x of 1 is beyond 0.5; in the third its y of 1 is on the edge.
TEST(CircleSegment, NeedsTheCentreInsideTheBoxOfTheTwoPoints) {
    TGeomPointMark q1, q2;
    EXPECT_EQ(cutils::geom_circle_segment_cross(TGeomPointMark(-5, 0), TGeomPointMark(5, 0),
                                                TGeomPointMark(0, 0), 1, q1, q2),
              2)
        << "a box of no height accepts the centre's y";
    EXPECT_NEAR(q1.x, -1, kEps);
    EXPECT_NEAR(q2.x, 1, kEps);
    EXPECT_EQ(cutils::geom_circle_segment_cross(TGeomPointMark(-5, -1), TGeomPointMark(0.5, 1),
                                                TGeomPointMark(1, 0), 2, q1, q2),
              -1)
        << "the line cuts the circle, but the centre lies right of the box";
    EXPECT_EQ(cutils::geom_circle_segment_cross(TGeomPointMark(-5, -1), TGeomPointMark(5, 1),
                                                TGeomPointMark(1, 1), 2, q1, q2),
              -1)
        << "on the box's edge is not strictly inside";
}

TEST(PointInCircle, IsStrict) {
    EXPECT_TRUE(cutils::geom_point_in_circle(0.5, 0.5, 0, 0, 1));
    EXPECT_FALSE(cutils::geom_point_in_circle(1, 0, 0, 0, 1));
    EXPECT_FALSE(cutils::geom_point_in_circle(0.8, 0.8, 0, 0, 1)) << "in the box, not the circle";
}

struct PickCase {
    const char* name;
    double px, py, a0, a1;
    bool accepted;
};

class ArcPick : public testing::TestWithParam<PickCase> {};

// The three lists grow together on acceptance and keep their length on refusal, so equal indexes
// belong to one pick. One dummy entry in each tells appending from clearing. The arc has radius 10
// around the origin, and the tolerance is 0.5.
TEST_P(ArcPick, AcceptsPointsNearTheArcWithinItsAngles) {
    const PickCase& c = GetParam();
    std::vector<std::pair<double, double>> centers(1, {-1, -1});
    std::vector<double> distances(1, -1);
    std::vector<int> codes(1, -1);
    EXPECT_EQ(
        cutils::GetArcCrossPoint(c.px, c.py, 0, 0, c.a0, c.a1, 10, 0.5, centers, distances, codes),
        c.accepted);
    const size_t expected = c.accepted ? 2 : 1;
    ASSERT_EQ(centers.size(), expected) << "appended, never cleared";
    ASSERT_EQ(distances.size(), expected);
    ASSERT_EQ(codes.size(), expected);
    if (c.accepted) {
        EXPECT_EQ(centers.back(), std::make_pair(0.0, 0.0));
        EXPECT_NEAR(distances.back(), std::fabs(std::hypot(c.px, c.py) - 10), 1e-12);
        EXPECT_EQ(codes.back(), cutils::kPickArc);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, ArcPick,
                         testing::Values(PickCase{"near_the_quarter", 7.2, 7.2, 0, kPi / 2, true},
                                         PickCase{"outside_its_angles", -7.2, 7.2, 0, kPi / 2,
                                                  false},
                                         PickCase{"stored_clockwise", 7.2, 7.2, kPi / 2, 0, true},
                                         PickCase{"beyond_the_box", 10.4, 0.1, 0, kPi / 2, false},
                                         PickCase{"too_far_out", 7.8, 7.8, 0, kPi / 2, false},
                                         PickCase{"well_inside", 1, 1, 0, kPi / 2, true},
                                         PickCase{"full_circle", -7.2, -7.2, 0, kTwoPi, true},
                                         PickCase{"centre_of_full_circle", 0, 0, 0, kTwoPi, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcPick, NearTheQuarterMeasuresFromTheCircle) {
    std::vector<std::pair<double, double>> centers;
    std::vector<double> distances;
    std::vector<int> codes;
    ASSERT_TRUE(
        cutils::GetArcCrossPoint(7.2, 7.2, 0, 0, 0, kPi / 2, 10, 0.5, centers, distances, codes));
    EXPECT_NEAR(distances[0], 0.18233, 1e-5);
}

// A partial arc needs the point's angle, which the centre does not have, so the call raises and
// nothing is appended. For a full circle the same point is accepted, at distance 10.
TEST(ArcPick, RaisesForThePointOnThePartialArcsCentre) {
    std::vector<std::pair<double, double>> centers;
    std::vector<double> distances;
    std::vector<int> codes;
    EXPECT_THROW(
        cutils::GetArcCrossPoint(0, 0, 0, 0, 0, kPi / 2, 10, 0.5, centers, distances, codes),
        EMathError);
    EXPECT_TRUE(centers.empty());
}

} // namespace
