/*
 * Checks the clearance helpers of cutils, from the distance of a point to a segment up to the gap
 * between two arcs. Table rows hold the input with the expected distance and code or return value,
 * and the TEST_P bodies run them through the helpers. Where two segments or arcs meet, the helper
 * returns false and sets the distance to 0. Codes and kinds are preset to -1, so an unwritten one
 * shows up.
 */
#include "Utils/geom_clearance.h"

#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using cutils::kPi;
using cutils::kTwoPi;
using usrcl::geometric::dline2;

constexpr double kEps = 1e-9;

struct PointSegmentCase {
    const char* name;
    double px, py, x1, y1, x2, y2;
    int code;
    double dist;
};

class PointSegment : public testing::TestWithParam<PointSegmentCase> {};

TEST_P(PointSegment, NamesTheNearestFeature) {
    const PointSegmentCase& c = GetParam();
    int code = -1;
    EXPECT_NEAR(cutils::geom_point_segment_distance(c.px, c.py, c.x1, c.y1, c.x2, c.y2, code),
                c.dist, kEps);
    EXPECT_EQ(code, c.code);
}

// The start and end rows lie beyond the segment, where the end itself is nearest: (-3, 4) to (0,
// 0) is 5. A segment of no length has its own code and is measured as a point. An offset of
// 0.00005 must come back as it is, not as 0.
INSTANTIATE_TEST_SUITE_P(
    Points, PointSegment,
    testing::Values(PointSegmentCase{"interior", 5, 5, 0, 0, 10, 0, cutils::kSegmentInterior, 5},
                    PointSegmentCase{"start", -3, 4, 0, 0, 10, 0, cutils::kSegmentStart, 5},
                    PointSegmentCase{"end", 13, -4, 0, 0, 10, 0, cutils::kSegmentEnd, 5},
                    PointSegmentCase{"no_length", 4, 5, 1, 1, 1, 1, cutils::kSegmentPoint, 5},
                    PointSegmentCase{"tiny_offsets_count", 5, 0.00005, 0, 0, 10, 0,
                                     cutils::kSegmentInterior, 0.00005}),
    [](const auto& info) { return std::string(info.param.name); });

// Parameters run from 0 at a line's first point to 1 at its second. The lines meet at (4, 0): 4 of
// 10 along the first is 0.4, and 2 of 8 up the second is 0.25. Parallel lines return false and
// leave t alone.
TEST(LineCrossParams, GiveTheParameterOnEachLine) {
    double t = -1, u = -1;
    ASSERT_TRUE(cutils::geom_line2_cross_params(dline2(0, 0, 10, 0), dline2(4, -2, 4, 6), t, u));
    EXPECT_NEAR(t, 0.4, kEps);
    EXPECT_NEAR(u, 0.25, kEps);
    t = -1;
    EXPECT_FALSE(cutils::geom_line2_cross_params(dline2(0, 0, 10, 0), dline2(0, 1, 10, 1), t, u));
    EXPECT_EQ(t, -1.0);
}

struct SegmentPairCase {
    const char* name;
    dline2 a, b;
    bool measured;
    double dist;
};

class SegmentPair : public testing::TestWithParam<SegmentPairCase> {};

