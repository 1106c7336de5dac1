/*
 * Checks how lines and arcs in floating-point coordinates are lengthened, shortened or set to a
 * given length, with one end moving and the other staying put. Tables of cases run through
 * geo_extend, which takes the element kind, while single tests also call the line and arc
 * functions directly. Records are changed in place, so tests with several calls depend on their
 * order. Computed points are compared within a tolerance, and closed arcs are compared exactly.
 */
#include "engine/kernel/length_change.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One call on the line from (0, 0) to (10, 0): end 1 moves the end point and 0 the start, mode 1
// lengthens and 0 shortens.
struct LineCase {
    const char* name;
    int32_t end;
    int32_t mode;
    double amount;
    line_t expect;
};

class LineExtend : public testing::TestWithParam<LineCase> {};

TEST_P(LineExtend, MovesOneEndAlongTheLine) {
    const LineCase& c = GetParam();
    line_t line{{0, 0}, {10, 0}};
    ASSERT_EQ(geo_extend(ELEM_LINE, &line, c.end, c.mode, c.amount), 0);
    EXPECT_NEAR(line.start.x, c.expect.start.x, 1e-12);
    EXPECT_NEAR(line.end.x, c.expect.end.x, 1e-12);
    EXPECT_EQ(line.end.y, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineExtend,
                         testing::Values(LineCase{"LengthenEnd", 1, 1, 2, {{0, 0}, {12, 0}}},
                                         LineCase{"ShortenEnd", 1, 0, 2, {{0, 0}, {8, 0}}},
                                         LineCase{
                                             "ShortenPastTheStart", 1, 0, 15, {{0, 0}, {0, 0}}},
                                         LineCase{"LengthenStart", 0, 1, 3, {{-3, 0}, {10, 0}}},
                                         LineCase{"ZeroAmount", 1, 1, 0, {{0, 0}, {10, 0}}},
                                         LineCase{"NegativeAmount", 1, 0, -4, {{0, 0}, {10, 0}}}),
                         [](const testing::TestParamInfo<LineCase>& i) { return i.param.name; });

TEST(LengthChange, BothEndsShortenTheStartFirst) {
    line_t line{{0, 0}, {10, 0}};
    EXPECT_EQ(0, geo_extend_both(ELEM_LINE, &line, 0, 1));
    EXPECT_NEAR(line.start.x, 1, 1e-12);
    EXPECT_NEAR(line.end.x, 9, 1e-12);
}

TEST(LengthChange, ZeroLengthLineGrowsAlongX) {
    line_t line{{2, 2}, {2, 2}};
    // Equal ends give no direction to extend along, so the x axis is used: 2 + 3 = 5, with y
    // unchanged.
    EXPECT_EQ(0, line_extend(&line, 1, 1, 3));
    EXPECT_NEAR(line.end.x, 5, 1e-12);
    EXPECT_NEAR(line.end.y, 2, 1e-12);
}

TEST(LengthChange, NullRecordsAreRefused) {
    EXPECT_EQ(line_extend(nullptr, 1, 1, 1), ST_BAD_ARG);
    EXPECT_EQ(arc_extend(nullptr, 1, 1, 1), ST_BAD_ARG);
}

// The end and mode codes are those of LineCase. Expected angles lie within one turn, so a start
// moved back from 0 by 45 degrees is listed as 315, not -45.
struct ArcCase {
    const char* name;
    int32_t dir;
    int32_t end;
    int32_t mode;
    double start_deg; // expected angles of the rebuilt arc
    double end_deg;
};

class ArcExtend : public testing::TestWithParam<ArcCase> {};

// A quarter arc of radius 10 between 0 and 90 degrees, changed by 10 * pi / 4 (45 degrees).
TEST_P(ArcExtend, StepsTheEndAlongTheCircle) {
    const ArcCase& c = GetParam();
    arc_t a;
    // The ends are swapped for the clockwise arc so that both directions cover the same quarter;
    // clockwise from (10, 0) to (0, 10) would cover three quarters.
    if (c.dir == 1)
        EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &a));
    else
        EXPECT_EQ(0, arc_make({0, 10}, {10, 0}, {0, 0}, -1, &a));
    // Amounts are lengths along the circle: 10 * pi / 4 divided by the radius 10 is pi / 4, or 45
    // degrees. Clockwise from 90 to 0, lengthening the end therefore reaches 315.
    ASSERT_EQ(geo_extend(ELEM_ARC, &a, c.end, c.mode, 10 * K_PI / 4), 0);
    EXPECT_NEAR(a.start_angle, c.start_deg * K_PI / 180, 1e-12);
    EXPECT_NEAR(a.end_angle, c.end_deg * K_PI / 180, 1e-12);
    EXPECT_EQ(a.dir, c.dir);
    EXPECT_NEAR(a.radius, 10, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcExtend,
                         testing::Values(ArcCase{"CcwLengthenEnd", 1, 1, 1, 0, 135},
                                         ArcCase{"CcwShortenEnd", 1, 1, 0, 0, 45},
                                         ArcCase{"CcwLengthenStart", 1, 0, 1, 315, 90},
                                         ArcCase{"CcwShortenStart", 1, 0, 0, 45, 90},
                                         ArcCase{"CwLengthenEnd", -1, 1, 1, 90, 315},
                                         ArcCase{"CwShortenStart", -1, 0, 0, 45, 0}),
                         [](const testing::TestParamInfo<ArcCase>& i) { return i.param.name; });

