// The shape offset against the vector offset on the loops traced from corpus copper layers:
// every traced loop grown by 0.1 mm must give as many loops as the vector offset with the same
// area, within what the trace grid can tell apart. The traced outlines are full of tiny steps
// whose sleeve edges nearly coincide, which is where a union that trusts ring geometry fails.
#include "engine/element/element_length.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/merge/mrg2.h"
#include "engine/outline/item_paint.h"
#include "engine/outline/shape_offset.h"
#include "engine/outline/loop_raster_offset.h"
#include "engine/outline/vector_offset.h"
#include "engine/raster/run_tracer.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kCell = 0.002;
constexpr double kOffset = 0.1;

double perimeter(const loop_t* loop) {
    double sum = 0;
    for (const seg_t* s = loop->head; s; s = s->next) {
        double len = 0;
        if (s->elem && geo_length(s->elem->flags, s->elem->data, &len) == 0)
            sum += len;
    }
    return sum;
}

// The form painted on the grid and traced into exact loops.
void trace_form(layer_t* layer, const arr_form_t* form, loops_t* loops) {
    otr_params_t params{};
    otr_params_init(&params);
    params.layer = layer;
    params.cell = kCell;
    params.item = form;
    params.progress_share = 0;
    params.no_grow = 1;
    rpaint_t ctx{};
    rast_t grid{};
    rtov_ctx_t tracer;
    ASSERT_EQ(0, rpaint_init(&ctx));
    ASSERT_EQ(0, rast_init(&grid));
    rast_clear_rule_off(&grid);
    ASSERT_EQ(0, rtov_ctx_init(&tracer));
    rtov_mode_path(&tracer);
    EXPECT_EQ(0, rpaint_item(&params, &ctx, &grid));
    EXPECT_EQ(0, rtov_trace(&tracer, &grid, loops, 0));
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
    EXPECT_EQ(0, rpaint_term(&ctx));
    rast_term(&grid);
}

struct tally_t {
    int32_t loops = 0;
    int32_t answered = 0;     // the shape offset gave its own loops
    int32_t vector_wrong = 0; // of those, where the vector offset is off and the raster agrees
};

// Loops smaller than a cell cannot be told from none on the grid.
int32_t visible_loops(const loops_t& loops) {
    int32_t n = 0;
    for (const loop_t* l = loops.head; l; l = l->next)
        n += std::fabs(mrg2_loop_area(l)) > kCell * kCell;
    return n;
}

bool agree(const loops_t& a, const loops_t& b, double tol) {
    return visible_loops(a) == visible_loops(b) &&
           std::fabs(mrg2_loops_area(&a) - mrg2_loops_area(&b)) <= tol;
}

struct Offsets {
    loops_t shape{}, vec{}, fine{};
    Offsets() {
        EXPECT_EQ(0, loops_init(&shape));
        EXPECT_EQ(0, loops_init(&vec));
        EXPECT_EQ(0, loops_init(&fine));
    }
    ~Offsets() {
        EXPECT_EQ(0, loops_clear(&shape));
        EXPECT_EQ(0, loops_clear(&vec));
        EXPECT_EQ(0, loops_clear(&fine));
    }
};

// Each loop offset outward of the copper (right of its travel: dark loops turn
// counter-clockwise, holes clockwise). Wherever the shape offset gives loops of its own they
// must be those of the vector offset, or, where the two disagree, those of a raster offset on
// a grid four times finer than the trace's.
void compare_loops(const loops_t& traced, tally_t* tally) {
    for (const loop_t* loop = traced.head; loop; loop = loop->next) {
        Offsets o;
        ASSERT_EQ(0, voff_offset_loop_dist(kOffset, -1, 0, loop, &o.vec));
        const int32_t st = soff_offset(loop, kOffset, -1, 0.0001, &o.shape);
        ++tally->loops;
        if (st != 0 || o.shape.count == 0)
            continue; // handed to the raster offset by the fallback
        ++tally->answered;
        // The grid's tolerance: a band of one cell along the offset loop.
        const double tol = kCell * (perimeter(loop) + 2 * 3.1416 * kOffset);
        if (agree(o.shape, o.vec, tol))
            continue;
        ASSERT_EQ(0, roff_loop(loop, ROFF_ROUND, kOffset, kOffset, -1, kCell / 4, &o.fine));
        tally->vector_wrong += agree(o.shape, o.fine, tol) ? 1 : 0;
        EXPECT_TRUE(agree(o.shape, o.fine, tol))
            << "loop of " << loop->count << " elements: " << o.shape.count << " loops of area "
            << mrg2_loops_area(&o.shape) << ", the vector offset " << o.vec.count << " of "
            << mrg2_loops_area(&o.vec) << ", the raster offset " << o.fine.count << " of "
            << mrg2_loops_area(&o.fine);
    }
}

class ShapeOffsetCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {};

TEST_P(ShapeOffsetCorpus, GivesTheLoopsOfTheVectorOffset) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    layer_t* layer = nullptr;
    ASSERT_EQ(0, layer_find(1, &layer));
    ASSERT_NE(layer, nullptr);
    arr_form_list_t forms{};
    ASSERT_EQ(0, layer_forms(layer, nullptr, 0, 0, &forms));
    tally_t tally;
    for (arr_form_t* form = forms.head; form; form = form->next) {
        loops_t traced{};
        ASSERT_EQ(0, loops_init(&traced));
        trace_form(layer, form, &traced);
        compare_loops(traced, &tally);
        EXPECT_EQ(0, loops_clear(&traced));
    }
    EXPECT_EQ(0, arr_form_list_clear(&forms));
    EXPECT_GT(tally.loops, 100) << "the layer is traced";
    EXPECT_GT(tally.answered, tally.loops * 9 / 10) << "the shape offset gives up rarely";
    std::printf("%d of %d loops offset by the shape offset alone, %d of them where the vector "
                "offset is off\n",
                tally.answered, tally.loops, tally.vector_wrong);
}

INSTANTIATE_TEST_SUITE_P(
    KiCad, ShapeOffsetCorpus,
    ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-B_Cu.gbr",
                      "kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-F_Cu.gbr"));

} // namespace

