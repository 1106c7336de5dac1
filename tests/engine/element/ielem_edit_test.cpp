// Integer arcs, their end moves and refits, moving and scaling integer elements, labelled point
// arrays and the integer arc constructors.

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/etext.h"
#include "engine/element/group.h"
#include "engine/element/group_chain.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_new.h"
#include "engine/element/ivpath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double PI = 3.141592653589793;

TEST(IarcMake, MiddlePointFollowsTheDirection) {
    struct {
        int32_t dir;
        ipt_t mid;
    } cases[] = {{1, {707, 707}}, {-1, {-707, -707}}};
    // Counter-clockwise the arc is a quarter turn with its middle at 45 degrees, 1000 * 0.7071 cut
    // to 707. Clockwise it covers the other three quarters, so the middle lies opposite, at 225
    // degrees.
    for (const auto& c : cases) {
        iarc_t a{};
        ASSERT_EQ(iarc_make(1000, 0, 0, 1000, 0, 0, c.dir, &a), ST_OK);
        EXPECT_EQ(a.mid.x, c.mid.x) << c.dir;
        EXPECT_EQ(a.mid.y, c.mid.y) << c.dir;
        EXPECT_EQ(a.radius, 1000);
        EXPECT_EQ(a.start_angle, 0);
        EXPECT_EQ(a.end_angle, PI / 2);
    }
}

TEST(IarcMake, FullCircleAndFailures) {
    iarc_t a{};
    // Equal ends are read as a full turn, with the middle point opposite the start. The two angles
    // are then equal, so their difference cannot tell a full circle from an empty arc.
    ASSERT_EQ(iarc_make(1000, 0, 1000, 0, 0, 0, 1, &a), ST_OK);
    EXPECT_EQ(a.mid.x, -1000);
    EXPECT_EQ(a.start_angle, a.end_angle);
    // A refused arc is still written: radius -1 marks it, and the middle falls back to the start
    // instead of keeping values from the previous call.
    EXPECT_EQ(iarc_make(1000, 0, 0, 1000, 0, 0, 0, &a), ST_BAD_ARG);
    EXPECT_EQ(a.radius, -1);
    EXPECT_EQ(a.mid.x, 1000) << "mid = start";
    EXPECT_EQ(iarc_make(0, 0, 0, 1000, 0, 0, 1, &a), ST_BAD_ARG) << "start on the centre";

    // Near the ends of the int32 range the middle point saturates instead of overflowing.
    const int32_t big = 2000000000;
    // The point opposite the start would be at x = 6000000000, far above what int32 can hold. In
    // the next case the clockwise half circle goes over the top, where y = 2000000000 still fits.
    ASSERT_EQ(iarc_make(-big, 0, -big, 0, big, 0, 1, &a), ST_OK);
    EXPECT_EQ(a.mid.x, INT32_MAX);
    ASSERT_EQ(iarc_make(-big, 0, big, 0, 0, 0, -1, &a), ST_OK);
    EXPECT_EQ(a.mid.y, big);
}

// The points rise from the left to (1000, 1000) and fall to the right, which is clockwise, hence
// dir -1 and a start angle of PI about (1000, 0). Collinear points have no centre, so the call
// fails and marks the record with radius -1.
TEST(IarcFrom3Pts, CentreFromThePointsMiddleKept) {
    iarc_t a{};
    ASSERT_EQ(iarc_from_3pts(0, 0, 1000, 1000, 2000, 0, &a), ST_OK);
    EXPECT_EQ(a.centre.x, 1000);
    EXPECT_EQ(a.dir, -1);
    EXPECT_EQ(a.radius, 1000);
    EXPECT_EQ(a.mid.y, 1000);
    EXPECT_EQ(a.start_angle, PI);
    EXPECT_NE(iarc_from_3pts(0, 0, 1, 0, 2, 0, &a), ST_OK);
    EXPECT_EQ(a.radius, -1);
    EXPECT_EQ(a.centre.x, 0) << "centre = start";
}

