/*
 * Checks where an arc meets the lines of a square grid, on unit arcs whose crossings can be worked
 * out by hand. The points are expected in the arc's own direction, its ends included when they lie
 * on a grid line. The tests for points go through one helper that asks for the count first and the
 * points second.
 */
#include "engine/kernel/arc_grid_cross.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<pt_t> crossings(const arc_t& a, double step) {
    uint32_t n = 0;
    EXPECT_EQ(arc_grid_cross_pts(&a, step, &n, nullptr), 0);
    // One spare slot keeps the buffer pointer non-null when there are no crossings, since a null
    // buffer asks for the count alone.
    std::vector<pt_t> pts(n + 1);
    uint32_t stored = 0;
    EXPECT_EQ(0, arc_grid_cross_pts(&a, step, &stored, pts.data()));
    EXPECT_EQ(stored, n); // counting alone gives the same number
    pts.resize(stored);
    return pts;
}

void expect_points(const std::vector<pt_t>& got, const std::vector<pt_t>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // The expected values carry six decimals (0.866025 for 0.8660254), so a tighter tolerance
        // would fail on their rounding.
        EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
    }
}

TEST(ArcGridCross, QuarterCircleCrossesTheHalfGrid) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    expect_points(crossings(a, 0.5), {{1, 0}, {0.866025, 0.5}, {0.5, 0.866025}, {0, 1}});
}

TEST(ArcGridCross, ClockwiseGivesTheSamePointsBackwards) {
    arc_t a;
    EXPECT_EQ(0, arc_make({0, 1}, {1, 0}, {0, 0}, -1, &a));
    expect_points(crossings(a, 0.5), {{0, 1}, {0.5, 0.866025}, {0.866025, 0.5}, {1, 0}});
}

TEST(ArcGridCross, FullCircleReturnsToItsStart) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {1, 0}, {0, 0}, 1, &a));
    const std::vector<pt_t> pts = crossings(a, 0.5);
    // four crossings per quadrant side pair, the axis points once, back to the start
    ASSERT_EQ(pts.size(), 13u);
    EXPECT_NEAR(pts.front().x, 1, 1e-12);
    EXPECT_NEAR(pts.back().x, 1, 1e-12);
    // Crossings of the half grid fall every 30 degrees, so index 3 is the top.
    EXPECT_NEAR(pts[3].x, 0, 1e-6);
    EXPECT_NEAR(pts[3].y, 1, 1e-6);
    for (size_t i = 1; i < pts.size(); ++i) // every vertex lies on the circle
        EXPECT_NEAR(std::hypot(pts[i].x, pts[i].y), 1.0, 2e-6) << i;
}

TEST(ArcGridCross, MissingArgumentsAndNoPitch) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    uint32_t n = 7;
    EXPECT_EQ(arc_grid_cross_pts(&a, 0.5, nullptr, nullptr), 0);
    EXPECT_EQ(arc_grid_cross_pts(nullptr, 0.5, &n, nullptr), 0);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(arc_grid_cross_pts(&a, 1e-8, &n, nullptr), ST_BAD_ARG);
}

} // namespace
