/*
 * Cuts arcs where they cross the axis directions through their centre and checks the number,
 * order, direction and end points of the pieces, then the lowest and highest points and the
 * rebuilding of derived fields. Arcs are made from angles turned into points, so their ends carry
 * rounding. Points the code places on an axis are therefore compared exactly with the centre plus
 * or minus the arc's own radius, and the others within a small tolerance.
 */
#include "engine/element/arc_axis_split.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The centre is off the origin with unequal coordinates, so a forgotten offset or swapped x and y
// changes the results.
const pt_t kCentre{2, 3};
constexpr double kR = 4.0;

pt_t at(double angle) {
    return {kCentre.x + kR * std::cos(angle), kCentre.y + kR * std::sin(angle)};
}

// Only the points reach arc_make, so equal angles give a closed arc and dir alone picks the way
// round: 1 is counter-clockwise, -1 clockwise.
arc_t arc_between(double from, double to, int32_t dir) {
    arc_t a;
    EXPECT_EQ(0, arc_make(at(from), at(to), kCentre, dir, &a));
    return a;
}

// The pieces are copied into a vector at once, so the checks do not depend on how long the
// returned array stays valid.
std::vector<arc_t> quadrants(const arc_t& a) {
    int32_t n = -1;
    arc_t* pieces = nullptr;
    EXPECT_EQ(arc_split_quadrants(&a, &n, &pieces), 0);
    return std::vector<arc_t>(pieces, pieces + n);
}

TEST(ArcAxisSplit, InnerCutPointsAreExactAxisPoints) {
    // From 45 to 315 degrees the sweep passes 90, 180 and 270, giving three cuts and four pieces.
    const arc_t a = arc_between(K_PI / 4, 7 * K_PI / 4, 1);
    const double r = a.radius; // the axis points are centre +- this radius, bit for bit
    const auto pieces = quadrants(a);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].end.x, kCentre.x);
    EXPECT_EQ(pieces[0].end.y, kCentre.y + r);
    EXPECT_EQ(pieces[1].end.x, kCentre.x - r);
    EXPECT_EQ(pieces[2].end.y, kCentre.y - r);
    EXPECT_EQ(pieces[1].start.x, pieces[0].end.x); // neighbours agree exactly
    for (const arc_t& p : pieces)
        EXPECT_EQ(p.dir, 1);
}

struct CountCase {
    double from, to;
    int32_t dir;
    size_t pieces;
};

class ArcAxisSplitCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(ArcAxisSplitCounts, CutsOnlyStrictlyInside) {
    EXPECT_EQ(quadrants(arc_between(GetParam().from, GetParam().to, GetParam().dir)).size(),
              GetParam().pieces);
}

// An end 5e-7 past a cut makes no sliver piece, but a start 5e-7 before one does, so the allowance
// works at the end only. Going counter-clockwise from 0.1 to 0.05 passes all four axis directions
// and gives five pieces, as does clockwise from 0.2 to 0.3.
INSTANTIATE_TEST_SUITE_P(Cases, ArcAxisSplitCounts,
                         ::testing::Values(CountCase{K_PI_2, K_PI - 0.1, 1, 1}, // starts on a cut
                                           CountCase{0.2, K_PI_2 + 5e-7, 1, 1}, // ends just past
                                           CountCase{K_PI_2 - 5e-7, 1.8, 1, 2},
                                           CountCase{0.1, 0.05, 1, 5},
                                           CountCase{K_PI_2, 0.0, -1, 1},
                                           CountCase{0.2, 0.3, -1, 5}));

TEST(ArcAxisSplit, ClockwisePiecesRunFromStartToEnd) {
    const auto pieces = quadrants(arc_between(K_PI, 0.3, -1));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].dir, -1);
    EXPECT_NEAR(pieces[0].start.x, kCentre.x - kR, 1e-12);
    EXPECT_NEAR(pieces[0].end.y, kCentre.y + kR, 1e-12);
    EXPECT_NEAR(pieces[1].end.x, at(0.3).x, 1e-12);
}

