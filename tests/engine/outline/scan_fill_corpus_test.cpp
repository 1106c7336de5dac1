// The polygon scan fill against the exact outlines on corpus copper layers: every item's
// aperture outline (tracks, pads, flashes of every aperture type), painted once cell by cell by
// the scan fill (rpaint_outline, the outline fill of the pixel painters, with its polygon
// record on) and once as the exact outline the outline command paints, covers the same cells
// up to the pixels along the outlines (0.16 and 0.24 cells per unit of outline on these
// layers). The scan fill paints its edges inclusively, so it sets a little more (0.09 and 0.16
// cells per unit of outline).

#include "engine/element/element_length.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/layers/layer_items.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/outline_fill.h"
#include "tests/engine/outline/cell_compare.h"
#include "tests/engine/outline/engine_fixture.h"
#include "tests/engine/outline/layer_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double CELL = 0.01;

class ScanFillCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {};

TEST_P(ScanFillCorpus, ScanFillCoversTheExactOutlines) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    LayerFigures layer(1);
    const box_t box = layer.box;
    CellGrid exact(box, CELL), scan(box, CELL);
    ASSERT_NE(rast_select(&scan.grid, 0), nullptr);
    rpaint_poly_rec_on(&scan.ctx);

    double outline = 0; // mm of outline painted
    int32_t figures = 0;
    layer.each_drawn([&](gitem_t* g, apt_t* apt) {
        gitem_iter_t it{};
        for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it)) {
            const double len = apt_outline_length(prim, apt);
            if (len < 0)
                continue;
            outline += len;
            ASSERT_EQ(0, rpaint_outline_add(&scan.ctx, prim, apt));
            ASSERT_EQ(0, rpaint_elem_apt(&exact.ctx, prim, apt, 0));
            ++figures;
        }
    });
    ASSERT_GT(figures, 100);

    const cell_diff_t d = compare_cells(exact.grid, scan.grid);
    const double outline_cells = outline / CELL;
    RecordProperty("figures", figures);
    RecordProperty("cells_differ", static_cast<int>(d.differ));
    RecordProperty("outline_cells", static_cast<int>(outline_cells));
    EXPECT_LT(static_cast<double>(d.differ), 0.5 * outline_cells)
        << d.differ << " cells differ along " << outline_cells << " cells of outline";
    // Inclusive edges add cells, never take them: the scan fill holds the exact cells and more.
    EXPECT_GE(d.cells_b, d.cells_a - static_cast<int64_t>(0.1 * outline_cells));
    EXPECT_NEAR(static_cast<double>(d.cells_b), static_cast<double>(d.cells_a),
                0.25 * outline_cells);

    // The corner repair's trim takes cells away again: the extra right column of every run,
    // and under every gap of the row above that the row below covers, widened by a column. On
    // round pads and track ends that clears a step of every row of the upper half, so the
    // trimmed fill falls below the exact cells by about as much as the untrimmed one exceeds
    // them: within the same bounds, never closer.
    ASSERT_EQ(0, rpaint_poly_replay(&scan.ctx));
    const cell_diff_t t = compare_cells(exact.grid, scan.grid);
    RecordProperty("cells_differ_trimmed", static_cast<int>(t.differ));
    RecordProperty("cells_trimmed", static_cast<int>(d.cells_b - t.cells_b));
    EXPECT_LT(t.cells_b, d.cells_b);
    EXPECT_LT(t.cells_b, t.cells_a);
    EXPECT_LT(static_cast<double>(t.differ), 0.5 * outline_cells);
    EXPECT_NEAR(static_cast<double>(t.cells_b), static_cast<double>(t.cells_a),
                0.3 * outline_cells);
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, ScanFillCorpus,
    ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
                      "kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-B_Cu.gbr"));

} // namespace
