// Copper layers with custom apertures painted with the outward offset folded in: each custom
// aperture's contour offset once and painted as one path per loop must trace to the same loops
// as the contour stroked element by element with the round pen, with areas and lengths within a
// fraction of a cell per unit of perimeter. Tags carried through the fill must give the rows and
// the traced loops that a tagging pass over the finished plane gives.
#include "engine/base/messages.h"
#include "engine/commands/commands.h"
#include "engine/element/elem_area.h"
#include "engine/element/loop_geom.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/item_paint.h"
#include "engine/raster/run_tracer.h"
#include "support/temp_dir.h"
#include "tests/engine/outline/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double GRID = 0.002;
constexpr double OFFSET = 0.1;

struct traced_t {
    loops_t loops{};
    double area = 0;
    double perimeter = 0;
};

// The one form of layer 1 painted, grown by the offset, into its own grid.
struct painted_t {
    rpaint_t ctx{};
    rast_t grid{};
    painted_t(int32_t stroke_grown, int32_t tag_after, double grow = OFFSET, double cell = GRID) {
        EXPECT_EQ(0, rpaint_init(&ctx));
        EXPECT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        layer_t* layer = nullptr;
        EXPECT_EQ(0, layer_find(1, &layer));
        EXPECT_NE(layer, nullptr);
        arr_form_list_t forms{};
        EXPECT_EQ(0, layer_forms(layer, nullptr, 0, 0, &forms));
        EXPECT_EQ(forms.count, 1);
        otr_params_t params{};
        otr_params_init(&params);
        params.layer = layer;
        params.cell = cell;
        params.item = forms.head;
        params.progress_share = 0;
        params.no_grow = grow > 0 ? 0 : 1;
        params.grow = grow;
        params.stroke_grown = stroke_grown;
        params.tag_after = tag_after;
        EXPECT_EQ(rpaint_item(&params, &ctx, &grid), 0);
        EXPECT_EQ(0, arr_form_list_clear(&forms));
    }
    ~painted_t() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    painted_t(const painted_t&) = delete;
    painted_t& operator=(const painted_t&) = delete;
    void trace(loops_t* out) {
        rtov_ctx_t tracer;
        EXPECT_EQ(0, rtov_ctx_init(&tracer));
        rtov_mode_path(&tracer);
        EXPECT_EQ(rtov_trace(&tracer, &grid, out, 0), 0);
        EXPECT_EQ(0, rtov_ctx_term(&tracer));
    }
};

void paint_and_trace(int32_t stroke_grown, loops_t* out) {
    painted_t(stroke_grown, 0).trace(out);
}

void measure(traced_t* t) {
    loops_area_signed(&t->loops, 1e-5, &t->area);
    for (loop_t* l = t->loops.head; l; l = l->next) {
        double length = 0;
        EXPECT_EQ(0, loop_length(l, &length));
        t->perimeter += length;
    }
}

class GrownPainting : public EngineFixture<::testing::TestWithParam<const char*>> {
protected:
    void TearDown() override {
        EXPECT_EQ(0, loops_clear(&grown.loops));
        EXPECT_EQ(0, loops_clear(&stroked.loops));
        EngineFixture::TearDown();
    }
    // Loads the corpus file of the parameter; false (the test skipped) when it is missing.
    bool load() { return load_gerber_layer(1, kicad_corpus(GetParam()), &messages); }
    traced_t grown, stroked;
};

TEST_P(GrownPainting, ContourOffsetOnceMatchesTheContourStroked) {
    if (!load())
        GTEST_SKIP() << "corpus file missing: " << GetParam();

    EXPECT_EQ(0, loops_init(&grown.loops));
    paint_and_trace(0, &grown.loops);
    measure(&grown);
    EXPECT_EQ(0, loops_init(&stroked.loops));
    paint_and_trace(1, &stroked.loops);
    measure(&stroked);

    ASSERT_GT(stroked.loops.count, 0);
    EXPECT_EQ(grown.loops.count, stroked.loops.count);
    EXPECT_NEAR(grown.area, stroked.area, 0.1 * GRID * stroked.perimeter)
        << "perimeter " << stroked.perimeter << " mm";
    EXPECT_NEAR(grown.perimeter, stroked.perimeter, 0.002 * stroked.perimeter);
}

// The same layer painted carrying its tags and tagged after the painting: the same edges in every
// row, the same sources and the same tag at every edge, so the traced loops agree.
TEST_P(GrownPainting, CarriedTagsMatchTheTaggingPass) {
    if (!load())
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    painted_t carried(0, 0), after(0, 1);
    ASSERT_EQ(carried.grid.sources.count, after.grid.sources.count);
    const span_plane_t* a = after.grid.current;
    const span_plane_t* c = carried.grid.current;
    ASSERT_EQ(a->rows, c->rows);
    int64_t edges = 0, differing = 0; // counted, so a failure says how far the two are apart
    for (int32_t i = 0; i < a->rows; ++i) {
        const span_row_t& ra = a->row[i];
        const span_row_t& rc = c->row[i];
        ASSERT_EQ(std::vector<int32_t>(ra.edge, ra.edge + ra.count),
                  std::vector<int32_t>(rc.edge, rc.edge + rc.count))
            << "row " << i;
        for (int32_t k = 0; k < ra.count; ++k, ++edges) {
            ASSERT_GT(rc.tag[k], 0) << "row " << i << " edge " << rc.edge[k];
            differing += ra.tag[k] != rc.tag[k];
        }
    }
    ASSERT_GT(edges, 0);
    EXPECT_EQ(differing, 0) << differing << " of " << edges << " tags differ";

    carried.trace(&grown.loops);
    measure(&grown);
    after.trace(&stroked.loops);
    measure(&stroked);
    EXPECT_EQ(grown.loops.count, stroked.loops.count);
    EXPECT_NEAR(grown.area, stroked.area, 0.1 * GRID * stroked.perimeter);
    EXPECT_NEAR(grown.perimeter, stroked.perimeter, 0.002 * stroked.perimeter);
}