TEST(ArcAxisSplit, ClosedArcsGiveWholeQuartersAndHalves) {
    const arc_t closed = arc_between(K_PI / 4, K_PI / 4, 1);
    const auto pieces = quadrants(closed);
    ASSERT_EQ(pieces.size(), 4u);
    // A closed arc is cut from angle 0 and not from its own start at 45 degrees, which would leave
    // five pieces instead of four quarters.
    EXPECT_EQ(pieces[0].start.x, kCentre.x + closed.radius);
    int32_t n = 0;
    arc_t* halves = nullptr;
    EXPECT_EQ(0, arc_split_halves_y(&closed, &n, &halves));
    ASSERT_EQ(n, 2);
    // This split cuts at the top and bottom; the first half runs counter-clockwise from the top
    // down the left side.
    EXPECT_EQ(halves[0].start.y, kCentre.y + closed.radius);
    EXPECT_EQ(halves[0].end.y, kCentre.y - closed.radius);
    // The x split cuts only at the left and right, so passing the top at pi/2 leaves this arc
    // whole, while the sweep from 2.0 to 4.0 is cut at pi.
    const arc_t upper_right = arc_between(0.2, 2.0, 1);
    EXPECT_EQ(0, arc_split_halves_x(&upper_right, &n, &halves));
    EXPECT_EQ(n, 1);
    const arc_t crossing = arc_between(2.0, 4.0, 1);
    EXPECT_EQ(0, arc_split_halves_x(&crossing, &n, &halves));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(halves[0].end.x, kCentre.x - crossing.radius);
}

TEST(ArcAxisSplit, NullArgumentsAreRefused) {
    int32_t n = 7;
    EXPECT_EQ(arc_split_quadrants(nullptr, &n, nullptr), ST_BAD_ARG);
    // The count is cleared even on refusal, so a caller looping over it does nothing.
    EXPECT_EQ(n, 0);
    const arc_t a = arc_between(0.1, 0.2, 1);
    EXPECT_EQ(arc_split_quadrants(&a, nullptr, nullptr), ST_BAD_ARG);
}

TEST(ArcExtremes, BottomAndTopOnlyWhenTheSweepPassesThem) {
    pt_t p{};
    const arc_t lower = arc_between(K_PI, 2 * K_PI - 0.1, 1);
    arc_lowest_point(&lower, &p);
    EXPECT_EQ(p.y, kCentre.y - lower.radius);
    const arc_t from_bottom = arc_between(K_3PI_2, 0.0, 1); // starts exactly at the bottom
    arc_lowest_point(&from_bottom, &p);
    // Here the lowest point may be the arc's own rounded start, so it is compared within a
    // tolerance and not bit for bit.
    EXPECT_NEAR(p.y, kCentre.y - kR, 1e-12);
    EXPECT_NEAR(p.x, from_bottom.start.x, 1e-12);
    const arc_t short_ccw = arc_between(0.1, 1.0, 1);
    arc_highest_point(&short_ccw, &p);
    EXPECT_NEAR(p.y, at(1.0).y, 1e-12); // the higher end
    const arc_t short_cw = arc_between(1.0, 0.1, -1);
    arc_highest_point(&short_cw, &p);
    EXPECT_NEAR(p.y, at(1.0).y, 1e-12);
    // These are the ends of the clockwise arc above, but the other way round the sweep goes
    // through pi/2, so the top itself is the answer and not an end.
    const arc_t long_way = arc_between(1.0, 0.1, 1); // passes the top
    arc_highest_point(&long_way, &p);
    EXPECT_EQ(p.y, kCentre.y + long_way.radius);
}

TEST(ArcRebuild, RecomputesFromEndsAndCentre) {
    arc_t a = arc_between(0.0, K_PI_2, 1);
    // Wrong values are planted in the derived fields to show that they are worked out anew from
    // the ends and centre and not read back.
    a.mid = {0, 0};
    a.radius = 99;
    EXPECT_EQ(arc_rebuild(&a), 0);
    EXPECT_NEAR(a.radius, kR, 1e-12);
    pt_t* mid = nullptr;
    arc_rebuilt_mid(&a, &mid);
    ASSERT_NE(mid, nullptr);
    EXPECT_NEAR(mid->x, at(K_PI / 4).x, 1e-12);
    // A null arc counts as success here, unlike in the split calls, which refuse it.
    EXPECT_EQ(arc_rebuild(nullptr), 0);
}

} // namespace
