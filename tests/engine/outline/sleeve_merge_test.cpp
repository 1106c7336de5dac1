// The sleeve merge on small chains: the ring after each sleeve, the node splits it rests on,
// and a sleeve that lies wholly inside the union.
#include "engine/element/arc.h"
#include "engine/merge/mrg2.h"
#include "engine/outline/shape_offset.h"
#include "engine/outline/sleeve_merge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t live_nodes(const soff_t& ctx) {
    int32_t n = 0;
    for (const soff_node_t* r = ctx.ring.head; r; r = r->next)
        n += !soff_node_dead(r);
    return n;
}

// The live ring from its first live node, as a loop, and its area.
double ring_area(const soff_t& ctx) {
    const soff_node_t* first = ctx.ring.head;
    while (first && soff_node_dead(first))
        first = first->next;
    loop_t loop{};
    EXPECT_EQ(0, loop_init(&loop));
    for (const soff_node_t* r = first; r;) {
        EXPECT_EQ(0, loop_add_seg(&loop, &r->elem, nullptr));
        r = r->ring_next;
        if (r == first)
            break;
    }
    const double area = mrg2_loop_area(&loop);
    EXPECT_EQ(0, loop_clear(&loop));
    return area;
}

// A chain of lines along the points, run to the end of its sleeve merges.
struct Chain {
    soff_t ctx;
    explicit Chain(const std::vector<pt_t>& pts, double d) {
        soff_init(&ctx);
        ctx.distance = d;
        for (size_t i = 0; i < pts.size(); ++i) {
            line_t l{pts[i], pts[(i + 1) % pts.size()]};
            elem_t e{ELEM_LINE, &l};
            soff_add_elem(&ctx, &e, nullptr);
        }
    }
    ~Chain() { soff_term(&ctx); }
};

TEST(SleeveMerge, SplitsKeepTheRingClosedAndEndsCutNothing) {
    soff_t ctx;
    soff_init(&ctx);
    arc_t cap{};
    ASSERT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &cap));
    line_t base{{-1, 0}, {1, 0}};
    const elem_t sleeve[2] = {{ELEM_ARC, &cap}, {ELEM_LINE, &base}};
    ctx.inputs.push_back({});
    ASSERT_EQ(0, gmrg_merge_sleeve(&ctx, 2, sleeve, &ctx.inputs[0]));
    ASSERT_EQ(ctx.ring.count, 2);
    soff_node_t* arc_node = ctx.ring.head;
    soff_node_t *before = nullptr, *after = nullptr;
    soff_split_keep_first(&ctx.ring, arc_node, {1, 0}, &before, &after); // at its start
    EXPECT_EQ(before, arc_node->ring_prev);
    EXPECT_EQ(after, arc_node);
    EXPECT_EQ(ctx.ring.count, 2);
    soff_split_keep_second(&ctx.ring, arc_node, {0, 1}, &before, &after);
    EXPECT_EQ(ctx.ring.count, 3);
    EXPECT_EQ(after, arc_node) << "the node keeps the second part";
    EXPECT_EQ(before->ring_next, arc_node);
    soff_split_keep_first(&ctx.ring, arc_node, {-std::sqrt(0.5), std::sqrt(0.5)}, &before, &after);
    EXPECT_EQ(ctx.ring.count, 4);
    EXPECT_EQ(before, arc_node) << "the node keeps the first part";
    // the ring is still one closed cycle of the half disc
    EXPECT_NEAR(ring_area(ctx), kPi / 2, 1e-9);
    int32_t steps = 0;
    for (soff_node_t* r = ctx.ring.head->ring_next; r != ctx.ring.head; r = r->ring_next)
        ASSERT_LT(++steps, 10);
    EXPECT_EQ(steps, 3);
    soff_term(&ctx);
}

