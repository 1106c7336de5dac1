// The pen strokes against the exact outlines on corpus copper layers: every track and round
// pad drawn with a round aperture, painted once as the span lists of the round pen and once as
// the exact outline the outline command paints, covers the same cells up to the pixels along
// the outlines (under half a cell per unit of outline; about a third on these layers).
#include "engine/items/prim_walk.h"
#include "engine/layers/layer_items.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/pen_stroke.h"
#include "tests/engine/outline/cell_compare.h"
#include "tests/engine/outline/engine_fixture.h"
#include "tests/engine/outline/layer_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double CELL = 0.01;

class PenStrokeCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {};

TEST_P(PenStrokeCorpus, RoundPenSpansCoverTheExactOutlines) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    LayerFigures layer(1);
    const box_t box = layer.box;
    CellGrid exact(box, CELL), pen(box, CELL);

    double outline = 0; // mm of outline painted
    int32_t strokes = 0, flashes = 0;
    layer.each_drawn([&](gitem_t* g, apt_t* apt) {
        if (g->code == 0 || apt->type != 1 || apt->size[0] <= 1e-6)
            return;
        const double d = apt->size[0];
        const int32_t cells = rast_len_cells(&pen.grid, d);
        gitem_iter_t it{};
        for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it)) {
            const int32_t kind = elem_kind(prim->flags);
            if (kind == ELEM_LINE) {
                const auto* l = static_cast<const line_t*>(prim->data);
                iseg_t seg{
                    {rast_x_to_grid(&pen.grid, l->start.x), rast_y_to_grid(&pen.grid, l->start.y)},
                    {rast_x_to_grid(&pen.grid, l->end.x), rast_y_to_grid(&pen.grid, l->end.y)}};
                ASSERT_EQ(0, rast_add_spans(&pen.grid, stroke_round(&pen.ctx, seg, cells)));
                outline += 2 * std::hypot(l->end.x - l->start.x, l->end.y - l->start.y) + M_PI * d;
                ++strokes;
            } else if (kind == ELEM_POINT) {
                const auto* p = static_cast<const pt_t*>(prim->data);
                ipt_t c{rast_x_to_grid(&pen.grid, p->x), rast_y_to_grid(&pen.grid, p->y)};
                ASSERT_EQ(0, rast_add_spans(&pen.grid, spans_disc(&pen.ctx, c, cells / 2)));
                outline += M_PI * d;
                ++flashes;
            } else {
                continue;
            }
            ASSERT_EQ(0, rpaint_elem_apt(&exact.ctx, prim, apt, 0));
        }
    });
    ASSERT_GT(strokes, 100);

    const cell_diff_t d = compare_cells(exact.grid, pen.grid);
    const int64_t differ = d.differ, cells_exact = d.cells_a, cells_pen = d.cells_b;
    const double outline_cells = outline / CELL;
    RecordProperty("strokes", strokes);
    RecordProperty("flashes", flashes);
    RecordProperty("cells_differ", static_cast<int>(differ));
    RecordProperty("outline_cells", static_cast<int>(outline_cells));
    EXPECT_LT(static_cast<double>(differ), 0.5 * outline_cells)
        << differ << " cells differ along " << outline_cells << " cells of outline";
    EXPECT_NEAR(static_cast<double>(cells_pen), static_cast<double>(cells_exact),
                0.25 * outline_cells);
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, PenStrokeCorpus,
    ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
                      "kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-B_Cu.gbr"));

} // namespace
