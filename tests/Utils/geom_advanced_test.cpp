/*
 * Exercises plane geometry helpers: perpendicular feet, crossings of lines, circles, segments and
 * arcs, parameters snapped to the ends, directions, and the collectors of snap candidates. The
 * helpers return a verdict and write their results through reference arguments, so many tests load
 * these with values no case expects, such as -99 or 7, to see what a refusal leaves untouched.
 * Tables of named cases drive the parameterised suites, while the plain tests call the helpers in
 * sequence and reuse the same variables. The collector tests add to two growing lists, so their
 * later counts and indices depend on the calls before them.
 */
#include "Utils/geom_advanced.h"

#include "Utils/utils_math.h"

#include "usrcl/geometric2/arc_line_intersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using cutils::darc2;
using cutils::dcircle2;
using cutils::dline2;
using cutils::dpoint2;
using cutils::kPi;

// For results from short calculations on small coordinates; most checks on arcs allow 1e-9
// instead.
constexpr double kEps = 1e-12;

// One segment, one point and the expected foot of the perpendicular. The foot and distance are
// compared only when on_segment is true, so the zeros in the refused rows are fillers.
struct VertlineCase {
    const char* name;
    double x1, y1, x2, y2, px, py;
    bool on_segment;
    double foot_x, foot_y, dist;
};

class Vertline : public testing::TestWithParam<VertlineCase> {};

TEST_P(Vertline, FindsTheFootAndTellsWhetherItIsOnTheSegment) {
    const VertlineCase& c = GetParam();
    double fx = -99, fy = -99, dist = -99;
    EXPECT_EQ(cutils::check_vertline(c.x1, c.y1, c.x2, c.y2, c.px, c.py, fx, fy, dist),
              c.on_segment);
    if (c.on_segment) {
        EXPECT_NEAR(fx, c.foot_x, kEps);
        EXPECT_NEAR(fy, c.foot_y, kEps);
        EXPECT_NEAR(dist, c.dist, kEps);
    } else {
        // A refusal still writes the distance, as 0, but not the foot. A caller therefore has to
        // go by the returned bool, because a distance of 0 is also the right answer for a point
        // lying on the segment.
        EXPECT_EQ(dist, 0.0);
        EXPECT_EQ(fx, -99.0) << "the foot stays untouched";
    }
}

// The ends have a small tolerance: on a length of 10, x = 10.00005 is accepted and 10.001 is not,
// and the accepted foot stays at 10.00005 rather than being pulled back to 10. For the diagonal,
// (4, 0) projects to (2, 2), which is 2 * sqrt(2) away. The point (-1, 1) projects exactly onto
// the start (0, 0) of a sloping segment and is refused, whereas a point that is itself the start
// is accepted with distance 0.
INSTANTIATE_TEST_SUITE_P(
    Segments, Vertline,
    testing::Values(
        VertlineCase{"horizontal", 0, 0, 10, 0, 5, 3, true, 5, 0, 3},
        VertlineCase{"horizontal_end_tolerance", 0, 0, 10, 0, 10.00005, 3, true, 10.00005, 0, 3},
        VertlineCase{"horizontal_beyond", 0, 0, 10, 0, 10.001, 3, false, 0, 0, 0},
        VertlineCase{"vertical_beyond", 0, 0, 0, 10, 2, -1, false, 0, 0, 0},
        VertlineCase{"vertical_end_tolerance", 0, 0, 0, 10, 2, -0.00005, true, 0, -0.00005, 2},
        VertlineCase{"vertical_reversed", 0, 10, 0, 0, -3, 4, true, 0, 4, 3},
        VertlineCase{"diagonal", 0, 0, 4, 4, 4, 0, true, 2, 2, 2 * std::sqrt(2.0)},
        VertlineCase{"diagonal_past_end", 0, 0, 4, 4, 5, 5, false, 0, 0, 0},
        VertlineCase{"diagonal_projection_at_start", 0, 0, 4, 4, -1, 1, false, 0, 0, 0},
        VertlineCase{"point_is_start", 1, 2, 4, 6, 1, 2, true, 1, 2, 0},
        VertlineCase{"zero_length_segment", 1, 1, 1, 1, 1, 1, false, 0, 0, 0}),
    [](const testing::TestParamInfo<VertlineCase>& info) { return std::string(info.param.name); });

