#pragma once

// A small painted raster for the picture tests: a round pad with a hole beside a rectangle,
// on a grid of 0.01 mm cells.

#include "engine/layers/apt_init.h"
#include "tests/engine/raster/raster_canvas.h"

struct PaintedPicture : RasterCanvas {
    PaintedPicture() : RasterCanvas(0.01, {0, 0, 3.05, 2.0}, 2) {
        apt_t ring{}, hole{}, rect{};
        EXPECT_EQ(0, apt_init_round(&ring, 1.6));
        EXPECT_EQ(0, apt_init_round(&hole, 0.6));
        EXPECT_EQ(0, apt_init_rect(&rect, 0.8, 1.2));
        pt_t pad{1.0, 1.0}, box{2.3, 0.9};
        elem_t e_pad{ELEM_POINT, &pad}, e_box{ELEM_POINT, &box};
        rast_select_polarity(&grid, 0, SPAN_DARK);
        EXPECT_EQ(0, rpaint_elem_apt(&ctx, &e_pad, &ring, 0));
        EXPECT_EQ(0, rpaint_elem_apt(&ctx, &e_box, &rect, 0));
        rast_select_polarity(&grid, 1, SPAN_CLEAR);
        EXPECT_EQ(0, rpaint_elem_apt(&ctx, &e_pad, &hole, 0));
        rast_merge_planes(&grid);
        apt_free(&ring);
        apt_free(&hole);
        apt_free(&rect);
    }
    // Whether the cell of column x (0-based from the left of the picture) and row y (0-based
    // from the bottom) is set.
    bool set(int32_t x, int32_t y) const {
        int32_t s = 0;
        rast_state_at(&grid, grid.gx0 + x, grid.gy0 + y, &s);
        return s == 1;
    }
    int32_t width() const { return grid.gx1 - grid.gx0; }
    int32_t height() const { return grid.gy1 - grid.gy0; }
};
