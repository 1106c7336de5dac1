// The contour cache of a layer's aperture shapes.

#include "engine/commands/commands.h"
#include "engine/element/loop_geom.h"
#include "engine/gerber/gbr_load.h"
#include "engine/kernel/shape.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/layer_contours.h"
#include "engine/layers/layer_table.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/cell_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

TEST(LayerContours, ShapesOfTheSetGetTheirMergedLoops) {
    ASSERT_EQ(0, engine_init());
    layer_t* layer = nullptr;
    ASSERT_EQ(layer_get_or_new(7, &layer), 0);
    // The first call makes the set and names it after the layer number; later calls return the
    // same set.
    aptfile_t* set = layer_aptset(layer);
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->name, "$$layer-7");
    EXPECT_EQ(layer_aptset(layer), set);

    shape_t* ring = nullptr;
    shape_t* dark = nullptr;
    ASSERT_EQ(shapes_add(&set->apts.shapes, "ring", &ring), 0);
    ASSERT_EQ(shapes_add(&set->apts.shapes, "dark", &dark), 0);
    const pt_t origin{0, 0};
    ASSERT_EQ(shape_add_round_flash(ring, SHAPE_DARK, &origin, 1.0), 0);
    // The order matters: a clear part removes only what was drawn before it. The size is a radius,
    // so the ring covers pi * (1.0 - 0.25), about 2.356.
    ASSERT_EQ(shape_add_round_flash(ring, SHAPE_CLEAR, &origin, 0.5), 0);
    ASSERT_EQ(shape_add_round_flash(dark, SHAPE_DARK, &origin, 1.0), 0);

    // With 0, only shapes with clear parts get loops, so dark stays without them. With 1, as in
    // the call for the whole database below, shapes made of dark parts alone get them too.
    ASSERT_EQ(layer_refresh_contours(layer, 0), 0);
    ASSERT_NE(ring->loops, nullptr);
    EXPECT_NEAR(mrg2_loops_area(ring->loops), M_PI * (1.0 - 0.25), 1e-6);
    EXPECT_EQ(dark->loops, nullptr);

    ASSERT_EQ(db_refresh_contours(1), 0);
    ASSERT_NE(dark->loops, nullptr);
    EXPECT_NEAR(mrg2_loops_area(dark->loops), M_PI, 1e-6);
    EXPECT_EQ(layer_refresh_contours(nullptr, 0), 0xF001);
    engine_term();
}

} // namespace

namespace {

// Aperture macros of real files (thermals, outlines, vector lines, exposure switches): the
// merged contour of every shape covers what its parts cover, cell by cell.
TEST(LayerContours, MacroAperturesOfTheCorpusMergeExactly) {
    const std::string gerbv = std::string(QX_CORPUS_DIR) + "/gerbv/examples/";
    const char* files[] = {"am-test/am-test.gbx", "dan/top.gbx", "thermal/dsp.GP1",
                           "exposure/example.grb"};
    int32_t shapes = 0;
    for (const char* name : files) {
        const std::string path = gerbv + name;
        // The skip ends the whole test, not just this pass. It comes before engine_init, so no
        // engine is left running.
        if (!std::ifstream(path)) {
            GTEST_SKIP() << "corpus file missing: " << path;
        }
        SCOPED_TRACE(name);
        // The engine is started anew for each file, so layer 1 never holds shapes of the file
        // before.
        ASSERT_EQ(0, engine_init());
        gbr_load_req_t req;
        EXPECT_EQ(0, gbr_load_req_init(&req));
        req.source = path.c_str();
        req.layer = 1;
        ASSERT_EQ(gbr_load_274x(&req), 0);
        layer_t* layer = nullptr;
        ASSERT_EQ(layer_find(1, &layer), 0);
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer_refresh_contours(layer, 1), 0);
        for (shape_t* s = layer_aptset(layer)->apts.shapes.head; s; s = s->next) {
            SCOPED_TRACE(s->name ? s->name : "");
            ASSERT_NE(s->loops, nullptr);
            for (loop_t* l = s->loops->head; l; l = l->next)
                EXPECT_FALSE(loop_is_open(l));
            box_t b;
            EXPECT_EQ(0, shape_box(s, &b));
            // The longer side of the shape is divided into 400 cells. A shape 4 wide and 2 high
            // gets cells of 0.01.
            double res = std::max(b.xmax - b.xmin, b.ymax - b.ymin) / 400;
            // The box grows by about three cells on each side. The uneven factors on the lower
            // sides put the shape's edges inside cells instead of on grid lines, where rounding
            // could decide differently for the two scans.
            b = {b.xmin - 2.877 * res, b.ymin - 2.929 * res, b.xmax + 3 * res, b.ymax + 3 * res};
            // Both scans use the same box and cell size, so their cells can be compared one to
            // one. One gets the shape's parts, the other its merged loops.
            cscan_t parts{}, merged{};
            ASSERT_EQ(cscan_init(&parts, &b, res), 0);
            ASSERT_EQ(cscan_init(&merged, &b, res), 0);
            // The chords follow the arcs to a ten-thousandth of a cell, so flattening hardly ever
            // changes a cell.
            parts.chord_tol = merged.chord_tol = res * 1e-4;
            EXPECT_EQ(0, cscan_paint_shape(&parts, s));
            EXPECT_EQ(0, cscan_paint_loops(&merged, s->loops));
            // Two empty scans would also agree, so the shape must cover at least one cell.
            EXPECT_GT(cscan_cells(&parts), 0);
            EXPECT_LE(cscan_difference(&parts, &merged), 2);
            cscan_term(&parts);
            cscan_term(&merged);
            ++shapes;
        }
        engine_term();
    }
    // Without a lower limit the test would also pass if the files loaded without any shapes.
    EXPECT_GE(shapes, 10);
}

} // namespace
