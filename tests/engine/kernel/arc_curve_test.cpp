#include "engine/element/arc_curve_distance.h"
#include "engine/element/arc_curve_points.h"

#include "engine/element/arc.h"
#include "engine/element/circle_circle.h"
#include "engine/element/line_curve_distance.h"
#include "engine/element/line_curve_points.h"
#include "pair_expectations.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

namespace {

arc_t arc_of(pt_t s, pt_t e, pt_t c, int32_t dir = 1) {
    arc_t a;
    EXPECT_EQ(0, arc_make(s, e, c, dir, &a));
    return a;
}

const arc_t kUpper = arc_of({5, 0}, {-5, 0}, {0, 0}); // upper half, radius 5

struct ArcArcCase {
    arc_t b;
    int32_t flag_status, flag_count;
    int32_t flag0, flag1;
    int32_t on_both;
    int32_t relation;
};

class ArcArcPoints : public ::testing::TestWithParam<ArcArcCase> {};

TEST_P(ArcArcPoints, FlagsPointsAndRelation) {
    const ArcArcCase& c = GetParam();
    int32_t count = -1;
    pt_t pts[2];
    int32_t flags[2];
    EXPECT_EQ(qvsct_arc_arc_points_flag(kUpper, c.b, &count, pts, flags), c.flag_status);
    ASSERT_EQ(count, c.flag_count);
    if (count > 0) {
        EXPECT_EQ(flags[0], c.flag0);
    }
    if (count > 1) {
        EXPECT_EQ(flags[1], c.flag1);
    }
    EXPECT_EQ(0, qvsct_arc_arc_points(kUpper, c.b, &count, pts));
    EXPECT_EQ(count, c.on_both);
    int32_t relation = -1;
    EXPECT_EQ(0, qvsct_arc_arc_relation(kUpper, c.b, &relation));
    EXPECT_EQ(relation, c.relation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcArcPoints,
    ::testing::Values(
        ArcArcCase{arc_of({13, 0}, {3, 0}, {8, 0}), 0, 2, 0, 2, 1, 0}, // cross at (4, 3)
        ArcArcCase{arc_of({-5, 0}, {5, 0}, {0, 0}), 0, 2, 0, 0, 2, 0}, // lower half
        ArcArcCase{arc_of({0, 5}, {-5, 0}, {0, 0}), QVSCT_SAME_CIRCLE, 1, 0, 2, 1, 1},
        ArcArcCase{arc_of({0, -5}, {5, 0}, {0, 0}), QVSCT_SAME_CIRCLE, 1, 0, 2, 1, 1},
        // the left half shares no end: no circle point, but the upper half's end lies on it
        ArcArcCase{arc_of({0, 5}, {0, -5}, {0, 0}), QVSCT_SAME_CIRCLE, 0, 2, 2, 1, 1},
        ArcArcCase{arc_of({0, -5}, {0, 5}, {0, 0}, -1), QVSCT_SAME_CIRCLE, 0, 2, 2, 1, 1},
        // touching circles: the touching point (0, -5) lies on the small arc only
        ArcArcCase{arc_of({1, -6}, {-1, -6}, {0, -6}), 0, 1, 2, 2, 0, 2},
        // one circle, boxes apart
        ArcArcCase{arc_of({-4, -3}, {4, -3}, {0, 0}), QVSCT_SAME_CIRCLE, 0, 2, 2, 0, 2}));

TEST(ArcArcRelation, OneCircleWithSweepsApart) {
    const arc_t first_quadrant = arc_of({5, 0}, {0, 5}, {0, 0});
    const arc_t third_quadrant = arc_of({-5, 0}, {0, -5}, {0, 0});
    int32_t relation = -1;
    EXPECT_EQ(0, qvsct_arc_arc_relation(first_quadrant, third_quadrant, &relation));
    EXPECT_EQ(relation, 3);
}

TEST(ArcArcPoints, OverlapOnOneCircleReportsAnEndLyingOnTheOther) {
    const arc_t a = arc_of({5, 0}, {-5, 0}, {0, 0}); // 0 to pi
    int32_t count = -1;
    pt_t pts[2];
    int32_t flags[2];
    // From pi/4 to about 4.07 rad: overlaps a without sharing an end.
    const arc_t far_b = arc_of({std::sqrt(12.5), std::sqrt(12.5)}, {-3, -4}, {0, 0});
    EXPECT_EQ(qvsct_arc_arc_points_flag(a, far_b, &count, pts, flags), QVSCT_SAME_CIRCLE);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(0, qvsct_arc_arc_points(a, far_b, &count, pts));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(pts[0].x, -5.0); // a's end lies on far_b
}

TEST(ArcCirclePoints, CircleFirstOrder) {
    const circle_t c{1, {8, 0}, 5};
    int32_t count = -1;
    pt_t pts[2];
    int32_t flags[2];
    EXPECT_EQ(0, qvsct_arc_circle_points_flag(kUpper, c, &count, pts, flags));
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(pts[0].y, -3.0, 1e-9);
    EXPECT_EQ(flags[0], 2);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(0, qvsct_arc_circle_points(kUpper, c, &count, pts));
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(pts[0].y, 3.0, 1e-9);
    int32_t code = -1;
    EXPECT_EQ(0, qvsct_arc_circle_relation(kUpper, c, &code));
    EXPECT_EQ(code, 0);
}

struct DistanceCase {
    arc_t a, b;
    double distance;
    pt_t on_a, on_b;
};

class ArcArcDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ArcArcDistance, CaseSplitOnTheCircles) {
    const DistanceCase& c = GetParam();
    ptvec_t v{};
    double d = -1;
    EXPECT_EQ(0, qvsct_arc_arc_distance(c.a, c.b, &d, &v));
    EXPECT_NEAR(d, c.distance, 1e-9);
    expect_pair(v, c.on_a, c.on_b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcArcDistance,
    ::testing::Values(
        DistanceCase{kUpper, arc_of({25, 0}, {15, 0}, {20, 0}), 10.0, {5, 0}, {15, 0}},
        DistanceCase{arc_of({0, 5}, {-5, 0}, {0, 0}),
                     arc_of({25, 0}, {20, 5}, {20, 0}),
                     20.0,
                     {0, 5},
                     {20, 5}},
        DistanceCase{kUpper, arc_of({13, 0}, {3, 0}, {8, 0}), 0.0, {4, 3}, {4, 3}},
        DistanceCase{arc_of({10, 0}, {-10, 0}, {0, 0}),
                     arc_of({5, 0}, {-1, 0}, {2, 0}),
                     5.0,
                     {10, 0},
                     {5, 0}},
        DistanceCase{kUpper, arc_of({-5, 0}, {-9, 3}, {-7, 0}), 0.0, {-5, 0}, {-5, 0}},
        // the second arc never completed: measured as its chord
        DistanceCase{kUpper, arc_t{{-2, 8}, {}, {2, 8}, {}, -1.0, 1, 0, 0}, 3.0, {0, 5}, {0, 8}}));

struct CircleDistanceCase {
    circle_t circle;
    double distance;
    pt_t on_arc, on_circle;
};

class ArcCircleDistance : public ::testing::TestWithParam<CircleDistanceCase> {};

TEST_P(ArcCircleDistance, FacingOrNearerEnd) {
    const CircleDistanceCase& c = GetParam();
    ptvec_t v{};
    double d = -1;
    EXPECT_EQ(qvsct_arc_circle_distance(kUpper, c.circle, &d, &v), 0);
    EXPECT_NEAR(d, c.distance, 1e-9);
    expect_pair(v, c.on_arc, c.on_circle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcCircleDistance,
    ::testing::Values(CircleDistanceCase{{1, {20, 0}, 5}, 10.0, {5, 0}, {15, 0}},
                      CircleDistanceCase{{1, {0, -20}, 5},
                                         std::sqrt(425.0) - 5,
                                         {-5, 0},
                                         {-25 / std::sqrt(425.0), -20 + 100 / std::sqrt(425.0)}},
                      CircleDistanceCase{{1, {0, 12}, 5}, 2.0, {0, 5}, {0, 7}}));

TEST(ArcCircleDistance, BadRadius) {
    double d = -1;
    EXPECT_EQ(qvsct_arc_circle_distance(kUpper, {1, {0, 0}, 0}, &d, nullptr), ST_BAD_STATE);
}

} // namespace

namespace {

// Distances that exact arithmetic settles: the nearest pair of two arcs on circles apart, of
// arcs on circles that touch at board scale, and of a closed arc against a segment.
struct ExactDistanceCase {
    const char* name;
    arc_t a, b;
    double distance;
};

void PrintTo(const ExactDistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class ArcArcExactDistance : public ::testing::TestWithParam<ExactDistanceCase> {};

TEST_P(ArcArcExactDistance, MatchesTheExactValue) {
    const ExactDistanceCase& c = GetParam();
    double d = -1;
    EXPECT_EQ(qvsct_arc_arc_distance(c.a, c.b, &d, nullptr), 0);
    EXPECT_NEAR(d, c.distance, 1e-9) << c.name;
    EXPECT_EQ(qvsct_arc_arc_distance(c.b, c.a, &d, nullptr), 0);
    EXPECT_NEAR(d, c.distance, 1e-9) << c.name << ", reversed roles";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcArcExactDistance,
    ::testing::Values(
        // The ends nearest each other, not those nearest the other centre.
        ExactDistanceCase{"apart, nearest ends", arc_of({0, -13}, {5, -8}, {0, -8}),
                          arc_of({5, -3}, {0, -2}, {5, 10}), 5.0},
        // B faces A's centre, but the nearest point of B's circle lies outside B's sweep.
        ExactDistanceCase{"apart, facing but off the sweep", arc_of({8, 0}, {0, 0}, {4, 3}),
                          arc_of({2, -7}, {7, -2}, {7, -7}, -1), std::sqrt(5.0)},
        // Externally tangent at board scale: the tangent point lies on both arcs.
        ExactDistanceCase{"tangent at board scale",
                          arc_of({-1759.5226128226166, -1826.2005588564421},
                                 {-683.71866768999996, -1185.1300688700001},
                                 {-1221.6206402578673, -1505.6653138638162}, -1),
                          arc_of({-2657.1293578468931, -1178.5938924414429},
                                 {-2369.492547013213, -571.08937874676701},
                                 {-2209.5586955827157, -1018.660041010945}),
                          0.0},
        // A closed arc is its whole circle; the other arc misses the two crossings.
        ExactDistanceCase{
            "closed arc, the other missing the crossings", arc_of({5, 0}, {5, 4e-7}, {0, 0}),
            arc_of({8 + 2.5 * std::sqrt(3.0), -2.5}, {8 + 2.5 * std::sqrt(3.0), 2.5}, {8, 0}),
            std::sqrt(89 + 40 * std::sqrt(3.0)) - 5}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ClosedArc, IsOneWholeCircleForDistanceAndCrossings) {
    // Ends within the point tolerance: the same whole circle for both questions.
    const arc_t closed = arc_of({6, 8}, {5.9999992, 8.0000006}, {0, 0});
    const line_t seg = {{0, 0}, {20, -5}};
    double d = -1;
    EXPECT_EQ(qvsct_line_arc_distance(seg, closed, &d, nullptr), 0);
    EXPECT_NEAR(d, 0.0, 1e-9);
    int32_t count = -1;
    pt_t pts[2];
    EXPECT_EQ(qvsct_line_arc_points(seg, closed, &count, pts), 0);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(std::hypot(pts[0].x, pts[0].y), 10.0, 1e-9);
}

TEST(LineCircle, TouchingIsDecidedInMillimetresAtEveryScale) {
    const struct {
        circle_t circle;
        double y; // of a segment across the circle's top, from x = -2r to 2r
        int32_t count;
    } cases[] = {{{1, {0, 0}, 0.003}, 0.0031, 0},     // tiny circle, 0.1 um below the segment
                 {{1, {0, 0}, 0.003}, 0.0030005, 1},  // tiny circle touching
                 {{1, {0, 0}, 0.003}, 0.0029, 2},     // tiny circle crossed
                 {{1, {0, 0}, 1000}, 1000 - 1e-7, 1}, // board scale, touching
                 {{1, {0, 0}, 1000}, 1000.01, 0},     // board scale, 10 um apart
                 {{1, {0, 0}, 1000}, 999.99, 2}};     // board scale, crossed
    for (const auto& c : cases) {
        const double r = c.circle.radius;
        const line_t seg{{-2 * r, c.y}, {2 * r, c.y}};
        int32_t count = -1;
        pt_t pts[2];
        EXPECT_EQ(qvsct_line_circle_points(seg, c.circle, &count, pts), 0);
        EXPECT_EQ(count, c.count) << r << " " << c.y;
        double d = -1;
        EXPECT_EQ(qvsct_line_circle_distance(seg, c.circle, &d, nullptr), 0);
        EXPECT_NEAR(d, std::max(c.y - r, 0.0), 1e-6) << r << " " << c.y;
    }
}

TEST(CircleCircle, TouchingIsDecidedInMillimetresAtEveryScale) {
    const struct {
        circle_t a, b;
        int32_t count;
    } cases[] = {{{1, {0, 0}, 0.01}, {1, {0.05, 0}, 0.01}, 0},     // tiny circles apart
                 {{1, {0, 0}, 0.03}, {1, {0.002, 0}, 0.01}, 0},    // tiny circles nested
                 {{1, {0, 0}, 0.01}, {1, {0.02, 0}, 0.01}, 1},     // tiny circles touching
                 {{1, {0, 0}, 1000}, {1, {2000, 0}, 1000}, 1},     // board scale, touching
                 {{1, {0, 0}, 1000}, {1, {2000.01, 0}, 1000}, 0},  // board scale, 10 um apart
                 {{1, {0, 0}, 1000}, {1, {1999.99, 0}, 1000}, 2}}; // board scale, crossing
    for (const auto& c : cases) {
        int32_t count = -1;
        pt_t pts[2];
        EXPECT_EQ(qvsct_circle_circle_points(c.a, c.b, &count, pts), 0);
        EXPECT_EQ(count, c.count) << c.a.radius << " " << c.b.centre.x;
    }
}

} // namespace
