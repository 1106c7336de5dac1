// Integer point geometry: the rounding rule, polar points, rotation, circle centres and
// rectangle corners, and the integer boxes built on them.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/etext.h"
#include "engine/element/ipt_geom.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;

// With the nudge, 0.49999999995 + 0.5 + 1e-10 just passes 1, while 0.4999999 falls short and gives
// 0. Negative values mirror this: -2.5 gives -3, not -2.
TEST(IptRound, HalfAwayFromZeroWithATenBillionthNudge) {
    struct {
        double v;
        int32_t expected;
    } cases[] = {{0.5, 1}, {-0.5, -1}, {0.49999999995, 1}, {0.4999999, 0},
                 {0, 0},   {2.5, 3},   {-2.5, -3}};
    for (const auto& c : cases)
        EXPECT_EQ(ipt_round(c.v), c.expected) << c.v;
}

TEST(IptDirection, ExactAlongTheAxes) {
    double a = 9;
    EXPECT_EQ(ipt_direction(0, 0, 0, -5, &a), ST_OK);
    EXPECT_EQ(a, 3 * PI / 2);
    // Off the axes the angle is signed as from atan2, here about -1.3734, whereas straight down
    // gives 3 * PI / 2; code that compares directions must allow for both ranges.
    EXPECT_EQ(0, ipt_direction(0, 0, 1, -5, &a));
    EXPECT_NEAR(a, -1.3734, 1e-4);
    EXPECT_EQ(ipt_direction(3, 3, 3, 3, &a), ST_BAD_ARG);
    EXPECT_EQ(a, 0);
}

TEST(IptPolar, NonPositiveRadiusGivesTheCentre) {
    ipt_t p{9, 9};
    EXPECT_EQ(ipt_polar(0, 1, &p), ST_BAD_ARG);
    EXPECT_EQ(p.x, 0);
    ipt_polar_at(10, 20, 0, 1, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    ipt_polar_at(0, 0, 1000, PI / 4, &p);
    EXPECT_EQ(p.x, 707);
    EXPECT_EQ(p.y, 707);
    // x would be 2000000000 + 707106781, above INT32_MAX, and is clamped; y is -2000000000 +
    // 707106781 and fits, so each coordinate saturates on its own.
    ipt_polar_at(2000000000, -2000000000, 1000000000, PI / 4, &p); // saturates at the range ends
    EXPECT_EQ(p.x, INT32_MAX);
    EXPECT_EQ(p.y, -1292893219);
}

TEST(IptRotate, QuarterTurnsAreExactAndOverflowIsRefused) {
    ipt_t p{};
    EXPECT_EQ(0, ipt_rotate(5, 0, PI / 2, &p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(0, ipt_rotate(5, 0, 2 * PI - 5e-11, &p));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(0, ipt_rotate(3, 4, -PI / 2, &p));
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, -3);
    // A non-finite angle (damaged data) turns nothing instead of making undefined integers.
    EXPECT_EQ(0, ipt_rotate(3, 4, std::numeric_limits<double>::quiet_NaN(), &p));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    p = {7, 7};
    // Turning by 45 degrees gives x = 0 but y of about 2.83e9. One coordinate out of range is
    // enough to refuse the pair, unlike ipt_polar_at, which clamps.
    EXPECT_EQ(ipt_rotate(2000000000, 2000000000, PI / 4, &p), ST_INT_OVERFLOW);
    EXPECT_EQ(p.x, 7) << "left unwritten";
    EXPECT_EQ(0, ipt_rotate_about(10, 10, 15, 10, PI, &p));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 10);
}

TEST(IptCircleCentre, CentreAndTurningDirection) {
    ipt_t c{};
    int32_t dir = 0;
    // The points run from the left over the top to the right, which is clockwise, hence -1.
    ASSERT_EQ(ipt_circle_centre(0, 0, 1000, 1000, 2000, 0, &c, &dir), ST_OK);
    EXPECT_EQ(c.x, 1000);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(dir, -1);
    EXPECT_NE(ipt_circle_centre(0, 0, 1, 0, 2, 0, &c, &dir), ST_OK) << "collinear";
}

TEST(IrectCorners, HalfSizesTruncate) {
    ipt_t c[4];
    // The first size, 3, runs along y and the second, 5, along x. Integer halves 1 and 2 give
    // 9..11 and 8..12; the corners go counter-clockwise from the lower left.
    irect_corners(10, 10, 3, 5, 0, c);
    const ipt_t expected[4] = {{8, 9}, {12, 9}, {12, 11}, {8, 11}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c[i].x, expected[i].x) << i;
        EXPECT_EQ(c[i].y, expected[i].y) << i;
    }
}

TEST(IElemBox, RectanglesAndTextsInIntegerUnits) {
    // Unturned, this spans 4000 in x and 2000 in y; the quarter turn swaps the extents, so x
    // reaches down to -1000 and y up to 2000.
    irect_t r{1, {0, 0}, 2000, 4000, PI / 2};
    ibox_t b{};
    EXPECT_EQ(ielem_box(ELEM_RECT, &r, &b), ST_OK);
    EXPECT_EQ(b.min.x, -1000);
    EXPECT_EQ(b.max.y, 2000);

    // The mark's box grows right and up from its point, by one size per character in x: 100 + 2 *
    // 10 = 120.
    imark_t m{{100, 100}, 10, 0, const_cast<char*>("AB")};
    EXPECT_EQ(0, ielem_box(ELEM_MARK, &m, &b));
    EXPECT_EQ(b.min.x, 100);
    EXPECT_EQ(b.max.x, 120);
    EXPECT_EQ(b.max.y, 110);

    itext_t t;
    EXPECT_EQ(0, itext_init(&t));
    t.x = 0;
    t.y = 0;
    t.width = 100;
    t.height = 200;
    t.pitch = 10;
    t.text = const_cast<char*>("ABC");
    EXPECT_EQ(0, ielem_box(ELEM_TEXT, &t, &b));
    EXPECT_EQ(b.max.x, 320) << "3 widths and 2 pitches";
    EXPECT_EQ(b.max.y, 200);
    ellarc_t e{};
    EXPECT_EQ(ielem_box(ELEM_ELLARC, &e, &b), ST_BAD_ARG);
}

} // namespace
