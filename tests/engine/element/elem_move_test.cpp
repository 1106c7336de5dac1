// Moving element ends (with the three arc refits) and translating elements.

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_move.h"
#include "engine/element/group.h"
#include "engine/element/point_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;

// The upper half of the unit circle, counter-clockwise from (1, 0) to (-1, 0).
arc_t upper_half() {
    arc_t a{};
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &a));
    return a;
}

double dist(pt_t a, pt_t b) {
    return pt_dist(a.x, a.y, b.x, b.y);
}

TEST(ArcSetStart, NearTheStartOnlyTheStartAndItsAngleChange) {
    arc_t a = upper_half();
    const arc_t before = a;
    ASSERT_EQ(arc_set_start(&a, 1, 5e-7), ST_OK);
    EXPECT_EQ(a.start.y, 5e-7);
    EXPECT_EQ(a.radius, before.radius);
    EXPECT_EQ(a.mid.x, before.mid.x);
    EXPECT_EQ(a.end.x, before.end.x);
    EXPECT_EQ(a.start_angle, 0) << "recomputed: below 1e-6 off the axis it is exactly 0";
    a.start_angle = 1; // a stale angle is replaced
    EXPECT_EQ(0, arc_set_start(&a, 1, 0));
    EXPECT_EQ(a.start_angle, 0);
}

TEST(ArcSetStart, OntoTheEndMakesAFullTurn) {
    arc_t a = upper_half();
    EXPECT_EQ(0, arc_set_start(&a, -1 + 5e-7, 0));
    EXPECT_EQ(a.start.x, a.end.x);
    EXPECT_EQ(a.start.y, a.end.y);
    EXPECT_EQ(a.start_angle, a.end_angle);
    arc_t b = upper_half();
    EXPECT_EQ(0, arc_set_end(&b, 1, 5e-7));
    EXPECT_EQ(b.end.x, b.start.x);
    EXPECT_EQ(b.end_angle, b.start_angle);
}

TEST(ArcSetStart, ElsewhereTheArcIsRebuiltAboutItsCentre) {
    arc_t a = upper_half();
    EXPECT_EQ(0, arc_set_start(&a, 0, 1));
    EXPECT_EQ(a.centre.x, 0);
    EXPECT_NEAR(a.start_angle, PI / 2, 1e-12);
    EXPECT_NEAR(a.mid.x, -std::sqrt(0.5), 1e-12) << "middle of the new sweep";
    EXPECT_EQ(arc_set_start(nullptr, 0, 0), ST_BAD_ARG);
    EXPECT_EQ(arc_set_end(nullptr, 0, 0), ST_BAD_ARG);
}

TEST(ArcSetStartMid, FallsBackToTheCentreKeepingMoveWhenTheMiddleCannotStay) {
    struct {
        const char* what;
        pt_t p;
    } cases[] = {
        {"sweep below a quarter turn", {std::cos(PI - 0.5), std::sin(PI - 0.5)}},
        {"middle point no longer on the sweep", {std::cos(3 * PI / 4), std::sin(3 * PI / 4)}},
        {"on the middle point", {0, 1 + 5e-6}},
    };
    for (const auto& c : cases) {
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
    arc_set_start_fit(&a, 0, 1);
    EXPECT_EQ(a.centre.x, 0);
    EXPECT_EQ(a.centre.y, 0);

    arc_t b = upper_half();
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
    EXPECT_NEAR(a.mid.x, 1.01, 1e-9);
    EXPECT_NEAR(a.mid.y, 0, 1e-9);
}

TEST(ElemSetStart, DispatchByKind) {
    pt_t p{0, 0};
    line_t l{{0, 0}, {1, 1}};
    circle_t c{1, {0, 0}, 1};
    EXPECT_EQ(elem_set_start(ELEM_POINT, &p, 3, 4), ST_OK);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(elem_set_end_fit(ELEM_LINE, &l, 5, 6), ST_OK);
    EXPECT_EQ(l.end.y, 6);
    EXPECT_EQ(elem_set_start_mid(ELEM_CIRCLE, &c, 9, 9), ST_OK);
    EXPECT_EQ(c.centre.x, 0) << "other kinds are left alone";
    EXPECT_EQ(line_set_start(nullptr, 0, 0), ST_BAD_ARG);
}

TEST(ElemMove, TranslatesByKindAboveTheTolerance) {
    arc_t a = upper_half();
    const arc_t before = a;
    elem_t e{ELEM_ARC, &a};
    elem_move(&e, 1e-7, -1e-7);
    EXPECT_EQ(a.start.x, before.start.x);
    elem_move(&e, 0, 2);
    EXPECT_EQ(a.start.y, before.start.y + 2);
    EXPECT_EQ(a.mid.y, before.mid.y + 2);
    EXPECT_EQ(a.end.y, before.end.y + 2);
    EXPECT_EQ(a.centre.y, 2);
    EXPECT_EQ(a.start_angle, before.start_angle);

    ellarc_t el{{1, 0}, {0, 1}, {0, 0}, 1, 0, 1, 2, 1, 0};
    elem_t ee{ELEM_ELLARC, &el};
    elem_move(&ee, 1, 1);
    EXPECT_EQ(el.centre.x, 1);
    EXPECT_EQ(el.p0.x, 1) << "the kept points stay";

    group_t* g = group_new();
    line_t l{{0, 0}, {1, 0}};
    EXPECT_EQ(0, group_add(g, ELEM_LINE, &l));
    elem_t ge{ELEM_GROUP, g};
    elem_move(&ge, 5, 5);
    EXPECT_EQ(static_cast<line_t*>(g->members.head->elem.data)->start.x, 0);
    EXPECT_EQ(elem_move_data(ELEM_GROUP, g, 5, 5), ST_OK);
    EXPECT_EQ(0, group_free(&ge));
}

TEST(ElemMoveData, UnknownKindsAndEllipseArcsAreRefused) {
    ellarc_t el{};
    box_t b{0, 0, 1, 1};
    EXPECT_EQ(elem_move_data(ELEM_ELLARC, &el, 1, 1), ST_BAD_ARG);
    EXPECT_EQ(elem_move_data(99, &el, 1, 1), ST_BAD_ARG);
    EXPECT_EQ(elem_move_data(99, &el, 0, 0), ST_OK) << "no move, no check";
    EXPECT_EQ(elem_move_data(ELEM_BOX, &b, 1, 2), ST_OK);
    EXPECT_EQ(b.ymax, 3);
}

} // namespace