TEST(LinesIntersection, GivesTheCrossingWithBothParameters) {
    dpoint2 q;
    double u = 0, v = 0;
    ASSERT_TRUE(cutils::geom_lines_intersection(dline2(0, 0, 2, 0), dline2(1, -1, 1, 1), q, u, v));
    EXPECT_NEAR(q.x(), 1, kEps);
    EXPECT_NEAR(q.y(), 0, kEps);
    EXPECT_NEAR(u, 0.5, kEps);
    EXPECT_NEAR(v, 0.5, kEps);
    // The lines are unbounded here: the crossing (3, 0) lies past the end of the first, at 3 / 2 =
    // 1.5 of its length, and one whole length before the start of the second, hence -1.
    ASSERT_TRUE(cutils::geom_lines_intersection(dline2(0, 0, 2, 0), dline2(3, 1, 3, 2), q, u, v));
    EXPECT_NEAR(q.x(), 3, kEps);
    EXPECT_NEAR(u, 1.5, kEps);
    EXPECT_NEAR(v, -1.0, kEps);
    // Parallel lines and two stretches of one line are both refused, since neither pair has a
    // single crossing.
    EXPECT_FALSE(cutils::geom_lines_intersection(dline2(0, 0, 2, 0), dline2(0, 1, 2, 1), q, u, v));
    EXPECT_FALSE(cutils::geom_lines_intersection(dline2(0, 0, 2, 0), dline2(3, 0, 5, 0), q, u, v));
}

TEST(SegmentCross, BoundsAreInclusiveAndParallelSegmentsNeverCross) {
    double x = -9, y = -9;
    EXPECT_TRUE(cutils::geom_segment_cross(dline2(0, 0, 2, 2), dline2(0, 2, 2, 0), x, y));
    EXPECT_NEAR(x, 1, kEps);
    EXPECT_NEAR(y, 1, kEps);
    // The first segment ends where the second starts, and this shared end counts as a crossing.
    EXPECT_TRUE(cutils::geom_segment_cross(dline2(0, 0, 2, 0), dline2(2, 0, 2, 5), x, y));
    EXPECT_NEAR(x, 2, kEps);
    // The reset lets the last check show that refused calls write nothing. The first pair overlaps
    // from x = 1 to 2 but is parallel; the second would cross at x = 3, beyond the first segment's
    // end.
    x = y = -9;
    EXPECT_FALSE(cutils::geom_segment_cross(dline2(0, 0, 2, 0), dline2(1, 0, 3, 0), x, y));
    EXPECT_FALSE(cutils::geom_segment_cross(dline2(0, 0, 2, 0), dline2(3, -1, 3, 1), x, y));
    EXPECT_EQ(x, -9);
}

