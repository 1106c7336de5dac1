// Moving element ends (with the three arc refits) and translating elements.

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_move.h"
#include "engine/element/group.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/point_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr double PI = 3.141592653589793;

// The upper half of the unit circle, counter-clockwise from (1, 0) to (-1, 0).
arc_t upper_half() {
    // EXPECT is used because gtest's ASSERT macros need a function returning void; a failed
    // arc_make is reported and the zeroed arc is still returned.
    arc_t a{};
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &a));
    return a;
}

double dist(pt_t a, pt_t b) {
    return pt_dist(a.x, a.y, b.x, b.y);
}

// arc_fit_through must leave arc_from_3pts's record and status bit for bit: every field
// compared as stored (a NaN equal to itself), and the last error after each.
bool same_bits(double a, double b) {
    // memcmp is stricter than ==: 0.0 and -0.0 differ here, while a NaN matches another NaN with
    // the same bits.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A failed ASSERT leaves only this helper, not the calling test. A caller that must stop at the
// first mismatch has to check HasFatalFailure() itself.
void expect_as_three_points(pt_t s, pt_t m, pt_t e, const char* what) {
    arc_t want{};
    arc_t got{};
    // The last error is shared by both calls, so it is read straight after each one. Reading it
    // once at the end would show only what the second call left.
    const int32_t want_st = arc_from_3pts(s, m, e, &want);
    const int32_t want_err = err_last();
    const int32_t got_st = arc_fit_through(s, m, e, &got);
    ASSERT_EQ(got_st, want_st) << what;
    ASSERT_EQ(err_last(), want_err) << what;
    // Both arrays list the fields in the same order, and the index in a failure message follows
    // it: 0 is start.x, 8 is the radius, 10 is end_angle. A new real field has to be added to both
    // at the same place.
    const double w[] = {want.start.x, want.start.y,     want.mid.x,    want.mid.y,
                        want.end.x,   want.end.y,       want.centre.x, want.centre.y,
                        want.radius,  want.start_angle, want.end_angle};
    const double g[] = {got.start.x, got.start.y,     got.mid.x,    got.mid.y,
                        got.end.x,   got.end.y,       got.centre.x, got.centre.y,
                        got.radius,  got.start_angle, got.end_angle};
    for (size_t i = 0; i < std::size(w); ++i)
        ASSERT_TRUE(same_bits(w[i], g[i]))
            << what << " field " << i << ": " << w[i] << " vs " << g[i] << " at " << s.x << ","
            << s.y << " " << m.x << "," << m.y << " " << e.x << "," << e.y;
    ASSERT_EQ(got.dir, want.dir) << what;
}

// The angle is in radians, counter-clockwise from the positive x axis. With centre (0, 0), radius
// 1 and angle PI / 2 the point is (0, 1) up to rounding.
pt_t on_circle(pt_t c, double r, double a) {
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// These are fixed inputs near the places where a turn, an axis or a degenerate circle is decided.
// The expected result is whatever arc_from_3pts gives, so refusals such as points in a line or a
// NaN are compared as well, by status and last error.
TEST(ArcFitThrough, TheCasesAtTheEdgesGiveTheThreePointArc) {
    const pt_t o{0, 0};
    struct fit_case {
        const char* what;
        pt_t s, m, e;
    } cases[] = {
        {"upper half counter-clockwise", {1, 0}, {0, 1}, {-1, 0}},
        {"upper half clockwise", {-1, 0}, {0, 1}, {1, 0}},
        {"three quarters, end on the axis", {1, 0}, {-1, 0}, {0, -1}},
        {"middle a hair past the start", on_circle(o, 1, 0.3), on_circle(o, 1, 0.3 + 1e-12),
         on_circle(o, 1, 2)},
        {"middle a hair before the end", on_circle(o, 1, 0.3), on_circle(o, 1, 2 - 1e-12),
         on_circle(o, 1, 2)},
        {"end a hair past a half turn", on_circle(o, 1, 0.3), on_circle(o, 1, 1),
         on_circle(o, 1, 0.3 + 3.141592653589793 + 1e-13)},
        {"end just below a whole turn", {1, -1e-11}, {0, 1}, {1, 1e-3}},
        {"start 1e-7 off the axis", {1, 1e-7}, {0, 1}, {-1, 0}},
        {"small circle, radius 1e-5", {1e-5, 0}, {0, 1e-5}, {-1e-5, 0}},
        {"tiny circle, within the axis rule", {4e-7, 0}, {0, 4e-7}, {-4e-7, 0}},
        {"points in a line", {0, 0}, {1, 1}, {2, 2}},
        {"start on the end", {1, 0}, {-1, 0}, {1, 5e-7}},
        {"far away and large", {1e6 + 300, 2e6}, {1e6, 2e6 + 300}, {1e6 - 300, 2e6}},
        {"not a number", {NAN, 0}, {0, 1}, {-1, 0}},
    };
    // A mismatch ends only the helper's call for that case, so the remaining cases still run and
    // report under their own names.
    for (const fit_case& c : cases)
        expect_as_three_points(c.s, c.m, c.e, c.what);
}

TEST(ArcFitThrough, FittedEndsLikeTheRebuildsGiveTheThreePointArc) {
    // Arcs of every size, their middle between the ends at a radius a little off, the ends'
    // angles often a hair apart, near a half turn or near an axis, where the turns are unsure.
    std::mt19937_64 rng(20270102);
    // The fixed seed repeats the same arcs on every run with one standard library, so a failure
    // can be reproduced. Adding, dropping or reordering a draw below changes all the arcs after
    // it.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Angles in radians by which a sweep or a middle point misses a critical position; 0.0 hits it
    // exactly.
    const double near_gaps[] = {0.0, 1e-15, 1e-12, 1e-10, 1e-9, 1e-7, 1e-5, 1e-3};
    for (int i = 0; i < 40000; ++i) {
        // Centres spread over -200 to 200 on both axes, so small circles also occur at large
        // coordinates, where rounding weighs most.
        const pt_t c{(unit(rng) - 0.5) * 400, (unit(rng) - 0.5) * 400};
        // The exponent is uniform, so each decade from 1e-6 to 1e3 is equally likely. A draw of
        // 0.5 gives 10 to the power -1.5, about 0.032.
        const double r = std::pow(10.0, -6.0 + 9.0 * unit(rng));
        const double a = unit(rng) * 2 * PI - PI;
        double sweep = unit(rng) * 2 * PI;
        const double gap = near_gaps[rng() % std::size(near_gaps)];
        // One draw in four gives a sweep of just the gap, one a half turn give or take the gap,
        // one a whole turn less the gap, and the last keeps the uniform sweep from above.
        switch (rng() % 4) {
        case 0:
            sweep = gap;
            break;
        case 1:
            sweep = PI + (rng() % 2 ? gap : -gap);
            break;
        case 2:
            sweep = 2 * PI - gap;
            break;
        default:
            break;
        }
        // A factor between 0.9995 and 1.0005. The middle and the end use it but the start does
        // not, so the circle through the three points is in general not the one about c.
        const double off = 1.0 + (unit(rng) - 0.5) * 1e-3;
        const double way = rng() % 2 ? 1.0 : -1.0;
        // In a third of the draws the middle sits a gap from the start instead of halfway. If the
        // sweep is the gap too, middle and end are the same point, which covers the degenerate
        // case.
        const double mid = rng() % 3 == 0 ? gap : sweep / 2;
        // Only y is replaced below, by a value within 1e-6 of the centre's; x stays, so the start
        // usually leaves the circle of radius r as well.
        pt_t s = on_circle(c, r, a);
        if (rng() % 4 == 0)
            s.y = c.y + (unit(rng) - 0.5) * 2e-6; // the start within the axis rule's reach
        expect_as_three_points(s, on_circle(c, r * off, a + way * mid),
                               on_circle(c, r * off, a + way * sweep), "random");
        // Stops at the first failing arc; otherwise one defect could print thousands of messages.
        if (HasFatalFailure())
            return;
    }
}

// The comparisons are exact on purpose. A point 5e-7 above (1, 0) lies about 1.25e-13 outside the
// unit circle, so a radius recomputed from it would no longer equal the old one.
TEST(ArcSetStart, NearTheStartOnlyTheStartAndItsAngleChange) {
    arc_t a = upper_half();
    const arc_t before = a;
    ASSERT_EQ(arc_set_start(&a, 1, 5e-7), ST_OK);
    EXPECT_EQ(a.start.y, 5e-7);
    EXPECT_EQ(a.radius, before.radius);
    EXPECT_EQ(a.mid.x, before.mid.x);
    EXPECT_EQ(a.end.x, before.end.x);
    EXPECT_EQ(a.start_angle, 0) << "recomputed: below 1e-6 off the axis it is exactly 0";
    // The start is now (1, 5e-7), so the move back to (1, 0) is again a near one. The planted 1
    // shows that the angle comes from the new point and not from the stored value.
    a.start_angle = 1; // a stale angle is replaced
    EXPECT_EQ(0, arc_set_start(&a, 1, 0));
    EXPECT_EQ(a.start_angle, 0);
}

TEST(ArcSetStart, OntoTheEndMakesAFullTurn) {
    arc_t a = upper_half();
    // The point passed is 5e-7 away from the end, yet start and end must come out exactly equal,
    // coordinates and angles alike. Equal ends are how a full turn is stored.
    EXPECT_EQ(0, arc_set_start(&a, -1 + 5e-7, 0));
    EXPECT_EQ(a.start.x, a.end.x);
    EXPECT_EQ(a.start.y, a.end.y);
    EXPECT_EQ(a.start_angle, a.end_angle);
    // The mirror case: the end is moved to within 5e-7 of the start.
    arc_t b = upper_half();
    EXPECT_EQ(0, arc_set_end(&b, 1, 5e-7));
    EXPECT_EQ(b.end.x, b.start.x);
    EXPECT_EQ(b.end_angle, b.start_angle);
}

TEST(ArcSetStart, ElsewhereTheArcIsRebuiltAboutItsCentre) {
    arc_t a = upper_half();
    // (0, 1) is the old middle, at angle PI / 2. The arc left runs from there to PI, so its new
    // middle lies at 3 * PI / 4, where x is -sqrt(0.5).
    EXPECT_EQ(0, arc_set_start(&a, 0, 1));
    EXPECT_EQ(a.centre.x, 0);
    EXPECT_NEAR(a.start_angle, PI / 2, 1e-12);
    EXPECT_NEAR(a.mid.x, -std::sqrt(0.5), 1e-12) << "middle of the new sweep";
    EXPECT_EQ(arc_set_start(nullptr, 0, 0), ST_BAD_ARG);
    EXPECT_EQ(arc_set_end(nullptr, 0, 0), ST_BAD_ARG);
}

TEST(ArcSetStartMid, FallsBackToTheCentreKeepingMoveWhenTheMiddleCannotStay) {
    // The old middle is at angle PI / 2. The first two starts, at about 2.64 and 2.36, have
    // already passed it. The third is only 5e-6 from it, too close for three points to give a
    // dependable circle.
    struct {
        const char* what;
        pt_t p;
    } cases[] = {
        {"sweep below a quarter turn", {std::cos(PI - 0.5), std::sin(PI - 0.5)}},
        {"middle point no longer on the sweep", {std::cos(3 * PI / 4), std::sin(3 * PI / 4)}},
        {"on the middle point", {0, 1 + 5e-6}},
    };
    for (const auto& c : cases) {
        // Two equal arcs take the same new start through the two setters. Exact equality of the
        // results shows that the middle-keeping setter fell back to the plain one.
        arc_t mid = upper_half();
        arc_t plain = upper_half();
        EXPECT_EQ(0, arc_set_start_mid(&mid, c.p.x, c.p.y));
        EXPECT_EQ(0, arc_set_start(&plain, c.p.x, c.p.y));
        EXPECT_EQ(mid.centre.x, plain.centre.x) << c.what;
        EXPECT_EQ(mid.radius, plain.radius) << c.what;
        EXPECT_EQ(mid.start_angle, plain.start_angle) << c.what;
    }
}

TEST(ArcSetStartMid, OffTheCircleTheArcPassesThroughTheOldMiddle) {
    arc_t a = upper_half();
    const pt_t mid = a.mid;
    // The circle through (1.2, -0.2), (0, 1) and (-1, 0) has its centre at (0.1, -0.1) and a
    // radius of sqrt(1.22), about 1.105. That is why centre.x can no longer be 0 below.
    ASSERT_EQ(arc_set_start_mid(&a, 1.2, -0.2), ST_OK);
    EXPECT_EQ(a.start.x, 1.2);
    EXPECT_EQ(a.mid.x, mid.x);
    EXPECT_EQ(a.mid.y, mid.y);
    EXPECT_NEAR(dist(a.centre, a.start), dist(a.centre, a.end), 1e-9);
    EXPECT_NEAR(dist(a.centre, a.mid), dist(a.centre, a.end), 1e-9);
    EXPECT_NE(a.centre.x, 0) << "a new centre";
}

TEST(ArcSetStartFit, OnTheCircleKeepsTheCentreOffItBendsThroughTheMeanRadius) {
    arc_t a = upper_half();
    // (0, 1) is at distance 1 from the centre, so nothing needs to bend and the centre must stay
    // exactly where it was.
    arc_set_start_fit(&a, 0, 1);
    EXPECT_EQ(a.centre.x, 0);
    EXPECT_EQ(a.centre.y, 0);

    arc_t b = upper_half();
    // The new start is at distance 1.01 from the centre and the end at 1. Both ends must be stored
    // exactly; the middle takes up the difference.
    arc_set_start_fit(&b, 1.01, 0);
    EXPECT_EQ(b.start.x, 1.01);
    EXPECT_EQ(b.end.x, -1);
    // The middle point lies at the mean radius 1.005 and the mean angle pi/2.
    EXPECT_NEAR(b.mid.x, 0, 1e-12);
    EXPECT_NEAR(b.mid.y, 1.005, 1e-12);
    arc_set_start_fit(nullptr, 0, 0); // a null arc is left alone, without a crash
}

TEST(ArcSetStartFit, NewStartOnTheEndAngleIsAFullTurnForTheMiddle) {
    arc_t a = upper_half();
    // The new start lies outside the circle straight on the end's angle: a and b coincide,
    // so the sweep becomes a whole turn and the middle point falls opposite, at angle 0.
    arc_set_start_fit(&a, -1.02, 0);
    // The mean radius is (1.02 + 1) / 2 = 1.01. Half a whole turn on from angle PI is angle 0,
    // hence (1.01, 0).
    EXPECT_NEAR(a.mid.x, 1.01, 1e-9);
    EXPECT_NEAR(a.mid.y, 0, 1e-9);
}

TEST(ElemSetStart, DispatchByKind) {
    pt_t p{0, 0};
    line_t l{{0, 0}, {1, 1}};
    circle_t c{1, {0, 0}, 1};
    // The kind alone decides how the untyped record is read, so it must match the record passed
    // with it. A point has no separate ends: a start setter moves the point itself.
    EXPECT_EQ(elem_set_start(ELEM_POINT, &p, 3, 4), ST_OK);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(elem_set_end_fit(ELEM_LINE, &l, 5, 6), ST_OK);
    EXPECT_EQ(l.end.y, 6);
    // A kind without ends gives ST_OK and no change, not an error, so the status does not tell
    // whether anything moved.
    EXPECT_EQ(elem_set_start_mid(ELEM_CIRCLE, &c, 9, 9), ST_OK);
    EXPECT_EQ(c.centre.x, 0) << "other kinds are left alone";
    EXPECT_EQ(line_set_start(nullptr, 0, 0), ST_BAD_ARG);
}

TEST(ElemMove, TranslatesByKindAboveTheTolerance) {
    arc_t a = upper_half();
    const arc_t before = a;
    elem_t e{ELEM_ARC, &a};
    // Both offsets are below the tolerance, so the whole move is dropped and the start stays
    // exactly as it was.
    elem_move(&e, 1e-7, -1e-7);
    EXPECT_EQ(a.start.x, before.start.x);
    // One offset above the tolerance is enough for a move. All four points shift together, while
    // the angles stay because a translation does not turn the arc.
    elem_move(&e, 0, 2);
    EXPECT_EQ(a.start.y, before.start.y + 2);
    EXPECT_EQ(a.mid.y, before.mid.y + 2);
    EXPECT_EQ(a.end.y, before.end.y + 2);
    EXPECT_EQ(a.centre.y, 2);
    EXPECT_EQ(a.start_angle, before.start_angle);

    ellarc_t el{{1, 0}, {0, 1}, {0, 0}, 1, 0, 1, 2, 1, 0};
    // elem_move shifts the centre of an ellipse arc, although elem_move_data refuses the same kind
    // in the next test. The two entry points are not interchangeable.
    elem_t ee{ELEM_ELLARC, &el};
    elem_move(&ee, 1, 1);
    EXPECT_EQ(el.centre.x, 1);
    EXPECT_EQ(el.p0.x, 1) << "the kept points stay";

    group_t* g = group_new();
    line_t l{{0, 0}, {1, 0}};
    EXPECT_EQ(0, group_add(g, ELEM_LINE, &l));
    elem_t ge{ELEM_GROUP, g};
    elem_move(&ge, 5, 5);
    // Read through the list node, as that is the record a group move would have touched: elem_move
    // leaves the members where they are.
    EXPECT_EQ(static_cast<line_t*>(g->members.head->elem.data)->start.x, 0);
    EXPECT_EQ(elem_move_data(ELEM_GROUP, g, 5, 5), ST_OK);
    EXPECT_EQ(0, group_free(&ge));
}

TEST(ElemMoveData, UnknownKindsAndEllipseArcsAreRefused) {
    ellarc_t el{};
    box_t b{0, 0, 1, 1};
    EXPECT_EQ(elem_move_data(ELEM_ELLARC, &el, 1, 1), ST_BAD_ARG);
    EXPECT_EQ(elem_move_data(99, &el, 1, 1), ST_BAD_ARG);
    // The size of the move is looked at before the kind, so an unknown kind is refused only when
    // there is something to move.
    EXPECT_EQ(elem_move_data(99, &el, 0, 0), ST_OK) << "no move, no check";
    // The upper y edge goes from 1 to 1 + 2 = 3.
    EXPECT_EQ(elem_move_data(ELEM_BOX, &b, 1, 2), ST_OK);
    EXPECT_EQ(b.ymax, 3);
}

} // namespace

namespace {

// The end setters of both forms by kind: a line's and an arc's ends land on the new point in
// either form alike, plain or fitting, at either end; a real point takes the new point at
// either end, an integer point only by the plain start setter; every other kind keeps its
// record.
TEST(ElemSetEnds, BothFormsByKind) {
    using real_setter = int32_t (*)(uint32_t, void*, double, double);
    using int_setter = int32_t (*)(uint32_t, void*, int32_t, int32_t);
    // Pairs the real and the integer setter for one job, so both get the same input. at_end tells
    // the checks which end to read back.
    struct Setter {
        const char* what;
        real_setter real;
        int_setter integer;
        bool at_end;
    };
    const Setter setters[] = {
        {"start", elem_set_start, ielem_set_start, false},
        {"end", elem_set_end, ielem_set_end, true},
        {"fitted start", elem_set_start_fit, ielem_set_start_fit, false},
        {"fitted end", elem_set_end_fit, ielem_set_end_fit, true},
    };
    // Integer units per real unit in this test. An int32_t then reaches about 2147 real units, so
    // 2 * M fits easily.
    constexpr int32_t M = 1000000;
    for (const Setter& s : setters) {
        // The records are made anew for each setter, so a result left by an earlier one cannot
        // satisfy a check.
        line_t l{{0, 0}, {2, 0}};
        iline_t il{{0, 0}, {2 * M, 0}};
        ASSERT_EQ(s.real(ELEM_LINE, &l, 1, 1), ST_OK) << s.what;
        ASSERT_EQ(s.integer(ELEM_LINE, &il, M, M), ST_OK) << s.what;
        const pt_t& lend = s.at_end ? l.end : l.start;
        const ipt_t& ilend = s.at_end ? il.end : il.start;
        EXPECT_EQ(lend.x, 1) << s.what;
        EXPECT_EQ(ilend.x, M) << s.what;

        // The upper half of the unit circle; the new end stays on the circle.
        arc_t a{};
        ASSERT_EQ(arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &a), ST_OK);
        // Filled by hand in the order start, middle, end, centre, radius, direction, start angle,
        // end angle, to match the real arc above.
        iarc_t ia{{M, 0}, {0, M}, {-M, 0}, {0, 0}, M, 1, 0, K_PI};
        const pt_t q{std::cos(2.0), std::sin(2.0)};
        // Rounded to the nearest unit: angle 2 gives (-416147, 909297). The rounded point is in
        // general slightly off the circle, so the integer checks below allow one unit at the ends
        // and two in radius and centre.
        const ipt_t iq{int32_t(std::lround(q.x * M)), int32_t(std::lround(q.y * M))};
        ASSERT_EQ(s.real(ELEM_ARC, &a, q.x, q.y), ST_OK) << s.what;
        ASSERT_EQ(s.integer(ELEM_ARC, &ia, iq.x, iq.y), ST_OK) << s.what;
        const pt_t& aend = s.at_end ? a.end : a.start;
        const ipt_t& iaend = s.at_end ? ia.end : ia.start;
        EXPECT_NEAR(aend.x, q.x, 1e-9) << s.what;
        EXPECT_NEAR(aend.y, q.y, 1e-9) << s.what;
        EXPECT_NEAR(iaend.x, iq.x, 1) << s.what;
        EXPECT_NEAR(iaend.y, iq.y, 1) << s.what;
        EXPECT_NEAR(a.radius, ia.radius / 1e6, 2e-6) << s.what;
        EXPECT_NEAR(a.centre.x, ia.centre.x / 1e6, 2e-6) << s.what;

        pt_t p{5, 5};
        ipt_t ip{5, 5};
        ASSERT_EQ(s.real(ELEM_POINT, &p, 1, 2), ST_OK) << s.what;
        ASSERT_EQ(s.integer(ELEM_POINT, &ip, 1, 2), ST_OK) << s.what;
        EXPECT_EQ(p.y, 2) << s.what;
        // Picks the one row whose integer setter moves a point. The other three also return ST_OK
        // but must leave the 5 in place.
        const bool int_point_moves = s.integer == ielem_set_start;
        EXPECT_EQ(ip.y, int_point_moves ? 2 : 5) << s.what;

        // Plain arrays holding 1 to 8 serve as records for these kinds. A write to any of the
        // eight slots shows up, and one setter's pass cannot affect the next because the arrays
        // are refilled.
        for (uint32_t kind : {0u, 4u, 5u, 6u, 7u, 8u, 10u, 11u, 13u, 14u, 15u, 17u, 19u}) {
            double rec[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            int32_t irec[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            EXPECT_EQ(s.real(kind, rec, 9, 9), ST_OK) << s.what << " " << kind;
            EXPECT_EQ(s.integer(kind, irec, 9, 9), ST_OK) << s.what << " " << kind;
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(rec[i], i + 1) << s.what << " " << kind;
                EXPECT_EQ(irec[i], i + 1) << s.what << " " << kind;
            }
        }
    }
    EXPECT_EQ(ielem_set_start(ELEM_POINT, nullptr, 0, 0), ST_BAD_ARG);
}

} // namespace
