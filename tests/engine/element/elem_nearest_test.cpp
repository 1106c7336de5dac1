// Nearest and closest points of elements, element scaling and group chains.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_nearest.h"
#include "engine/element/elem_new.h"
#include "engine/element/elem_scale.h"
#include "engine/element/group.h"
#include "engine/element/group_chain.h"
#include "engine/element/ielem_new.h"
#include "engine/element/path.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

arc_t upper_half() {
    arc_t a{};
    // EXPECT and not ASSERT, since the helper returns a value and ASSERT needs a void function.
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &a));
    return a;
}

TEST(NearestPoint, SegmentsArcsAndCircles) {
    line_t l{{0, 0}, {10, 0}};
    arc_t a = upper_half();
    arc_t cw = a;
    // Swapping the ends and their angles along with the direction keeps the same upper half, run
    // backwards. Setting dir to -1 alone would describe the lower half.
    std::swap(cw.start, cw.end);
    std::swap(cw.start_angle, cw.end_angle);
    cw.dir = -1;
    circle_t c{1, {0, 0}, 2};
    elem_t le{ELEM_LINE, &l}, ae{ELEM_ARC, &a}, cwe{ELEM_ARC, &cw}, ce{ELEM_CIRCLE, &c};
    // The points below the arc lie outside its sweep, so the answer is an end. From (0.5, -2) the
    // end (1, 0) is about 2.06 away and (-1, 0) is 2.5.
    struct {
        const char* what;
        const elem_t* e;
        pt_t p, expected;
    } cases[] = {
        {"beyond the segment's end", &le, {12, 3}, {10, 0}},
        {"over the segment", &le, {4, 3}, {4, 0}},
        {"below the arc, right of its middle", &ae, {0.5, -2}, {1, 0}},
        {"below the arc, left of its middle", &ae, {-0.5, -2}, {-1, 0}},
        {"over the arc", &ae, {0, 2}, {0, 1}},
        {"clockwise arcs are taken the other way", &cwe, {0.5, -2}, {1, 0}},
        {"circle", &ce, {0, -5}, {0, -2}},
    };
    for (const auto& k : cases) {
        pt_t out{};
        EXPECT_EQ(elem_nearest_point(k.e, k.p.x, k.p.y, &out), ST_OK) << k.what;
        expect_pt(out, k.expected.x, k.expected.y, k.what);
    }
    pt_t out{};
    // The call fails, yet out is still written: it receives the query point, replacing the zeros
    // it held.
    EXPECT_EQ(elem_nearest_point(nullptr, 1, 2, &out), ST_BAD_ARG);
    expect_pt(out, 1, 2, "null element keeps the point");
    // The two offsets lie on either side of the tolerance: 5e-7 off the line still counts as on
    // it, 2e-6 does not. pt_on_seg is held to the same pair.
    EXPECT_EQ(elem_has_point(&le, 3, 5e-7), 1);
    EXPECT_EQ(elem_has_point(&le, 3, 2e-6), 0);
    EXPECT_TRUE(pt_on_seg(&l, {3, 5e-7}));
    EXPECT_FALSE(pt_on_seg(&l, {3, 2e-6}));
    EXPECT_TRUE(pt_on_circle_edge(&c, {2, 0}));
}