TEST(CirclesCross, MeetingTouchingSeparateAndConcentric) {
    dpoint2 q1, q2;
    // With radius 5 and centres 6 apart, the crossings lie halfway at x = 3, at a height of
    // sqrt(25 - 9) = 4.
    ASSERT_TRUE(cutils::geom_circles_cross(dcircle2(dpoint2(0, 0), 5, false, false),
                                           dcircle2(dpoint2(6, 0), 5, false, false), q1, q2));
    EXPECT_NEAR(q1.x(), 3, kEps); // left of the direction from the first centre to the second
    EXPECT_NEAR(q1.y(), 4, kEps);
    EXPECT_NEAR(q2.x(), 3, kEps);
    EXPECT_NEAR(q2.y(), -4, kEps);
    ASSERT_TRUE(cutils::geom_circles_cross(dcircle2(dpoint2(0, 0), 1, false, false),
                                           dcircle2(dpoint2(2, 0), 1, false, false), q1, q2));
    EXPECT_NEAR(q1.x(), 1, kEps);
    EXPECT_NEAR(q1.y(), 0, kEps);
    // Touching circles still report success and give the touching point twice, so callers must
    // expect equal results.
    EXPECT_EQ(q1, q2);
    EXPECT_FALSE(cutils::geom_circles_cross(dcircle2(dpoint2(0, 0), 1, false, false),
                                            dcircle2(dpoint2(3, 0), 1, false, false), q1, q2));
    EXPECT_FALSE(cutils::geom_circles_cross(dcircle2(dpoint2(1, 1), 2, false, false),
                                            dcircle2(dpoint2(1, 1), 2, false, false), q1, q2));
    // The small circle lies inside the large one: the centres are 1 apart, less than the
    // difference of the radii, 5 - 1 = 4.
    EXPECT_FALSE(cutils::geom_circles_cross(dcircle2(dpoint2(0, 0), 5, false, false),
                                            dcircle2(dpoint2(1, 0), 1, false, false), q1, q2));

    // In these names the first digit is the crossing and the second the circle whose centre the
    // angle is measured from. Seen from (6, 0), the crossing (3, 4) lies in direction (-3, 4),
    // which gives a12.
    double a11 = 0, a21 = 0, a12 = 0, a22 = 0;
    ASSERT_TRUE(cutils::geom_circles_cross_angles(dcircle2(dpoint2(0, 0), 5, false, false),
                                                  dcircle2(dpoint2(6, 0), 5, false, false), q1, q2,
                                                  a11, a21, a12, a22));
    EXPECT_NEAR(a11, std::atan2(4.0, 3.0), kEps);
    EXPECT_NEAR(a21, std::atan2(-4.0, 3.0), kEps);
    EXPECT_NEAR(a12, std::atan2(4.0, -3.0), kEps);
    EXPECT_NEAR(a22, std::atan2(-4.0, -3.0), kEps);
}

// The upper half of the circle of radius 5 about the origin, counter-clockwise.
const darc2 kUpperHalf(dpoint2(0, 0), 5, 0, kPi);

// The expected set is a bit mask, not a count: 1 stands for the first crossing along the line and
// 2 for the second. A set of 2 thus means one crossing, reported in the second pair of outputs.
struct SegmentArcCase {
    const char* name;
    dline2 line;
    int set;
    dpoint2 first, second; // the crossings the set names
};

class SegmentArcCross : public testing::TestWithParam<SegmentArcCase> {};

TEST_P(SegmentArcCross, ReportsTheCrossingsOnBoth) {
    const SegmentArcCase& c = GetParam();
    double x1 = -99, y1 = -99, x2 = -99, y2 = -99;
    EXPECT_EQ(cutils::geom_segment_arc_cross(c.line, kUpperHalf, x1, y1, x2, y2), c.set);
    if (c.set & 1) {
        EXPECT_NEAR(x1, c.first.x(), 1e-9);
        EXPECT_NEAR(y1, c.first.y(), 1e-9);
    } else {
        // A crossing missing from the set leaves its outputs alone, and the other one does not
        // move up into its place.
        EXPECT_EQ(x1, -99);
    }
    if (c.set & 2) {
        EXPECT_NEAR(x2, c.second.x(), 1e-9);
        EXPECT_NEAR(y2, c.second.y(), 1e-9);
    } else {
        EXPECT_EQ(x2, -99);
    }
}

