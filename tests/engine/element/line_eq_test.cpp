// Implicit line equations and the ends of group chains.

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/group.h"
#include "engine/element/group_ends.h"
#include "engine/element/ielem_new.h"
#include "engine/element/line_eq.h"

#include <gtest/gtest.h>

namespace {

TEST(LineEq, ThroughTwoPointsIsNormalised) {
    // Lines read a*x + b*y + c = 0, scaled so that b is 1, or a is 1 for a vertical line. The rise
    // of 5e-7 in the third case counts as none and gives y = 4.
    struct {
        double x1, y1, x2, y2;
        line_eq_t expected;
        int32_t status;
    } cases[] = {
        {0, 0, 2, 2, {-1, 1, 0}, ST_OK},
        {3, 0, 3, 5, {1, 0, -3}, ST_OK},
        {0, 4, 9, 4 + 5e-7, {0, 1, -4}, ST_OK},
        {1, 1, 1, 1, {0, 0, 0}, ST_BAD_STATE},
    };
    for (const auto& c : cases) {
        line_eq_t l{9, 9, 9};
        EXPECT_EQ(line_eq_from_pts(c.x1, c.y1, c.x2, c.y2, &l), c.status);
        EXPECT_DOUBLE_EQ(l.a, c.expected.a);
        EXPECT_DOUBLE_EQ(l.b, c.expected.b);
        EXPECT_DOUBLE_EQ(l.c, c.expected.c);
    }
}

TEST(LineEq, NormalFormAndIntersection) {
    line_eq_t l{};
    // Point (1, 2), normal (3, 4): c = -(3 * 1 + 4 * 2) = -11, so a slanted normal is not scaled.
    // The axis-parallel one below is: 3x - 3 = 0 becomes x - 1 = 0.
    EXPECT_EQ(line_eq_normal(1, 2, 3, 4, &l), ST_OK);
    EXPECT_EQ(l.c, -11);
    EXPECT_EQ(line_eq_normal(1, 2, 3, 0, &l), ST_OK);
    EXPECT_EQ(l.a, 1);
    EXPECT_EQ(l.c, -1);
    EXPECT_EQ(line_eq_normal(1, 2, 0, 5e-7, &l), ST_BAD_ARG);

    pt_t p{};
    EXPECT_EQ(line_eq_intersect(-1, 1, 0, 1, 1, -2, &p), ST_OK);
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.y, 1);
    p = {5, 5};
    // y = 1 and y = 2 never meet; the old (5, 5) is replaced by zeros, so only the status tells
    // this from a crossing at the origin.
    EXPECT_EQ(line_eq_intersect(0, 1, -1, 0, 1, -2, &p), ST_DEGENERATE);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

TEST(GroupEnds, FirstStartLastEndAndClosedChains) {
    group_t* g = igroup_new(1);
    ipt_t p{};
    EXPECT_EQ(igroup_first_start(g, &p), ST_BAD_ARG);
    EXPECT_EQ(igroup_last_end(g, &p), ST_NOT_FOUND);
    EXPECT_EQ(igroup_closed(g), 0);
    EXPECT_EQ(0, elist_add_iline(&g->members, 0, 0, 10, 0, nullptr));
    EXPECT_EQ(0, elist_add_iline(&g->members, 10, 0, 0, 0, nullptr));
    EXPECT_EQ(igroup_last_end(g, &p), ST_OK);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(igroup_closed(g), 1);
    EXPECT_EQ(0, elist_add_ipoint(&g->members, 3, 3, nullptr));
    EXPECT_EQ(igroup_last_end(g, &p), ST_BAD_ARG) << "a point has no chain end";
    ielem_free_data(ELEM_GROUP, g);

    group_t* r = group_new();
    line_t a{{0, 0}, {1, 0}};
    line_t b{{1, 0}, {5e-7, 0}};
    EXPECT_EQ(0, group_add(r, ELEM_LINE, &a));
    EXPECT_EQ(0, group_add(r, ELEM_LINE, &b));
    EXPECT_EQ(group_closed(r), 1) << "real ends meet within 1e-6";
    pt_t s{};
    EXPECT_EQ(group_first_start(r, &s), ST_OK);
    // The answer and the status share one return value, so a caller has to compare with 1 rather
    // than test for non-zero.
    EXPECT_EQ(group_closed(nullptr), ST_BAD_ARG);
    elem_free_data(ELEM_GROUP, r);
}

} // namespace
