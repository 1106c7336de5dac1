/*
 * Pins down the numbers the arc queries give for sweep, chord step, point relation, quadrants,
 * flattening and refitting. Except for the refit test, which needs a complete arc from arc_make,
 * the records come from raw_arc, so the angles reach a query exactly as written. Parameterised
 * suites hold cases that differ in their numbers alone. Several outputs are preset to -1, which no
 * case expects, so a result that was not written shows up.
 */
#include "engine/element/arc_queries.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Centre and middle point stay zero from the initialisation, and the ends are placed about the
// origin. Moving the centre afterwards leaves the ends where they were.
arc_t raw_arc(double start_angle, double end_angle, int32_t dir, double r = 1.0) {
    arc_t a{};
    a.radius = r;
    a.dir = dir;
    a.start_angle = start_angle;
    a.end_angle = end_angle;
    a.start = {r * std::cos(start_angle), r * std::sin(start_angle)};
    a.end = {r * std::cos(end_angle), r * std::sin(end_angle)};
    return a;
}

struct SweepCase {
    double s, e;
    int32_t dir;
    double sweep;
};

class ArcSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ArcSweep, TurnsInTheArcsDirection) {
    const SweepCase& c = GetParam();
    const arc_t a = raw_arc(c.s, c.e, c.dir);
    double out = 0.0;
    arc_sweep(&a, &out);
    EXPECT_NEAR(out, c.sweep, 1e-12);
}

// Equal angles mean a whole turn, not an empty arc, and an end 5e-11 short of a turn is rounded up
// to one. Clockwise from 0 to pi/2 goes the long way: 2pi - pi/2 = 3pi/2.
INSTANTIATE_TEST_SUITE_P(Cases, ArcSweep,
                         ::testing::Values(SweepCase{0.0, K_2PI - 5e-11, 1, K_2PI},
                                           SweepCase{0.0, K_PI_2, 1, K_PI_2},
                                           SweepCase{0.0, K_PI_2, -1, K_3PI_2},
                                           SweepCase{1.0, 1.0, -1, K_2PI}));

struct ChordCase {
    double r, tol, step;
};

class ArcChordStep : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ArcChordStep, StepKeepsTheSagittaWithinTolerance) {
    const ChordCase& c = GetParam();
    const arc_t a = raw_arc(0.0, 1.0, 1, c.r);
    double step = -1.0;
    ASSERT_EQ(arc_chord_step(&a, c.tol, &step), 0);
    EXPECT_NEAR(step, c.step, 1e-15);
}

// The first case is the plain formula 2 acos(1 - tol / r), with 1 - 0.001 / 10 = 0.9999. A zero or
// negative tolerance falls back to pi/128, a radius below the tolerance gives pi/32, and a
// vanishing radius gives a step of 0 with a status that is still 0.
INSTANTIATE_TEST_SUITE_P(Cases, ArcChordStep,
                         ::testing::Values(ChordCase{10.0, 0.001, 2.0 * std::acos(0.9999)},
                                           ChordCase{10.0, 0.0, K_PI / 128.0},
                                           ChordCase{0.0005, 0.001, K_PI / 32.0},
                                           ChordCase{1e-11, 0.001, 0.0},
                                           ChordCase{10.0, -0.5, K_PI / 128.0}));

TEST(ArcChordStep, NullOutputIsReported) {
    const arc_t a = raw_arc(0.0, 1.0, 1);
    EXPECT_EQ(arc_chord_step(&a, 0.001, nullptr), ST_BAD_ARG);
}

TEST(ArcStepCount, CountsChordPointsOverTheSweep) {
    const arc_t a = raw_arc(0.0, K_PI, 1, 10.0);
    double step = 0.0;
    int32_t count = 0;
    arc_step_count(&a, 0.001, &step, &count);
    // The sweep is rounded to the nearest whole number of steps, and one is added because both
    // ends count: a step of 0.0283 would give 111 steps and 112 points.
    EXPECT_EQ(count, static_cast<int32_t>(K_PI / step + 0.5) + 1);
    double halved = 0.0;
    // From 10 degrees, halved until the sagitta r (1 - cos(step / 2)) is below 0.001.
    arc_step_by_sagitta(&a, 0.0, 0.001, &halved);
    // With r = 10 the sagitta is about 0.038 at 10 degrees, 0.0095 at 5, 0.0024 at 2.5 and 0.0006
    // at 1.25, so three halvings are needed.
    EXPECT_NEAR(halved, K_PI / 18.0 / 8.0, 1e-15);
}

