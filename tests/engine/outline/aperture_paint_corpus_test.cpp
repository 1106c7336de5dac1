// The pixel painters against the exact outlines on corpus copper layers: every drawn item
// (tracks, arcs, pads and flashes of every aperture type) painted once cell by cell by
// rpaint_elem and once as the exact outline the outline command paints. Both rasters cover the
// same cells up to the pixels along the outlines, hold the same area within those pixels, and
// trace into the same copper islands. A custom aperture's flash is held against its shape's
// merged contour, which is what the outline command paints for it.
#include "engine/element/element_length.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/raster/aperture_paint.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/run_tracer.h"
#include "tests/engine/outline/cell_compare.h"
#include "tests/engine/outline/contour_paint.h"
#include "tests/engine/outline/engine_fixture.h"
#include "tests/engine/outline/layer_figures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double CELL = 0.01;

int32_t traced_loops(rast_t* grid) {
    rtov_ctx_t tracer;
    EXPECT_EQ(0, rtov_ctx_init(&tracer));
    loops_t loops{};
    EXPECT_EQ(0, loops_init(&loops));
    EXPECT_EQ(0, rtov_trace(&tracer, grid, &loops, 0));
    const int32_t n = loops.count;
    EXPECT_EQ(0, loops_clear(&loops));
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
    return n;
}

class AperturePaintCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {};

TEST_P(AperturePaintCorpus, PixelPaintersCoverTheExactOutlines) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    LayerFigures layer(1);
    CellGrid exact(layer.box, CELL), pixel(layer.box, CELL);

    double outline = 0; // mm of outline painted
    int32_t figures = 0;
    layer.each_drawn([&](gitem_t* g, apt_t* apt) {
        if (apt->size[0] <= 1e-6)
            return; // outline drawings: the outline command paints none
        gitem_iter_t it{};
        for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it)) {
            if (apt->type == APT_CUSTOM && apt->shape && elem_kind(prim->flags) == ELEM_POINT) {
                paint_contour(&exact.ctx, apt->shape, *static_cast<const pt_t*>(prim->data),
                              &outline);
                ASSERT_EQ(0, rpaint_elem(&pixel.ctx, prim, apt));
                ++figures;
                continue;
            }
            const double len = apt_outline_length(prim, apt);
            if (len < 0)
                continue;
            outline += len;
            ASSERT_EQ(0, rpaint_elem(&pixel.ctx, prim, apt));
            ASSERT_EQ(0, rpaint_elem_apt(&exact.ctx, prim, apt, 0));
            ++figures;
        }
    });
    ASSERT_GT(figures, 100);

    const cell_diff_t d = compare_cells(exact.grid, pixel.grid);
    const double outline_cells = outline / CELL;
    RecordProperty("figures", figures);
    RecordProperty("cells_differ", static_cast<int>(d.differ));
    RecordProperty("cells_exact", static_cast<int>(d.cells_a));
    RecordProperty("cells_pixel", static_cast<int>(d.cells_b));
    RecordProperty("outline_cells", static_cast<int>(outline_cells));
    EXPECT_LT(static_cast<double>(d.differ), 0.5 * outline_cells)
        << d.differ << " cells differ along " << outline_cells << " cells of outline";
    EXPECT_NEAR(static_cast<double>(d.cells_b), static_cast<double>(d.cells_a),
                0.25 * outline_cells);

    const int32_t loops_exact = traced_loops(&exact.grid);
    const int32_t loops_pixel = traced_loops(&pixel.grid);
    RecordProperty("loops_exact", loops_exact);
    RecordProperty("loops_pixel", loops_pixel);
    EXPECT_GT(loops_exact, 50);
    EXPECT_EQ(loops_pixel, loops_exact);
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, AperturePaintCorpus,
    ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
                      "kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-B_Cu.gbr",
                      "pic_programmer/rs274x/pic_programmer-F_Cu.gbr"));

} // namespace
