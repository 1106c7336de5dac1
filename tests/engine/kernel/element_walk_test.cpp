/*
 * Exercises walking a given distance along a line, arc or circle: from its start, from its end, or
 * forward and backward from a point on it. When the element is too short the walk stops at its end
 * and hands back the rest, so that a caller can carry it on to a next element. The piece functions
 * take the same walk but return the stretch covered as a new element, which begins at the given
 * point unless the distance goes round a whole circle. Circles begin and end at a seam at angle 0.
 */
#include "engine/kernel/element_walk.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct WalkCase {
    const char* name;
    double d;
    pt_t point;
    // The part of the distance left once the element runs out; 0 when the walk ends on it, and
    // also for a negative distance, which stays at the start.
    double overrun;
};

class LineFromStart : public testing::TestWithParam<WalkCase> {};

TEST_P(LineFromStart, StopsAtTheEndAndHandsBackTheRest) {
    const WalkCase& c = GetParam();
    line_t line{{0, 0}, {10, 0}};
    pt_t p{-1, -1};
    double overrun = -1;
    elem_point_from_start(ELEM_LINE, &line, c.d, &p, &overrun);
    EXPECT_NEAR(p.x, c.point.x, 1e-12);
    EXPECT_NEAR(p.y, c.point.y, 1e-12);
    EXPECT_NEAR(overrun, c.overrun, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineFromStart,
                         testing::Values(WalkCase{"Middle", 5, {5, 0}, 0},
                                         WalkCase{"PastTheEnd", 12, {10, 0}, 2},
                                         // an excess not above 1e-6 walks on past the end
                                         WalkCase{"JustPastTheEnd", 10.0000005, {10.0000005, 0}, 0},
                                         WalkCase{"Negative", -3, {0, 0}, 0},
                                         WalkCase{"Zero", 0, {0, 0}, 0}),
                         [](const testing::TestParamInfo<WalkCase>& i) { return i.param.name; });

TEST(ElementWalk, LineFromEndAndAroundAPoint) {
    line_t line{{0, 0}, {10, 0}};
    pt_t p;
    double overrun = 0;
    elem_point_from_end(ELEM_LINE, &line, 4, &p, &overrun);
    EXPECT_NEAR(p.x, 6, 1e-12);
    elem_point_after(ELEM_LINE, &line, {3, 0}, 4, &p, &overrun);
    EXPECT_NEAR(p.x, 7, 1e-12);
    // 3 + 9 = 12 passes the end by 2. Walking back 5 from 3 below misses the start by 2, and that
    // rest is positive as well.
    elem_point_after(ELEM_LINE, &line, {3, 0}, 9, &p, &overrun);
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(overrun, 2, 1e-12);
    elem_point_before(ELEM_LINE, &line, {3, 0}, 5, &p, &overrun);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(overrun, 2, 1e-12);
}

TEST(ElementWalk, ArcInEitherDirectionReachesTheSameMiddle) {
    arc_t ccw;
    EXPECT_EQ(0, arc_make({2, 0}, {0, 2}, {0, 0}, 1, &ccw));
    arc_t cw;
    EXPECT_EQ(0, arc_make({0, 2}, {2, 0}, {0, 0}, -1, &cw));
    for (const arc_t& a : {ccw, cw}) {
        pt_t p;
        double overrun = -1;
        // The quarter of radius 2 is pi long, so half of pi is its middle at 45 degrees, whichever
        // way and from whichever end it is walked.
        elem_point_from_start(ELEM_ARC, &a, K_PI_2, &p, &overrun);
        EXPECT_NEAR(p.x, std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(p.y, std::sqrt(2.0), 1e-12);
        EXPECT_EQ(overrun, 0.0);
        elem_point_from_end(ELEM_ARC, &a, K_PI_2, &p, &overrun);
        EXPECT_NEAR(p.x, std::sqrt(2.0), 1e-12);
    }
    pt_t p;
    double overrun = 0;
    elem_point_from_start(ELEM_ARC, &ccw, K_PI + 1, &p, &overrun);
    // Exact comparison: past the end the stored end point is returned, not one computed from an
    // angle.
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_NEAR(overrun, 1.0, 1e-12); // the arc is pi long
}

TEST(ElementWalk, ArcAfterAndBeforeAPoint) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &a)); // upper half, counter-clockwise
    pt_t p;
    double overrun = 0;
    // On a unit radius the distance equals the angle, so this goes from 90 to 135 degrees.
    elem_point_after(ELEM_ARC, &a, {0, 1}, K_PI_2 / 2, &p, &overrun);
    EXPECT_NEAR(p.x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(p.y, std::sqrt(0.5), 1e-12);
    // Only a quarter turn lies behind the point, so half of the distance asked for is handed back.
    elem_point_before(ELEM_ARC, &a, {0, 1}, K_PI, &p, &overrun);
    EXPECT_EQ(p.x, 1.0);
    EXPECT_NEAR(overrun, K_PI_2, 1e-12);
}

TEST(ElementWalk, CircleFromTheSeam) {
    // The first field is the direction, 2 for clockwise and 1 for counter-clockwise. A quarter
    // clockwise from the seam and a quarter back from the end of the other circle both arrive at
    // (0, -1).
    circle_t cw{2, {0, 0}, 1};
    circle_t ccw{1, {0, 0}, 1};
    pt_t p;
    double overrun = 0;
    elem_point_from_start(ELEM_CIRCLE, &cw, K_PI_2, &p, &overrun);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -1, 1e-12);
    elem_point_from_end(ELEM_CIRCLE, &ccw, K_PI_2, &p, &overrun);
    EXPECT_NEAR(p.y, -1, 1e-12);
    // 7 is more than the circumference of about 6.283, so the walk ends at the seam with about
    // 0.717 left.
    elem_point_from_start(ELEM_CIRCLE, &ccw, 7, &p, &overrun);
    EXPECT_EQ(p.x, 1.0);
    EXPECT_NEAR(overrun, 7 - K_2PI, 1e-12);
}