TEST(ArcMidAngle, IsNotNormalised) {
    const arc_t a = raw_arc(K_3PI_2, K_PI_2, 1);
    double m = 0.0;
    arc_mid_angle(&a, &m);
    // Going counter-clockwise, the end pi/2 is taken as 5pi/2, and the mean with 3pi/2 is 2pi. It
    // is not brought back to 0.
    EXPECT_NEAR(m, K_2PI, 1e-12);
    double sagitta = 0.0;
    const arc_t half = raw_arc(0.0, K_PI, 1, 2.0);
    arc_sagitta(&half, &sagitta);
    EXPECT_NEAR(sagitta, 2.0, 1e-12);
}

// Position is 0 at an end, 1 inside the arc and 2 off it; side is 1 when the start is nearer, 2
// when the end is, and 0 when neither is chosen.
struct RelationCase {
    pt_t p;
    double radius;
    int32_t position, side;
};

class ArcPointRelation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(ArcPointRelation, PositionAndNearerEnd) {
    const RelationCase& c = GetParam();
    arc_t quarter = raw_arc(0.0, K_PI_2, 1, c.radius);
    int32_t position = -1, side = -1;
    arc_pt_relation(quarter, c.p, &position, &side);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(side, c.side);
}

// (-1, 0) is 2 from the start but about 1.41 from the end, hence side 2. In the last case the
// point is the arc's own start, yet a radius of 1e-6 gives position 2 and no side.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcPointRelation,
    ::testing::Values(RelationCase{{1, 0}, 1.0, 0, 1}, RelationCase{{0, 1}, 1.0, 0, 2},
                      RelationCase{{0.6, 0.8}, 1.0, 1, 2}, RelationCase{{0.8, 0.6}, 1.0, 1, 1},
                      RelationCase{{0.6, -0.8}, 1.0, 2, 1}, RelationCase{{-1, 0}, 1.0, 2, 2},
                      RelationCase{{1e-6, 0}, 1e-6, 2, 0}));

TEST(ArcPointRelation, ClosedArcHoldsEveryPointOfItsCircle) {
    arc_t closed = raw_arc(0.0, 0.0, 1, 2.0);
    int32_t position = -1, side = -1;
    arc_pt_relation(closed, {-2, 0}, &position, &side);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(side, 0);
}

TEST(ArcAngleFromStart, MeasuresInTheArcsDirection) {
    const arc_t ccw = raw_arc(0.0, K_PI, 1);
    const arc_t cw = raw_arc(0.0, K_PI, -1);
    double a = 0.0;
    arc_angle_from_start(&ccw, 0.0, 1.0, &a);
    EXPECT_NEAR(a, K_PI_2, 1e-12);
    arc_angle_from_start(&cw, 0.0, 1.0, &a);
    EXPECT_NEAR(a, K_3PI_2, 1e-12);
    // The start itself measures exactly 0 clockwise, not a whole turn.
    arc_angle_from_start(&cw, 1.0, 0.0, &a);
    EXPECT_EQ(a, 0.0);
}

TEST(ArcQuadrants, AxisPointsTakeTheAxisNumber) {
    arc_t a = raw_arc(0.0, 1.0, 1);
    a.centre = {2, 3};
    int32_t q = 0;
    // The return value tells whether the point is on an axis through the centre; top is 2 and left
    // is 3. The centre itself counts as an axis point with number 4.
    EXPECT_EQ(arc_pt_quadrant(&a, {2, 8}, &q), 1);
    EXPECT_EQ(q, 2);
    EXPECT_EQ(arc_pt_quadrant(&a, {2, 3}, &q), 1);
    EXPECT_EQ(q, 4);
    EXPECT_EQ(arc_pt_quadrant(&a, {1, 2}, &q), 0);
    EXPECT_EQ(q, 3);
    EXPECT_EQ(arc_pt_quadrant(&a, {0, 3}, &q), 1);
    EXPECT_EQ(q, 3);
}

