// A custom aperture's flash outline is its shape's merged contour at the flash point, on the
// macro apertures of a corpus copper layer (rounded rectangles): the outline painter covers the
// very cells of the contour the outline command paints, and clearances are measured to the
// shape's sides rather than to a circle of the aperture's first size.
#include "engine/element/elem_ends.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_clearance.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/custom_contour.h"
#include "engine/raster/elem_paint.h"
#include "tests/engine/outline/cell_compare.h"
#include "tests/engine/outline/contour_paint.h"
#include "tests/engine/outline/engine_fixture.h"
#include "tests/engine/outline/layer_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double CELL = 0.01;

struct custom_flash_t {
    apt_t* apt;
    pt_t at;
};

class CustomFlashOutline : public EngineFixture<::testing::Test> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!load_gerber_layer(1,
                               kicad_corpus("kit-dev-coldfire-xilinx_5213/rs274x/"
                                            "kit-dev-coldfire-xilinx_5213-F_Cu.gbr"),
                               &messages))
            GTEST_SKIP() << "corpus file missing";
    }
    // Every flash of a custom aperture with a shape on layer 1.
    std::vector<custom_flash_t> custom_flashes(LayerFigures& layer) {
        std::vector<custom_flash_t> out;
        layer.each_drawn([&](gitem_t* g, apt_t* apt) {
            if (apt->type != APT_CUSTOM || !apt->shape)
                return;
            gitem_iter_t it{};
            for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it))
                if (elem_kind(prim->flags) == ELEM_POINT)
                    out.push_back({apt, *static_cast<const pt_t*>(prim->data)});
        });
        return out;
    }
};

TEST_F(CustomFlashOutline, OutlinePainterCoversTheShapesContour) {
    LayerFigures layer(1);
    const std::vector<custom_flash_t> flashes = custom_flashes(layer);
    ASSERT_GT(flashes.size(), 10u);
    CellGrid contour(layer.box, CELL), outline(layer.box, CELL), circle(layer.box, CELL);
    double length = 0;
    for (const custom_flash_t& f : flashes) {
        paint_contour(&contour.ctx, f.apt->shape, f.at, &length);
        pt_t at = f.at;
        const elem_t point{ELEM_POINT, &at};
        ASSERT_EQ(0, rpaint_elem_apt(&outline.ctx, &point, f.apt, 0));
        // What a circle of the first size would have covered.
        apt_t round = *f.apt;
        round.type = APT_ROUND;
        ASSERT_EQ(0, rpaint_elem_apt(&circle.ctx, &point, &round, 0));
    }
    const cell_diff_t same = compare_cells(contour.grid, outline.grid);
    const cell_diff_t round = compare_cells(contour.grid, circle.grid);
    RecordProperty("cells_contour", static_cast<int>(same.cells_a));
    RecordProperty("cells_outline", static_cast<int>(same.cells_b));
    RecordProperty("cells_circle", static_cast<int>(round.cells_b));
    EXPECT_EQ(same.differ, 0) << same.cells_a << " contour cells, " << same.cells_b << " outline";
    // The shapes differ from their circles by far more than the cells along their outlines.
    EXPECT_GT(static_cast<double>(round.differ), 2 * length / CELL);
}

TEST_F(CustomFlashOutline, OutlineHoldsTheContourMovedToTheFlash) {
    LayerFigures layer(1);
    const std::vector<custom_flash_t> flashes = custom_flashes(layer);
    ASSERT_FALSE(flashes.empty());
    const custom_flash_t& f = flashes.front();
    const loops_t* contour = nullptr;
    ASSERT_EQ(0, apt_custom_contour(f.apt, &contour));
    std::vector<elem_t> expected;
    for (const loop_t* loop = contour->head; loop; loop = loop->next)
        for (const seg_t* s = loop->head; s; s = s->next)
            expected.push_back(*s->elem);
    pt_t at = f.at;
    const elem_t point{ELEM_POINT, &at};
    int32_t n = 0;
    elem_t* parts = nullptr;
    ASSERT_EQ(0, geo_apt_outline(&point, f.apt, &n, &parts));
    ASSERT_EQ(n, static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < n; ++i) {
        ASSERT_EQ(elem_kind(parts[i].flags), elem_kind(expected[i].flags)) << "part " << i;
        pt_t s0{}, e0{}, s1{}, e1{};
        ASSERT_EQ(0, elem_ends(expected[i].flags, expected[i].data, &s0, &e0));
        ASSERT_EQ(0, elem_ends(parts[i].flags, parts[i].data, &s1, &e1));
        EXPECT_NEAR(s1.x, s0.x + at.x, 1e-9);
        EXPECT_NEAR(s1.y, s0.y + at.y, 1e-9);
        EXPECT_NEAR(e1.x, e0.x + at.x, 1e-9);
        EXPECT_NEAR(e1.y, e0.y + at.y, 1e-9);
    }
}

// Two flashes of one rounded rectangle side by side across its shorter side, 0.1 mm apart: the
// flat sides face each other, where a circle of the longer size would overlap.
TEST_F(CustomFlashOutline, ClearanceIsMeasuredToTheShapesSides) {
    LayerFigures layer(1);
    const std::vector<custom_flash_t> flashes = custom_flashes(layer);
    const auto oblong = std::find_if(flashes.begin(), flashes.end(), [](const custom_flash_t& f) {
        return std::fabs(f.apt->size[0] - f.apt->size[1]) > 0.2;
    });
    ASSERT_NE(oblong, flashes.end()) << "no custom aperture longer than wide";
    apt_t* apt = oblong->apt;
    const bool narrow_x = apt->size[0] < apt->size[1];
    const double step = std::min(apt->size[0], apt->size[1]) + 0.1;
    pt_t a{0, 0}, b{narrow_x ? step : 0, narrow_x ? 0 : step};
    const elem_t ea{ELEM_POINT, &a}, eb{ELEM_POINT, &b};
    double gap = -1;
    ASSERT_EQ(0, elem_clearance_value(&ea, apt, &eb, apt, &gap));
    EXPECT_NEAR(gap, 0.1, 1e-6);
}

TEST(CustomFlashOutlineRefusal, AnApertureWithoutShapeIsRefusedNotGuessed) {
    apt_t apt{};
    apt.type = APT_CUSTOM;
    apt.size[0] = apt.size[1] = 1.0;
    pt_t at{0, 0};
    const elem_t point{ELEM_POINT, &at};
    int32_t n = -1;
    elem_t* parts = nullptr;
    EXPECT_EQ(ST_BAD_STATE, geo_apt_outline(&point, &apt, &n, &parts));
    EXPECT_EQ(n, 0);
}

} // namespace