TEST(IarcSetStart, OntoTheEndOrAboutTheCentre) {
    iarc_t a{};
    EXPECT_EQ(0, iarc_make(1000, 0, -1000, 0, 0, 0, 1, &a));
    // The untouched arc is kept both for comparison and as a fresh starting point for the end move
    // below.
    const iarc_t before = a;
    EXPECT_EQ(0, iarc_set_start(&a, -1000, 0));
    EXPECT_EQ(a.start.x, -1000);
    EXPECT_EQ(a.start_angle, a.end_angle);
    EXPECT_EQ(a.mid.x, before.mid.x) << "mid and radius untouched";
    EXPECT_EQ(a.radius, before.radius);
    iarc_t b = before;
    // Moving the end keeps the centre and takes the new angle from it: (0, 1000) lies at PI / 2.
    EXPECT_EQ(0, iarc_set_end(&b, 0, 1000));
    EXPECT_EQ(b.centre.x, 0);
    EXPECT_EQ(b.end_angle, PI / 2);
    EXPECT_EQ(iarc_set_start(nullptr, 0, 0), ST_BAD_ARG);
}

TEST(IarcSetStartFit, ShortRemainderKeepsTheCentreLongerPassesTheOldMiddle) {
    iarc_t a{};
    EXPECT_EQ(0, iarc_make(1000, 0, -1000, 0, 0, 0, 1, &a)); // upper half, mid (0, 1000)
    iarc_t near_end = a;
    // Less than pi/16 from the end angle: rebuilt about the old centre.
    EXPECT_EQ(0, iarc_set_start_fit(&near_end, -990, 100));
    EXPECT_EQ(near_end.centre.x, 0);
    EXPECT_EQ(near_end.centre.y, 0);
    iarc_t far = a;
    // Here half a turn remains, so a circle is laid through the new start, the old middle and the
    // old end. Being equally far from (1100, 0) and (-1000, 0) puts its centre at x = 50.
    EXPECT_EQ(0, iarc_set_start_fit(&far, 1100, 0));
    EXPECT_EQ(far.mid.x, 0) << "through the old middle";
    EXPECT_EQ(far.mid.y, 1000);
    EXPECT_NE(far.centre.x, 0) << "a new centre";
}

TEST(IElemSetEnds, DispatchByKind) {
    ipt_t p{0, 0};
    EXPECT_EQ(ielem_set_start(ELEM_POINT, &p, 3, 4), ST_OK);
    EXPECT_EQ(p.x, 3);
    // Setting the end of a point succeeds without doing anything, so code that sets both ends need
    // not single out points.
    EXPECT_EQ(ielem_set_end(ELEM_POINT, &p, 9, 9), ST_OK);
    EXPECT_EQ(p.x, 3) << "points have no separate end";
    iline_t l{{0, 0}, {1, 1}};
    EXPECT_EQ(0, ielem_set_end_fit(ELEM_LINE, &l, 5, 6));
    EXPECT_EQ(l.end.y, 6);
    EXPECT_EQ(ielem_set_start(ELEM_LINE, nullptr, 0, 0), ST_BAD_ARG);
}

