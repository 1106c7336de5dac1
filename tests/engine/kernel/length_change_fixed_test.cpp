/*
 * Grows, shrinks and sets the length of line and arc records held in whole-number coordinates.
 * Each test passes one record through several calls that change it in place, so an expected value
 * often builds on the call before it and the order of calls matters. Lines are compared exactly,
 * while computed arc points get a margin of one or two units for rounding.
 */
#include "engine/kernel/length_change_fixed.h"

#include "engine/element/angles.h"
#include "engine/element/ielem_edit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FixedLengthChange, LinesGrowShrinkAndCollapse) {
    iline_t l{{0, 0}, {100000, 0}};
    EXPECT_EQ(0, ielem_extend(ELEM_LINE, &l, 1, 1, 20000));
    EXPECT_EQ(l.end.x, 120000);
    EXPECT_EQ(0, ielem_extend_both(ELEM_LINE, &l, 0, 10000));
    EXPECT_EQ(l.start.x, 10000);
    EXPECT_EQ(l.end.x, 110000);
    // The line is 100000 long here, so taking off 500000 stops at the start instead of running
    // past it.
    EXPECT_EQ(0, iline_extend(&l, 1, 0, 500000));
    EXPECT_EQ(l.end.x, l.start.x);
    iline_t same = l;
    EXPECT_EQ(0, iline_extend(&l, 1, 1, 0)); // below one unit: nothing
    EXPECT_EQ(l.end.x, same.end.x);
    EXPECT_EQ(iline_extend(nullptr, 0, 1, 5), ST_BAD_ARG);
}

TEST(FixedLengthChange, ArcEndStepsAlongItsCircle) {
    iarc_t a;
    ASSERT_EQ(iarc_make(100000, 0, 0, 100000, 0, 0, 1, &a), 0);
    // lengthen the end by a quarter turn: the half circle through the old middle point
    EXPECT_EQ(0,
              ielem_extend(ELEM_ARC, &a, 1, 1, static_cast<int32_t>(std::lround(100000 * K_PI_2))));
    EXPECT_NEAR(a.end.x, -100000, 2);
    EXPECT_NEAR(a.end.y, 0, 2);
    EXPECT_EQ(a.dir, 1);
    EXPECT_NEAR(a.radius, 100000, 2);
}

TEST(FixedLengthChange, SetLengthFromEitherEnd) {
    iline_t l{{0, 0}, {30000, 40000}};
    // The length is 50000 (3-4-5 triangle), so 100000 doubles both coordinates of the end.
    ielem_set_length(ELEM_LINE, &l, 100000);
    EXPECT_EQ(l.end.x, 60000);
    EXPECT_EQ(l.end.y, 80000);
    ielem_set_length_from_end(ELEM_LINE, &l, 50000);
    EXPECT_EQ(l.start.x, 30000);
    EXPECT_EQ(l.start.y, 40000);

    iarc_t a;
    EXPECT_EQ(0, iarc_make(100000, 0, 0, 100000, 0, 0, 1, &a));
    // Copied before the next call changes a, so b is still the quarter arc.
    iarc_t b = a;
    ielem_set_length(ELEM_ARC, &a, static_cast<int32_t>(std::lround(100000 * K_PI)));
    EXPECT_NEAR(a.end.x, -100000, 1);
    EXPECT_NEAR(a.end_angle, K_PI, 1e-5);
    ielem_set_length_from_end(ELEM_ARC, &b, 2000000000); // beyond the circle: closed
    EXPECT_EQ(b.start.x, b.end.x);
    EXPECT_EQ(b.start_angle, b.end_angle);
}

} // namespace