TEST(ClosestPoint, ClippingKeepsResultsOnTheElement) {
    line_t l{{0, 0}, {10, 0}};
    elem_t le{ELEM_LINE, &l};
    pt_t out{};
    // The first argument switches clipping. With 0 the line is taken as endless, so the foot (20,
    // 0) may lie past the segment; with 1 it is brought back to the end at (10, 0).
    EXPECT_EQ(0, elem_closest_point(0, &le, 20, 5, &out));
    expect_pt(out, 20, 0, "unclipped foot");
    EXPECT_EQ(0, elem_closest_point(1, &le, 20, 5, &out));
    expect_pt(out, 10, 0, "clipped to the end");

    arc_t a = upper_half();
    elem_t ae{ELEM_ARC, &a};
    EXPECT_EQ(0, elem_closest_point(0, &ae, 0, -3, &out));
    expect_pt(out, 0, -1, "on the circle");
    // The query is off centre at x = 0.1 because at x = 0 both ends would be equally far and the
    // expected end would be arbitrary.
    EXPECT_EQ(0, elem_closest_point(1, &ae, 0.1, -3, &out));
    expect_pt(out, 1, 0, "clipped to the nearer end");

    elem_t path{ELEM_PATH, epath_new()};
    auto* p = static_cast<epath_t*>(path.data);
    epath_add_vertex(p, {0, 0}, VTX_START);
    epath_add_vertex(p, {10, 0}, VTX_LINE);
    epath_add_vertex(p, {10, 10}, VTX_LINE);
    // Each part is clipped and the nearest result wins: the upright part gives (10, 8) at distance
    // 2, the flat one only (10, 0) at about 8.25.
    EXPECT_EQ(0, elem_closest_point(1, &path, 12, 8, &out));
    expect_pt(out, 10, 8, "best part of a path");
    // Unlike the elements above, which point at locals, this one holds a path made by epath_new
    // and has to release it.
    elem_free_data(path.flags, path.data);

    pt_t pt{3, 3};
    elem_t pe{ELEM_POINT, &pt};
    EXPECT_EQ(0, elem_closest_point(1, &pe, 0, 0, &out));
    expect_pt(out, 3, 3, "a point is its own closest point");
}

TEST(ElemScale, UniformAndPerAxis) {
    circle_t c{1, {1, 2}, 1};
    // Scaling is about the origin, so the centre moves too: (1, 2) becomes (2, 4).
    elem_scale_xy(ELEM_CIRCLE, &c, 2, 2);
    expect_pt(c.centre, 2, 4, "uniform");
    EXPECT_EQ(c.radius, 2);
    circle_t d{1, {1, 2}, 1};
    elem_scale_xy(ELEM_CIRCLE, &d, 2, 1);
    expect_pt(d.centre, 2, 2, "per axis");
    EXPECT_EQ(d.radius, 2) << "a circle stays a circle, sized by x";

    arc_t a = upper_half();
    // The scaled points are (2, 0), (0, 1) and (-2, 0). A centre (0, k) equally far from them
    // needs 4 + k * k = (1 - k) * (1 - k), so k = -1.5 and the radius is 2.5.
    elem_scale_xy(ELEM_ARC, &a, 2, 1);
    expect_pt(a.start, 2, 0, "arc start");
    expect_pt(a.end, -2, 0, "arc end");
    expect_pt(a.mid, 0, 1, "the scaled middle");
    expect_pt(a.centre, 0, -1.5, "rebuilt through the three scaled points");
    EXPECT_NEAR(a.radius, 2.5, 1e-12);

    // Start and end coincide here, so three points cannot fix a circle. A full turn is sized by
    // the x factor instead, like a circle.
    arc_t full{{1, 0}, {-1, 0}, {1, 0}, {0, 0}, 1, 1, 0, 0};
    elem_scale_xy(ELEM_ARC, &full, 3, 1);
    expect_pt(full.start, 3, 0, "full circle start on the new circle");
    expect_pt(full.mid, -3, 0, "opposite");
    EXPECT_EQ(full.radius, 3);

    rect_t r{1, {1, 1}, 2, 2, 0};
    // A rectangle takes each factor on its own side, 2 * 2 = 4 and 2 * 3 = 6, where a circle has
    // to settle for one.
    elem_scale_xy(ELEM_RECT, &r, 2, 3);
    EXPECT_EQ(r.width, 4);
    EXPECT_EQ(r.height, 6);
    arc_t before = upper_half();
    arc_t same = before;
    elem_scale_xy(ELEM_ARC, &same, 1 + 5e-7, 1);
    EXPECT_EQ(same.start.x, before.start.x) << "below 1e-6 nothing changes";
}

