// Element boxes (arcs by their quadrant extremes) and the relations of two boxes.

#include "engine/base/status.h"
#include "engine/element/box_relation.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_new.h"
#include "engine/element/group.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the bounding boxes of single elements, then the functions that compare boxes. Expected
// boxes are worked out by hand in tables and compared side by side, mostly through elem_box, which
// picks the rule by kind, while arcs are also asked directly. Errors inside a box request can come
// back through the shared last-error state rather than the return value, so tests that read it
// clear it first. The closing test holds the minimum and maximum helpers to the library's results
// bit for sign.
constexpr double PI = 3.141592653589793;

pt_t on_unit(double a) {
    return {std::cos(a), std::sin(a)};
}

// An arc about the origin with radius 1 between two angles.
arc_t unit_arc(double from, double to, int32_t dir) {
    // The middle point is taken at the mean of the two angles, so an arc across angle 0 passes its
    // end as more than 2 pi: 7pi/4 and pi/4 + 2pi have the mean 2pi, the point (1, 0). With dir -1
    // the mean can lie off the sweep, and the expected box still follows dir.
    return {on_unit(from), on_unit((from + to) / 2), on_unit(to), {0, 0}, 1, dir, from, to};
}

struct ArcBoxCase {
    const char* what;
    arc_t arc;
    box_t expected;
};

TEST(ArcBox, ExtremesComeFromTheQuadrantsTheSweepPasses) {
    const ArcBoxCase cases[] = {
        {"quarter ccw", unit_arc(0, PI / 2, 1), {0, 0, 1, 1}},
        {"same ends cw, the long way", unit_arc(0, PI / 2, -1), {-1, -1, 1, 1}},
        {"3pi/2 to 0 ccw: bottom from the start only",
         {{0, -1}, on_unit(7 * PI / 4), {1, 0}, {0, 0}, 1, 1, 3 * PI / 2, 0},
         {0, -1, 1, 0}},
        {"7pi/4 to pi/4 passes angle 0",
         unit_arc(7 * PI / 4, PI / 4 + 2 * PI, 1),
         {std::cos(PI / 4), -std::sin(PI / 4), 1, std::sin(PI / 4)}},
        {"upper half cw from pi to 0", unit_arc(PI, 0, -1), {-1, 0, 1, 1}},
        {"start equals end: full circle whatever the angles",
         {{1, 0}, {-1, 0}, {1, 0}, {0, 0}, 1, 1, 0.3, 0.3},
         {-1, -1, 1, 1}},
        {"equal angles, the end off the circle on the start's ray: the turn it is painted as",
         {{-1, 0}, {-1, 0}, {-2, 0}, {0, 0}, 1, 1, PI, PI},
         {-2, -1, 1, 1}},
        {"radius -1: the chord", {{0, 0}, {0, 0}, {3, -2}, {9, 9}, -1, 1, 0, 0}, {0, -2, 3, 0}},
    };
    for (const auto& c : cases) {
        box_t b{};
        ASSERT_EQ(arc_box(c.arc, &b), ST_OK) << c.what;
        expect_box(b, c.expected.xmin, c.expected.ymin, c.expected.xmax, c.expected.ymax, c.what);
    }
}

TEST(ArcBox, BadDirectionIsReportedAndElemBoxGivesTheZeroBox) {
    arc_t a = unit_arc(0, PI / 2, 0);
    // The sevens show that arc_box writes nothing on failure. elem_box differs: it returns ST_OK
    // with a zero box and leaves the failure in err_last, which is why the error is cleared
    // between the two calls.
    box_t b{7, 7, 7, 7};
    EXPECT_EQ(arc_box(a, &b), ST_BAD_ARG);
    expect_box(b, 7, 7, 7, 7, "left as it was");
    err_clear();
    EXPECT_EQ(elem_box(ELEM_ARC, &a, &b), ST_OK);
    expect_box(b, 0, 0, 0, 0, "zero box");
    EXPECT_EQ(err_last(), ST_BAD_ARG);
}