TEST(IElemMoveAndScale, ByKind) {
    iarc_t a{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, 1, 0, PI};
    elem_t ae{ELEM_ARC, &a};
    EXPECT_EQ(0, ielem_move(&ae, 10, -10));
    EXPECT_EQ(a.start.x, 11);
    EXPECT_EQ(a.centre.y, -10);
    // A move shifts the four points of the arc and leaves radius and angles alone.
    EXPECT_EQ(a.radius, 1);
    icircle_t c{1, {4, 6}, 3};
    // The factor is numerator over denominator, here 1/2, and each result is cut toward zero:
    // radius 3 becomes 1, centre (4, 6) becomes (2, 3).
    EXPECT_EQ(ielem_scale(ELEM_CIRCLE, &c, 1, 2), ST_OK);
    EXPECT_EQ(c.radius, 1) << "truncated";
    EXPECT_EQ(c.centre.y, 3);
    irect_t r{1, {0, 0}, 2000000000, 2000000000, 0};
    EXPECT_EQ(0, ielem_scale(ELEM_RECT, &r, 2, 4));
    // 2000000000 * 2 is beyond int32, so the product must be formed in a wider type before
    // dividing by 4.
    EXPECT_EQ(r.height, 1000000000) << "no 32-bit overflow in the product";
    EXPECT_EQ(ielem_scale(ELEM_CIRCLE, &c, 0, 2), ST_BAD_ARG);
    itext_t t{};
    t.x = 5;
    elem_t te{ELEM_TEXT, &t};
    EXPECT_EQ(0, ielem_move(&te, 1, 1));
    EXPECT_EQ(t.x, 6) << "integer texts move too";
    ivpath_t path{};
    EXPECT_EQ(0, ivpath_vertex(&path, {0, 0}, IV_START));
    EXPECT_EQ(0, ivpath_vertex(&path, {10, 0}, IV_LINE));
    elem_t pe{ELEM_PATH, &path};
    EXPECT_EQ(0, ielem_move(&pe, 3, 4));
    EXPECT_EQ(path.tail->pt.x, 13) << "and integer paths";
    EXPECT_EQ(path.head->pt.y, 4);
    // The path allocated its vertices, so it has to be cleared even though the path record is on
    // the stack.
    EXPECT_EQ(0, ivpath_clear(&path));
}

TEST(IPoints, FillCopiesAndBoxInDrawingUnits) {
    ipoints_t* rec = ipoints_new();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->code, 1);
    const ipt_t pts[2] = {{-1000000, 0}, {2000000, 500000}};
    char text[] = "T1";
    ipoints_fill(1, 2, pts, 7, 8, text, nullptr, rec);
    // Changing the caller's buffer after the fill shows that the record keeps its own copy of the
    // string, and the points are copied as well.
    text[0] = 'X';
    EXPECT_STREQ(rec->text1, "T1");
    EXPECT_EQ(rec->text2, nullptr);
    EXPECT_NE(rec->pts, pts);
    box_t b{};
    ipoints_box(rec, &b);
    // The box is given in units a million times larger than the stored integers: -1000000 becomes
    // -1 and 500000 becomes 0.5.
    EXPECT_DOUBLE_EQ(b.xmin, -1);
    EXPECT_DOUBLE_EQ(b.xmax, 2);
    EXPECT_DOUBLE_EQ(b.ymax, 0.5);
    ipoints_free(rec);
    ipoints_free(nullptr);
}

// Degenerate input still yields an allocated record, not null. Callers must therefore look for
// radius -1 and free the record in either case.
TEST(IArcConstructors, DegenerateArcsKeepTheirPoints) {
    iarc_t* collinear = iarc_new_3pts(0, 0, 5, 0, 10, 0);
    ASSERT_NE(collinear, nullptr);
    EXPECT_EQ(collinear->radius, -1);
    EXPECT_EQ(collinear->mid.x, 5);
    ielem_free_data(ELEM_ARC, collinear);
    // Direction 0 is invalid, so the middle point becomes the halfway point of the chord: -3 + 7 /
    // 2 = 0 and 0 + 7 / 2 = 3 in integer division.
    iarc_t* bad = iarc_new_cse(-3, 0, 4, 7, 0, 0, 0);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->radius, -1);
    EXPECT_EQ(bad->mid.x, 0) << "-3 + 7 / 2, truncated";
    EXPECT_EQ(bad->mid.y, 3);
    ielem_free_data(ELEM_ARC, bad);

    group_t* g = igroup_new(1);
    EXPECT_EQ(0, igroup_add_line(g, 0, 0, 1000, 0));
    EXPECT_EQ(0, igroup_add_arc3(g, {1000, 0}, {0, 1000}, {-1000, 0}));
    EXPECT_EQ(0, igroup_close(g));
    // The line and the arc make two members, and closing adds the third because the arc ends at
    // (-1000, 0), away from the first start.
    ASSERT_EQ(g->members.count, 3);
    EXPECT_EQ(static_cast<iarc_t*>(g->members.head->next->elem.data)->radius, 1000);
    // Freeing by group kind is the one release needed here, as the members belong to the group.
    ielem_free_data(ELEM_GROUP, g);
}

} // namespace

