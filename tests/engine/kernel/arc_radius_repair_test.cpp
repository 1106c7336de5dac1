/*
 * Checks the repair of arcs whose ends lie at slightly different distances from the centre. Either
 * the centre moves so that both ends fit the mean radius, or, for a large sweep, the centre stays
 * and the start moves instead. A guarded variant restores the arc when the repair changes its
 * bounding box too much.
 */
#include "engine/kernel/arc_radius_repair.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double dist(pt_t a, pt_t b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Relies on arc_make accepting ends at unequal distances from the centre. It uses EXPECT because
// ASSERT needs a function that returns void.
arc_t raw_arc(pt_t s, pt_t e, pt_t c, int32_t dir) {
    arc_t a;
    EXPECT_EQ(0, arc_make(s, e, c, dir, &a));
    return a;
}

TEST(ArcRadiusRepair, NearlyEqualRadiiAreLeftAlone) {
    arc_t a = raw_arc({1, 0}, {0, 1.0000005}, {0, 0}, 1);
    const arc_t before = a;
    EXPECT_EQ(arc_fix_radii(&a), 0);
    EXPECT_EQ(a.centre.x, before.centre.x);
    EXPECT_EQ(a.end.y, before.end.y);
    EXPECT_EQ(arc_fix_radii(nullptr), 0);
}

// The new radius is the mean, (1 + 1.001) / 2 = 1.0005. Two points lie that far from both ends,
// one near (0, 0) and one near (1, 1), and the last check picks the one on the old centre's side.
TEST(ArcRadiusRepair, CentreMovesOntoTheBisectorOnItsOwnSide) {
    arc_t a = raw_arc({1, 0}, {0, 1.001}, {0, 0}, 1);
    arc_move_centre(&a, 1.0, 1.001);
    EXPECT_EQ(a.start.x, 1.0);
    EXPECT_EQ(a.end.y, 1.001); // both ends stay
    EXPECT_NEAR(dist(a.centre, a.start), 1.0005, 1e-9);
    EXPECT_NEAR(dist(a.centre, a.end), 1.0005, 1e-9);
    EXPECT_LT(a.centre.x + a.centre.y, 0.5); // the origin's side of the chord
}

// The mean radius 1.001 equals half the chord of 2.002, so the only fitting centre is the
// midpoint, at (1 - 1.002) / 2 = -0.001.
TEST(ArcRadiusRepair, CentreOnTheChordBecomesItsMidpoint) {
    arc_t half = raw_arc({1, 0}, {-1.002, 0}, {0, 0}, 1);
    arc_move_centre(&half, 1.0, 1.002);
    EXPECT_NEAR(half.centre.x, -0.001, 1e-12);
    EXPECT_EQ(half.centre.y, 0.0);
}

// Here the start slides out along its own ray from (1, 0) to (1.001, 0), which leaves the sweep of
// 310 degrees unchanged.
TEST(ArcRadiusRepair, LargeArcsKeepCentreAndStartDirection) {
    const double sweep = 310.0 * K_PI / 180.0;
    arc_t a = raw_arc({1, 0}, {1.001 * std::cos(sweep), 1.001 * std::sin(sweep)}, {0, 0}, 1);
    EXPECT_EQ(arc_fix_radii(&a), 0);
    EXPECT_EQ(a.centre.x, 0.0);
    EXPECT_NEAR(dist(a.centre, a.start), 1.001, 1e-9);
    EXPECT_NEAR(dist(a.centre, a.end), 1.001, 1e-9);
    EXPECT_NEAR(a.start.y, 0.0, 1e-12);
    double s = 0;
    arc_sweep(&a, &s);
    EXPECT_NEAR(s, sweep, 1e-9);
}

TEST(ArcRadiusRepair, RepairThatShiftsTheBoxTooFarIsUndone) {
    // Radii given as 0.5 put the centre on the chord's midpoint: the box changes by far more
    // than the (zero) discrepancy, so the move is undone.
    arc_t quarter = raw_arc({1, 0}, {0, 1}, {0, 0}, 1);
    const arc_t before = quarter;
    // A return of 1 reports that the move was undone.
    EXPECT_EQ(arc_move_centre_guarded(&quarter, 0.5, 0.5), 1);
    EXPECT_EQ(quarter.centre.x, before.centre.x);
    EXPECT_EQ(quarter.radius, before.radius);
    // A mild discrepancy stands.
    arc_t mild = raw_arc({1, 0}, {0, 1.001}, {0, 0}, 1);
    EXPECT_EQ(arc_fix_radii_centre(&mild), 0);
    EXPECT_NEAR(std::hypot(mild.end.x - mild.centre.x, mild.end.y - mild.centre.y), 1.0005, 1e-9);
}

TEST(ArcRadiusRepair, ClosedArcsAreRefittedKeepingTheirDirection) {
    arc_t closed = raw_arc({2, 0}, {2, 0}, {0, 0}, -1);
    closed.centre = {0.001, 0};
    arc_refit(&closed);
    EXPECT_EQ(closed.dir, -1);
    EXPECT_NEAR(closed.centre.x, 0.001, 1e-12);
    // The boxes differ by 0.1 in xmin alone; a difference equal to the limit still counts as
    // within.
    EXPECT_EQ(box_within({0, 0, 1, 1}, {0.1, 0, 1, 1}, 0.1), 1);
    EXPECT_EQ(box_within({0, 0, 1, 1}, {0.1, 0, 1, 1}, 0.05), 0);
}

} // namespace
