/*
 * Pins down the crossing helpers for segments, arcs, paths and rectangles with shapes small enough
 * to work out by hand. Three parameterised suites feed a table row to one relation each, asking
 * the segment tests both plainly and strictly, while the single tests cover line and arc
 * parameters, path walking and crossing angles. Results come back through reference arguments, so
 * several tests preload them with -9 or -1 to tell an untouched output from a written one. Exact
 * comparison is used where ends snap, a tolerance where coordinates are computed.
 */
#include "Utils/exchange_crossings.h"

#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using cutils::kPi;
using cutils::TutilsLine;
using cutils::TutilsPath;
using cutils::TutilsVertex;

// Absorbs rounding in computed roots and angles. It is far below the 0.0001 end snap, so a result
// that failed to snap, such as 1.99995 in place of 2, still fails the check.
constexpr double kEps = 1e-9;

// Argument order is centre, radius, then the two angles in radians.
TutilsVertex arc(double cx, double cy, double r, double a0, double a1) {
    return TutilsVertex(cx, cy, r, a0, a1);
}

// The fields plain and strict hold the answers with the strict flag false and true. The fields x
// and y are the expected output even when both answers are false; -9 there means nothing may be
// written.
struct LineLineCase {
    const char* name;
    TutilsLine b;
    bool plain, strict;
    double x, y;
};

class LineLineCross : public testing::TestWithParam<LineLineCase> {};

// Against the segment (0, 0)-(2, 0).
TEST_P(LineLineCross, CountsEndTouchesOnlyWhenNotStrict) {
    const LineLineCase& c = GetParam();
    const TutilsLine a(0, 0, 2, 0);
    // The parallel row expects this -9 back, which proves that its outputs are left alone.
    double x = -9, y = -9;
    EXPECT_EQ(cutils::test_line_line_cross(a, c.b, false, x, y), c.plain);
    EXPECT_NEAR(x, c.x, kEps) << "written whenever the lines are not parallel";
    EXPECT_NEAR(y, c.y, kEps);
    EXPECT_EQ(cutils::test_line_line_cross(a, c.b, true, x, y), c.strict);
    EXPECT_EQ(cutils::segments_cross_inside(a, c.b.points[0], c.b.points[1]), c.strict)
        << "the strict answer from the other segment's ends";
}

// For within_the_snap the crossing lies at 1.99995 / 2 = 0.999975 of the first segment, within
// 0.0001 of 1. It is therefore moved to the end: the point comes back as (2, 0), and strict
// rejects it just like at_the_end. The two beyond rows show that a point outside a segment, such
// as (3, 0), is still reported alongside a false answer.
INSTANTIATE_TEST_SUITE_P(
    Segments, LineLineCross,
    testing::Values(LineLineCase{"inside_both", TutilsLine(1, -1, 1, 1), true, true, 1, 0},
                    LineLineCase{"at_the_end", TutilsLine(2, -1, 2, 1), true, false, 2, 0},
                    LineLineCase{"within_the_snap", TutilsLine(1.99995, -1, 1.99995, 1), true,
                                 false, 2, 0},
                    LineLineCase{"beyond_the_end", TutilsLine(3, -1, 3, 1), false, false, 3, 0},
                    LineLineCase{"beyond_the_other", TutilsLine(1, 1, 1, 2), false, false, 1, 0},
                    LineLineCase{"parallel", TutilsLine(0, 1, 2, 1), false, false, -9, -9}),
    [](const auto& info) { return std::string(info.param.name); });