// Sleeve by sleeve along a closed chain: the ring is always the union of the sleeves so far.
// Two collinear lines meet smoothly (the second sleeve cuts away the first one's end cap at
// the shared corners); the last line lies within the distance of the others and adds nothing.
TEST(SleeveMerge, RingIsTheUnionOfTheSleevesSoFar) {
    const double d = 0.25;
    // a thin triangle: the closing line runs back within the distance of the first two
    Chain c({{0, 0}, {2, 0}, {4, 0}, {2, 0.1}}, d);
    c.ctx.side = -1; // outward of the counter-clockwise chain
    ASSERT_EQ(0, soff_run(&c.ctx, nullptr));
    EXPECT_EQ(c.ctx.status, 1);
    // the outward offset of the chain is the union's outer boundary
    ASSERT_EQ(c.ctx.result.count, 1);
    const double outward = std::fabs(mrg2_loops_area(&c.ctx.result));
    // the stadium around 0..4 with the triangle's bit above it
    EXPECT_GT(outward, 4 * 2 * d + kPi * d * d);
    EXPECT_LT(outward, 4 * 2 * d + kPi * d * d + 0.1 * 4);

    Chain two({{0, 0}, {2, 0}, {4, 0}, {2, 0.1}}, d);
    soff_t& ctx = two.ctx;
    std::vector<double> areas;
    for (int32_t i = 0; i < 2; ++i) {
        // the sleeves of the two collinear lines, merged by hand as the run does
        line_t l = ctx.inputs[i].line;
        const double x0 = l.start.x, x1 = l.end.x;
        arc_t start_cap{}, end_cap{};
        ASSERT_EQ(0, arc_make({x0, d}, {x0, -d}, {x0, 0}, 1, &start_cap));
        ASSERT_EQ(0, arc_make({x1, -d}, {x1, d}, {x1, 0}, 1, &end_cap));
        line_t right{{x0, -d}, {x1, -d}}, left{{x1, d}, {x0, d}};
        const elem_t sleeve[4] = {{ELEM_ARC, &start_cap}, {ELEM_LINE, &right},
                                  {ELEM_ARC, &end_cap}, {ELEM_LINE, &left}};
        ctx.inputs[1].has_l = ctx.inputs[1].has_r = 1;
        ctx.inputs[1].corner_l = {2, d};
        ctx.inputs[1].corner_r = {2, -d};
        ASSERT_EQ(0, gmrg_merge_sleeve(&ctx, 4, sleeve, &ctx.inputs[i]));
        ctx.current = i;
        areas.push_back(ring_area(ctx));
    }
    EXPECT_EQ(ctx.status, 1);
    EXPECT_NEAR(areas[0], 2 * 2 * d + kPi * d * d, 1e-9);
    EXPECT_NEAR(areas[1], 4 * 2 * d + kPi * d * d, 1e-9);
    EXPECT_EQ(live_nodes(ctx), 6) << "start cap, two right sides, end cap, two left sides";

    // a sleeve wholly inside: a short line in the middle of the first one
    const int32_t before = ctx.ring.count;
    arc_t a{}, b{};
    ASSERT_EQ(0, arc_make({1, 0.1}, {1, -0.1}, {1, 0}, 1, &a));
    ASSERT_EQ(0, arc_make({1.5, -0.1}, {1.5, 0.1}, {1.5, 0}, 1, &b));
    line_t r{{1, -0.1}, {1.5, -0.1}}, l{{1.5, 0.1}, {1, 0.1}};
    const elem_t inner[4] = {{ELEM_ARC, &a}, {ELEM_LINE, &r}, {ELEM_ARC, &b}, {ELEM_LINE, &l}};
    ASSERT_EQ(0, gmrg_merge_sleeve(&ctx, 4, inner, &ctx.inputs[0]));
    EXPECT_EQ(ctx.status, 1) << "no crossing, and the chain is covered";
    EXPECT_EQ(ctx.ring.count, before) << "the ring is unchanged";
    EXPECT_NEAR(ring_area(ctx), areas[1], 1e-9);
}

} // namespace