// Front copper of boards whose pads are rounded rectangles drawn by an aperture macro.
INSTANTIATE_TEST_SUITE_P(KiCad, GrownPainting,
                         ::testing::Values("complex_hierarchy/rs274x/complex_hierarchy-F_Cu.gbr",
                                           "pic_programmer/rs274x/pic_programmer-F_Cu.gbr",
                                           "flat_hierarchy/rs274x/flat_hierarchy-F_Cu.gbr"));

// Copper with zones: regions grown by stroking their outlines.
INSTANTIATE_TEST_SUITE_P(KiCadZones, GrownPainting,
                         ::testing::Values("ecc83-pp/rs274x/ecc83-pp-B_Cu.gbr",
                                           "microwave/rs274x/microwave-F_Cu.gbr"));

// A zone outline with steps of a few nanometres, grown at a fine grid: its moved cycle traces
// to the loops of the zone stroked element by element (joins turning back and forth around the
// steps once left slivers a cell wide beside the outline, each a loop of its own).
TEST(GrownZone, FineGridGivesTheLoopsOfTheStrokedZone) {
    const std::string path =
        std::string(QX_CORPUS_DIR) + "/kicad/carte_test/rs274x/carte_test-B_Cu.gbr";
    if (!std::ifstream(path).good())
        GTEST_SKIP() << "corpus file missing: " << path;
    msg_list_t messages{};
    msg_list_init(&messages);
    ASSERT_EQ(0, engine_init());
    plexam_format_t format{};
    format_init(&format);
    format.extended = 1;
    ASSERT_EQ(cmd_load_gerber(1, path.c_str(), nullptr, &format, &messages), 0);
    constexpr double cell = 0.001;
    traced_t grown, stroked;
    EXPECT_EQ(0, loops_init(&grown.loops));
    EXPECT_EQ(0, loops_init(&stroked.loops));
    painted_t(0, 0, OFFSET, cell).trace(&grown.loops);
    painted_t(1, 0, OFFSET, cell).trace(&stroked.loops);
    measure(&grown);
    measure(&stroked);
    ASSERT_GT(stroked.loops.count, 0);
    EXPECT_EQ(grown.loops.count, stroked.loops.count);
    EXPECT_NEAR(grown.area, stroked.area, 0.1 * cell * stroked.perimeter);
    EXPECT_EQ(0, loops_clear(&grown.loops));
    EXPECT_EQ(0, loops_clear(&stroked.loops));
    engine_term();
    msg_list_clear(&messages);
}

// Custom apertures whose shape has a hole, flashed at two places: a donut (a circle cleared by a
// smaller one) and a square plate with a round hole. Painted as they are and grown by the
// offset, the traced area is the analytic one: the hole stays clear and shrinks by the offset.
struct HoledCase {
    const char* name;
    const char* macro; // the macro's primitives, flashed at (0, 0) and (3, 1)
    double area;       // of one flash
    double grown_area; // of one flash grown by OFFSET
    double perimeter;  // of one flash
};

class HoledCustomAperture : public EngineFixture<::testing::TestWithParam<HoledCase>> {
protected:
    testing_support::TempDir dir;
};

TEST_P(HoledCustomAperture, HoleStaysClearPlainAndGrown) {
    const HoledCase& c = GetParam();
    const std::string file = dir.file("holed.gbr");
    std::ofstream(file) << "%FSLAX46Y46*%\n%MOMM*%\n%AMHOLED*" << c.macro
                        << "%\n%ADD10HOLED*%\nD10*\nX0Y0D03*\nX3000000Y1000000D03*\nM02*\n";
    ASSERT_TRUE(load_gerber_layer(1, file, &messages));
    for (int32_t grown : {0, 1}) {
        for (int32_t stroke : {0, 1}) {
            if (!grown && stroke)
                continue;
            traced_t t;
            EXPECT_EQ(0, loops_init(&t.loops));
            painted_t(stroke, 0, grown ? OFFSET : 0).trace(&t.loops);
            measure(&t);
            double want = 2 * (grown ? c.grown_area : c.area);
            EXPECT_NEAR(t.area, want, 0.1 * GRID * 2 * c.perimeter)
                << c.name << (grown ? " grown" : "") << (stroke ? ", contour stroked" : "");
            EXPECT_EQ(t.loops.count, 4) << c.name << (grown ? " grown" : ""); // outline and hole
            EXPECT_EQ(0, loops_clear(&t.loops));
        }
    }
}

constexpr double PI = 3.14159265358979323846;
constexpr double D = OFFSET;

INSTANTIATE_TEST_SUITE_P(
    Macros, HoledCustomAperture,
    ::testing::Values(HoledCase{"donut", "1,1,1.0,0,0*1,0,0.5,0,0*", PI*(0.25 - 0.0625),
                                PI*((0.5 + D) * (0.5 + D) - (0.25 - D) * (0.25 - D)), PI * 1.5},
                      HoledCase{"plate", "21,1,1.2,1.2,0,0,0*1,0,0.6,0.1,0.05*", 1.44 - PI * 0.09,
                                (1.2 + 2 * D) * (1.2 + 2 * D) - (4 - PI) * D* D -
                                    PI*(0.3 - D) * (0.3 - D),
                                4.8 + PI * 0.6}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