TEST(LengthChange, QuarterArcLengthenedByAQuarterBecomesAHalf) {
    arc_t a;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &a));
    EXPECT_EQ(0, arc_extend(&a, 1, 1, 10 * K_PI / 2));
    EXPECT_NEAR(a.end.x, -10, 1e-9);
    EXPECT_NEAR(a.end.y, 0, 1e-9);
    EXPECT_NEAR(a.end_angle, K_PI, 1e-12);
}

TEST(SetLength, LinesKeepTheirFixedEnd) {
    line_t line{{0, 0}, {3, 4}};
    geo_set_length(ELEM_LINE, &line, 10);
    EXPECT_NEAR(line.end.x, 6, 1e-12);
    EXPECT_NEAR(line.end.y, 8, 1e-12);
    geo_set_length_from_end(ELEM_LINE, &line, 5);
    EXPECT_NEAR(line.start.x, 3, 1e-12);
    EXPECT_NEAR(line.start.y, 4, 1e-12);
    // A negative length counts as zero, so the end lands exactly on the start, which the call
    // before left at (3, 4).
    geo_set_length(ELEM_LINE, &line, -1);
    EXPECT_EQ(line.end.x, line.start.x);
}

TEST(SetLength, ArcsFromEitherEnd) {
    arc_t a;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &a));
    geo_set_length(ELEM_ARC, &a, 10 * K_PI);
    EXPECT_NEAR(a.end.x, -10, 1e-9);
    EXPECT_NEAR(a.end_angle, K_PI, 1e-12);
    // The arc now runs from 0 to pi. A length of 5 * pi at radius 10 is a quarter turn, measured
    // back from the fixed end, so the start moves to pi / 2, the point (0, 10).
    geo_set_length_from_end(ELEM_ARC, &a, 10 * K_PI / 2);
    EXPECT_NEAR(a.start.x, 0, 1e-9);
    EXPECT_NEAR(a.start.y, 10, 1e-9);
    EXPECT_NEAR(a.start_angle, K_PI_2, 1e-12);
}

TEST(SetLength, AWholeTurnOrMoreClosesTheArc) {
    arc_t a;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &a));
    arc_t b = a;
    // The full circle is about 62.8 long, so 100 is more than a turn. The moving end must then
    // equal the fixed one exactly, in both point and angle.
    arc_set_length(&a, 100);
    EXPECT_EQ(a.end.x, a.start.x);
    EXPECT_EQ(a.end.y, a.start.y);
    EXPECT_EQ(a.end_angle, a.start_angle);
    arc_set_length_from_end(&b, 100);
    EXPECT_EQ(b.start.x, b.end.x);
    EXPECT_EQ(b.start_angle, b.end_angle);
}

// Small arcs are set like any other, from either end.
TEST(SetLength, TinyArcsChangeFromTheEndToo) {
    arc_t a;
    EXPECT_EQ(0, arc_make({0.001, 0}, {0, 0.001}, {0, 0}, 1, &a));
    // Half a turn back from the end at 90 degrees puts the start at -90 degrees, the point (0,
    // -0.001).
    arc_set_length_from_end(&a, 0.001 * K_PI);
    EXPECT_NEAR(a.start.x, 0, 1e-12);
    EXPECT_NEAR(a.start.y, -0.001, 1e-12);
}

} // namespace