// The order follows the line's direction, so reversing the line swaps the two points. In
// "one_on_the_arc" the line x = 3 runs upwards and meets the circle first at (3, -4), off the
// upper half, then at (3, 4), which gives 2. A tangent sets both bits with the same point.
INSTANTIATE_TEST_SUITE_P(
    Lines, SegmentArcCross,
    testing::Values(
        SegmentArcCase{"through", dline2(-10, 3, 10, 3), 3, dpoint2(-4, 3), dpoint2(4, 3)},
        SegmentArcCase{"reversed", dline2(10, 3, -10, 3), 3, dpoint2(4, 3), dpoint2(-4, 3)},
        SegmentArcCase{"ends_inside_first", dline2(-10, 3, 0, 3), 1, dpoint2(-4, 3), dpoint2()},
        SegmentArcCase{"starts_inside", dline2(0, 3, 10, 3), 2, dpoint2(), dpoint2(4, 3)},
        SegmentArcCase{"off_the_arc", dline2(-10, -3, 10, -3), 0, dpoint2(), dpoint2()},
        SegmentArcCase{"one_on_the_arc", dline2(3, -10, 3, 10), 2, dpoint2(), dpoint2(3, 4)},
        SegmentArcCase{"tangent", dline2(-10, 5, 10, 5), 3, dpoint2(0, 5), dpoint2(0, 5)},
        SegmentArcCase{"miss", dline2(-10, 6, 10, 6), 0, dpoint2(), dpoint2()},
        SegmentArcCase{"zero_length", dline2(1, 1, 1, 1), 0, dpoint2(), dpoint2()}),
    [](const testing::TestParamInfo<SegmentArcCase>& info) {
        return std::string(info.param.name);
    });