TEST(ArcQuadrants, RangeWrapsForNearlyFullTurnsAndEndsOnAxes) {
    int32_t first = 0, last = 0;
    const arc_t almost = raw_arc(0.1, 0.05, 1);
    arc_quadrant_range(&almost, &first, &last);
    // Both ends lie in quadrant 1, but the arc goes almost all the way round, so the last quadrant
    // is 1 + 4 = 5. Thus last is never below first here.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 5);
    arc_t to_axis = raw_arc(0.3, K_PI_2, 1);
    // Set by hand because the computed cosine of pi/2 is about 6e-17, not 0. An arc that stops on
    // the top axis does not enter quadrant 2.
    to_axis.end = {0.0, 1.0};
    arc_quadrant_range(&to_axis, &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    const arc_t three = raw_arc(K_PI - 0.2, 0.2, 1); // quadrant 2 round to quadrant 1
    arc_quadrant_range(&three, &first, &last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
}

TEST(ArcFlatAsLine, KeepsClosedArcsAndFlattensTinyOnes) {
    arc_t closed = raw_arc(0.0, 0.0, 1, 1e-6);
    closed.end = closed.start;
    elem_t e{3, &closed};
    // The same pointer coming back means the element was kept. A closed arc is kept even though
    // its radius is far below the tolerance of 1.0.
    EXPECT_EQ(arc_flat_as_line(&e, 1.0), &e);
    arc_t tiny = raw_arc(0.0, 3.0, 1, 5e-7);
    elem_t t{3, &tiny};
    elem_t* line = arc_flat_as_line(&t, 0.0);
    ASSERT_EQ(line->flags, 2u);
    EXPECT_EQ(static_cast<line_t*>(line->data)->end.x, tiny.end.x);
    arc_t flat = raw_arc(0.0, 0.001, 1, 1.0); // sagitta about 1.25e-7
    elem_t f{3, &flat};
    EXPECT_EQ(arc_flat_as_line(&f, 0.0)->flags, 2u);
    // The sagitta is 1 - cos(0.05), about 1.25e-3, which is too much to flatten at tolerance 0.
    arc_t bent = raw_arc(0.0, 0.1, 1, 1.0);
    elem_t b{3, &bent};
    EXPECT_EQ(arc_flat_as_line(&b, 0.0), &b);
}

TEST(ArcDegenerateLine, OnlyForTinyArcs) {
    arc_t tiny = raw_arc(0.0, 1.0, 1, 1e-7);
    elem_t* out = nullptr;
    arc_degenerate_line(3, &tiny, &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->flags, 2u);
    arc_t normal = raw_arc(0.0, 1.0, 1, 1.0);
    // out still holds the line from the first call, so the null below proves that the query clears
    // it for an ordinary arc.
    arc_degenerate_line(3, &normal, &out);
    EXPECT_EQ(out, nullptr);
}

TEST(CircleAxisQueries, AxisPointsAndRowCrossings) {
    arc_t a = raw_arc(0.0, 1.0, 1, 5.0);
    a.centre = {1, 1};
    pt_t p{};
    circle_axis_point(&a, 4, &p);
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, -4.0);
    // At y = 4 the row is 3 above the centre, so the half width is sqrt(25 - 9) = 4. Quadrant 2
    // takes x = 1 - 4 and quadrant 1 takes x = 1 + 4.
    circle_x_at_y_q(&a, 2, 4.0, &p);
    EXPECT_NEAR(p.x, -3.0, 1e-12);
    circle_x_at_y_q(&a, 1, 4.0, &p);
    EXPECT_NEAR(p.x, 5.0, 1e-12);
    circle_x_at_y_q(&a, 1, 6.0, &p); // the top itself
    EXPECT_EQ(p.x, 1.0);
}

TEST(ArcRefit, RebuildsArcsWhoseEndRadiiDiffer) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    const arc_t before = a;
    EXPECT_EQ(arc_refit_3pts(&a, 0.0), 0);
    EXPECT_EQ(a.centre.x, before.centre.x); // equal radii: untouched
    // The end is now 1.5 from the centre and the start still 1, a gap well over the tolerance of
    // 0.01, so the centre has to move.
    a.end = {0, 1.5};
    EXPECT_EQ(arc_refit_3pts(&a, 0.01), 0);
    EXPECT_NE(a.centre.y, 0.0);
    EXPECT_NEAR(std::hypot(a.end.x - a.centre.x, a.end.y - a.centre.y), a.radius, 1e-9);
}

} // namespace