TEST(IArcBox, IntegerArcUsesTheStoredRadius) {
    // The sweep from 0 to pi touches the circle's right, top and left extremes but not its bottom,
    // so y starts at 0 and not at -1000.
    iarc_t a{{1000, 0}, {0, 1000}, {-1000, 0}, {0, 0}, 1000, 1, 0, PI};
    ibox_t b{};
    ASSERT_EQ(iarc_box(a, &b), ST_OK);
    EXPECT_EQ(b.min.x, -1000);
    EXPECT_EQ(b.min.y, 0);
    EXPECT_EQ(b.max.x, 1000);
    EXPECT_EQ(b.max.y, 1000);
}

TEST(ElemBox, BoxesByKind) {
    pt_t pts[3] = {{1, 5}, {-2, 0}, {4, 1}};
    pt_t p{2, 3};
    line_t l{{3, 4}, {-1, 0}};
    circle_t c{2, {1, 1}, 2};
    rect_t r{1, {10, 10}, 4, 2, 0};
    rect_t turned{1, {0, 0}, 2, 2, PI / 2};
    parray_t a{1, 3, pts};
    parray_t empty{1, 0, nullptr};
    plist_t pl{3, pts};
    box_t bx{-1, -2, 3, 4};
    struct {
        const char* what;
        uint32_t kind;
        const void* data;
        box_t expected;
    } cases[] = {
        {"point", ELEM_POINT, &p, {2, 3, 2, 3}},
        {"line", ELEM_LINE, &l, {-1, 0, 3, 4}},
        {"kind 4", 4, &p, {0, 0, 0, 0}},
        {"circle", ELEM_CIRCLE, &c, {-1, -1, 3, 3}},
        {"rect", ELEM_RECT, &r, {8, 9, 12, 11}},
        {"rect7 turned", ELEM_RECT2, &turned, {-1, -1, 1, 1}},
        {"point array", ELEM_PARRAY, &a, {-2, 0, 4, 5}},
        {"empty point array", ELEM_PARRAY, &empty, {0, 0, 0, 0}},
        {"point list", ELEM_PLIST, &pl, {-2, 0, 4, 5}},
        {"box", ELEM_BOX, &bx, {-1, -2, 3, 4}},
    };
    for (const auto& k : cases) {
        // Starting from nines proves that the zero box of kind 4 and of the empty point array is
        // really written.
        box_t b{9, 9, 9, 9};
        EXPECT_EQ(elem_box(k.kind, k.data, &b), ST_OK) << k.what;
        expect_box(b, k.expected.xmin, k.expected.ymin, k.expected.xmax, k.expected.ymax, k.what);
    }
    box_t b{};
    ellarc_t e{};
    // These two kinds are refused outright, unlike kind 4 above, which succeeds with a zero box.
    EXPECT_EQ(elem_box(ELEM_ELLARC, &e, &b), ST_BAD_ARG);
    EXPECT_EQ(elem_box(ELEM_PCHAIN, &e, &b), ST_BAD_ARG);
}

TEST(ElemBox, SimpleTextSpansItsCharactersTurnedAboutItsPosition) {
    // Three characters of size 2 make a strip 6 wide and 2 high from (1, 1), hence the corner (7,
    // 3). A quarter turn about (1, 1) takes that corner to (-1, 7).
    mark_t m{{1, 1}, 2, 0, const_cast<char*>("ABC")};
    box_t b{};
    EXPECT_EQ(elem_box(ELEM_MARK, &m, &b), ST_OK);
    expect_box(b, 1, 1, 7, 3, "unturned");
    m.angle = PI / 2;
    EXPECT_EQ(0, elem_box(ELEM_MARK, &m, &b));
    expect_box(b, -1, 1, 1, 7, "quarter turn");
}

TEST(ElemBox, TurnedRectangleBoxesAboutTheOriginOrTheCentre) {
    rect_t r{1, {10, 0}, 2, 2, PI / 2};
    box_t b{};
    rect_box_turnc(r, &b);
    expect_box(b, 9, -1, 11, 1, "turned twice about the centre");
    // Turning about the origin also moves the centre, from (10, 0) to (0, 10), so the box lands at
    // y 9 to 11.
    rect_box_turn0(r, &b);
    expect_box(b, -1, 9, 1, 11, "the corners turned about the origin");
}