// The circles cross at (3, 4) and (3, -4). Feeding each parameter back through point_at checks it
// without fixing its value, so the same checks serve both directions of b. They also cover (3,
// -4), which the upper half reaches only when continued beyond its sweep.
TEST(ArcsCross, ParametersPlaceTheCrossingsOnBothArcs) {
    // The left half of the circle of radius 5 about (6, 0), stored both ways round.
    for (const darc2& b : {darc2(dpoint2(6, 0), 5, kPi / 2, 3 * kPi / 2),
                           darc2(dpoint2(6, 0), 5, 3 * kPi / 2, kPi / 2)}) {
        dpoint2 q1, q2;
        double s1a = 0, s2a = 0, s1b = 0, s2b = 0;
        ASSERT_TRUE(cutils::geom_arcs_circle_cross(kUpperHalf, b, q1, q2, s1a, s2a, s1b, s2b));
        for (const auto& [q, sa, sb] : {std::tuple{q1, s1a, s1b}, std::tuple{q2, s2a, s2b}}) {
            EXPECT_NEAR(kUpperHalf.point_at(sa).x(), q.x(), 1e-9);
            EXPECT_NEAR(kUpperHalf.point_at(sa).y(), q.y(), 1e-9);
            EXPECT_NEAR(b.point_at(sb).x(), q.x(), 1e-9);
            EXPECT_NEAR(b.point_at(sb).y(), q.y(), 1e-9);
        }
        // The variant without points must return the same parameters in the same order, both
        // crossings on the first arc and then both on the second. Comparing the first and last
        // entries exactly would expose a swapped order.
        double params[4] = {};
        ASSERT_TRUE(cutils::geom_arcs_cross_params(kUpperHalf, b, params[0], params[1], params[2],
                                                   params[3]));
        EXPECT_EQ(params[0], s1a);
        EXPECT_EQ(params[3], s2b);

        double x1 = -99, y1 = -99, x2 = -99, y2 = -99;
        EXPECT_EQ(cutils::geom_arc_pair_cross(kUpperHalf, b, x1, y1, x2, y2), 1);
        EXPECT_NEAR(x1, 3, 1e-9);
        EXPECT_NEAR(y1, 4, 1e-9);
        EXPECT_EQ(x2, -99); // (3, -4) lies on b but not on the upper half
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(
        cutils::geom_arc_pair_cross(kUpperHalf, darc2(dpoint2(0, 0), 5, 0, 1), x1, y1, x2, y2),
        0); // concentric
}

TEST(SnappedParameters, ValuesNearTheEndsBecomeExact) {
    // A vertical line that meets the quarter arc 1e-4 rad after its start.
    const double x = std::cos(1e-4);
    const darc2 quarter(dpoint2(0, 0), 1, 0, kPi / 2);
    const dline2 line(x, 0, x, 2);
    dpoint2 q1, q2;
    double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    // The plain intersection runs first to show that the raw parameters are not zero already;
    // otherwise the snapped checks below would prove nothing. The raw s2 is about 1e-4 / (pi / 2)
    // = 6.4e-5 and t2 about 1e-4 / 2 = 5e-5.
    ASSERT_TRUE(usrcl::geometric::intersect_arc_line(quarter, line, q1, q2, s1, s2, t1, t2));
    ASSERT_NE(s2, 0.0);
    ASSERT_NE(t2, 0.0);
    ASSERT_TRUE(cutils::intersect_arc_line_snapped(quarter, line, q1, q2, s1, s2, t1, t2));
    EXPECT_EQ(s2, 0.0);
    // The lower crossing lies just before the line's start, at about -5e-5, so snapping also works
    // from outside the range.
    EXPECT_EQ(t1, 0.0);
    EXPECT_EQ(t2, 0.0);
    // On the arc that lower crossing is 1e-4 rad before the start, but its parameter is counted
    // forwards round the circle. It comes out near 4 quarter sweeps, not just below 0, and so is
    // far from both ends.
    EXPECT_GT(s1, 1.0); // the crossing below the start is far outside the sweep: not snapped
    double p[4] = {};
    ASSERT_TRUE(cutils::intersect_arc_line_params_snapped(quarter, line, p[0], p[1], p[2], p[3]));
    EXPECT_EQ(p[1], 0.0);

    // Two arcs meeting near the end of the first: (1, 0) is its end at angle pi.
    const darc2 upper(dpoint2(0, 0), 1, 0, kPi);
    // The radius is the distance from this centre to (-1, 0), so the circles meet where the upper
    // arc ends. They nearly touch, which puts the other crossing close by, about 1e-4 rad before
    // that end, at parameter 0.99997.
    const darc2 other(dpoint2(-2, 1e-4), std::hypot(1.0, 1e-4), -kPi / 2, kPi / 2);
    double s1a = 0, s2a = 0, s1b = 0, s2b = 0;
    ASSERT_TRUE(cutils::geom_arcs_cross_params(upper, other, s1a, s2a, s1b, s2b));
    const bool any_near_end = std::fabs(s1a - 1) < 1e-4 || std::fabs(s2a - 1) < 1e-4;
    ASSERT_TRUE(any_near_end);
    ASSERT_TRUE(cutils::geom_arcs_cross_params_snapped(upper, other, s1a, s2a, s1b, s2b));
    // Either crossing may be the one at the end, so the check does not depend on their order.
    EXPECT_TRUE(s1a == 1.0 || s2a == 1.0);
}

// The line y = 9 passes above the circle of radius 5, and an arc paired with itself has concentric
// circles. Both calls share the array, so the final loop covers both refusals.
TEST(SnappedParameters, FailureLeavesTheOutputsAlone) {
    double p[4] = {7, 7, 7, 7};
    EXPECT_FALSE(cutils::intersect_arc_line_params_snapped(kUpperHalf, dline2(-10, 9, 10, 9), p[0],
                                                           p[1], p[2], p[3]));
    EXPECT_FALSE(
        cutils::geom_arcs_cross_params_snapped(kUpperHalf, kUpperHalf, p[0], p[1], p[2], p[3]));
    for (const double value : p)
        EXPECT_EQ(value, 7);
}

// The position and distance are compared only when found is true; the other rows fill them with
// zeros.
struct NearestCase {
    const char* name;
    double px, py;
    bool found;
    double x, y, dist;
};

class ArcNearestPoint : public testing::TestWithParam<NearestCase> {};

TEST_P(ArcNearestPoint, TakesTheRayFromTheCentre) {
    const NearestCase& c = GetParam();
    double x = -99, y = -99, dist = -99;
    EXPECT_EQ(cutils::geom_arc_nearest_point(0, 0, 2, 0, kPi / 2, c.px, c.py, x, y, dist), c.found);
    if (c.found) {
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
        EXPECT_NEAR(dist, c.dist, 1e-9);
    } else {
        EXPECT_EQ(x, -99);
    }
}

// The arc is the quarter of radius 2 about the origin. The distance is positive on both sides of
// it: (3, 3) gives 3 * sqrt(2) - 2, and (0.5, 0.5) gives 2 - sqrt(0.5). The centre has no ray to
// follow and is refused. So is a point whose ray misses the sweep; the nearer end of the arc is
// not offered instead.
INSTANTIATE_TEST_SUITE_P(Points, ArcNearestPoint,
                         testing::Values(NearestCase{"outside", 3, 3, true, std::sqrt(2.0),
                                                     std::sqrt(2.0), 3 * std::sqrt(2.0) - 2},
                                         NearestCase{"inside", 0.5, 0.5, true, std::sqrt(2.0),
                                                     std::sqrt(2.0), 2 - std::sqrt(0.5)},
                                         NearestCase{"on_the_arc_end", 2, 0, true, 2, 0, 0},
                                         NearestCase{"centre", 0, 0, false, 0, 0, 0},
                                         NearestCase{"outside_the_sweep", -3, -3, false, 0, 0, 0}),
                         [](const testing::TestParamInfo<NearestCase>& info) {
                             return std::string(info.param.name);
                         });

// Two segments, each from its first point to its second, and the expected relation of their
// directions. Their positions do not matter.
struct DirectionCase {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int relation;
};

class DirectionRelation : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionRelation, ComparesDirectionsWithinAMilliradian) {
    const DirectionCase& c = GetParam();
    EXPECT_EQ(cutils::geom_direction_relation(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4),
              c.relation);
}

