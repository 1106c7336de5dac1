// The four-pass merge of loops: touching loops grouped and merged, nesting depth and trees,
// and the output of dark loops with their holes joined through slits.

#include "engine/base/eqc.h"
#include "engine/element/arc.h"
#include "engine/element/loop_geom.h"
#include "engine/merge/merge_context.h"
#include "engine/merge/merge_nesting.h"
#include "engine/merge/mrg2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Square {
    double x0, y0, x1, y1;
    int32_t turn; // +1 counter-clockwise (dark), -1 clockwise (clear)
};

void add_polygon(mrg_ctx_t* ctx, const std::vector<pt_t>& p) {
    loop_t loop{};
    ASSERT_EQ(0, loop_init(&loop));
    for (size_t i = 0; i < p.size(); ++i) {
        line_t l{p[i], p[(i + 1) % p.size()]};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    mrg_add_loop(ctx, &loop);
    EXPECT_EQ(0, loop_clear(&loop));
}

void add_square(mrg_ctx_t* ctx, const Square& s) {
    if (s.turn > 0)
        add_polygon(ctx, {{s.x0, s.y0}, {s.x1, s.y0}, {s.x1, s.y1}, {s.x0, s.y1}});
    else
        add_polygon(ctx, {{s.x0, s.y0}, {s.x0, s.y1}, {s.x1, s.y1}, {s.x1, s.y0}});
}

// A counter-clockwise square {x0, y0, x1, y1} as a polygon of the nesting finder.
void add_nest_square(nest_t* n, const double (&s)[4]) {
    ASSERT_EQ(0, nest_begin_poly(n, nullptr));
    nest_add_edge(n, {s[0], s[1]}, {s[2], s[1]});
    nest_add_edge(n, {s[2], s[1]}, {s[2], s[3]});
    nest_add_edge(n, {s[2], s[3]}, {s[0], s[3]});
    nest_add_edge(n, {s[0], s[3]}, {s[0], s[1]});
}

struct Ctx {
    mrg_ctx_t* ctx = nullptr;
    loops_t out{};
    Ctx() {
        EXPECT_EQ(0, mrg_ctx_new(&ctx));
        EXPECT_EQ(0, loops_init(&out));
        mrg_set_output(ctx, &out);
    }
    ~Ctx() {
        EXPECT_EQ(0, mrg_ctx_free(ctx));
        EXPECT_EQ(0, loops_clear(&out));
    }
    std::vector<mrg_loop_t*> loops() const {
        std::vector<mrg_loop_t*> v;
        for (mrg_loop_t* l = ctx->first; l; l = l->next)
            v.push_back(l);
        return v;
    }
};

TEST(EquivalenceClasses, UnitedMembersShareTheSmallestId) {
    eqc_t set{};
    eqc_init(&set);
    eqc_node_t *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    EXPECT_EQ(eqc_id(a), -1);
    ASSERT_EQ(0, eqc_unite(&set, &a, &b)); // class 0
    ASSERT_EQ(0, eqc_unite(&set, &c, &d)); // class 1
    EXPECT_EQ(eqc_id(a), 0);
    EXPECT_EQ(eqc_id(d), 1);
    ASSERT_EQ(0, eqc_unite(&set, &d, &b)); // the root of 1 goes under 0
    EXPECT_EQ(eqc_id(c), 0);
    EXPECT_EQ(set.count, 2);
    EXPECT_NE(eqc_unite(&set, nullptr, &a), 0);
    eqc_clear(&set);
    EXPECT_EQ(set.count, 0);
}

// Touching within 1e-6 groups two loops (sharing a side they merge into one, 5e-7 apart the
// union keeps both); 2e-6 apart they stay alone; a loop never groups with itself, however
// close its own elements come.
TEST(MergeContext, LoopsWithin1e6AreGroupedAndMerged) {
    struct Case {
        double gap;
        int32_t grouped;
        int32_t loops_out;
    };
    for (const Case& c : {Case{0.0, 1, 1}, Case{5e-7, 1, 2}, Case{2e-6, 0, 2}}) {
        Ctx m;
        add_square(m.ctx, {0, 0, 1, 1, 1});
        add_square(m.ctx, {1 + c.gap, 0, 2, 1, 1});
        ASSERT_EQ(0, mrg_group_touching(m.ctx));
        const auto before = m.loops();
        EXPECT_EQ(before[0]->group >= 0, c.grouped == 1) << c.gap;
        EXPECT_EQ(before[0]->group, before[1]->group) << c.gap;
        ASSERT_EQ(0, mrg_merge_groups(m.ctx));
        ASSERT_EQ(0, mrg_nest_pass(m.ctx));
        ASSERT_EQ(0, mrg_output_pass(m.ctx));
        EXPECT_EQ(m.out.count, c.loops_out) << c.gap;
        EXPECT_NEAR(mrg2_loops_area(&m.out), 2 - c.gap, 1e-9) << c.gap;
    }
    Ctx self;
    // A thin U whose arms come 1e-7 apart: one loop, never a group of its own.
    loop_t u{};
    ASSERT_EQ(0, loop_init(&u));
    const pt_t p[] = {{0, 0}, {3, 0}, {3, 1}, {1.5 + 5e-8, 1}, {1.5 + 5e-8, 0.5},
                      {1.5 - 5e-8, 0.5}, {1.5 - 5e-8, 1}, {0, 1}};
    for (int i = 0; i < 8; ++i) {
        line_t l{p[i], p[(i + 1) % 8]};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(0, loop_add_seg(&u, &e, nullptr));
    }
    mrg_add_loop(self.ctx, &u);
    EXPECT_EQ(0, loop_clear(&u));
    ASSERT_EQ(0, mrg_group_touching(self.ctx));
    EXPECT_EQ(self.ctx->first->group, -1);
}

// The nesting pass: depths count the loops around, the trees join a loop with the one directly
// around it, and the loops come sorted by tree, then depth.
TEST(MergeContext, NestingDepthsAndTrees) {
    struct Case {
        const char* name;
        std::vector<Square> squares;
        std::vector<int32_t> depth;
        std::vector<int32_t> tree; // -1 alone; else one tree
    };
    const Case cases[] = {
        {"one", {{0, 0, 1, 1, 1}}, {0}, {-1}},
        {"side by side", {{0, 0, 1, 1, 1}, {2, 0, 3, 1, 1}}, {0, 0}, {-1, -1}},
        {"hole", {{0, 0, 4, 4, 1}, {1, 1, 3, 3, -1}}, {0, 1}, {0, 0}},
        {"three deep", {{0, 0, 6, 6, 1}, {1, 1, 5, 5, -1}, {2, 2, 4, 4, 1}}, {0, 1, 2}, {0, 0, 0}},
        {"two inside", {{0, 0, 6, 3, 1}, {1, 1, 2, 2, -1}, {4, 1, 5, 2, -1}}, {0, 1, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Ctx m;
        for (const Square& s : c.squares)
            add_square(m.ctx, s);
        ASSERT_EQ(0, mrg_group_touching(m.ctx));
        ASSERT_EQ(0, mrg_nest_pass(m.ctx));
        const auto l = m.loops();
        ASSERT_EQ(l.size(), c.squares.size()) << c.name;
        for (size_t k = 0; k < l.size(); ++k) {
            EXPECT_EQ(l[k]->depth, c.depth[k]) << c.name << " loop " << k;
            EXPECT_EQ(l[k]->group2 < 0, c.tree[k] < 0) << c.name << " loop " << k;
            if (c.tree[k] >= 0) {
                EXPECT_EQ(l[k]->group2, l[0]->group2) << c.name << " loop " << k;
            }
        }
        for (int32_t i = 0; i + 1 < m.ctx->count; ++i) {
            const mrg_loop_t *a = m.ctx->sorted[i], *b = m.ctx->sorted[i + 1];
            EXPECT_TRUE(a->group2 < b->group2 || (a->group2 == b->group2 && a->depth <= b->depth))
                << c.name;
        }
    }
    // The probe of the inner loop (the middle of its first edge, x = 2) lies right above the
    // lowest corner of the outer loop: the ray through that vertex counts the loop once.
    Ctx v;
    add_polygon(v.ctx, {{0, 0}, {2, -1}, {4, 0}, {4, 4}, {0, 4}});
    add_square(v.ctx, {1, 1, 3, 2, -1});
    ASSERT_EQ(0, mrg_group_touching(v.ctx));
    ASSERT_EQ(0, mrg_nest_pass(v.ctx));
    EXPECT_EQ(v.ctx->last->depth, 1);
    EXPECT_EQ(v.ctx->first->group2, v.ctx->last->group2);
}

// The middle loop of three is the innermost's parent; a sliver narrower than the finder's grid
// gets no probe of its own.
TEST(NestingFinder, ParentIsTheInnermostEnclosingLoop) {
    nest_t* n = nullptr;
    ASSERT_EQ(0, nest_new(&n));
    n->no_hits = 0;
    const double sq[3][4] = {{0, 0, 6, 6}, {1, 1, 5, 5}, {2, 2, 4, 4}};
    for (const auto& s : sq)
        add_nest_square(n, s);
    ASSERT_EQ(0, nest_begin_poly(n, nullptr)); // 2e-5 wide: rounds onto one grid line
    nest_add_edge(n, {3, 2.5}, {3.00002, 2.5});
    nest_add_edge(n, {3.00002, 2.5}, {3.00002, 3.5});
    nest_add_edge(n, {3.00002, 3.5}, {3, 3.5});
    ASSERT_EQ(0, nest_run(n));
    EXPECT_EQ(n->polys[2]->winding, 2);
    EXPECT_EQ(nest_parent(n->polys[2]), n->polys[1]);
    EXPECT_EQ(nest_parent(n->polys[1]), n->polys[0]);
    EXPECT_EQ(nest_parent(n->polys[0]), nullptr);
    EXPECT_FALSE(n->polys[3]->has_probe);
    EXPECT_EQ(n->polys[3]->winding, 0);
    nest_free(n);
}

// Rounding to the finder's grid is half away from zero.
TEST(NestingFinder, GridRoundsHalfAwayFromZero) {
    nest_t* n = nullptr;
    ASSERT_EQ(0, nest_new(&n));
    ASSERT_EQ(0, nest_begin_poly(n, nullptr));
    nest_add_edge(n, {0.00005, -0.00005}, {1, 1});
    ASSERT_EQ(n->polys[0]->edges.size(), 1u);
    EXPECT_DOUBLE_EQ(n->polys[0]->edges[0].start.x, 0.0001);
    EXPECT_DOUBLE_EQ(n->polys[0]->edges[0].start.y, -0.0001);
    nest_add_edge(n, {0.00004, 0}, {0, 0.00004}); // both ends on one grid point
    EXPECT_EQ(n->polys[0]->edges.size(), 1u);
    nest_free(n);
}

// Loops kilometres out, as a damaged file's aperture primitive draws them, nest as near ones do.
TEST(NestingFinder, FarLoopsNestLikeNearOnes) {
    nest_t* n = nullptr;
    ASSERT_EQ(0, nest_new(&n));
    n->no_hits = 0;
    const double far = 2.8e7; // 28 km in millimetres
    const double sq[2][4] = {{far, -far, far + 6, far}, {far + 1, 1, far + 5, 5}};
    for (const auto& s : sq)
        add_nest_square(n, s);
    ASSERT_EQ(0, nest_run(n));
    ASSERT_EQ(n->polys[0]->edges.size(), 4u);
    EXPECT_DOUBLE_EQ(n->polys[0]->edges[0].start.y, -far);
    EXPECT_EQ(n->polys[1]->winding, 1);
    EXPECT_EQ(nest_parent(n->polys[1]), n->polys[0]);
    EXPECT_EQ(nest_parent(n->polys[0]), nullptr);
    nest_free(n);
}

// A loop's arcs are cut at the quadrant angles and a centred rectangle becomes its four sides;
// an arc that starts right on a quadrant angle keeps its area (no part of no length is left to
// read as a whole circle).
TEST(MergeContext, LoopElementsKeepTheirArea) {
    Ctx m;
    loop_t slot{};
    ASSERT_EQ(0, loop_init(&slot));
    // A pad's corner as the graph merge wrote it on a corpus layer: its start lies one unit in
    // the last place left of the centre's column, so the arc starts a hair before the quadrant
    // angle 3 pi / 2 and comes with a part of no length there.
    arc_t quarter{};
    quarter.start = {0x1.0e828f5c28f5cp+7, -0x1.c23d70a3d70a3p+6};
    quarter.end = {0x1.101c28f5c28f6p+7, -0x1.bf0a3d70a3d71p+6};
    quarter.centre = {0x1.0e828f5c28f5dp+7, -0x1.bf0a3d70a3d71p+6};
    quarter.radius = 0x1.99999999999p-1;
    quarter.dir = 1;
    quarter.start_angle = 0x1.2d97c7f3321aap+2;
    quarter.end_angle = 0;
    quarter.mid = {0x1.0fa430e148ebfp+7, -0x1.c14d807ae3c37p+6};
    const pt_t top_right{quarter.end.x, quarter.end.y + 2}, top_left{quarter.start.x, top_right.y};
    const line_t up{quarter.end, top_right}, left{top_right, top_left}, down{top_left, quarter.start};
    const elem_t parts[] = {{ELEM_ARC, &quarter},
                            {ELEM_LINE, const_cast<line_t*>(&up)},
                            {ELEM_LINE, const_cast<line_t*>(&left)},
                            {ELEM_LINE, const_cast<line_t*>(&down)}};
    for (const elem_t& e : parts)
        ASSERT_EQ(0, loop_add_seg(&slot, &e, nullptr));
    mrg_add_loop(m.ctx, &slot);
    EXPECT_NEAR(mrg2_loop_area(&m.ctx->last->loop), mrg2_loop_area(&slot), 1e-12);
    EXPECT_EQ(0, loop_clear(&slot));
    loop_t pad{};
    ASSERT_EQ(0, loop_init(&pad));
    rect_t r{1, {5, 5}, 2, 1, 0};
    elem_t re{ELEM_RECT, &r};
    ASSERT_EQ(0, loop_add_seg(&pad, &re, nullptr));
    ASSERT_EQ(0, mrg_loop_begin(m.ctx, MRG_DARK));
    mrg_loop_add_loop(m.ctx, &pad);
    mrg_loop_end(m.ctx);
    EXPECT_EQ(m.ctx->last->loop.count, 4);
    EXPECT_NEAR(mrg2_loop_area(&m.ctx->last->loop), 2, 1e-12);
    EXPECT_EQ(0, loop_clear(&pad));
}

// The output: a dark disc with a clear disc inside becomes one loop entered through a slit; a
// clear loop around nothing dark is not written; loops nested three deep give the outer ring
// and the inner disc.
TEST(MergeContext, OutputJoinsHolesAndDropsLoneClearLoops) {
    {
        Ctx m;
        for (const auto& [r, dir] : {std::pair<double, int32_t>{2, 1}, {1, -1}}) {
            loop_t c{};
            ASSERT_EQ(0, loop_init(&c));
            circle_t circle{dir == 1 ? 1 : 2, {0, 0}, r};
            elem_t e{ELEM_CIRCLE, &circle};
            ASSERT_EQ(0, loop_add_seg(&c, &e, nullptr));
            mrg_add_loop(m.ctx, &c);
            EXPECT_EQ(0, loop_clear(&c));
        }
        EXPECT_EQ(m.ctx->first->loop.count, 4) << "a circle as four quarter arcs";
        ASSERT_EQ(0, mrg_run(m.ctx));
        ASSERT_EQ(m.out.count, 1);
        EXPECT_NEAR(mrg2_loops_area(&m.out), kPi * 3, 1e-9);
    }
    {
        Ctx m;
        add_square(m.ctx, {0, 0, 1, 1, -1});
        ASSERT_EQ(0, mrg_run(m.ctx));
        EXPECT_EQ(m.out.count, 0);
    }
    {
        Ctx m;
        add_square(m.ctx, {0, 0, 6, 6, 1});
        add_square(m.ctx, {1, 1, 5, 5, -1});
        add_square(m.ctx, {2, 2, 4, 4, 1});
        ASSERT_EQ(0, mrg_run(m.ctx));
        EXPECT_EQ(m.out.count, 2);
        EXPECT_NEAR(mrg2_loops_area(&m.out), 36 - 16 + 4, 1e-9);
    }
}

// Two crossing dark squares become their union. A clear square crossing a smaller dark one
// (its box the larger) is fed reversed: what the group leaves is the clear square less the
// dark one, as clear loops, which the output does not write; a hole that touches nothing
// takes no part in the group.
TEST(MergeContext, GroupsAreMergedByTheirDominantPolarity) {
    {
        Ctx m;
        add_square(m.ctx, {0, 0, 2, 2, 1});
        add_square(m.ctx, {1, 1, 3, 3, 1});
        ASSERT_EQ(0, mrg_run(m.ctx));
        ASSERT_EQ(m.out.count, 1);
        EXPECT_NEAR(mrg2_loops_area(&m.out), 7, 1e-9);
    }
    Ctx m;
    add_square(m.ctx, {0, 0, 4, 4, 1});
    add_square(m.ctx, {0.5, 1, 2.5, 3, -1});
    add_square(m.ctx, {3, -1, 6, 5, -1}); // crossing the dark square's right side
    ASSERT_EQ(0, mrg_group_touching(m.ctx));
    const auto l = m.loops();
    EXPECT_GE(l[0]->group, 0);
    EXPECT_EQ(l[0]->group, l[2]->group);
    EXPECT_EQ(l[1]->group, -1);
    ASSERT_EQ(0, mrg_merge_groups(m.ctx));
    double made_area = 0;
    int32_t made = 0;
    for (const mrg_loop_t* x = l[2]->next; x; x = x->next, ++made) {
        EXPECT_EQ(x->polarity, MRG_CLEAR);
        EXPECT_EQ(x->group, -1);
        made_area += mrg2_loop_area(&x->loop);
    }
    EXPECT_GT(made, 0);
    EXPECT_NEAR(made_area, -(3 * 6 - 1 * 4), 1e-9) << "clockwise, as clear loops turn";
    ASSERT_EQ(0, mrg_nest_pass(m.ctx));
    ASSERT_EQ(0, mrg_output_pass(m.ctx));
    EXPECT_EQ(m.out.count, 0);
}

} // namespace