TEST(ElemBox, GroupBoxJoinsLinesAndArcsAndReportsOtherMembers) {
    group_t* g = group_new();
    line_t l{{0, 0}, {2, 1}};
    arc_t arc = unit_arc(0, PI, 1);
    pt_t p{50, 50};
    EXPECT_EQ(0, group_add(g, ELEM_LINE, &l));
    EXPECT_EQ(0, group_add(g, ELEM_ARC, &arc));
    // The point at (50, 50) must not stretch the box. The call still returns ST_OK, and the
    // skipped member shows up as ST_BAD_PART in err_last.
    EXPECT_EQ(0, group_add(g, ELEM_POINT, &p));
    err_clear();
    box_t b{};
    EXPECT_EQ(elem_box(ELEM_GROUP, g, &b), ST_OK);
    expect_box(b, -1, 0, 2, 1, "group");
    EXPECT_EQ(err_last(), ST_BAD_PART);
    elem_t e{ELEM_GROUP, g};
    EXPECT_EQ(0, group_free(&e));

    group_t empty{1, {}};
    EXPECT_EQ(elem_box(ELEM_GROUP, &empty, &b), ST_OK);
    expect_box(b, 0, 0, 0, 0, "empty group");
}

struct RelationCase {
    const char* what;
    box_t a;
    box_t b;
    int32_t code;
};

// Containment needs room beyond the tolerance on all four sides: a box grown on the right only is
// an overlap, not an enclosure. Touching sides overlap too, while a gap of 2e-6 already counts as
// apart.
TEST(BoxRelation, FiveWayRelationWithItsTolerance) {
    const box_t unit{0, 0, 1, 1};
    const RelationCase cases[] = {
        {"equal", unit, unit, BOX_EQUAL},
        {"differ by 5e-7", unit, {0, 0, 1 + 5e-7, 1}, BOX_EQUAL},
        {"inside by 3e-6", unit, {-3e-6, -3e-6, 1 + 3e-6, 1 + 3e-6}, BOX_A_IN_B},
        {"contains", {-3e-6, -3e-6, 1 + 3e-6, 1 + 3e-6}, unit, BOX_B_IN_A},
        {"grown on the right only", unit, {0, 0, 1 + 3e-6, 1}, BOX_OVERLAP},
        {"touching along a side", unit, {1, 0, 2, 1}, BOX_OVERLAP},
        {"2e-6 apart", unit, {1 + 2e-6, 0, 2, 1}, BOX_APART},
        {"apart in y", unit, {0, 5, 1, 6}, BOX_APART},
    };
    for (const auto& c : cases) {
        int32_t code = -1;
        box_relation(c.a, c.b, &code);
        EXPECT_EQ(code, c.code) << c.what;
    }
}

// Identical integer boxes come out as BOX_OVERLAP, since no side lies strictly inside. A box
// starting at 10 touches and overlaps, one starting at 11 is apart.
TEST(BoxRelation, IntegerTwinHasNoToleranceAndNoEqualCode) {
    const ibox_t a{{0, 0}, {10, 10}};
    struct {
        ibox_t b;
        int32_t code;
    } cases[] = {{{{-1, -1}, {11, 11}}, BOX_A_IN_B},
                 {{{1, 1}, {9, 9}}, BOX_B_IN_A},
                 {{{0, 0}, {10, 10}}, BOX_OVERLAP},
                 {{{10, 0}, {20, 10}}, BOX_OVERLAP},
                 {{{11, 0}, {20, 10}}, BOX_APART}};
    for (const auto& c : cases) {
        int32_t code = -1;
        ibox_relation(a, c.b, &code);
        EXPECT_EQ(code, c.code);
    }
}