// A rise of 0.0005 over a length of 1 is within the milliradian, 0.002 is beyond it. A segment
// only 0.00005 long counts as having the same direction even as a perpendicular one, so callers
// cannot take that answer as proof of parallelism. Near the half turn the two angles are almost pi
// and almost -pi, so their plain difference is close to a full turn although the directions agree.
INSTANTIATE_TEST_SUITE_P(
    Segments, DirectionRelation,
    testing::Values(
        DirectionCase{"opposite", 0, 0, 1, 0, 5, 1, 3, 1, cutils::kOppositeDirection},
        DirectionCase{"same_within_tolerance", 0, 0, 1, 0, 0, 1, 1, 1.0005, cutils::kSameDirection},
        DirectionCase{"beyond_tolerance", 0, 0, 1, 0, 0, 1, 1, 1.002, cutils::kOtherDirection},
        DirectionCase{"zero_length", 0, 0, 0.00005, 0, 0, 0, 0, 5, cutils::kSameDirection},
        DirectionCase{"perpendicular", 0, 0, 1, 0, 0, 0, 0, 1, cutils::kOtherDirection},
        // Directions either side of the half turn.
        DirectionCase{"same_across_the_cut", 0, 0, -1, 0.00001, 0, 0, -1, -0.00001,
                      cutils::kSameDirection},
        DirectionCase{"opposite_across_the_cut", 0, 0, -1, -0.00001, 0, 0, 1, 0,
                      cutils::kOppositeDirection}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

// GoogleTest builds a new fixture for every test, so each one starts with a single entry in both
// lists. The lists run in parallel: an accepted candidate adds one point and one kind.
class SnapCandidates : public testing::Test {
protected:
    // Lists already hold a candidate: the collectors append and never clear.
    cutils::SnapPoints points{{100.0, 100.0}};
    cutils::SnapKinds kinds{7};
};

TEST_F(SnapCandidates, SegmentCrossingWithinTheLimit) {
    const dline2 a(0, 0, 2, 2), b(0, 2, 2, 0);
    // The pointer is 0.2 from the crossing (1, 1), beyond the limit of 0.1. In the next call
    // distance and limit are both 0.25, which binary floating point holds exactly, so rounding
    // does not blur the strict comparison.
    EXPECT_FALSE(cutils::snap_segment_cross(a, b, 1.2, 1, 0.1, points, kinds));
    EXPECT_FALSE(cutils::snap_segment_cross(a, b, 1.25, 1, 0.25, points, kinds)); // strict
    ASSERT_TRUE(cutils::snap_segment_cross(a, b, 1.2, 1, 0.5, points, kinds));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].first, 1, kEps);
    EXPECT_NEAR(points[1].second, 1, kEps);
    EXPECT_EQ(kinds, (cutils::SnapKinds{7, cutils::kSnapCrossing}));
}

