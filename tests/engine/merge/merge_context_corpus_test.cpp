// The four-pass merge against the graph merge of the whole list at once on corpus copper
// layers: the aperture outline of every flash and stroke and the contour of every region, all
// dark, give the same loops of the same area either way.

#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/layers/array_records.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/merge/merge_context.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/hole_slits.h"
#include "tests/engine/outline/engine_fixture.h"
#include "tests/engine/outline/layer_figures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A figure turned counter-clockwise as a whole, then added to the list chain by chain (an
// annular pad's outline or a region with cut-outs holds several closed chains; the inner ones
// then turn clockwise).
void add_dark(loops_t* list, loop_t* figure) {
    if (figure->count == 0 || loop_orient(figure) == 0)
        return;
    if (loop_orient(figure) < 0) {
        ASSERT_EQ(0, loop_reverse(figure));
    }
    loop_t* chain = nullptr;
    pt_t last{};
    for (const seg_t* s = figure->head; s; s = s->next) {
        pt_t a{}, b{};
        ASSERT_EQ(0, elem_ends(s->elem->flags, s->elem->data, &a, &b));
        if (!chain || std::fabs(a.x - last.x) > 1e-6 || std::fabs(a.y - last.y) > 1e-6) {
            ASSERT_EQ(0, loops_add(list, &chain));
        }
        ASSERT_EQ(0, loop_add_seg(chain, s->elem, nullptr));
        last = b;
    }
}

// Every figure of the layer's items as a loop.
void layer_figures(int32_t layer, loops_t* out) {
    LayerFigures figures(layer);
    figures.each_item([&](litem_t* item, gitem_t* g, apt_t* apt) {
        const bool region = litem_is_region(item) != 0;
        if (!region && !apt)
            return;
        loop_t contour{};
        ASSERT_EQ(0, loop_init(&contour));
        gitem_iter_t it{};
        for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it)) {
            if (region) {
                ASSERT_EQ(0, loop_add_seg(&contour, prim, nullptr));
                continue;
            }
            int32_t n = 0;
            elem_t* outline = nullptr;
            if (geo_apt_outline(prim, apt, &n, &outline) != 0 || n == 0)
                continue;
            loop_t figure{};
            ASSERT_EQ(0, loop_init(&figure));
            for (int32_t i = 0; i < n; ++i)
                ASSERT_EQ(0, loop_add_seg(&figure, &outline[i], nullptr));
            add_dark(out, &figure);
            EXPECT_EQ(0, loop_clear(&figure));
        }
        if (region)
            add_dark(out, &contour);
        EXPECT_EQ(0, loop_clear(&contour));
    });
}

class MergeContextCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {};

TEST_P(MergeContextCorpus, GivesTheLoopsOfTheWholeListMerge) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    layer_t* layer = nullptr;
    ASSERT_EQ(0, layer_find(1, &layer));
    loops_t figures{}, whole{}, passes{};
    ASSERT_EQ(0, loops_init(&figures));
    ASSERT_EQ(0, loops_init(&whole));
    ASSERT_EQ(0, loops_init(&passes));
    layer_figures(1, &figures);
    ASSERT_GT(figures.count, 100);
    mrg2_t g{};
    ASSERT_EQ(0, mrg2_init(&g));
    for (const loop_t* l = figures.head; l; l = l->next)
        ASSERT_EQ(0, mrg2_add_loop(&g, l, 0));
    ASSERT_EQ(0, mrg2_run_into(&g, &whole));
    mrg2_term(&g);
    ASSERT_EQ(0, mrg_join_holes(&whole));
    mrg_ctx_t* ctx = nullptr;
    ASSERT_EQ(0, mrg_ctx_new(&ctx));
    mrg_set_output(ctx, &passes);
    ASSERT_EQ(0, mrg_merge_loops(ctx, &figures));
    int32_t grouped = 0;
    for (const mrg_loop_t* l = ctx->first; l; l = l->next)
        grouped += l->group >= 0;
    EXPECT_GT(grouped, figures.count / 2) << "most figures touch others";
    EXPECT_EQ(0, mrg_ctx_free(ctx));
    EXPECT_EQ(passes.count, whole.count);
    // Both are exact: the areas differ by what the flattening for the crossings moves.
    EXPECT_NEAR(mrg2_loops_area(&passes), mrg2_loops_area(&whole), 1e-6 * mrg2_loops_area(&whole));
    std::printf("%d figures: %d loops of area %.6f merged whole, %d of %.6f in passes\n",
                figures.count, whole.count, mrg2_loops_area(&whole), passes.count,
                mrg2_loops_area(&passes));
    EXPECT_EQ(0, loops_clear(&figures));
    EXPECT_EQ(0, loops_clear(&whole));
    EXPECT_EQ(0, loops_clear(&passes));
}

INSTANTIATE_TEST_SUITE_P(
    KiCad, MergeContextCorpus,
    ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
                      "kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-B_Cu.gbr",
                      "pic_programmer/rs274x/pic_programmer-F_Cu.gbr"));

} // namespace
