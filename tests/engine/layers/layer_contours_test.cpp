// The contour cache of a layer's aperture shapes.

#include "engine/commands/commands.h"
#include "engine/element/shape.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/layer_contours.h"
#include "engine/layers/layer_table.h"
#include "engine/merge/mrg2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LayerContours, ShapesOfTheSetGetTheirMergedLoops) {
    engine_init();
    layer_t* layer = nullptr;
    ASSERT_EQ(layer_get_or_new(7, &layer), 0);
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
    ASSERT_EQ(shape_add_round_flash(ring, SHAPE_CLEAR, &origin, 0.5), 0);
    ASSERT_EQ(shape_add_round_flash(dark, SHAPE_DARK, &origin, 1.0), 0);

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