TEST(ElemScale, GroupsAndPathsScaleUniformlyToo) {
    group_t* g = group_new();
    line_t l{{1, 1}, {2, 2}};
    EXPECT_EQ(0, group_add(g, ELEM_LINE, &l));
    elem_scale(ELEM_GROUP, g, 2);
    // Checked through the list, since the group's own record is what gets scaled: (2, 2) becomes
    // (4, 4).
    expect_pt(static_cast<line_t*>(g->members.head->elem.data)->end, 4, 4, "group member");
    elem_t ge{ELEM_GROUP, g};
    EXPECT_EQ(0, group_free(&ge));

    etext_t t;
    EXPECT_EQ(0, etext_init(&t));
    elem_scale(ELEM_TEXT, &t, 2);
    // Doubled from the initial height 2.54 and width 1.27. EXPECT_DOUBLE_EQ leaves room for the
    // last bits of rounding.
    EXPECT_DOUBLE_EQ(t.height, 5.08);
    EXPECT_DOUBLE_EQ(t.width, 2.54);
}

TEST(GroupChain, GapsAreClosedWithLines) {
    group_t* g = group_new();
    EXPECT_EQ(group_close(g), ST_OK) << "an empty group has nothing to close";
    EXPECT_EQ(0, group_add_line(g, 0, 0, 1, 0));
    EXPECT_EQ(0, group_add_line(g, 2, 0, 2, 1)); // a gap of 1: a joining line first
    // Three members: the first line, the joining line from (1, 0) to (2, 0), and the second line.
    EXPECT_EQ(g->members.count, 3);
    EXPECT_EQ(0, group_add_arc3(g, {2, 1}, {1.5, 1.5}, {1, 1})); // meets: no join
    EXPECT_EQ(g->members.count, 4);
    // The chain starts at (0, 0) and now ends at (1, 1), so one more line is added. After that the
    // ends meet and a repeated close adds nothing.
    EXPECT_EQ(0, group_close(g));
    EXPECT_EQ(g->members.count, 5);
    EXPECT_EQ(0, group_close(g));
    EXPECT_EQ(g->members.count, 5) << "already closed";
    elem_t e{ELEM_GROUP, g};
    EXPECT_EQ(0, group_free(&e));

    // The integer form follows the same rules. Its group has to be released with ielem_free_data,
    // not with the real form's group_free.
    group_t* ig = igroup_new(1);
    EXPECT_EQ(0, igroup_add_line(ig, 0, 0, 10, 0));
    EXPECT_EQ(0, igroup_add_line(ig, 10, 0, 10, 10));
    EXPECT_EQ(0, igroup_close(ig));
    EXPECT_EQ(ig->members.count, 3);
    EXPECT_EQ(0, igroup_close(ig));
    EXPECT_EQ(ig->members.count, 3);
    ielem_free_data(ELEM_GROUP, ig);
    EXPECT_EQ(group_join(nullptr, 0, 0), ST_BAD_ARG);
}

TEST(ArcConstructors, DegenerateArcsKeepTheirPoints) {
    arc_t* collinear = arc_new_3pts({0, 0}, {1, 0}, {2, 0});
    ASSERT_NE(collinear, nullptr);
    // A radius of -1 marks an arc without a circle. The constructor still returns a record, so
    // testing for null is not enough to know that the arc is usable.
    EXPECT_EQ(collinear->radius, -1);
    expect_pt(collinear->mid, 1, 0, "middle kept");
    expect_pt(collinear->end, 2, 0, "end kept");
    elem_free_data(ELEM_ARC, collinear);

    // A direction of 0 is neither way round, so no middle can be found on the circle. The chord's
    // middle, (0.5, 0.5), is stored in its place.
    arc_t* bad_dir = arc_new_cse({1, 0}, {0, 1}, {0, 0}, 0);
    ASSERT_NE(bad_dir, nullptr);
    EXPECT_EQ(bad_dir->radius, -1);
    expect_pt(bad_dir->mid, 0.5, 0.5, "chord middle");
    elem_free_data(ELEM_ARC, bad_dir);

    elem_t e{};
    ASSERT_EQ(elem_set_arc_cse(&e, {1, 0}, {0, 1}, {0, 0}, 1), ST_OK);
    EXPECT_EQ(static_cast<arc_t*>(e.data)->radius, 1);
    // The setter stored a new arc in the element, so it is released through the element's own kind
    // and data.
    elem_free_data(e.flags, e.data);
}

} // namespace
