/*
 * Pins down angles, distances, position codes and polygon tests for integer coordinates, with
 * results that must match exactly once rounded. Two parameterised suites hold the tables for
 * vector angles and for points against segments; the plain tests build arcs with iarc_make and
 * hand them to the position and distance calls. Results come back through output pointers, often
 * preset to a value that is not expected, so that an unwritten output shows. A change to rounding,
 * to a tolerance or to the meaning of a code will fail here.
 */
#include "engine/element/integer_geometry.h"

#include "engine/element/angles.h"
#include "engine/element/integer_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DirCase {
    int32_t dx, dy;
    double angle;
};

class IvecAngle : public ::testing::TestWithParam<DirCase> {};

TEST_P(IvecAngle, ExactAlongTheAxes) {
    double out = 9;
    EXPECT_EQ(ivec_angle(GetParam().dx, GetParam().dy, &out), 0);
    EXPECT_DOUBLE_EQ(out, GetParam().angle);
}

// The results do not keep to one turn counted from zero: straight down gives 3π/2, but (3, -3)
// gives -π/4. Code that compares angles has to normalise them first.
INSTANTIATE_TEST_SUITE_P(Cases, IvecAngle,
                         ::testing::Values(DirCase{5, 0, 0.0}, DirCase{-5, 0, K_PI},
                                           DirCase{0, 5, K_PI_2}, DirCase{0, -5, K_3PI_2},
                                           DirCase{3, -3, -K_PI / 4}));

TEST(IntegerGeometry, ZeroVectorAndFarApartPoints) {
    double out = 9;
    // A zero vector has no direction; the call refuses it and still overwrites the preset 9 with
    // 0.
    EXPECT_EQ(ivec_angle(0, 0, &out), ST_BAD_ARG);
    EXPECT_EQ(out, 0.0);
    // The difference of these coordinates does not fit 32 bits; the direction is still right.
    EXPECT_EQ(ipt_angle(2000000000, 0, -2000000000, 0, &out), 0);
    EXPECT_EQ(out, K_PI);
    EXPECT_EQ(ipt_dist(-2000000000, 0, 2000000000, 0), 2147483647); // saturates
    EXPECT_EQ(ipt_dist(0, 0, 1, 1), 1);
    EXPECT_EQ(ipt_dist(3, 4, 0, 0), 5);
}

TEST(IntegerArc, MakeFromEndsAndCentre) {
    const ipt_t s{1000000, 0}, e{0, 1000000}, c{0, 0};
    iarc_t arc{};
    EXPECT_EQ(iarc_make(&s, &e, &c, 1, &arc), 0);
    EXPECT_EQ(arc.radius, 1000000);
    EXPECT_EQ(arc.start_angle, 0.0);
    EXPECT_EQ(arc.end_angle, K_PI_2);
    // The middle lies at half the sweep, here 45 degrees: 1000000 * 0.7071068 rounds to 707107 on
    // both axes.
    EXPECT_EQ(arc.mid.x, 707107);
    EXPECT_EQ(arc.mid.y, 707107);
    EXPECT_EQ(0, iarc_make(&s, &s, &c, 1, &arc)); // closed: mid opposite the start
    EXPECT_EQ(arc.mid.x, -1000000);
    EXPECT_EQ(arc.mid.y, 0);
    const ipt_t s2{3, 4}, e2{0, 5};
    EXPECT_EQ(iarc_radius(&s2, &e2, &c), 5); // from the end, which shares x with the centre
    const ipt_t below{0, -7};
    // The centre has no direction from itself, yet it gets 3π/2, the same as a point straight
    // below, so the angle alone cannot tell them apart.
    EXPECT_EQ(iarc_point_angle(&c, &c), K_3PI_2);
    EXPECT_EQ(iarc_point_angle(&below, &c), K_3PI_2);
}

TEST(IntegerArc, EndsMatchWithinTwoUnits) {
    const ipt_t s{1000000, 0}, e{0, 1000000}, c{0, 0};
    iarc_t arc{};
    EXPECT_EQ(0, iarc_make(&s, &e, &c, 1, &arc));
    int32_t code = -1;
    // Off by 2 on both axes, about 2.83 in a straight line, and still taken as the start; 3 on
    // both axes is too far.
    ipt_iarc_where({1000002, 2}, arc, &code);
    EXPECT_EQ(code, 1);
    ipt_iarc_where({1000003, 3}, arc, &code);
    EXPECT_NE(code, 1);
    ipt_iarc_where({707107, 707107}, arc, &code);
    EXPECT_EQ(code, 0);
    // On the circle but past the sweep. The end is 90 degrees away and the start 180, so the code
    // is 4 for the end's side; the next point is nearer the start and gets 3.
    ipt_iarc_where({-1000000, 0}, arc, &code);
    EXPECT_EQ(code, 4);
    ipt_iarc_where({0, -1000000}, arc, &code);
    EXPECT_EQ(code, 3);
    iarc_t cw{};
    EXPECT_EQ(0, iarc_make(&e, &s, &c, -1, &cw));
    ipt_iarc_where({-1000000, 0}, cw, &code);
    EXPECT_EQ(code, 3); // nearer the clockwise arc's own start
}

struct SegWhereCase {
    ipt_t p, s, e;
    int32_t code;
};

