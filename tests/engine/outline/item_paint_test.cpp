// Copper layers with custom apertures painted with the outward offset folded in: each custom
// aperture's contour offset once and painted as one path per loop must trace to the same loops
// as the contour stroked element by element with the round pen, with areas and lengths within a
// fraction of a cell per unit of perimeter.
#include "engine/base/messages.h"
#include "engine/commands/commands.h"
#include "engine/element/elem_area.h"
#include "engine/element/loop_geom.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/item_paint.h"
#include "engine/raster/run_tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

constexpr double GRID = 0.002;
constexpr double OFFSET = 0.1;

struct traced_t {
    loops_t loops{};
    double area = 0;
    double perimeter = 0;
};

// The one form of layer 1 painted grown by the offset and traced into `out`.
void paint_and_trace(int32_t stroke_custom, loops_t* out) {
    layer_t* layer = nullptr;
    layer_find(1, &layer);
    ASSERT_NE(layer, nullptr);
    arr_form_list_t forms{};
    layer_forms(layer, nullptr, 0, 0, &forms);
    ASSERT_EQ(forms.count, 1);
    otr_params_t params{};
    otr_params_init(&params);
    params.layer = layer;
    params.cell = GRID;
    params.item = forms.head;
    params.progress_share = 0;
    params.no_grow = 0;
    params.grow = OFFSET;
    params.stroke_custom = stroke_custom;
    rpaint_t ctx{};
    rast_t grid{};
    rtov_ctx_t tracer;
    rpaint_init(&ctx);
    rast_init(&grid);
    rast_clear_rule_off(&grid);
    rtov_ctx_init(&tracer);
    rtov_mode_path(&tracer);
    EXPECT_EQ(rpaint_item(&params, &ctx, &grid), 0);
    EXPECT_EQ(rtov_trace(&tracer, &grid, out, 0), 0);
    rtov_ctx_term(&tracer);
    rpaint_term(&ctx);
    rast_term(&grid);
    arr_form_list_clear(&forms);
}

void measure(traced_t* t) {
    loops_area_signed(&t->loops, 1e-5, &t->area);
    for (loop_t* l = t->loops.head; l; l = l->next) {
        double length = 0;
        loop_length(l, &length);
        t->perimeter += length;
    }
}

class GrownPainting : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        msg_list_init(&messages);
        engine_init();
    }
    void TearDown() override {
        loops_clear(&grown.loops);
        loops_clear(&stroked.loops);
        engine_term();
        msg_list_clear(&messages);
    }
    msg_list_t messages{};
    traced_t grown, stroked;
};

TEST_P(GrownPainting, ContourOffsetOnceMatchesTheContourStroked) {
    const std::string path = std::string(QX_CORPUS_DIR) + "/kicad/" + GetParam();
    if (!std::ifstream(path).good())
        GTEST_SKIP() << "corpus file missing: " << path;
    plexam_format_t format{};
    format_init(&format);
    format.extended = 1;
    ASSERT_EQ(cmd_load_gerber(1, path.c_str(), nullptr, &format, &messages), 0);

    loops_init(&grown.loops);
    paint_and_trace(0, &grown.loops);
    measure(&grown);
    loops_init(&stroked.loops);
    paint_and_trace(1, &stroked.loops);
    measure(&stroked);

    ASSERT_GT(stroked.loops.count, 0);
    EXPECT_EQ(grown.loops.count, stroked.loops.count);
    EXPECT_NEAR(grown.area, stroked.area, 0.1 * GRID * stroked.perimeter)
        << "perimeter " << stroked.perimeter << " mm";
    EXPECT_NEAR(grown.perimeter, stroked.perimeter, 0.002 * stroked.perimeter);
}

// Front copper of boards whose pads are rounded rectangles drawn by an aperture macro.
INSTANTIATE_TEST_SUITE_P(KiCad, GrownPainting,
                         ::testing::Values("complex_hierarchy/rs274x/complex_hierarchy-F_Cu.gbr",
                                           "pic_programmer/rs274x/pic_programmer-F_Cu.gbr",
                                           "flat_hierarchy/rs274x/flat_hierarchy-F_Cu.gbr"));

} // namespace
