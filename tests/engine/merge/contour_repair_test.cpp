// Contour repair of self-crossing, folded and open region contours.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/region_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// With close false the side from the last point back to the first is left out, which gives an open
// contour. The list must then hold at least one point, because size() - 1 is unsigned and would
// wrap round for an empty one.
void add_poly(crep_t* c, const std::vector<pt_t>& p, bool close = true) {
    size_t n = close ? p.size() : p.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        line_t l{p[i], p[(i + 1) % p.size()]};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(crep_add_elem(c, &e, nullptr), 0);
    }
}

// Plain values only, so the context and its loops can be freed before the test looks at the
// result.
struct repaired_t {
    int32_t status;
    int32_t count;
    double abs_area; // sum of the loops' absolute areas
    int32_t turns;
    int32_t spikes;
};

repaired_t repair(const std::vector<pt_t>& poly, int32_t mode = CREP_RESOLVE) {
    rgn_t* b = nullptr;
    EXPECT_EQ(rgn_new(&b), 0);
    b->params.mode = mode;
    add_poly(b, poly);
    loops_t* out = nullptr;
    // The order in the braces matters: a braced list is evaluated from left to right, so rgn_split
    // has run by the time the turn and spike counts are read. As arguments of an ordinary function
    // call they could be read too early.
    repaired_t r{rgn_split(b, &out), 0, 0.0, rgn_turn_count(b), rgn_spike_count(b)};
    if (out) {
        r.count = out->count;
        for (loop_t* l = out->head; l; l = l->next) {
            EXPECT_FALSE(loop_is_open(l));
            // Pieces of a split contour can run in opposite directions. The bow-tie gives one
            // triangle of area 1 and one of -1, which would add up to 0 without the absolute
            // value.
            r.abs_area += std::fabs(mrg2_loop_area(l));
        }
    }
    crep_loops_free(out);
    EXPECT_EQ(0, rgn_free(b));
    return r;
}

TEST(ContourRepair, SelfCrossingContoursFallApartIntoLoops) {
    struct case_t {
        const char* name;
        std::vector<pt_t> poly;
        int32_t loops;
        double area;
        int32_t turns;
    };
    // The areas follow from the crossing points. The bow-tie crosses at (1, 1) and leaves two
    // triangles of base 2 and height 1, together 2. In the last case the side from (3, 5) to (3,
    // 3) meets the top edge at (3, 4): the ear is a unit square of area 1, and the rest is 4 by 3
    // plus a unit square, 13.
    const case_t cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1.0, 0},
        {"bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2, 2.0, 1},
        // A figure-eight of two squares whose paths cross at (1, 1).
        {"figure-eight", {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 1}, {0, 1}}, 2, 2.0, 1},
        // A loop that crosses itself twice: a square with a twisted ear.
        {"double cross",
         {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 5}, {3, 5}, {3, 3}, {0, 3}},
         2,
         13.0 + 1.0,
         1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        repaired_t r = repair(c.poly);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.count, c.loops);
        EXPECT_NEAR(r.abs_area, c.area, 1e-9);
        // Only whether there are crossings is compared, so the turns column means zero or not
        // zero, not an exact count.
        EXPECT_EQ(r.turns > 0, c.turns > 0);
    }
}

