// The merge, the contour repair and the loop command under exhausted memory: the n-th allocation
// fails, for n = 1, 2, ... until the run no longer reaches it. Every failing run reports the
// failure and hands back no partial result (no loops, a null list, the drawings as they were);
// the sanitizer build sees anything left allocated. The run that no allocation failure reaches
// succeeds with the whole result.

#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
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
#include "engine/merge/mrg2.h"
#include "engine/merge/shape_merge.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One case of the walk: `prepare` sets a run up with every allocation served, `run` is what the
// faults hit, and `finish` (faults off again) tells whether the run left a result and cleans up.
struct fault_case_t {
    const char* name;
    std::function<void()> prepare;
    std::function<int32_t()> run;
    std::function<bool()> finish;
};

// Runs the case with the n-th allocation failing for n = 1, 2, ... until the run no longer
// reaches it; returns the number of failing runs.
int walk_faults(const fault_case_t& c) {
    constexpr int kLimit = 20000;
    for (int n = 1; n < kLimit; ++n) {
        sig_reset();
        c.prepare();
        mem_ok_set(); // as every exported command starts
        mem_fail_nth(n);
        const int32_t status = c.run();
        const bool reached = mem_fail_counted() >= n;
        mem_fail_nth(0);
        sig_reset();
        const bool has_result = c.finish();
        if (!reached) {
            EXPECT_EQ(status, ST_OK) << c.name << ": the run without a failure";
            EXPECT_TRUE(has_result) << c.name << ": the run without a failure";
            return n - 1;
        }
        EXPECT_TRUE(status == ST_NO_MEMORY || status == -3)
            << c.name << ": allocation " << n << " failed, status " << status;
        EXPECT_FALSE(has_result) << c.name << ": allocation " << n << " failed";
    }
    ADD_FAILURE() << c.name << ": still allocating after " << kLimit << " blocks";
    return kLimit;
}

void add_lines(const std::vector<pt_t>& points, const std::function<void(const elem_t*)>& add) {
    for (size_t k = 0; k < points.size(); ++k) {
        line_t line{points[k], points[(k + 1) % points.size()]};
        const elem_t e{ELEM_LINE, &line};
        add(&e);
    }
}

TEST(MemoryFaults, GraphMergeGivesAllLoopsOrNone) {
    mrg2_t g{};
    loops_t out;
    EXPECT_EQ(0, loops_init(&out));
    const fault_case_t merge{
        "graph merge", [] {},
        [&] {
            int32_t status = mrg2_init(&g);
            const auto add = [&](const elem_t* e) {
                if (status == ST_OK)
                    status = mrg2_add_elem(&g, e, 0);
            };
            add_lines({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, add);
            add_lines({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, add);
            circle_t c{1, {3, 3}, 0.75};
            const elem_t circle{ELEM_CIRCLE, &c};
            add(&circle);
            return status == ST_OK ? mrg2_run_into(&g, &out) : status;
        },
        [&] {
            const bool has_result = out.count > 0;
            EXPECT_EQ(0, loops_clear(&out));
            mrg2_term(&g);
            g = mrg2_t{};
            return has_result;
        }};
    EXPECT_GT(walk_faults(merge), 0);
}

TEST(MemoryFaults, ShapeMergeGivesANullList) {
    shape_t shape;
    EXPECT_EQ(0, shape_init(&shape));
    const pt_t square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const pt_t hole[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    const pt_t bar[] = {{3.5, -1}, {5, -1}, {5, 5}, {3.5, 5}};
    ASSERT_EQ(shape_add_polygon(&shape, SHAPE_DARK, 4, square), 0);
    ASSERT_EQ(shape_add_polygon(&shape, SHAPE_CLEAR, 4, hole), 0);
    ASSERT_EQ(shape_add_polygon(&shape, SHAPE_DARK, 4, bar), 0);
    loops_t* merged = nullptr;
    const fault_case_t merge{"shape merge", [] {},
                             [&] { return merge_shape_loops_always(&shape, &merged); },
                             [&] {
                                 const bool has_result = merged != nullptr;
                                 merge_shape_loops_free(merged);
                                 merged = nullptr;
                                 return has_result;
                             }};
    EXPECT_GT(walk_faults(merge), 0);
    EXPECT_EQ(0, shape_clear(&shape));
}

TEST(MemoryFaults, ContourRepairHandsBackNothing) {
    struct contour_case_t {
        const char* name;
        std::vector<pt_t> points;
        bool pooled; // the contour copied into segments of a pool
    };
    const std::vector<pt_t> folded{{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0.5, 1}, {0, 1}};
    const contour_case_t cases[] = {
        // The contour crosses itself once: the result is the run's own loops.
        {"bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false},
        {"bow-tie in a pool", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true},
        // A square with a fold-back on its top edge: the contour comes out whole, moved into the
        // result without its fold-back.
        {"folded square", folded, false},
        {"folded square in a pool", folded, true},
    };
    for (const contour_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        crep_t* repair = nullptr;
        loops_t* out = nullptr;
        seg_pool_t pool;
        seg_pool_init(&pool);
        seg_pool_t* owner = c.pooled ? &pool : nullptr;
        const fault_case_t repair_case{
            c.name, [] {},
            [&] {
                int32_t status = crep_new(&repair);
                if (status == ST_OK)
                    repair->pool = owner;
                add_lines(c.points, [&](const elem_t* e) {
                    if (status == ST_OK)
                        status = crep_add_elem(repair, e, nullptr);
                });
                return status == ST_OK ? crep_run(repair, &out) : status;
            },
            [&] {
                const bool has_result = out != nullptr;
                crep_loops_give(out, repair && repair->whole ? owner : nullptr);
                out = nullptr;
                if (repair) {
                    EXPECT_EQ(0, crep_free(repair));
                }
                repair = nullptr;
                // Whatever failed, every segment taken from the pool is back in it.
                EXPECT_EQ(pool.free.count, pool.blocks ? 512 - pool.left : 0);
                return has_result;
            }};
        EXPECT_GT(walk_faults(repair_case), 0);
        seg_pool_release(&pool);
    }
}

// The loop command on a layer of two nested squares drawn as lines: a failing run leaves the
// drawings as they were.
TEST(MemoryFaults, LoopCommandKeepsTheDrawings) {
    lshape_t* shape = nullptr;
    const fault_case_t command{
        "loop command",
        [&] {
            ASSERT_EQ(0, engine_init());
            sw_allow("loop");
            ASSERT_EQ(layer_shape_of_number(1, &shape), 0);
            const auto add = [&](const elem_t* e) {
                ASSERT_EQ(lshape_add_elem(shape, 10, e, nullptr), 0);
            };
            add_lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, add);
            add_lines({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, add);
        },
        [] {
            lcmd_t cmd;
            EXPECT_EQ(0, lcmd_init(&cmd));
            cmd.layer = 1;
            cmd.out_layer = 999;
            const int32_t status = lcmd_exec(&cmd);
            lcmd_term(&cmd);
            return status;
        },
        [&] {
            layer_t* layer = nullptr;
            EXPECT_EQ(0, layer_find(1, &layer));
            int arrays = 0;
            for (arr_t* a = layer ? arr_group_first(layer_root_group(layer)) : nullptr; a;
                 a = arr_next(a))
                ++arrays;
            // The drawings as they were: one array of eight lines; the loops add arrays.
            const bool unchanged = arrays == 1 && lshape_item_count(shape) == 8;
            engine_term();
            return !unchanged;
        }};
    EXPECT_GT(walk_faults(command), 0);
}

} // namespace
