/*
 * Checks that an arc's centre can be recomputed from its ends and radius, and that the ends of
 * arcs and lines can be moved. Recentring picks the point on the chord's bisector that lies one
 * radius from both ends, on the side where the centre already is.
 */
#include "engine/kernel/arc_repair.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A quarter arc of radius 5 from (5, 0) to (0, 5) whose centre was knocked off by (dx, dy).
arc_t knocked_arc(double dx, double dy) {
    arc_t a;
    EXPECT_EQ(0, arc_make({5, 0}, {0, 5}, {0, 0}, 1, &a));
    // Only the centre is overwritten; the radius of 5 and the ends stay valid and are what the
    // repair works from.
    a.centre = {dx, dy};
    return a;
}

TEST(ArcRecentre, CentreMovesBackOntoTheBisector) {
    arc_t a = knocked_arc(0.01, 0.0);
    const pt_t mid = a.mid;
    ASSERT_EQ(arc_recentre(&a), 0);
    EXPECT_NEAR(a.centre.x, 0.0, 1e-9);
    EXPECT_NEAR(a.centre.y, 0.0, 1e-9);
    EXPECT_EQ(a.radius, 5.0);
    EXPECT_NEAR(a.start_angle, 0.0, 1e-9);
    EXPECT_NEAR(a.end_angle, K_PI_2, 1e-9);
    EXPECT_EQ(a.mid.x, mid.x); // the middle point is not touched
}

// Both (0, 0) and (5, 5) lie 5 away from the two ends. The centre given here is already the far
// one, so it must not jump back to the origin.
TEST(ArcRecentre, CentreStaysOnItsSideOfTheChord) {
    arc_t a = knocked_arc(5.0, 5.0); // beyond the chord
    ASSERT_EQ(arc_recentre(&a), 0);
    EXPECT_NEAR(a.centre.x, 5.0, 1e-9);
    EXPECT_NEAR(a.centre.y, 5.0, 1e-9);
}

TEST(ArcRecentre, ShortRadiusPutsTheCentreOnTheChordMiddle) {
    arc_t a = knocked_arc(0.0, 0.0);
    // No point is 3 away from both ends, so the chord's midpoint (2.5, 2.5) is the fallback.
    a.radius = 3.0; // half the chord is about 3.54
    arc_recentre(&a);
    EXPECT_NEAR(a.centre.x, 2.5, 1e-12);
    EXPECT_NEAR(a.centre.y, 2.5, 1e-12);
}

// A very flat arc is skipped with 0. A closed arc has no chord to build a bisector on and reports
// 1, again with its centre unchanged.
TEST(ArcRecentre, FlatAndClosedArcsStayAsTheyAre) {
    arc_t flat;
    EXPECT_EQ(0, arc_make({-1, 0}, {1, 0}, {0, -1e7}, 1, &flat));
    flat.radius = 1e7;
    const arc_t before = flat;
    flat.centre.x += 0.5;
    EXPECT_EQ(arc_recentre(&flat), 0);
    EXPECT_EQ(flat.centre.x, before.centre.x + 0.5);

    arc_t closed;
    EXPECT_EQ(0, arc_make({1, 0}, {1, 0}, {0, 0}, 1, &closed));
    closed.centre = {0.3, 0.3};
    EXPECT_EQ(arc_recentre(&closed), 1);
    EXPECT_EQ(closed.centre.x, 0.3);
}

TEST(ElemMoveEnds, ArcsKeepTheirCircle) {
    arc_t a;
    EXPECT_EQ(0, arc_make({5, 0}, {0, 5}, {0, 0}, 1, &a));
    elem_t e{ELEM_ARC, &a};
    EXPECT_EQ(0, elem_move_start(&e, {0, -5}));
    EXPECT_EQ(a.start.y, -5.0);
    // The angle is expected in the range from 0 to a full turn, so (0, -5) gives K_3PI_2 and not a
    // negative angle.
    EXPECT_NEAR(a.start_angle, K_3PI_2, 1e-12);
    EXPECT_EQ(a.centre.x, 0.0);
    EXPECT_EQ(a.radius, 5.0);
    EXPECT_EQ(0, elem_move_end(&e, {-5, 0}));
    EXPECT_NEAR(a.end_angle, K_PI, 1e-12);
    EXPECT_EQ(a.dir, 1);
}

TEST(ElemMoveEnds, LinesMoveTheirEnds) {
    line_t l{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &l};
    EXPECT_EQ(0, elem_move_start(&e, {-1, 2}));
    EXPECT_EQ(0, elem_move_end(&e, {3, 4}));
    EXPECT_EQ(l.start.x, -1.0);
    EXPECT_EQ(l.start.y, 2.0);
    EXPECT_EQ(l.end.x, 3.0);
    EXPECT_EQ(l.end.y, 4.0);
    EXPECT_EQ(elem_move_start(nullptr, {0, 0}), 0);
}

} // namespace