// The first result is the fraction along the first line, the second the fraction along the second
// line. Snapped values are compared exactly, because code that tests for an end needs a true 0 or
// 1.
TEST(LineLineParams, SnapNearEndsAndRefuseParallels) {
    double u = -1, v = -1;
    // The crossing is at 1.9999 / 2 = 0.99995 of the first line, which snaps to 1. On the second,
    // y runs from -1 to 3 and reaches 0 after a quarter, far from either end, so 0.25 stays as it
    // is.
    ASSERT_TRUE(
        cutils::line_line_params(TutilsLine(0, 0, 2, 0), TutilsLine(1.9999, -1, 1.9999, 3), u, v));
    EXPECT_EQ(u, 1.0);
    EXPECT_EQ(v, 0.25);
    // Here 0.0001 / 2 = 0.00005 snaps down to 0, and 5 / 5.00001, about 0.999998, snaps up to 1.
    // The snap works on fractions, not on distances, so its reach grows with the length of the
    // line.
    ASSERT_TRUE(cutils::line_line_params(TutilsLine(0, 0, 2, 0),
                                         TutilsLine(0.0001, 5, 0.0001, -0.00001), u, v));
    EXPECT_EQ(u, 0.0) << "within 0.0001 of 0, and not more";
    EXPECT_EQ(v, 1.0);
    // Reset so that the check after the refused parallel pair can show that u was not written.
    u = -1;
    EXPECT_FALSE(cutils::line_line_params(TutilsLine(0, 0, 2, 0), TutilsLine(0, 1, 5, 1), u, v));
    EXPECT_EQ(u, -1.0);
}

// At y = 0.5 the unit circle is met at x = -0.866 and 0.866, that is at 150 and 30 degrees. On the
// half circle these are the fractions 5/6 and 1/6, so s1 and s2 run along the arc. The order of
// the two points follows the line instead, which is why t1 is below t2 although s1 is above s2.
TEST(LineArcCross, GivesBothCircleCrossingsWithTheirParameters) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    ASSERT_TRUE(cutils::line_vertex_arc_cross(arc(0, 0, 1, 0, kPi), TutilsLine(-2, 0.5, 2, 0.5), x1,
                                              y1, x2, y2, s1, s2, t1, t2));
    EXPECT_NEAR(x1, -std::sqrt(0.75), kEps);
    EXPECT_NEAR(x2, std::sqrt(0.75), kEps);
    EXPECT_NEAR(s1, 5.0 / 6, kEps);
    EXPECT_NEAR(s2, 1.0 / 6, kEps);
    EXPECT_LT(t1, t2);
    EXPECT_FALSE(cutils::line_vertex_arc_cross(arc(0, 0, 1, 0, kPi), TutilsLine(-2, 3, 2, 3), x1,
                                               y1, x2, y2, s1, s2, t1, t2));
    EXPECT_FALSE(cutils::line_circle_params(arc(0, 0, 1, 0, kPi), TutilsLine(1, 1, 1, 1), t1, t2))
        << "a line of no length";
}

// The expected numbers read as bits, not as a count: 2 means that only the second crossing along
// the line holds, 3 that both do, 0 that none does.
struct LineArcCase {
    const char* name;
    TutilsLine line;
    TutilsVertex a;
    int plain, strict;
};

class LineArcTest : public testing::TestWithParam<LineArcCase> {};

TEST_P(LineArcTest, CountsCrossingsOnBothElements) {
    const LineArcCase& c = GetParam();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(cutils::test_line_arc_cross(c.line, c.a, false, x1, y1, x2, y2), c.plain);
    EXPECT_EQ(cutils::test_line_arc_cross(c.line, c.a, true, x1, y1, x2, y2), c.strict);
}

