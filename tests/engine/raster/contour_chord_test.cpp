// The rebuild's chord test (rbld_chord_test): when an arc piece from a to b is drawn as its
// chord, on a table of quarter arcs either way round, with the traced points at, near and past
// the arc's ends; and its answer for a piece of a whole circle asked without the arc
// (rbld_circle_chord_test) against the answer for the full-turn arc itself.
#include "engine/raster/contour_rebuild.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The traced points' distance from the arc that still counts as on an end.
constexpr double CELL = 0.05;

pt_t at(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

struct chord_case_t {
    const char* name;
    int32_t dir; // 1: the quarter from (1, 0) to (0, 1); -1: back from (0, 1) to (1, 0)
    pt_t a;
    pt_t b;
    double t;
    int32_t want;
};

TEST(ContourChordTest, ArcPiecesAgainstTheirChords) {
    const double quarter = std::acos(-1.0) / 2;
    const chord_case_t cases[] = {
        {"the ends coincide", 1, at(0.5), at(0.5), 0.01, 1},
        {"b before a", 1, at(1.2), at(0.6), 0.01, 1},
        {"b before a, clockwise", -1, at(0.5), at(1.0), 0.01, 1},
        {"a after b, clockwise", -1, at(1.0), at(0.5), 0.01, 0},
        {"the whole arc, farther apart than t", 1, at(0), at(quarter), 0.1, 0},
        {"a short piece near its chord", 1, at(0.5), at(0.7), 1.0, 1},
        {"a near the end, b on it", 1, at(quarter - 0.02), at(quarter), 1.0, 1},
        {"both near the start: a counts as the start, b goes the long way", 1, at(0.02), at(0.01),
         1.0, 0},
        {"a near the start, b before the start, off the arc", 1, at(0.03), at(-0.3), 1.0, 0},
        {"a near the start, b near the end", 1, at(0.01), at(quarter - 0.01), 0.1, 0},
    };
    for (const chord_case_t& c : cases) {
        arc_t arc{};
        const pt_t first = c.dir == 1 ? pt_t{1, 0} : pt_t{0, 1};
        const pt_t last = c.dir == 1 ? pt_t{0, 1} : pt_t{1, 0};
        ASSERT_EQ(arc_make(first, last, {0, 0}, c.dir, &arc), 0) << c.name;
        const elem_t e{ELEM_ARC, &arc};
        EXPECT_EQ(rbld_chord_test(&e, c.a, c.b, c.t, CELL), c.want) << c.name;
    }
}

// The chord test asked with its bounds first answers as with its backward test first, and
// raises what that raises: on traced pairs about random arcs either way round (near their ends,
// past them, far apart, one on the other), and where a point or an end lies at the centre,
// where the backward test fails and raises.
int32_t answer_and_status(const arc_t& arc, pt_t a, pt_t b, double t, bool bounds_first,
                          int32_t* status) {
    const elem_t e{ELEM_ARC, const_cast<arc_t*>(&arc)};
    err_clear();
    const int32_t answer = rbld_chord_test(&e, a, b, t, CELL, bounds_first);
    *status = err_last();
    return answer;
}

TEST(ContourChordTest, TheBoundsAskedFirstGiveTheSameAnswer) {
    // A point at the centre a radian's arc from the other, both within t: the bounds hold,
    // and the backward test, asked first, raises on the centre.
    const pt_t centre{0.4, -0.2};
    const double r = 0.3;
    const pt_t on{centre.x + r * std::cos(1.0), centre.y + r * std::sin(1.0)};
    const struct {
        int32_t dir;
        pt_t a;
        pt_t b;
    } at_centre[] = {{1, centre, on}, {-1, on, centre}, {1, centre, centre}, {-1, centre, on}};
    for (const auto& c : at_centre) {
        const double from = c.dir == 1 ? -0.5 : 2.0;
        const double to = c.dir == 1 ? 2.0 : -0.5;
        arc_t arc{};
        ASSERT_EQ(arc_make({centre.x + r * std::cos(from), centre.y + r * std::sin(from)},
                           {centre.x + r * std::cos(to), centre.y + r * std::sin(to)}, centre,
                           c.dir, &arc),
                  0);
        int32_t status_first = 0;
        int32_t status_bounds = 0;
        const int32_t backward_first = answer_and_status(arc, c.a, c.b, 0.5, false, &status_first);
        const int32_t bounds_first = answer_and_status(arc, c.a, c.b, 0.5, true, &status_bounds);
        EXPECT_EQ(bounds_first, backward_first);
        EXPECT_EQ(status_bounds, status_first);
    }
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> radius(0.05, 3.0);
    std::uniform_real_distribution<double> angle(-4.0, 8.0);
    std::uniform_real_distribution<double> sweep(0.05, 6.0);
    std::uniform_real_distribution<double> along(-0.3, 1.3);
    std::uniform_real_distribution<double> off(-CELL, CELL);
    const double ts[] = {0.01, 0.1, 0.5, 2.0};
    int32_t asked_either_way = 0;
    for (int32_t k = 0; k < 4000; ++k) {
        const pt_t centre{along(random) * 10, along(random) * 10};
        const double r = radius(random);
        const int32_t dir = k % 2 == 0 ? 1 : -1;
        const double from = angle(random);
        const double to = from + dir * sweep(random);
        const pt_t first{centre.x + r * std::cos(from), centre.y + r * std::sin(from)};
        const pt_t last{centre.x + r * std::cos(to), centre.y + r * std::sin(to)};
        arc_t arc{};
        ASSERT_EQ(arc_make(first, last, centre, dir, &arc), 0);
        const auto traced = [&](double f) {
            const double at = from + f * (to - from);
            const double rr = r + off(random);
            return pt_t{centre.x + rr * std::cos(at), centre.y + rr * std::sin(at)};
        };
        pt_t a = traced(along(random));
        pt_t b = k % 5 == 0 ? a : traced(along(random));
        if (k % 97 == 0)
            a = centre; // the backward test fails on a, and raises
        if (k % 89 == 0)
            b = centre;
        const double t = ts[k % 4];
        int32_t status_first = 0;
        int32_t status_bounds = 0;
        const int32_t backward_first = answer_and_status(arc, a, b, t, false, &status_first);
        const int32_t bounds_first = answer_and_status(arc, a, b, t, true, &status_bounds);
        ASSERT_EQ(bounds_first, backward_first) << k;
        ASSERT_EQ(status_bounds, status_first) << k;
        asked_either_way += backward_first;
    }
    // Both answers are common among the pairs.
    EXPECT_GT(asked_either_way, 400);
    EXPECT_LT(asked_either_way, 3600);
    err_clear();
}

TEST(ContourChordTest, OnlyArcsAreAsked) {
    line_t line{{0, 0}, {1, 0}};
    const elem_t e{ELEM_LINE, &line};
    EXPECT_EQ(rbld_chord_test(&e, {0, 0}, {0, 0}, 1.0, CELL), 0);
}

// A full turn on the circle, seamed at the angle `seam`, as the rebuild makes a round source's
// piece before its chord test.
arc_t full_turn(pt_t centre, double radius, int32_t dir, double seam) {
    arc_t arc{};
    arc.centre = centre;
    arc.radius = radius;
    arc.dir = dir;
    arc.start = {centre.x + radius * std::cos(seam), centre.y + radius * std::sin(seam)};
    arc.end = arc.start;
    arc.mid = {2 * centre.x - arc.start.x, 2 * centre.y - arc.start.y};
    arc.start_angle = arc.end_angle = seam;
    return arc;
}

double angle_about(pt_t centre, pt_t p) {
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

// The circle's answer, which must be the full-turn arc's.
int32_t circle_answer(pt_t centre, double radius, int32_t dir, pt_t a, pt_t b, double t) {
    return rbld_circle_chord_test(centre, radius, dir, a, b, angle_about(centre, a),
                                  angle_about(centre, b), t);
}

int32_t arc_answer(pt_t centre, double radius, int32_t dir, pt_t a, pt_t b, double t) {
    const arc_t arc = full_turn(centre, radius, dir, 2.0);
    const elem_t e{ELEM_ARC, const_cast<arc_t*>(&arc)};
    return rbld_chord_test(&e, a, b, t, CELL);
}

struct circle_case_t {
    const char* name;
    double from; // a's angle on the unit circle about (3, -2)
    double to;   // b's
    int32_t dir;
    double t;
    int32_t want;
};

TEST(ContourChordTest, APieceOfAWholeCircleAnswersAsItsFullTurn) {
    const pt_t centre{3, -2};
    // len / chord = s / (2 sin(s / 2)) for a span s: 1.1 near s = 1.5.
    const circle_case_t cases[] = {
        {"the ends coincide", 0.3, 0.3, 1, 0.01, 1},
        {"the ends within the point tolerance", 0.3, 0.3 + 0.9e-6, 1, 0.01, 1},
        {"the ends just beyond it", 0.3, 0.3 + 1.2e-6, 1, 0.01, 1},
        {"a short span", 0.3, 0.5, 1, 1.0, 1},
        {"a short span the long way round", 0.3, 0.5, -1, 1.0, 0},
        {"clockwise, a short span", 0.5, 0.3, -1, 1.0, 1},
        {"a span within 10 % of its chord", 0.0, 1.45, 1, 2.0, 1},
        {"a span beyond 10 % of it", 0.0, 1.55, 1, 2.0, 0},
        {"the span past a whole turn's seam", 6.0, 6.5, 1, 1.0, 1},
        {"apart by more than t in x", 1.0, 1.2, 1, 0.1, 0},
        {"apart by less than t in x", 1.0, 1.2, 1, 0.25, 1},
    };
    for (const circle_case_t& c : cases) {
        const pt_t a{centre.x + std::cos(c.from), centre.y + std::sin(c.from)};
        const pt_t b{centre.x + std::cos(c.to), centre.y + std::sin(c.to)};
        EXPECT_EQ(circle_answer(centre, 1.0, c.dir, a, b, c.t), c.want) << c.name;
        EXPECT_EQ(arc_answer(centre, 1.0, c.dir, a, b, c.t), c.want) << c.name;
    }
}

TEST(ContourChordTest, TheBoxBoundOnACirclePieceIsTheArcs) {
    // b set off from a in x only, by t + 1e-6 within a rounding either side.
    const pt_t centre{0, 0};
    const double t = 0.1;
    const pt_t a{0.99, 0.0};
    for (const double off : {t + 1e-6 - 1e-12, t + 1e-6, t + 1e-6 + 1e-12}) {
        const pt_t b{a.x - off, std::sqrt(1.0 - (a.x - off) * (a.x - off)) * 0.5};
        EXPECT_EQ(circle_answer(centre, 1.0, 1, a, b, t), arc_answer(centre, 1.0, 1, a, b, t))
            << off;
    }
}

TEST(ContourChordTest, ACircleTheFullTurnCouldNotBeIsLeftToTheArc) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const pt_t a{1, 0};
    const pt_t b{0.9, 0.1};
    EXPECT_EQ(rbld_circle_chord_test({0, 0}, 0.0, 1, a, b, 0.0, 0.1, 1.0), -1);
    EXPECT_EQ(rbld_circle_chord_test({0, 0}, -1.0, 1, a, b, 0.0, 0.1, 1.0), -1);
    EXPECT_EQ(rbld_circle_chord_test({0, 0}, nan, 1, a, b, 0.0, 0.1, 1.0), -1);
    EXPECT_EQ(rbld_circle_chord_test({0, 0}, 1e300, 1, a, b, 0.0, 0.1, 1.0), -1);
    EXPECT_EQ(rbld_circle_chord_test({1e300, 0}, 1.0, 1, a, b, 0.0, 0.1, 1.0), -1);
    EXPECT_EQ(rbld_circle_chord_test({0, -1e300}, 1.0, 1, a, b, 0.0, 0.1, 1.0), -1);
    EXPECT_EQ(rbld_circle_chord_test({nan, 0}, 1.0, 1, a, b, 0.0, 0.1, 1.0), -1);
    // Just inside the bounds the answer is the arc's.
    const struct {
        pt_t centre;
        double radius;
    } inside[] = {{{0, 0}, 1e-300}, {{0, 0}, 0.99e300}, {{0.99e300, 0}, 1.0}, {{0, -0.99e300}, 1.0}};
    for (const auto& c : inside) {
        const pt_t p{c.centre.x + 1.0, c.centre.y};
        const pt_t q{c.centre.x + 0.5, c.centre.y + 0.8};
        EXPECT_EQ(circle_answer(c.centre, c.radius, 1, p, q, 1.0),
                  arc_answer(c.centre, c.radius, 1, p, q, 1.0))
            << c.radius;
    }
}

TEST(ContourChordTest, TracedPiecesOfCirclesAnswerAsTheirFullTurns) {
    // Traced points lie up to a cell off their circle; t is ten cells, as the rebuild asks.
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> radius(0.01, 2.0);
    std::uniform_real_distribution<double> angle(-4.0, 8.0);
    std::uniform_real_distribution<double> span(-0.05, 0.05);
    std::uniform_real_distribution<double> off(-1.0, 1.0);
    int32_t answers[2] = {0, 0};
    for (int32_t k = 0; k < 4000; ++k) {
        const pt_t centre{coordinate(random), coordinate(random)};
        const double r = radius(random);
        const int32_t dir = k % 2 == 0 ? 1 : -1;
        const double from = angle(random);
        const double to = from + span(random);
        const double cell = 0.002 * r;
        const pt_t a{centre.x + r * std::cos(from) + cell * off(random),
                     centre.y + r * std::sin(from) + cell * off(random)};
        const pt_t b{centre.x + r * std::cos(to) + cell * off(random),
                     centre.y + r * std::sin(to) + cell * off(random)};
        const int32_t want = arc_answer(centre, r, dir, a, b, 10 * cell);
        ASSERT_EQ(circle_answer(centre, r, dir, a, b, 10 * cell), want) << k;
        ++answers[want];
    }
    // Both answers are met often.
    EXPECT_GT(answers[0], 500);
    EXPECT_GT(answers[1], 500);
}

} // namespace
