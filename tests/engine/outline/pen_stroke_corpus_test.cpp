// The pen strokes against the exact outlines on corpus copper layers: every track and round
// pad drawn with a round aperture, painted once as the span lists of the round pen and once as
// the exact outline the outline command paints, covers the same cells up to the pixels along
// the outlines (under half a cell per unit of outline; about a third on these layers).
#include "engine/items/prim_walk.h"
#include "engine/layers/array_records.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/pen_stroke.h"
#include "tests/engine/outline/cell_compare.h"
#include "tests/engine/outline/engine_fixture.h"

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
    layer_t* layer = nullptr;
    ASSERT_EQ(0, layer_find(1, &layer));
    arr_form_list_t forms{};
    ASSERT_EQ(0, layer_forms(layer, nullptr, 0, 0, &forms));
    ASSERT_GE(forms.count, 1);
    int32_t count = 0;
    arr_t** arrays = nullptr;
    ASSERT_EQ(0, layer_form_arrays(layer, forms.head, &count, &arrays));
    box_t extent{};
    ASSERT_EQ(0, layer_extent(layer, &extent));
    const box_t box{extent.xmin - 1, extent.ymin - 1, extent.xmax + 1, extent.ymax + 1};
    CellGrid exact(box, CELL), pen(box, CELL);

    double outline = 0; // mm of outline painted
    int32_t strokes = 0, flashes = 0;
    for (int32_t k = 0; k < count; ++k) {
        lshape_t* shape = arr_shape(arrays[k]);
        for (litem_t* item = shape ? lshape_first(shape) : nullptr; item; item = litem_next(item)) {
            gitem_t* g = litem_gitem(item);
            apt_t* apt = nullptr;
            if (!g || g->code == 0 || litem_is_region(item) ||
                lshape_apt_of_item(shape, item, &apt) != 0 || !apt || apt->type != 1 ||
                apt->size[0] <= 1e-6)
                continue;
            const double d = apt->size[0];
            const int32_t cells = rast_len_cells(&pen.grid, d);
            gitem_iter_t it{};
            for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it)) {
                const int32_t kind = elem_kind(prim->flags);
                if (kind == ELEM_LINE) {
                    const auto* l = static_cast<const line_t*>(prim->data);
                    iseg_t seg{{rast_x_to_grid(&pen.grid, l->start.x), rast_y_to_grid(&pen.grid, l->start.y)},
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
        }
    }
    arr_form_release(arrays);
    EXPECT_EQ(0, arr_form_list_clear(&forms));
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
    EXPECT_NEAR(static_cast<double>(cells_pen), static_cast<double>(cells_exact), 0.25 * outline_cells);
}

INSTANTIATE_TEST_SUITE_P(Kicad, PenStrokeCorpus,
                         ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
                                           "kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-B_Cu.gbr"));

} // namespace