// Strict concerns the ends of the line here, not those of the arc. The line from (0, 0) to (0, 1)
// stops on the circle, so its 2 drops to 0, whereas at_the_arcs_start meets the arc at its first
// point in mid-line and keeps its 2. For the right quarter the crossing at 150 degrees is off the
// arc, which leaves the second one at 30 degrees.
INSTANTIATE_TEST_SUITE_P(
    Elements, LineArcTest,
    testing::Values(
        LineArcCase{"through_the_upper_half", TutilsLine(-2, 0.5, 2, 0.5), arc(0, 0, 1, 0, kPi), 3,
                    3},
        LineArcCase{"only_the_right_quarter", TutilsLine(-2, 0.5, 2, 0.5), arc(0, 0, 1, 0, kPi / 2),
                    2, 2},
        LineArcCase{"ending_on_the_circle", TutilsLine(0, 0, 0, 1), arc(0, 0, 1, 0, kPi), 2, 0},
        LineArcCase{"starting_on_the_circle", TutilsLine(0, 1, 0, 3), arc(0, 0, 1, 0, kPi), 2, 0},
        LineArcCase{"at_the_arcs_start", TutilsLine(0, 0, 2, 0), arc(0, 0, 1, 0, kPi), 2, 2},
        LineArcCase{"missing_the_circle", TutilsLine(-2, 3, 2, 3), arc(0, 0, 1, 0, kPi), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcArcTest, StrictLeavesOutCrossingsAtTheArcsEnds) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Circles about (0, 0) and (1, 0), radius 1: crossings (0.5, +-0.866).
    const TutilsVertex upper = arc(0, 0, 1, 0, kPi);
    // The upper crossing lies at 60 degrees on the first circle and at 120 degrees on this one,
    // inside both arcs. The lower crossing is not on the upper half circle, so one remains.
    const TutilsVertex other = arc(1, 0, 1, kPi / 2, kPi);
    EXPECT_EQ(cutils::test_arc_arc_cross(upper, other, false, x1, y1, x2, y2), 1);
    EXPECT_NEAR(x1, 0.5, kEps);
    EXPECT_NEAR(y1, std::sqrt(0.75), kEps);
    EXPECT_EQ(cutils::test_arc_arc_cross(upper, other, true, x1, y1, x2, y2), 1);

    // Starting at 60 degrees puts the first arc's own start on the crossing. Unlike the line and
    // arc test, strict does look at arc ends, so the answer falls from 1 to 0.
    const TutilsVertex starts_there = arc(0, 0, 1, kPi / 3, kPi);
    EXPECT_EQ(cutils::test_arc_arc_cross(starts_there, other, false, x1, y1, x2, y2), 1);
    EXPECT_EQ(cutils::test_arc_arc_cross(starts_there, other, true, x1, y1, x2, y2), 0)
        << "at the start of the first arc";
    // 120 degrees is the same point seen from the second centre, so an end of either arc is enough
    // for strict to refuse.
    const TutilsVertex other_starts_there = arc(1, 0, 1, 2 * kPi / 3, kPi);
    EXPECT_EQ(cutils::test_arc_arc_cross(upper, other_starts_there, true, x1, y1, x2, y2), 0)
        << "at the start of the second arc only";
    // Centres 5 apart with radii adding up to 2 cannot meet.
    EXPECT_EQ(cutils::test_arc_arc_cross(upper, arc(5, 0, 1, 0, kPi), false, x1, y1, x2, y2), 0);
}

// The skip index 0 means that no path is skipped, so path 0 can never be left out this way. Path 0
// is an edge of two vertices, path 1 a full circle held in a single vertex, and path 2 lies along
// the tested line.
TEST(LineCrossesPaths, WalksTheEdgesAndSkipsOnlyANonZeroIndex) {
    std::vector<TutilsPath> paths(3);
    paths[0].vertices = {TutilsVertex(1, -1), TutilsVertex(1, 1)};
    paths[1].vertices = {arc(5, 0, 1, 0, cutils::kTwoPi)};
    paths[2].vertices = {TutilsVertex(0, 0), TutilsVertex(1, 0), TutilsVertex(2, 0)};
    double x1 = -9, y1 = -9, x2 = -9, y2 = -9;
    const TutilsLine line(0, 0, 10, 0);
    ASSERT_TRUE(cutils::test_line_crosses_paths(paths, line, 0, true, x1, y1, x2, y2));
    EXPECT_NEAR(x1, 1, kEps) << "path 0 is tested under skip 0";
    ASSERT_TRUE(cutils::test_line_crosses_paths(paths, line, 1, true, x1, y1, x2, y2));
    EXPECT_NEAR(x1, 1, kEps);
    // Lifts the edge off the line, so the search has to go on to the circle, which is crossed at 5
    // - 1 = 4 and 5 + 1 = 6.
    paths[0].vertices = {TutilsVertex(1, 1), TutilsVertex(1, 2)};
    ASSERT_TRUE(cutils::test_line_crosses_paths(paths, line, 0, true, x1, y1, x2, y2));
    EXPECT_NEAR(x1, 4, kEps) << "the circle's crossings";
    EXPECT_NEAR(x2, 6, kEps);
    EXPECT_FALSE(cutils::test_line_crosses_paths(paths, line, 1, true, x1, y1, x2, y2))
        << "the circle skipped, the three-vertex path ignored";
}

// The angle is the direction to the second line's far end minus the direction to the first line's
// far end, both seen from the crossing.
TEST(CrossingAngle, TurnsFromTheFarEndOfTheFirstToTheFarEndOfTheSecond) {
    double angle = 0;
    // The crossing (1, 0) halves the first line, so its ends are equally far. The result -pi/2
    // equals pi/2 - pi, which means that the start (0, 0) serves as the far end in this tie.
    EXPECT_EQ(cutils::geom_crossing_angle(TutilsLine(0, 0, 2, 0), TutilsLine(1, 0, 1, 3), angle),
              cutils::kCrossingWithinBoth);
    EXPECT_NEAR(angle, -kPi / 2, kEps);
    // The lines meet at (3, 0), outside both segments. The far ends are (0, 0), in direction pi,
    // and (3, 3), in direction pi/2.
    EXPECT_EQ(cutils::geom_crossing_angle(TutilsLine(0, 0, 2, 0), TutilsLine(3, 1, 3, 3), angle),
              cutils::kCrossingOnExtension);
    EXPECT_NEAR(angle, kPi / 2 - kPi, kEps);
    EXPECT_EQ(cutils::geom_crossing_angle(TutilsLine(0, 0, 2, 0), TutilsLine(0, 1, 2, 1), angle),
              cutils::kNoCrossingAngle);
}

// Each rectangle is given by two opposite corners in any order, as the held and equal rows show.
// The relation is that of a to b, so swapping them turns containing into being within.
struct RectCase {
    const char* name;
    TutilsLine a, b;
    int relation;
    double dist;
};

class RectDistance : public testing::TestWithParam<RectCase> {};

TEST_P(RectDistance, RelatesTheRectanglesAndMeasuresTheGap) {
    const RectCase& c = GetParam();
    // Many rows expect a distance of 0, so the start value must differ from it to prove that the
    // output is written.
    double dist = -9;
    EXPECT_EQ(cutils::geom_rect_distance(c.a, c.b, dist), c.relation);
    EXPECT_NEAR(dist, c.dist, kEps);
    // The rectangles by their corners alone: the same answer, bit for bit.
    const auto corners = [](const TutilsLine& l) {
        return cutils::TRectCorners{l.corners[0].x, l.corners[0].y, l.corners[1].x, l.corners[1].y};
    };
    double by_corners = -9;
    EXPECT_EQ(cutils::geom_rect_distance(corners(c.a), corners(c.b), by_corners), c.relation);
    EXPECT_EQ(by_corners, dist);
}

// When apart on both axes, the gap is the straight distance between the nearest corners:
// above_and_left has gaps of 3 and 4, giving 5. If the ranges overlap on one axis, only the other
// gap counts. Two edge rules matter to callers: equal rectangles are reported as within, not as
// containing, and touching ones are apart with distance 0, so a distance of 0 does not imply an
// overlap.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, RectDistance,
    testing::Values(RectCase{"diagonal_apart", TutilsLine(0, 0, 1, 1), TutilsLine(2, 2, 3, 3),
                             cutils::kRectApart, std::sqrt(2.0)},
                    RectCase{"side_by_side", TutilsLine(0, 0, 1, 1), TutilsLine(2, 0.5, 3, 3),
                             cutils::kRectApart, 1},
                    RectCase{"right_of", TutilsLine(5, 0, 6, 1), TutilsLine(2, 0.5, 3, 3),
                             cutils::kRectApart, 2},
                    RectCase{"above_and_left", TutilsLine(0, 5, 1, 6), TutilsLine(4, 0, 5, 1),
                             cutils::kRectApart, 5},
                    RectCase{"holding", TutilsLine(0, 0, 4, 4), TutilsLine(1, 1, 2, 2),
                             cutils::kRectContainsOther, 0},
                    RectCase{"held", TutilsLine(1, 2, 2, 1), TutilsLine(0, 0, 4, 4),
                             cutils::kRectWithinOther, 0},
                    RectCase{"equal", TutilsLine(0, 0, 4, 4), TutilsLine(4, 4, 0, 0),
                             cutils::kRectWithinOther, 0},
                    RectCase{"overlapping", TutilsLine(0, 0, 4, 4), TutilsLine(2, 2, 6, 6),
                             cutils::kRectOverlap, 0},
                    RectCase{"touching", TutilsLine(0, 0, 1, 1), TutilsLine(1, 0, 2, 1),
                             cutils::kRectApart, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