class IptSegWhere : public ::testing::TestWithParam<SegWhereCase> {};

TEST_P(IptSegWhere, ExactCodes) {
    int32_t code = -1;
    ipt_seg_where(GetParam().p, GetParam().s, GetParam().e, &code);
    EXPECT_EQ(code, GetParam().code);
}

// Code 0 does not prove that a point lies on a slanted segment: (2, 8) is well off the diagonal
// from (0, 0) to (10, 10) but inside its box, and gets 0. (-1, 11) also projects onto (5, 5), but
// lies outside the box and gets 7.
INSTANTIATE_TEST_SUITE_P(Cases, IptSegWhere,
                         ::testing::Values(SegWhereCase{{0, 0}, {0, 0}, {10, 0}, 1},
                                           SegWhereCase{{10, 0}, {0, 0}, {10, 0}, 2},
                                           SegWhereCase{{5, 0}, {0, 0}, {10, 0}, 0},
                                           SegWhereCase{{-1, 0}, {0, 0}, {10, 0}, 3},
                                           SegWhereCase{{11, 0}, {0, 0}, {10, 0}, 4},
                                           SegWhereCase{{2, 8}, {0, 0}, {10, 10}, 0},
                                           SegWhereCase{{-1, 11}, {0, 0}, {10, 10}, 7}));

TEST(IntegerDistances, SegmentsArcsAndCircles) {
    int32_t d = -1;
    ipt_seg_distance({0, 10}, {0, 0}, {0, 5}, &d);
    EXPECT_EQ(d, 5);
    ipt_seg_distance({3, 2}, {0, 0}, {0, 5}, &d);
    EXPECT_EQ(d, 3);
    // The foot of the perpendicular would be at x = 13, beyond the segment, so the distance runs
    // to the end (10, 0): sides 3 and 4 give 5.
    ipt_seg_distance({13, 4}, {0, 0}, {10, 0}, &d);
    EXPECT_EQ(d, 5);
    ipt_seg_distance_alt({0, 10}, {0, 0}, {10, 10}, &d);
    EXPECT_EQ(d, 7); // 7.07 rounded
    EXPECT_EQ(ipt_circle_distance({0, 0}, 3, {0, 0}, 0, &d), ST_BAD_ARG);
    // Measured to the rim, not the centre: 13 - 10 = 3.
    EXPECT_EQ(ipt_circle_distance({13, 0}, 3, {0, 0}, 10, &d), 0);
    EXPECT_EQ(d, 3);
    const ipt_t s{10, 0}, e{0, 10}, c{0, 0};
    iarc_t arc{};
    EXPECT_EQ(0, iarc_make(&s, &e, &c, 1, &arc));
    ipt_iarc_distance({20, 0}, arc, &d);
    EXPECT_EQ(d, 10);
    ipt_iarc_distance({0, -20}, arc, &d); // off the sweep: the nearer end
    EXPECT_EQ(d, ipt_dist(0, -20, 10, 0));
    int32_t where = -1;
    icircle_point_where({10, 0}, 3, {0, 0}, 10, &where);
    EXPECT_EQ(where, 0);
    icircle_point_where({25, 0}, 3, {0, 0}, 10, &where);
    EXPECT_EQ(where, 6);
}

TEST(IntegerPolygon, InsideOutsideAndBoundary) {
    const ipt_t square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}; // no closing vertex
    EXPECT_EQ(ipt_in_polygon({5, 5}, 8, 4, square), 1);
    EXPECT_EQ(ipt_in_polygon({15, 5}, 8, 4, square), -1);
    EXPECT_EQ(ipt_in_polygon({10, 10}, 8, 4, square), 0);
    EXPECT_EQ(ipt_in_polygon({5, 0}, 8, 4, square), 0);
    // Here the first vertex is repeated and counted, while the square leaves its last edge
    // implied; both forms must work. On the slanted edge x + y = 10, so (6, 6) is outside and (5,
    // 5) on the boundary.
    const ipt_t triangle[4] = {{0, 0}, {10, 0}, {0, 10}, {0, 0}};
    EXPECT_EQ(ipt_in_polygon({2, 2}, 8, 4, triangle), 1);
    EXPECT_EQ(ipt_in_polygon({6, 6}, 8, 4, triangle), -1);
    EXPECT_EQ(ipt_in_polygon({5, 5}, 8, 4, triangle), 0);
}

TEST(IntegerGeometry, SideAndPolarPoint) {
    int32_t side = 9;
    ipt_side({0, 1}, {0, 0}, {10, 0}, &side);
    EXPECT_EQ(side, 1);
    // A point on the line itself gets -1, not 0, so -1 does not prove that a point is off the
    // line.
    ipt_side({5, 0}, {0, 0}, {10, 0}, &side);
    EXPECT_EQ(side, -1);
    ipt_t out{};
    const ipt_t centre{100, 100};
    // The distance is added to the centre, 100 - 1000000 = -999900; the tiny sine of K_PI must
    // vanish in rounding to leave y at 100.
    ipt_polar_at_mm(&centre, 1000000, K_PI, &out);
    EXPECT_EQ(out.x, -999900);
    EXPECT_EQ(out.y, 100);
}

} // namespace
