/*
 * Checks the two point chains built along an arc: the outer one with its corners outside the
 * circle, the inner one with its points on it. Both turn a requested count of n into n + 1 points,
 * the arc's ends included. A quarter of the unit circle, run either way, serves as the input
 * throughout.
 */
#include "engine/kernel/arc_polygons.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/point_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

arc_t quarter(int32_t dir) {
    arc_t a;
    if (dir == 1)
        EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    else
        EXPECT_EQ(0, arc_make({0, 1}, {1, 0}, {0, 0}, -1, &a));
    return a;
}

TEST(ArcOuterPolygon, QuarterWithOneCorner) {
    const arc_t a = quarter(1);
    pt_t pts[3];
    int32_t n = 0;
    arc_outer_polygon(&a, 2, &n, pts);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(pts[0].x, 1.0);
    EXPECT_NEAR(pts[1].x, 1.0, 1e-12);
    EXPECT_NEAR(pts[1].y, 1.0, 1e-12);
    EXPECT_EQ(pts[2].y, 1.0);
}

// Corners lie at r / cos(step / 2), inner points at r; both run from start to end in the arc's
// own direction.
TEST(ArcPolygons, CornersOutsideAndPointsOnTheArcInEitherDirection) {
    for (int32_t dir : {1, -1}) {
        const arc_t a = quarter(dir);
        std::vector<pt_t> pts(9);
        int32_t n = 0;
        arc_outer_polygon(&a, 8, &n, pts.data());
        ASSERT_EQ(n, 9);
        // Eight asked for gives seven corners, so each covers a seventh of the quarter, about
        // 12.86 degrees, and lies at about 1.0063.
        const double corner = 1.0 / std::cos(K_PI_2 / 7 / 2);
        for (int32_t k = 1; k < 8; ++k)
            EXPECT_NEAR(pt_dist(0, 0, pts[k].x, pts[k].y), corner, 1e-12) << dir << " " << k;
        EXPECT_EQ(pts[0].x, a.start.x);
        EXPECT_EQ(pts[8].x, a.end.x);

        arc_inner_polygon(&a, 8, &n, pts.data());
        ASSERT_EQ(n, 9);
        double last_angle = -1;
        for (int32_t k = 0; k <= 8; ++k) {
            EXPECT_NEAR(pt_dist(0, 0, pts[k].x, pts[k].y), 1.0, 1e-12);
            const double angle = std::atan2(pts[k].y, pts[k].x);
            // The clockwise quarter starts at 90 degrees, so measuring back from there makes the
            // angle grow from 0 in both directions.
            const double along = dir == 1 ? angle : K_PI_2 - angle;
            EXPECT_GT(along, last_angle); // strictly on, never repeating the end
            last_angle = along;
        }
        EXPECT_EQ(pts[0].x, a.start.x);
        EXPECT_EQ(pts[8].y, a.end.y);
    }
}

TEST(ArcPolygons, ArcWithoutRadiusGivesItsChord) {
    arc_t a = quarter(1);
    // A negative radius marks the arc as having no circle; the result is then start, chord middle
    // and end, three points although five were asked for.
    a.radius = -1;
    pt_t pts[3];
    int32_t n = 0;
    arc_inner_polygon(&a, 5, &n, pts);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(pts[1].x, 0.5);
    EXPECT_EQ(pts[1].y, 0.5);
}

TEST(ArcPolygons, TooFewPointsOrNoArcGiveNothing) {
    const arc_t a = quarter(1);
    pt_t pts[3];
    int32_t n = 7;
    arc_outer_polygon(&a, 1, &n, pts);
    EXPECT_EQ(n, 0);
    n = 7;
    arc_inner_polygon(&a, 0, &n, pts);
    EXPECT_EQ(n, 0);
    n = 7;
    arc_inner_polygon(nullptr, 2, &n, pts);
    EXPECT_EQ(n, 0);
    // With no count to write to there is nothing to compare; the call only has to return.
    arc_inner_polygon(&a, 2, nullptr, pts);
}

} // namespace