TEST_F(SnapCandidates, ArcCrossingsEachWithinTheLimit) {
    const dline2 line(-10, 3, 10, 3);
    // The crossing (4, 3) is 0.1 from the pointer and (-4, 3) about 8, so one candidate is added.
    // From (0, 3) both are 4 away, within 5, and the next call adds two.
    ASSERT_TRUE(cutils::snap_segment_arc_cross(line, kUpperHalf, 4, 3.1, 1, points, kinds));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].first, 4, 1e-9);
    ASSERT_TRUE(cutils::snap_segment_arc_cross(line, kUpperHalf, 0, 3, 5, points, kinds));
    EXPECT_EQ(points.size(), 4u);
    EXPECT_FALSE(cutils::snap_segment_arc_cross(line, kUpperHalf, 0, -20, 5, points, kinds));

    const darc2 left(dpoint2(6, 0), 5, kPi / 2, 3 * kPi / 2);
    // The arcs share only (3, 4), 1 away from the pointer. It brings the list to four crossings
    // after the initial entry.
    ASSERT_TRUE(cutils::snap_arc_arc_cross(kUpperHalf, left, 3, 3, 2, points, kinds));
    EXPECT_NEAR(points.back().second, 4, 1e-9);
    EXPECT_EQ(kinds, (cutils::SnapKinds{7, 3, 3, 3, 3}));
}

TEST_F(SnapCandidates, PerpendicularOnArcNeedsADistance) {
    const darc2 quarter(dpoint2(0, 0), 2, 0, kPi / 2);
    EXPECT_FALSE(cutils::snap_arc_perpendicular(quarter, 0, 2, 1, points, kinds)); // on the arc
    // The same pointer on the arc, refused above under a limit of 1, is accepted without one.
    ASSERT_TRUE(cutils::snap_arc_perpendicular(quarter, 0, 2, cutils::kNoSnapLimit, points, kinds));
    ASSERT_TRUE(cutils::snap_arc_perpendicular(quarter, 0, 3, 2, points, kinds));
    // From (0, 3) the foot (0, 2) is exactly 1 away, so a limit of 1 refuses it: the limit is
    // strict here too. Lifting the limit does not help the next pointer, whose ray misses the
    // sweep.
    EXPECT_FALSE(cutils::snap_arc_perpendicular(quarter, 0, 3, 1, points, kinds));
    EXPECT_FALSE(cutils::snap_arc_perpendicular(quarter, 0, -3, cutils::kNoSnapLimit, points,
                                                kinds)); // outside the sweep
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[2].first, 0, 1e-9);
    EXPECT_NEAR(points[2].second, 2, 1e-9);
    EXPECT_EQ(kinds, (cutils::SnapKinds{7, cutils::kSnapOnFigure, cutils::kSnapOnFigure}));
}

TEST_F(SnapCandidates, PerpendicularOnSegmentAcceptsThePointerOnIt) {
    const dline2 line(0, 0, 10, 0);
    // Distance 0 passes under a limit here, unlike on an arc.
    ASSERT_TRUE(cutils::snap_line_perpendicular(line, 5, 0, 1, points, kinds));
    EXPECT_FALSE(cutils::snap_line_perpendicular(line, 5, 3, 1, points, kinds));
    ASSERT_TRUE(cutils::snap_line_perpendicular(line, 5, 3, cutils::kNoSnapLimit, points, kinds));
    // The foot would be at x = 12, past the segment's end at 10, and lifting the limit does not
    // lengthen the segment.
    EXPECT_FALSE(cutils::snap_line_perpendicular(line, 12, 3, cutils::kNoSnapLimit, points, kinds));
    ASSERT_EQ(points.size(), 3u);
    // Both accepted pointers share the foot (5, 0), and it is stored twice: the collector does not
    // drop duplicates.
    EXPECT_EQ(points[1], std::make_pair(5.0, 0.0));
    EXPECT_EQ(points[2], std::make_pair(5.0, 0.0));
    EXPECT_EQ(kinds, (cutils::SnapKinds{7, 10, 10}));
}

} // namespace