// Three entry points must agree on one pair: two dline2 values, two TutilsLine values, and eight
// coordinates with a list of candidates whose minimum is the distance.
TEST_P(SegmentPair, MeasuresOnlySegmentsThatNeitherCrossNorTouch) {
    const SegmentPairCase& c = GetParam();
    double dist = -1;
    EXPECT_EQ(cutils::geom_segment_pair_distance(c.a, c.b, dist), c.measured);
    EXPECT_NEAR(dist, c.dist, kEps);
    dist = -1;
    EXPECT_EQ(
        cutils::geom_segment_min_distance(cutils::TutilsLine(c.a.point0().x(), c.a.point0().y(),
                                                             c.a.point1().x(), c.a.point1().y()),
                                          cutils::TutilsLine(c.b.point0().x(), c.b.point0().y(),
                                                             c.b.point1().x(), c.b.point1().y()),
                                          dist),
        c.measured);
    EXPECT_NEAR(dist, c.dist, kEps);

    // The -7 stands for a caller's earlier entry. A measured pair appends at least four candidates
    // behind it, while a crossing empties the list, earlier entry included.
    std::vector<double> candidates = {-7};
    EXPECT_EQ(cutils::geom_segment_distances(c.a.point0().x(), c.a.point0().y(), c.a.point1().x(),
                                             c.a.point1().y(), c.b.point0().x(), c.b.point0().y(),
                                             c.b.point1().x(), c.b.point1().y(), candidates),
              c.measured);
    if (!c.measured) {
        EXPECT_TRUE(candidates.empty()) << "a crossing clears the candidates";
        return;
    }
    ASSERT_GE(candidates.size(), 5u) << "appended after what was there";
    EXPECT_EQ(candidates.front(), -7.0);
    // Left in place, the -7 would win the minimum.
    candidates.erase(candidates.begin());
    EXPECT_NEAR(*std::min_element(candidates.begin(), candidates.end()), c.dist, kEps);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentPair,
    testing::Values(
        SegmentPairCase{"crossing", dline2(0, 0, 10, 0), dline2(5, -5, 5, 5), false, 0},
        SegmentPairCase{"touching_at_the_end", dline2(0, 0, 10, 0), dline2(10, 0, 10, 5), false, 0},
        SegmentPairCase{"touching_at_the_start", dline2(10, 0, 10, 5), dline2(0, 0, 10, 0), false,
                        0},
        SegmentPairCase{"end_on_the_interior", dline2(0, 0, 10, 0), dline2(5, 0, 5, 5), false, 0},
        SegmentPairCase{"parallel", dline2(0, 0, 10, 0), dline2(2, 3, 8, 3), true, 3},
        SegmentPairCase{"end_to_end", dline2(0, 0, 10, 0), dline2(13, 4, 20, 4), true, 5},
        SegmentPairCase{"end_onto_interior", dline2(0, 0, 10, 0), dline2(4, 2, 6, 9), true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct SegmentArcCase {
    const char* name;
    dline2 seg;
    double cx, cy, r, s, e;
    bool measured;
    double dist;
};

class SegmentArc : public testing::TestWithParam<SegmentArcCase> {};

TEST_P(SegmentArc, MeasuresFromTheNearerFeature) {
    const SegmentArcCase& c = GetParam();
    double dist = -1;
    EXPECT_EQ(cutils::geom_segment_arc_distance(c.seg.point0().x(), c.seg.point0().y(),
                                                c.seg.point1().x(), c.seg.point1().y(), c.cx, c.cy,
                                                c.r, c.s, c.e, dist),
              c.measured);
    EXPECT_NEAR(dist, c.dist, 1e-9);
}

// The arc's angles decide which feature counts. The lower half does not hold the circle's top
// point (0, 2), so its ends (2, 0) and (-2, 0) are nearest and the result is 5, not 3. From
// inside, the segment's ends lie 0.707 from the centre and leave 1.293, less than the 1.5 left by
// its middle.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentArc,
    testing::Values(
        SegmentArcCase{"above_upper_half", dline2(-10, 5, 10, 5), 0, 0, 2, 0, kPi, true, 3},
        SegmentArcCase{"above_lower_half", dline2(-10, 5, 10, 5), 0, 0, 2, kPi, kTwoPi, true, 5},
        SegmentArcCase{"crossing", dline2(-10, 1, 10, 1), 0, 0, 2, 0, kPi, false, 0},
        SegmentArcCase{"touching_the_circle_on_the_arc", dline2(-10, 2, 10, 2), 0, 0, 2, 0, kPi,
                       false, 0},
        SegmentArcCase{"beside_a_full_circle", dline2(5, -1, 5, 1), 0, 0, 2, 0, kTwoPi, true, 3},
        SegmentArcCase{"off_to_the_side", dline2(5, 3, 9, 3), 0, 0, 2, 0, kPi / 2, true,
                       std::sqrt(34.0) - 2},
        SegmentArcCase{"inside_the_circle", dline2(-0.5, 0.5, 0.5, 0.5), 0, 0, 2, 0, kPi, true,
                       2 - std::sqrt(0.5)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArcArcCase {
    const char* name;
    double c1x, c1y, r1, s1, e1, c2x, c2y, r2, s2, e2;
    int kind;
    double dist;
};

class ArcArc : public testing::TestWithParam<ArcArcCase> {};

TEST_P(ArcArc, MeasuresTheGapAndNamesTheKind) {
    const ArcArcCase& c = GetParam();
    int kind = -1;
    double dist = -1;
    ASSERT_TRUE(cutils::geom_arc_arc_distance(c.c1x, c.c1y, c.r1, c.s1, c.e1, c.c2x, c.c2y, c.r2,
                                              c.s2, c.e2, kind, dist));
    EXPECT_EQ(kind, c.kind);
    EXPECT_NEAR(dist, c.dist, 1e-9);
}

// A full circle may run either way, and one inside the other gives a positive gap: 5 - 1 - 1 = 3.
// Between a circle and an arc facing away, the gap of the circles still counts: (4, 0) is not on
// that arc and its end (5, 1) is 4.10 from the circle, yet 3 is expected. The quarters side by
// side are measured from (1, 0) to (5, 1).
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcArc,
    testing::Values(ArcArcCase{"circles_apart", 0, 0, 1, 0, kTwoPi, 5, 0, 1, 0, kTwoPi,
                               cutils::kTwoCircles, 3},
                    ArcArcCase{"circle_inside_circle", 0, 0, 5, 0, kTwoPi, 1, 0, 1, kTwoPi, 0,
                               cutils::kTwoCircles, 3},
                    ArcArcCase{"concentric_circles", 0, 0, 5, 0, kTwoPi, 0, 0, 2, 0, kTwoPi,
                               cutils::kTwoCircles, 3},
                    ArcArcCase{"circle_and_facing_arc", 0, 0, 1, 0, kTwoPi, 5, 0, 1, kPi / 2,
                               3 * kPi / 2, cutils::kFirstIsCircle, 3},
                    ArcArcCase{"facing_arc_and_circle", 5, 0, 1, kPi / 2, 3 * kPi / 2, 0, 0, 1, 0,
                               kTwoPi, cutils::kSecondIsCircle, 3},
                    ArcArcCase{"gap_of_circles_counts_for_an_arc_facing_away", 0, 0, 1, 0, kTwoPi,
                               5, 0, 1, -kPi / 2, kPi / 2, cutils::kFirstIsCircle, 3},
                    ArcArcCase{"facing_quarters", 0, 0, 1, kPi / 4, 3 * kPi / 4, 0, 4, 1,
                               5 * kPi / 4, 7 * kPi / 4, cutils::kTwoArcs, 2},
                    ArcArcCase{"quarters_side_by_side", 0, 0, 1, 0, kPi / 2, 5, 0, 1, 0, kPi / 2,
                               cutils::kTwoArcs, std::sqrt(17.0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The radius is subtracted from the end's distance to the circle's centre, so the value is
// negative inside. The end (2, 1) gives 2.236 - 10 = -7.764 and (3, 0) gives -7; the smaller
// signed value is expected.
TEST(ArcArc, ArcInsideAFullCircleHasANegativeClearance) {
    int kind = -1;
    double dist = 0;
    ASSERT_TRUE(
        cutils::geom_arc_arc_distance(0, 0, 10, 0, kTwoPi, 2, 0, 1, 0, kPi / 2, kind, dist));
    EXPECT_EQ(kind, cutils::kFirstIsCircle);
    EXPECT_NEAR(dist, std::sqrt(5.0) - 10, 1e-9) << "the arc's end nearest the outline";
}

// The second arc stops 0.2 short of 3 pi / 2, so it no longer holds (0, 3), the point that gave
// the facing quarters their gap of 2. Its new end is about 2.03 from the first arc.
TEST(ArcArc, ShortenedFacingArcLosesTheGapOfTheCircles) {
    int kind = -1;
    double dist = 0;
    ASSERT_TRUE(cutils::geom_arc_arc_distance(0, 0, 1, kPi / 4, 3 * kPi / 4, 0, 4, 1, 5 * kPi / 4,
                                              3 * kPi / 2 - 0.2, kind, dist));
    EXPECT_GT(dist, 2.0);
}

// Both arcs hold (0.5, 0.866), while the circles' other crossing, (0.5, -0.866), is on neither. As
// kind keeps its preset, a caller must not read it after false.
TEST(ArcArc, CrossingAtOnePointIsReportedWithoutAKind) {
    int kind = -1;
    double dist = -1;
    EXPECT_FALSE(cutils::geom_arc_arc_distance(0, 0, 1, 0, kPi, 1, 0, 1, kPi / 2, kPi, kind, dist));
    EXPECT_EQ(dist, 0.0);
    EXPECT_EQ(kind, -1);
}

} // namespace
