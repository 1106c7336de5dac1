#include "engine/element/circle_three_points.h"

#include "engine/element/segment_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct ThreePointCase {
    pt_t s, m, e;
    int32_t status;
    pt_t centre;
    int32_t dir;
};

class CircleThroughThreePoints : public ::testing::TestWithParam<ThreePointCase> {};

TEST_P(CircleThroughThreePoints, CentreAndDirection) {
    const ThreePointCase& c = GetParam();
    pt_t centre{};
    int32_t dir = 0;
    ASSERT_EQ(circle_from_3pts(c.s, c.m, c.e, &centre, &dir), c.status);
    if (c.status != 0)
        return;
    EXPECT_NEAR(centre.x, c.centre.x, 1e-9);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-9);
    EXPECT_EQ(dir, c.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircleThroughThreePoints,
    ::testing::Values(ThreePointCase{{1, 0}, {0, 1}, {-1, 0}, 0, {0, 0}, 1},
                      ThreePointCase{{1, 0}, {0, -1}, {-1, 0}, 0, {0, 0}, -1},
                      ThreePointCase{{1, 0}, {-1, 0}, {1, 0}, 0, {0, 0}, 1}, // closed
                      ThreePointCase{{5, 1}, {3, 3}, {1, 1}, 0, {3, 1}, 1},
                      ThreePointCase{{0, 0}, {1, 1}, {2, 2}, ST_NO_RESULT, {}, 0},
                      ThreePointCase{{0, 0}, {0, 5}, {0, 9}, ST_NO_RESULT, {}, 0}));

// The spans that choose the segment's axis: signed zeros are spans of zero, and a NaN
// coordinate anywhere never counts as apart.
struct ApartCase {
    pt_t p1, p2, p3;
    int32_t apart;
};

class ThreePointsApart : public ::testing::TestWithParam<ApartCase> {};

TEST_P(ThreePointsApart, ThirdPointAgainstTheOuterSegment) {
    const ApartCase& c = GetParam();
    int32_t apart = -1;
    pts3_not_collinear(c.p1, c.p2, c.p3, &apart);
    EXPECT_EQ(apart, c.apart);
}

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreePointsApart,
    ::testing::Values(ApartCase{{0, 0}, {10, 0}, {5, 2e-6}, 1},
                      ApartCase{{0, 0}, {10, 0}, {5, 5e-7}, 0},
                      ApartCase{{0, 0}, {2e-6, 5}, {0, 10}, 1}, // spread along y
                      ApartCase{{-0.0, 0}, {0.0, 3}, {0.0, 7}, 0},
                      ApartCase{{-0.0, -0.0}, {0.0, 0.0}, {0.0, -0.0}, 0},
                      ApartCase{{NOT_A_NUMBER, 0}, {10, 0}, {5, 1}, 0},
                      ApartCase{{0, 0}, {NOT_A_NUMBER, 0}, {5, 1}, 0},
                      ApartCase{{0, 0}, {10, 0}, {NOT_A_NUMBER, 1}, 0},
                      ApartCase{{0, NOT_A_NUMBER}, {10, 0}, {5, 1}, 0},
                      ApartCase{{0, 0}, {10, NOT_A_NUMBER}, {5, 1}, 0},
                      ApartCase{{0, 0}, {10, 0}, {5, NOT_A_NUMBER}, 0}));

TEST(CircleThroughThreePoints, ExtremesPickTheOuterPointsAsTheSegment) {
    const pt_t a{5, 0}, b{0, 1}, c{2, 7};
    line_t seg;
    pt_t third;
    pts3_x_extremes(&a, &b, &c, &seg, &third);
    EXPECT_EQ(seg.start.x, 0.0);
    EXPECT_EQ(seg.end.x, 5.0);
    EXPECT_EQ(third.y, 7.0);
    pts3_y_extremes(&a, &b, &c, &seg, &third);
    EXPECT_EQ(seg.start.y, 0.0);
    EXPECT_EQ(seg.end.y, 7.0);
    EXPECT_EQ(third.x, 0.0);
    // All x equal: the first and last points form the segment.
    const pt_t d{1, 0}, e{1, 9}, f{1, 4};
    pts3_x_extremes(&d, &e, &f, &seg, &third);
    EXPECT_EQ(seg.end.y, 4.0);
    EXPECT_EQ(third.y, 9.0);
}

// circumcentre as its public steps make it, each out of line: the spans along x and y, the
// segment of the extreme points along the wider one (the first found where values tie), the
// third point's distance from it, the two bisectors and their crossing.
int32_t circumcentre_by_steps(pt_t p1, pt_t p2, pt_t p3, pt_t* out) {
    const double dx =
        std::fmax(p1.x, std::fmax(p2.x, p3.x)) - std::fmin(p1.x, std::fmin(p2.x, p3.x));
    const double dy =
        std::fmax(p1.y, std::fmax(p2.y, p3.y)) - std::fmin(p1.y, std::fmin(p2.y, p3.y));
    const pt_t p[3] = {p1, p2, p3};
    int lo = 0;
    int hi = 0;
    for (int i = 1; i < 3; ++i) {
        const double v = dx > dy ? p[i].x : p[i].y;
        if (v > (dx > dy ? p[hi].x : p[hi].y))
            hi = i;
        if (v < (dx > dy ? p[lo].x : p[lo].y))
            lo = i;
    }
    const pt_t a = lo == hi ? p[0] : p[lo];
    const pt_t b = lo == hi ? p[2] : p[hi];
    const pt_t third = lo == hi ? p[1] : p[3 - lo - hi];
    double d = 0.0;
    pt_seg_distance(third.x, third.y, a.x, a.y, b.x, b.y, &d);
    if (!(d >= 1e-6))
        return ST_NO_RESULT;
    line_eq_t l1;
    line_eq_t l2;
    if (int32_t st = bisector_eq(p1, p2, &l1))
        return st;
    if (int32_t st = bisector_eq(p2, p3, &l2))
        return st;
    return line_eq_intersect(l1.a, l1.b, l1.c, l2.a, l2.b, l2.c, out);
}