TEST(ElementWalk, CircleStepsOfAWholeTurnStayPut) {
    circle_t c{1, {0, 0}, 1};
    pt_t p;
    double overrun = -1;
    // A whole turn returns the given point unchanged, without rounding and with no rest.
    elem_point_after(ELEM_CIRCLE, &c, {0, 1}, K_2PI, &p, &overrun);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 1.0);
    EXPECT_EQ(overrun, 0.0);
    elem_point_after(ELEM_CIRCLE, &c, {0, 1}, K_PI_2, &p, &overrun);
    EXPECT_NEAR(p.x, -1, 1e-12);
    elem_point_before(ELEM_CIRCLE, &c, {0, 1}, K_PI_2, &p, &overrun);
    EXPECT_NEAR(p.x, 1, 1e-12);
}

TEST(ElementWalk, OtherKindsLeaveThePointOrReturnP) {
    pt_t pt{3, 3};
    pt_t p{9, 9};
    double overrun = 0;
    elem_point_after(ELEM_POINT, &pt, {1, 1}, 1, &p, &overrun);
    // Walking forward on an unsupported kind leaves the output as it was, so the caller has to
    // give it a value first; walking backward writes the given point instead.
    EXPECT_EQ(p.x, 9.0);
    elem_point_before(ELEM_POINT, &pt, {1, 1}, 1, &p, &overrun);
    EXPECT_EQ(p.x, 1.0);
}

TEST(ElementPiece, NeedsAPiecePointer) {
    line_t line{{0, 0}, {10, 0}};
    // The piece pointer is required, while the overrun pointer may be null, as later calls that
    // succeed without one show.
    EXPECT_EQ(elem_piece_after(ELEM_LINE, &line, {0, 0}, 1, nullptr, nullptr), ST_BAD_ARG);
    EXPECT_EQ(elem_piece_before(ELEM_LINE, &line, {0, 0}, 1, nullptr, nullptr), ST_BAD_ARG);
}

TEST(ElementPiece, LinePiecesStartAtP) {
    line_t line{{0, 0}, {10, 0}};
    elem_t* piece = nullptr;
    double overrun = -1;
    ASSERT_EQ(elem_piece_after(ELEM_LINE, &line, {2, 0}, 3, &piece, &overrun), 0);
    ASSERT_EQ(piece->flags, ELEM_LINE);
    const line_t* l = static_cast<const line_t*>(piece->data);
    EXPECT_EQ(l->start.x, 2.0);
    EXPECT_NEAR(l->end.x, 5, 1e-12);
    ASSERT_EQ(elem_piece_before(ELEM_LINE, &line, {2, 0}, 3, &piece, &overrun), 0);
    l = static_cast<const line_t*>(piece->data);
    // A piece before the point also starts at the point and runs back, against the line's own
    // direction. Only 2 of the 3 fit, which leaves 1.
    EXPECT_EQ(l->start.x, 2.0);
    EXPECT_EQ(l->end.x, 0.0);
    EXPECT_NEAR(overrun, 1, 1e-12);
}

TEST(ElementPiece, WholeCircleWhenTheDistanceGoesAround) {
    circle_t c{1, {0, 0}, 1};
    elem_t* piece = nullptr;
    double overrun = 0;
    ASSERT_EQ(elem_piece_after(ELEM_CIRCLE, &c, {0, 1}, 7, &piece, &overrun), 0);
    ASSERT_EQ(piece->flags, ELEM_ARC);
    const arc_t* a = static_cast<const arc_t*>(piece->data);
    // Once the distance goes all the way round, the piece starts and ends at the seam and no
    // longer at the given point (0, 1).
    EXPECT_EQ(a->start.x, 1.0);
    EXPECT_EQ(a->end.x, 1.0);
    EXPECT_NEAR(overrun, 7 - K_2PI, 1e-12);
}

TEST(ElementPiece, PieceBeforeOnAnArcRunsBackFromP) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &a));
    elem_t* piece = nullptr;
    ASSERT_EQ(elem_piece_before(ELEM_ARC, &a, {0, 1}, K_PI_2 / 2, &piece, nullptr), 0);
    const arc_t* p = static_cast<const arc_t*>(piece->data);
    // The arc is counter-clockwise, so a piece running back from 90 to 45 degrees has to be
    // clockwise.
    EXPECT_EQ(p->dir, -1);
    EXPECT_NEAR(p->start.x, 0, 1e-12);
    EXPECT_NEAR(p->start.y, 1, 1e-12);
    EXPECT_NEAR(p->end.x, std::sqrt(0.5), 1e-12);
}

TEST(ElementPiece, CirclePieceBeforeTurnsAgainstTheCircle) {
    circle_t c{1, {0, 0}, 1};
    elem_t* piece = nullptr;
    ASSERT_EQ(elem_piece_before(ELEM_CIRCLE, &c, {0, 1}, K_PI_2, &piece, nullptr), 0);
    const arc_t* p = static_cast<const arc_t*>(piece->data);
    // Going back a quarter from the top of a counter-clockwise circle reaches the seam at (1, 0),
    // again as a clockwise arc.
    EXPECT_EQ(p->dir, -1);
    EXPECT_NEAR(p->end.x, 1, 1e-12);
    EXPECT_NEAR(p->end.y, 0, 1e-12);
}

} // namespace
