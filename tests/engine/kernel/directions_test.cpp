/*
 * Checks the directions and tangents reported at a point of an element, and the tests for an angle
 * lying in a range. All angles are in radians. Outputs start at values no case expects, such as -1
 * or 9, so a call that writes nothing fails.
 */
#include "engine/kernel/directions.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

namespace {

TEST(ElemDirsAt, CircleTopPointByDirection) {
    circle_t ccw{1, {0, 0}, 1.0};
    circle_t cw{2, {0, 0}, 1.0};
    double back = -1, fwd = -1;
    // At the top of a counter-clockwise circle, travel goes towards negative x: forward is pi and
    // back is 0. Direction code 2 swaps them.
    elem_dirs_at(ELEM_CIRCLE, &ccw, {0, 1}, &back, &fwd);
    EXPECT_NEAR(back, 0.0, 1e-12);
    EXPECT_NEAR(fwd, K_PI, 1e-12);
    elem_dirs_at(ELEM_CIRCLE, &cw, {0, 1}, &back, &fwd);
    EXPECT_NEAR(back, K_PI, 1e-12);
    EXPECT_NEAR(fwd, 0.0, 1e-12);
}

TEST(ElemDirsAt, LinesIgnoreThePointAndOtherKindsGiveZero) {
    line_t l{{0, 0}, {0, 3}};
    double back = -1, fwd = -1;
    elem_dirs_at(ELEM_LINE, &l, {50, 50}, &back, &fwd);
    EXPECT_EQ(back, K_3PI_2);
    EXPECT_EQ(fwd, K_PI_2);
    pt_t p{0, 0};
    elem_dirs_at(ELEM_POINT, &p, {0, 0}, &back, &fwd);
    EXPECT_EQ(back, 0.0);
    EXPECT_EQ(fwd, 0.0);
}

TEST(Tangent, ClockwiseArcRightOfItsCentreGivesMinusHalfPi) {
    arc_t a;
    EXPECT_EQ(0, arc_make({0, 1}, {0, -1}, {0, 0}, -1, &a));
    double out = 9;
    arc_tangent_at(&a, {1, 0}, &out);
    // Tangents may be negative: heading straight down is -pi/2 here, while the back direction of
    // an upward line above is 3pi/2.
    EXPECT_NEAR(out, -K_PI_2, 1e-12);
    const elem_t e{ELEM_ARC, &a};
    EXPECT_EQ(0, elem_tangent_at(&e, {1, 0}, &out));
    EXPECT_NEAR(out, -K_PI_2, 1e-12);
}

TEST(Tangent, LineTangentAtItsStartAndBesideIt) {
    line_t l{{0, 0}, {2, 2}};
    double out = 9;
    line_tangent_at(&l, {0, 0}, &out);
    EXPECT_NEAR(out, K_PI / 4, 1e-12);
    // Off the line the result is the direction from its start to the point, here straight up, not
    // the line's own 45 degrees.
    line_tangent_at(&l, {0, 5}, &out);
    EXPECT_NEAR(out, K_PI_2, 1e-12);
    circle_t c{2, {0, 0}, 1};
    const elem_t e{ELEM_CIRCLE, &c};
    EXPECT_EQ(0, elem_tangent_at(&e, {0, 1}, &out));
    EXPECT_NEAR(out, 0.0, 1e-12);
    EXPECT_EQ(elem_tangent_at(nullptr, {0, 0}, &out), 0);
    EXPECT_EQ(out, 0.0);
}

struct RangeCase {
    double a, s, e;
    int closed, open;
};

class AngleInRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AngleInRange, EndsIncludedOrExcluded) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(angle_in_range(c.a, c.s, c.e), c.closed);
    EXPECT_EQ(angle_in_range_open(c.a, c.s, c.e), c.open);
}

// Equal ends mean the full turn, even for the open test. A range from 6.0 to 1.0 runs through 0
// and so holds 0.5, and -pi/2 counts as about 4.712, between 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AngleInRange,
    ::testing::Values(RangeCase{3.0, 1.0, 1.0, 1, 1}, RangeCase{0.5, 6.0, 1.0, 1, 1},
                      RangeCase{1.0, 1.0, 2.0, 1, 0}, RangeCase{2.0, 1.0, 2.0, 1, 0},
                      RangeCase{2.5, 1.0, 2.0, 0, 0}, RangeCase{-K_PI_2, 4.0, 5.0, 1, 1}));

} // namespace