TEST(BoxHelpers, PointInBoxSweepsAndScales) {
    int32_t where = -1;
    // The box comes first, then the point. The answer is 0 on the border, 1 inside and 2 outside.
    pt_in_box(0, 0, 2, 2, 0, 0, &where);
    EXPECT_EQ(where, 0) << "corner";
    pt_in_box(0, 0, 2, 2, 1, 1, &where);
    EXPECT_EQ(where, 1) << "centre";
    pt_in_box(0, 0, 2, 2, 2 + 2e-6, 1, &where);
    EXPECT_EQ(where, 2) << "outside";

    const box_t a{5, 0, 6, 1};
    // The answer is 2 when the second box ends before the first begins along the swept axis, 1
    // when those spans overlap but the boxes are apart across it, and 0 when they meet.
    EXPECT_EQ(box_sweep_x(a, {0, 0, 1, 1}), 2);
    EXPECT_EQ(box_sweep_x(a, {4, 3, 7, 4}), 1);
    EXPECT_EQ(box_sweep_x(a, {4, 0, 7, 1}), 0);
    EXPECT_EQ(box_sweep_y({0, 5, 1, 6}, {0, 0, 1, 1}), 2);
    // The margin widens the reach of a box starting at 5 down to 4, so a box ending at 4.5 meets
    // it and one ending at 3.5 does not.
    EXPECT_EQ(box_sweep_x_w(a, {0, 0, 4.5, 1}, 1), 0) << "margin closes the gap";
    EXPECT_EQ(box_sweep_x_w(a, {0, 0, 3.5, 1}, 1), 2);
    EXPECT_EQ(ibox_sweep_x_w({{5, 0}, {6, 1}}, {{0, 0}, {2, 1}}, 2), 2);
    EXPECT_EQ(ibox_sweep_x_w({{5, 0}, {6, 1}}, {{0, 0}, {3, 1}}, 2), 0) << "margins touch";

    double sx = 0, sy = 0;
    box_t b{0, 0, 4, 0};
    box_t c{0, 0, 8, 3};
    // The factors take the first box to the size of the second: 8 / 4 = 2 in x. The first box has
    // no height, so y falls back to 1 instead of dividing by zero.
    box_scale_to(&b, &c, &sx, &sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 1) << "height below 1e-6 gives 1";
    EXPECT_EQ(box_differs(&b, &b, 0), 0);
    EXPECT_EQ(box_differs(&b, &c, 0.5), 1);
    EXPECT_EQ(box_differs(nullptr, nullptr, 0), 0);
    EXPECT_EQ(box_differs(&b, nullptr, 0), 1);
}

TEST(BoxHelpers, EdgesRunCornerToCorner) {
    int32_t n = 0;
    elem_t* edges = nullptr;
    box_edges({0, 0, 2, 1}, &n, &edges);
    ASSERT_EQ(n, 4);
    // The fourth edge closes the outline, running from the upper left corner down to the minimum
    // corner.
    auto* last = static_cast<line_t*>(edges[3].data);
    EXPECT_EQ(last->start.x, 0);
    EXPECT_EQ(last->start.y, 1);
    EXPECT_EQ(last->end.x, 0);
    EXPECT_EQ(last->end.y, 0);
}

// The box sides come from box_min and box_max instead of std::fmin and std::fmax: they must
// give the very same doubles, the sign of a zero and the handling of NaN included, or boxes and
// the extents written from them would change.
TEST(ElemBox, SideChoiceIsThatOfTheLibrary) {
    const double nan = std::nan("");
    const double values[] = {1.5, -2.25, 0.0, -0.0, 1e300, -1e-300, nan};
    // NaN never equals itself, so it is tested first. The == operator takes 0.0 and -0.0 for
    // equal, so the sign bits are compared as well.
    auto same_double = [](double a, double b) {
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && std::isnan(b);
        return a == b && std::signbit(a) == std::signbit(b);
    };
    for (const double a : values) {
        for (const double b : values) {
            // Through volatiles, so that the library is asked at run time, not folded away.
            volatile double va = a;
            volatile double vb = b;
            EXPECT_TRUE(same_double(box_min(a, b), std::fmin(va, vb))) << a << " " << b;
            EXPECT_TRUE(same_double(box_max(a, b), std::fmax(va, vb))) << a << " " << b;
        }
    }
}

} // namespace
