// A cancel request stops the merge, the contour repair and the loop command without a partial
// result: the merge's loop list stays empty, the repair hands back nothing, the shape merge
// gives a null list, and the loop command leaves the layer's drawings as they were.

#include "engine/base/progress.h"
#include "engine/base/switches.h"
#include "engine/commands/commands.h"
#include "engine/kernel/shape.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/loops/loop_command.h"
#include "engine/merge/contour_repair.h"
#include "engine/element/apt_record.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/mrg2_strokes.h"
#include "engine/merge/window_scan.h"
#include "engine/merge/shape_merge.h"

#include <gtest/gtest.h>

namespace {

// The request is raised before each test body and belongs to no object, so every call in the test
// meets it from the start. TearDown has to reset it, or tests that run later in the same process
// would start out cancelled.
class Cancelled : public ::testing::Test {
protected:
    void SetUp() override {
        sig_reset();
        sig_cancel_set(SIG_CANCEL);
    }
    void TearDown() override { sig_reset(); }
};

// Adding elements must succeed even with the cancel pending; only the run is expected to stop.
void add_box(mrg2_t* g, double x0, double y0, double x1, double y1) {
    const pt_t p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        line_t l{p[i], p[(i + 1) % 4]};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(mrg2_add_elem(g, &e, 0), 0);
    }
}

TEST_F(Cancelled, GraphMergeLeavesNoLoops) {
    mrg2_t g{};
    ASSERT_EQ(mrg2_init(&g), 0);
    add_box(&g, 0, 0, 2, 2);
    // The boxes overlap between (1, 1) and (2, 2), so there are real crossings to work on.
    add_box(&g, 1, 1, 3, 3);
    EXPECT_EQ(mrg2_run(&g), -3);
    EXPECT_EQ(g.results.count, 0);
    loops_t out;
    EXPECT_EQ(0, loops_init(&out));
    // The same graph is run a second time: the request is still pending, and the form that fills a
    // caller's list must leave that list empty too.
    EXPECT_EQ(mrg2_run_into(&g, &out), -3);
    EXPECT_EQ(out.count, 0);
    mrg2_term(&g);
}

TEST_F(Cancelled, RepairAndShapeMergeHandBackNothing) {
    crep_t* c = nullptr;
    ASSERT_EQ(crep_new(&c), 0);
    // The first side, y = x, crosses the third, from (2, 0) to (0, 3), at (1.2, 1.2), so this
    // contour would need splitting.
    const pt_t p[] = {{0, 0}, {2, 2}, {2, 0}, {0, 3}};
    for (int i = 0; i < 4; ++i) {
        line_t l{p[i], p[(i + 1) % 4]};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, crep_add_elem(c, &e, nullptr));
    }
    loops_t* out = nullptr;
    EXPECT_EQ(crep_run(c, &out), -3);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(0, crep_free(c));

    shape_t s;
    EXPECT_EQ(0, shape_init(&s));
    const pt_t sq[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const pt_t hole[] = {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}};
    EXPECT_EQ(0, shape_add_polygon(&s, SHAPE_DARK, 4, sq));
    EXPECT_EQ(0, shape_add_polygon(&s, SHAPE_CLEAR, 4, hole));
    // The pointer starts out non-null and is never followed; finding null afterwards proves that
    // the call wrote it on the way out.
    loops_t* merged = reinterpret_cast<loops_t*>(1);
    EXPECT_EQ(merge_shape_loops(&s, &merged), -3);
    EXPECT_EQ(merged, nullptr);
    EXPECT_EQ(0, shape_clear(&s));

    loops_t list{}, passes{};
    EXPECT_EQ(0, loops_init(&list));
    EXPECT_EQ(0, loops_init(&passes));
    for (const double x : {0.0, 1.0, 5.0}) { // two crossing squares and one apart
        loop_t* l = nullptr;
        ASSERT_EQ(0, loops_add(&list, &l));
        const pt_t q[] = {{x, x}, {x + 2, x}, {x + 2, x + 2}, {x, x + 2}};
        for (int i = 0; i < 4; ++i) {
            line_t side{q[i], q[(i + 1) % 4]};
            elem_t e{ELEM_LINE, &side};
            ASSERT_EQ(0, loop_add_seg(l, &e, nullptr));
        }
    }
    EXPECT_EQ(mrg_merge_loop_list(&list, &passes), -3);
    // The square at (5, 5) touches no other and needs no merging, yet not even that one may appear
    // in the result.
    EXPECT_EQ(passes.count, 0);
    EXPECT_EQ(0, loops_clear(&list));
    EXPECT_EQ(0, loops_clear(&passes));
}

TEST_F(Cancelled, LoopCommandKeepsTheDrawings) {
    ASSERT_EQ(0, engine_init());
    // Raised again after engine_init, so the test doesn't depend on what the start-up does to a
    // pending request.
    sig_cancel_set(SIG_CANCEL);
    sw_allow("loop");
    lshape_t* shape = nullptr;
    ASSERT_EQ(layer_shape_of_number(1, &shape), 0);
    const pt_t p[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        line_t l{p[i], p[(i + 1) % 4]};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(lshape_add_elem(shape, 10, &e, nullptr), 0);
    }
    lcmd_t cmd;
    EXPECT_EQ(0, lcmd_init(&cmd));
    cmd.layer = 1;
    cmd.out_layer = 999;
    EXPECT_EQ(lcmd_exec(&cmd), -3);
    // All four sides are still there, so the command took nothing from the source layer before it
    // stopped.
    EXPECT_EQ(lshape_item_count(shape), 4);
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(1, &layer));
    // The items could survive while a stray array was left beside them, so the arrays of the
    // layer's root group are counted as well.
    int arrays = 0;
    for (arr_t* a = arr_group_first(layer_root_group(layer)); a; a = arr_next(a))
        ++arrays;
    EXPECT_EQ(arrays, 1);
    lcmd_term(&cmd);
    engine_term();
}

} // namespace

namespace {

TEST_F(Cancelled, WindowScanStrokesHandBackNothing) {
    apt_t apt;
    apt_init(&apt);
    apt.type = APT_ROUND;
    apt.size[0] = 0.3;
    mrg2_t g;
    ASSERT_EQ(mrg2_init(&g), 0);
    line_t l{{0, 0}, {2, 0}};
    elem_t e{ELEM_LINE, &l};
    ASSERT_EQ(mrg2_add_elem_stroke(&g, &e, &apt, 0), 0);
    EXPECT_EQ(mrg2_run(&g), -3);
    EXPECT_EQ(g.results.count, 0);
    mrg2_term(&g);
    // The scan itself: painting skipped once the stop is seen, the trace refused.
    wscan_t* w = nullptr;
    ASSERT_EQ(wscan_new(&w), 0);
    // The window reaches past the stroke on every side: the line runs from x = 0 to 2 and the pen
    // is only 0.3 wide.
    box_t win{-1, -1, 3, 1};
    wscan_set_window(w, &win);
    wscan_band(w, 1);
    // Painting returns 0 even when it was skipped, so a caller can't learn of the stop from this
    // status. It has to ask wscan_stopped, or wait for the -3 of the trace.
    EXPECT_EQ(wscan_paint_outline(w, 1, &e, &apt), 0);
    EXPECT_EQ(wscan_stopped(w), 1);
    loops_t loops;
    ASSERT_EQ(loops_init(&loops), 0);
    EXPECT_EQ(wscan_trace(w, &loops), -3);
    EXPECT_EQ(loops.count, 0);
    wscan_free(w);
}

} // namespace