struct Triple {
    pt_t p1, p2, p3;
};

// The status and the centre's bits (where one is written) against the steps' own.
void expect_as_steps(const Triple& t, const char* what) {
    pt_t got{-7.0, -7.0};
    pt_t want{-7.0, -7.0};
    const int32_t st = circumcentre(t.p1, t.p2, t.p3, &got);
    const int32_t want_st = circumcentre_by_steps(t.p1, t.p2, t.p3, &want);
    ASSERT_EQ(st, want_st) << what << " (" << t.p1.x << ", " << t.p1.y << ") (" << t.p2.x << ", "
                           << t.p2.y << ") (" << t.p3.x << ", " << t.p3.y << ")";
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << what << ": centre (" << got.x << ", " << got.y << ") against (" << want.x << ", "
        << want.y << ")";
}

// The edges of each step: the collinearity bound either side, ties along the chosen axis,
// equal spans, pairs on one axis (a bisector along the other), coincident points, bisectors
// all but parallel, signed zeros, NaN and coordinates far out.
TEST(Circumcentre, EdgeCasesAsItsSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Triple> cases = {
        {{1, 0}, {0, 1}, {-1, 0}},
        {{0, 0}, {10, 0}, {5, 1.0000001e-6}},
        {{0, 0}, {10, 0}, {5, 0.9999999e-6}},
        {{0, 0}, {10, 0}, {5, 1e-6}},
        {{0, 0}, {2e-6, 5}, {0, 10}},
        {{1, 0}, {1, 9}, {1, 4}},
        {{0, 0}, {1, 0}, {1, 1}},       // spans equal: the y form
        {{0, 0}, {1, 0}, {0, 1}},       // a pair on each axis
        {{0, 0}, {5e-7, 3}, {4, 3}},    // the first bisector along y alone
        {{0, 0}, {3, 5e-7}, {3, 4}},    // and along x alone
        {{0, 0}, {5e-7, 5e-7}, {4, 3}}, // a pair within the tolerance: the bisector fails
        {{2, 2}, {2, 2}, {2, 2}},
        {{0, 0}, {1e-5, 1e-5}, {2e-5, 2.0001e-5}},
        {{0, 0}, {1e-3, 2e-6}, {2e-3, 0}}, // near-parallel bisectors
        {{-0.0, 0}, {0.0, 3}, {3, -0.0}},
        {{nan, 0}, {10, 0}, {5, 1}},
        {{0, 0}, {10, nan}, {5, 1}},
        {{1e150, 1e150}, {-1e150, 1e150}, {1e150, -1e150}},
        {{1e-300, 0}, {0, 1e-300}, {-1e-300, 0}},
        {{123.4567, -89.0123}, {123.4568, -88.0123}, {124.4567, -89.0124}},
    };
    for (const Triple& t : cases)
        expect_as_steps(t, "case");
}

// Random points as the rebuild's fitted arcs give them (on circles of radii 1e-5 to 1e3, ends
// moved by up to a cell), near-collinear ones about the bound, and points on a 0.1 um grid
// (ties, pairs on one axis, coincident points).
TEST(Circumcentre, RandomPointsAsItsSteps) {
    std::mt19937_64 rng(20270102);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto coord = [&] { return (unit(rng) - 0.5) * 1000.0; };
    for (int i = 0; i < 12000; ++i) {
        const pt_t c{coord(), coord()};
        const double r = std::pow(10.0, -5.0 + 8.0 * unit(rng));
        Triple t{};
        pt_t* pts[3] = {&t.p1, &t.p2, &t.p3};
        for (pt_t* p : pts) {
            const double a = unit(rng) * 6.283185307179586;
            const double off = (unit(rng) - 0.5) * 2e-3 * unit(rng);
            *p = {c.x + (r + off) * std::cos(a), c.y + (r + off) * std::sin(a)};
        }
        expect_as_steps(t, "circle");
    }
    for (int i = 0; i < 6000; ++i) {
        const pt_t a{coord(), coord()};
        const double len = std::pow(10.0, -4.0 + 6.0 * unit(rng));
        const double ang = unit(rng) * 6.283185307179586;
        const pt_t b{a.x + len * std::cos(ang), a.y + len * std::sin(ang)};
        const double s = unit(rng);
        const double off = std::pow(10.0, -8.0 + 4.0 * unit(rng)) * (unit(rng) < 0.5 ? -1 : 1);
        const pt_t m{a.x + s * (b.x - a.x) - off * std::sin(ang),
                     a.y + s * (b.y - a.y) + off * std::cos(ang)};
        expect_as_steps({a, m, b}, "near a line");
        expect_as_steps({m, a, b}, "near a line, reordered");
    }
    std::uniform_int_distribution<int> grid(-6, 6);
    for (int i = 0; i < 6000; ++i) {
        const auto at = [&] { return pt_t{grid(rng) * 1e-7 * 5, grid(rng) * 1e-7 * 5}; };
        expect_as_steps({at(), at(), at()}, "grid");
    }
}

} // namespace