TEST(ContourRepair, SpikeIsCut) {
    // A square whose top edge runs out to (2, 1) and back: a fold-back.
    repaired_t r = repair({{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0.5, 1}, {0, 1}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.count, 1);
    // The spike from (0.5, 1) to (0.5, 2) encloses nothing, so the area is 1 whether or not it is
    // cut. The spike count below is what shows that it was found.
    EXPECT_NEAR(r.abs_area, 1.0, 1e-9);
    EXPECT_GT(r.spikes, 0);
}

TEST(ContourRepair, ReportModeReturnsTheContourWhole) {
    repaired_t r = repair({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, CREP_REPORT);
    EXPECT_EQ(r.status, 0);
    // The same bow-tie falls into two loops under CREP_RESOLVE; here it must stay one, with its
    // crossing still counted.
    EXPECT_EQ(r.count, 1);
    EXPECT_GT(r.turns, 0);
}

// A contour without crossings comes back as itself: its own elements in order, in its own
// direction, without its fold-backs, and the context keeps none of them.
TEST(ContourRepair, AWholeContourIsTheContourItself) {
    // The starts stay empty for the reported bow-tie, since that mode is checked by the number of
    // elements instead.
    struct case_t {
        const char* name;
        int32_t mode;
        std::vector<pt_t> poly;
        std::vector<pt_t> starts; // the starts of the result's lines in order
    };
    const case_t cases[] = {
        {"square",
         CREP_RESOLVE,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"clockwise square",
         CREP_RESOLVE,
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"folded square",
         CREP_RESOLVE,
         {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0.5, 1}, {0, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}}},
        {"bow-tie reported", CREP_REPORT, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        crep_t* ctx = nullptr;
        ASSERT_EQ(crep_new(&ctx), 0);
        ctx->params.mode = c.mode;
        add_poly(ctx, c.poly);
        loops_t* out = nullptr;
        ASSERT_EQ(crep_run(ctx, &out), 0);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->count, 1);
        // The result has taken over the contour's segments. If the context still listed them,
        // crep_loops_free and crep_free below would both release them.
        EXPECT_EQ(ctx->contour.count, 0);
        EXPECT_EQ(ctx->contour.head, nullptr);
        const loop_t* l = out->head;
        std::vector<pt_t> starts;
        // The cast to line_t holds because add_poly puts in nothing but lines, and a contour that
        // comes back whole has no other kind.
        for (const seg_t* s = l->head; s; s = s->next)
            starts.push_back(static_cast<const line_t*>(s->elem->data)->start);
        if (c.mode == CREP_REPORT) {
            // Reported, not resolved: every line as it was given, the crossing kept.
            EXPECT_EQ(static_cast<size_t>(l->count), c.poly.size());
            EXPECT_GT(ctx->params.turns.count, 0);
        } else {
            // For the folded square seven lines go in and five come out: the way up the spike and
            // the way back are gone.
            ASSERT_EQ(starts.size(), c.starts.size());
            // The loop may start anywhere on its course.
            size_t first = 0;
            // The search is bounded by the size, so a start point that is missing ends at the
            // check below and not in a read past the end. Coordinates are compared exactly,
            // because a whole contour must keep its points unchanged.
            while (first < starts.size() &&
                   (starts[first].x != c.starts[0].x || starts[first].y != c.starts[0].y))
                ++first;
            ASSERT_LT(first, starts.size());
            for (size_t i = 0; i < starts.size(); ++i) {
                // The index wraps round: with four lines and first = 3 it visits 3, 0, 1, 2.
                // Walking forward only also proves the direction, as a reversed loop would fail at
                // the second point.
                const pt_t& got = starts[(first + i) % starts.size()];
                EXPECT_EQ(got.x, c.starts[i].x) << i;
                EXPECT_EQ(got.y, c.starts[i].y) << i;
            }
        }
        crep_loops_free(out);
        EXPECT_EQ(0, crep_free(ctx));
    }
}

// What a repair gives: every loop's elements (kind and ends) in order, and the report.
struct outcome_t {
    std::vector<std::vector<double>> loops; // per loop: kind, start x, y, end x, y per element
    int32_t turns = 0;
    int32_t spikes = 0;
    // It is 1 when the contour came back as itself and 0 when it was rebuilt from pieces. A
    // contour in report mode counts as whole despite its crossings.
    int32_t whole = 0;
};

// A null pool selects the heap, so one function serves both sides of the comparison. All that is
// compared is copied into the outcome before the loops and the context go.
outcome_t repair_with(const std::vector<pt_t>& poly, int32_t mode, seg_pool_t* pool) {
    crep_t* ctx = nullptr;
    EXPECT_EQ(crep_new(&ctx), 0);
    ctx->params.mode = mode;
    ctx->pool = pool;
    add_poly(ctx, poly);
    loops_t* out = nullptr;
    EXPECT_EQ(crep_run(ctx, &out), 0);
    outcome_t r;
    r.turns = ctx->params.turns.count;
    r.spikes = ctx->params.spikes.count;
    r.whole = ctx->whole;
    // A failed run may leave out null; the loop is then skipped and the outcome holds no loops.
    for (const loop_t* l = out ? out->head : nullptr; l; l = l->next) {
        std::vector<double> values;
        for (const seg_t* s = l->head; s; s = s->next) {
            pt_t a{}, b{};
            EXPECT_EQ(elem_ends(s->elem->flags, s->elem->data, &a, &b), 0);
            values.insert(values.end(), {double(s->elem->flags), a.x, a.y, b.x, b.y});
        }
        r.loops.push_back(values);
    }
    // Only a whole contour consists of the segments that were taken from the pool, so only then is
    // the pool named as the place to return them to. The call must come before crep_free, because
    // it still reads the context's flag.
    crep_loops_give(out, ctx->whole ? pool : nullptr);
    EXPECT_EQ(0, crep_free(ctx));
    return r;
}

// The contour copied into pool segments repairs as on the heap, element for element, and every
// segment it took goes back to the pool.
TEST(ContourRepair, PoolSegmentsRepairAsHeapSegments) {
    struct case_t {
        const char* name;
        int32_t mode;
        std::vector<pt_t> poly;
        int32_t whole;
    };
    const case_t cases[] = {
        {"square", CREP_RESOLVE, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"folded square",
         CREP_RESOLVE,
         {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0.5, 1}, {0, 1}},
         1},
        {"bow-tie", CREP_RESOLVE, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0},
        {"folded bow-tie", CREP_RESOLVE, {{0, 0}, {2, 2}, {2, 0}, {3, 0}, {2, 0}, {0, 2}}, 0},
        {"bow-tie reported", CREP_REPORT, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pool for each case keeps the counts below free of segments from the case before.
        seg_pool_t pool;
        seg_pool_init(&pool);
        const outcome_t heap = repair_with(c.poly, c.mode, nullptr);
        const outcome_t pooled = repair_with(c.poly, c.mode, &pool);
        EXPECT_EQ(pooled.whole, c.whole);
        EXPECT_EQ(heap.whole, c.whole);
        EXPECT_EQ(pooled.turns, heap.turns);
        EXPECT_EQ(pooled.spikes, heap.spikes);
        // Two runs that both gave nothing would compare equal, so an empty result is ruled out
        // first.
        ASSERT_FALSE(heap.loops.empty());
        // The vectors are compared without a tolerance: the source of the segments must not change
        // a single bit of a coordinate's value.
        EXPECT_EQ(pooled.loops, heap.loops);
        // One block was carved: every record of it handed out is on the free list again.
        EXPECT_EQ(pool.free.count, 512 - pool.left);
        // Without this check a repair that never touched the pool could pass. The contour has one
        // segment for each point, so at least that many must have been taken and given back.
        EXPECT_GE(pool.free.count, static_cast<int32_t>(c.poly.size()));
        seg_pool_release(&pool);
    }
}

TEST(ContourRepair, OpenContourIsRefused) {
    crep_t* c = nullptr;
    ASSERT_EQ(crep_new(&c), 0);
    // Three sides are added, from (0, 0) round to (0, 1); the closing side along x = 0 is missing.
    add_poly(c, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
    // A non-null start value that is never followed, so the null below must come from the refused
    // call itself.
    loops_t* out = reinterpret_cast<loops_t*>(1);
    EXPECT_EQ(crep_run(c, &out), ST_MERGE_REFUSED);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(0, crep_free(c));
    // Freeing null is reported as a bad argument, not passed over in silence.
    EXPECT_EQ(rgn_free(nullptr), ST_BAD_ARG);
}

TEST(ContourRepair, ArcsComeBackWhole) {
    // A half disc: one arc and its diameter; the arc must come back as one arc.
    crep_t* c = nullptr;
    ASSERT_EQ(crep_new(&c), 0);
    // The upper half of the unit circle, counter-clockwise from angle 0 to pi. The ends, the
    // middle point, the centre and the angles all describe the same arc and must be kept in step
    // when one is changed.
    arc_t a{};
    a.start = {1, 0};
    a.end = {-1, 0};
    a.mid = {0, 1};
    a.centre = {0, 0};
    a.radius = 1;
    a.dir = 1;
    a.start_angle = 0;
    a.end_angle = M_PI;
    elem_t ae{ELEM_ARC, &a};
    line_t l{{-1, 0}, {1, 0}};
    elem_t le{ELEM_LINE, &l};
    ASSERT_EQ(crep_add_elem(c, &ae, nullptr), 0);
    ASSERT_EQ(crep_add_elem(c, &le, nullptr), 0);
    loops_t* out = nullptr;
    ASSERT_EQ(crep_run(c, &out), 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->count, 1);
    // One arc and one line: an arc cut in pieces would raise this count even though the area
    // stayed right.
    EXPECT_EQ(out->head->count, 2);
    // Half of pi times 1 squared. The sign is checked too, so the loop must still run
    // counter-clockwise.
    EXPECT_NEAR(mrg2_loop_area(out->head), M_PI / 2, 1e-9);
    crep_loops_free(out);
    EXPECT_EQ(0, crep_free(c));
}

// The raw offset of a traced outline 0.1 inward where its edge steps by a few micrometres: the
// round joins around neighbouring corners are arcs of radius 0.1 whose centres lie 8 um apart,
// so the repair cuts them into pieces a few micrometres long whose crossing points it moves
// onto the circles. Every arc it hands back is a part of one of these arcs, which all turn
// less than half a turn: none may come back as a closed arc (a whole circle) or running the
// long way round between its two ends.
TEST(ContourRepair, TinyPiecesOfArcsStayTiny) {
    struct raw_t {
        pt_t start, end, centre;
        int32_t dir; // 0: a line
    };
    // The rows form a closed chain: each starts at the end of the one before, and the last ends at
    // the first one's start. A changed point must be changed in both rows, or the contour is open
    // and gets refused. The centre of a row with dir 0 is not used.
    const raw_t raw[] = {
        {{200.892142136, -125.149005051}, {200.883248938, -125.147734594}, {0, 0}, 0},
        {{200.883248938, -125.147734594}, {200.882165287, -125.147463681}, {0, 0}, 0},
        {{200.882165287, -125.147463681}, {200.755850156, -125.110540797}, {0, 0}, 0},
        {{200.755850156, -125.110540797}, {200.751622777, -125.109131670}, {0, 0}, 0},
        {{200.751622777, -125.109131670}, {200.764721360, -125.114557281}, {200.720000000, -125.204000000}, -1},
        {{200.764721360, -125.114557281}, {200.756721360, -125.110557281}, {0, 0}, 0},
        {{200.756721360, -125.110557281}, {200.743622777, -125.105131670}, {200.712000000, -125.200000000}, 1},
        {{200.743622777, -125.105131670}, {200.737622777, -125.103131670}, {0, 0}, 0},
        {{200.737622777, -125.103131670}, {200.757195931, -125.112099030}, {200.706000000, -125.198000000}, -1},
        {{200.757195931, -125.112099030}, {200.644323704, -125.044828558}, {0, 0}, 0},
        {{200.644323704, -125.044828558}, {200.639439885, -125.041038529}, {0, 0}, 0},
        {{200.639439885, -125.041038529}, {200.549961471, -124.951560115}, {0, 0}, 0},
        {{200.549961471, -124.951560115}, {200.546275508, -124.946810396}, {0, 0}, 0},
        {{200.546275508, -124.946810396}, {200.481872615, -124.837913936}, {0, 0}, 0},
        {{200.481872615, -124.837913936}, {200.479481869, -124.832391603}, {0, 0}, 0},
        {{200.479481869, -124.832391603}, {200.443365966, -124.708081216}, {0, 0}, 0},
        {{200.443365966, -124.708081216}, {200.442481887, -124.703238282}, {0, 0}, 0},
        {{200.442481887, -124.703238282}, {200.441075336, -124.685347820}, {0, 0}, 0},
        {{200.441075336, -124.685347820}, {200.441000000, -124.683438211}, {0, 0}, 0},
        {{200.441000000, -124.683438211}, {200.441000000, -124.591620000}, {0, 0}, 0},
        {{200.441000000, -124.591620000}, {200.437589234, -124.617514400}, {200.341000000, -124.591620000}, -1},
        {{200.437589234, -124.617514400}, {200.440985536, -124.604845784}, {0, 0}, 0},
        {{200.440985536, -124.604845784}, {200.303718636, -124.670304148}, {200.344396302, -124.578951384}, -1},
        {{200.303718636, -124.670304148}, {200.411145249, -124.695882087}, {200.425703792, -124.396353300}, 1},
        {{200.411145249, -124.695882087}, {200.416000000, -124.696000000}, {200.416000000, -124.596000000}, 1},
        {{200.416000000, -124.696000000}, {200.722000000, -124.696000000}, {0, 0}, 0},
        {{200.722000000, -124.696000000}, {200.622000000, -124.596000000}, {200.722000000, -124.596000000}, -1},
        {{200.622000000, -124.596000000}, {200.622000000, -124.625250000}, {0, 0}, 0},
        {{200.622000000, -124.625250000}, {200.622000030, -124.625327650}, {200.722000000, -124.625250000}, 1},
        {{200.622000030, -124.625327650}, {200.940784997, -124.967739379}, {200.965573866, -124.625060865}, 1},
        {{200.940784997, -124.967739379}, {200.948000000, -124.968000000}, {200.948000000, -124.868000000}, 1},
        {{200.948000000, -124.968000000}, {201.131861928, -124.968000000}, {0, 0}, 0},
        {{201.131861928, -124.968000000}, {201.131518141, -125.217162835}, {0, 0}, 0},
        {{201.131518141, -125.217162835}, {201.130759345, -125.219998241}, {0, 0}, 0},
        {{201.130759345, -125.219998241}, {201.199319938, -125.149861694}, {201.227360000, -125.245850000}, -1},
        {{201.199319938, -125.149861694}, {201.191959938, -125.152011694}, {0, 0}, 0},
        {{201.191959938, -125.152011694}, {201.120000000, -125.248000000}, {201.220000000, -125.248000000}, 1},
        {{201.120000000, -125.248000000}, {201.120000000, -125.250000000}, {0, 0}, 0},
        {{201.120000000, -125.250000000}, {201.220000000, -125.150000000}, {201.220000000, -125.250000000}, -1},
        {{201.220000000, -125.150000000}, {200.878000000, -125.150000000}, {0, 0}, 0},
        {{200.878000000, -125.150000000}, {200.978000000, -125.250000000}, {200.878000000, -125.250000000}, -1},
        {{200.978000000, -125.250000000}, {200.978000000, -125.248000000}, {0, 0}, 0},
        {{200.978000000, -125.248000000}, {200.892142136, -125.149005051}, {200.878000000, -125.248000000}, 1},
    };
    crep_t* c = nullptr;
    ASSERT_EQ(crep_new(&c), 0);
    for (const raw_t& r : raw) {
        line_t l{r.start, r.end};
        arc_t a{};
        elem_t e{ELEM_LINE, &l};
        // The element starts out as the line between the two ends and is switched to the arc only
        // for a row with a direction, 1 for counter-clockwise and -1 for clockwise.
        if (r.dir != 0) {
            ASSERT_EQ(arc_make(r.start, r.end, r.centre, r.dir, &a), 0);
            e = {ELEM_ARC, &a};
        }
        ASSERT_EQ(crep_add_elem(c, &e, nullptr), 0);
    }
    loops_t* out = nullptr;
    ASSERT_EQ(crep_run(c, &out), 0);
    ASSERT_NE(out, nullptr);
    int32_t arcs = 0;
    for (const loop_t* l = out->head; l; l = l->next)
        for (const seg_t* s = l->head; s; s = s->next) {
            if (elem_kind(s->elem->flags) != ELEM_ARC)
                continue;
            double sweep = 0;
            arc_sweep(static_cast<const arc_t*>(s->elem->data), &sweep);
            // A piece 0.005 long on a circle of radius 0.1 sweeps about 0.05; the long way round
            // it would be about 6.23 and a whole circle 2 pi, so half a turn separates the right
            // results clearly from both wrong ones.
            EXPECT_LT(sweep, M_PI);
            ++arcs;
        }
    // Sixteen arcs go in. If they came back as lines, the sweep check above would never run and
    // the test would pass without having checked anything.
    EXPECT_GT(arcs, 10) << "the joins come back as arcs";
    crep_loops_free(out);
    EXPECT_EQ(0, crep_free(c));
}

// This form takes a finished loop and the settings and needs no context from the caller. The
// report comes back in the caller's own settings, which therefore have to be terminated here after
// the counts are read.
TEST(ContourRepair, LoopFormHandsTheReportBack) {
    loop_t loop;
    EXPECT_EQ(0, loop_init(&loop));
    const pt_t p[] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        line_t l{p[i], p[(i + 1) % 4]};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    crep_param_t settings;
    EXPECT_EQ(0, crep_param_init(&settings));
    loops_t* out = nullptr;
    ASSERT_EQ(crep_loop(&settings, &loop, &out), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->count, 2);
    // The bow-tie has a single crossing, at (1, 1), and here the exact count is checked.
    EXPECT_EQ(settings.turns.count, 1);
    crep_loops_free(out);
    EXPECT_EQ(0, crep_param_term(&settings));
    // The input loop still belongs to the caller and is cleared separately from the result.
    EXPECT_EQ(0, loop_clear(&loop));
}

} // namespace