namespace {

// Every integer kind the scale knows, scaled by 3/2 and moved by (7, -5): each point of the
// record goes with it (sizes and radii only scale), and kinds without a scale or move keep
// their record.
TEST(IelemScaleMove, EveryKindsPointsGoAlong) {
    ipt_t pts[] = {{10, 20}, {-30, 40}};
    ipt_t p{10, 20};
    iline_t l{{10, 20}, {-30, 40}};
    iarc_t a{{10, 0}, {0, 10}, {-10, 0}, {0, 0}, 10, 1, 0, 3.14159};
    icircle_t c{1, {10, 20}, 10};
    irect_t r{1, {10, 20}, 10, 20, 0.5};
    irect_t r2 = r;
    iparray_t pa{1, 2, pts};
    imark_t m{{10, 20}, 4, 0, nullptr};
    ibox_t b{{10, 20}, {-30, 40}};
    struct Case {
        const char* what;
        uint32_t kind;
        void* rec;
        // These point into the record under test, so the same list serves to read the coordinates
        // before and after the calls.
        std::vector<ipt_t*> points;
    };
    const Case cases[] = {
        {"point", ELEM_POINT, &p, {&p}},
        {"line", ELEM_LINE, &l, {&l.start, &l.end}},
        {"arc", ELEM_ARC, &a, {&a.start, &a.mid, &a.end, &a.centre}},
        {"circle", ELEM_CIRCLE, &c, {&c.centre}},
        {"rectangle", ELEM_RECT, &r, {&r.centre}},
        {"second rectangle", ELEM_RECT2, &r2, {&r2.centre}},
        {"point array", ELEM_PARRAY, &pa, {&pts[0], &pts[1]}},
        {"mark", ELEM_MARK, &m, {&m.pos}},
        {"box", ELEM_BOX, &b, {&b.min, &b.max}},
    };
    for (const Case& k : cases) {
        // The coordinates are copied out first, because both calls change the record in place.
        std::vector<ipt_t> before;
        for (ipt_t* q : k.points)
            before.push_back(*q);
        ASSERT_EQ(ielem_scale(elem_int_kind(k.kind), k.rec, 3, 2), ST_OK) << k.what;
        elem_t e{elem_int_kind(k.kind), k.rec};
        ASSERT_EQ(ielem_move(&e, 7, -5), ST_OK) << k.what;
        for (size_t i = 0; i < k.points.size(); ++i) {
            // All coordinates are even, so 3/2 is exact and rounding plays no part: x = -30 gives
            // -45 + 7 = -38, and y = 20 gives 30 - 5 = 25.
            EXPECT_EQ(k.points[i]->x, before[i].x * 3 / 2 + 7) << k.what << " " << i;
            EXPECT_EQ(k.points[i]->y, before[i].y * 3 / 2 - 5) << k.what << " " << i;
        }
    }
    EXPECT_EQ(a.radius, 15);
    EXPECT_EQ(c.radius, 15);
    EXPECT_EQ(r.height, 15);
    EXPECT_EQ(r2.width, 30);
    EXPECT_EQ(m.size, 4) << "a mark keeps its size";

    // These kinds report success although nothing happens, so ST_OK does not prove that a record
    // was changed. The numbered fill shows up a write to any of the eight integers.
    for (uint32_t kind : {0u, 4u, 9u, 10u, 11u, 12u, 17u, 19u}) {
        int32_t rec[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(ielem_scale(kind, rec, 3, 2), ST_OK) << kind;
        elem_t e{kind, rec};
        EXPECT_EQ(ielem_move(&e, 7, 7), ST_OK) << kind;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(rec[i], i + 1) << kind;
    }
}

} // namespace
