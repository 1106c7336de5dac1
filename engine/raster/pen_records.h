#pragma once

// The records the pen painters keep in a paint context: circle profiles of round pens, grid
// point lists, the per-row extents of a stroke's edge lines and the stroke's span list. They
// are reused stroke after stroke, so a stroke allocates only when a list grows.

#include "engine/raster/span_list.h"

#include <cstdint>
#include <vector>

// Grid points, two int32 per point.
struct ipts_t {
    std::vector<int32_t> xy;
};

// The half widths of a round pen: for radius r, r + 1 values from the top row of the circle
// (row -r) to its centre row; rebuilt only when another diameter is asked for.
struct pen_profile_t {
    int32_t diameter;
    ipts_t points; // the quarter circle's points
    std::vector<int32_t> half;
};

// The per-row extent of one rasterised edge line, from first_row upward: the smallest (`left`)
// and the largest (`right`) x of the line's points in each row.
struct edge_side_t {
    int32_t first_row;
    int32_t last_row;
    ipts_t points;
    std::vector<int32_t> left;
    std::vector<int32_t> right;
};

// The strokes recorded for the corner repair (corner_repair.h): a sequence of pen headers
// (-kind, w, h) and runs (n, x1, y1, ..., xn, yn); a header before the first run and every run
// whose pen differs from the one before. Both switches are off switches, on at creation.
struct stroke_rec_t {
    int32_t off = 1;      // 1: nothing is recorded and the notch fill does nothing
    int32_t trim_off = 1; // 1: the trim does nothing
    int32_t kind = 0, w = 0, h = 0; // the pen of the current run
    int32_t last_x = 0, last_y = 0;
    int32_t run = -1; // index of the current run's count, -1 when there is none
    std::vector<int32_t> record;
};

// Cells marked by the trim for clearing: row i holds columns of grid row gy0 + i.
struct corner_buf_t {
    int32_t gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
    std::vector<std::vector<int32_t>> rows; // runs a, b of columns (column 1 = gx0)
};

// The correction of narrow pens (pen_cells.h): a dark pen loses `cells`, a clear pen gains
// them, and on coarse grids `bias` is added to the scaled size before it is truncated.
struct pen_adjust_t {
    int32_t cells = 0;
    double bias = 0.0;
};

struct pen_widths_t {
    int32_t small_pen = 6; // pens wider than this many cells are used unadjusted
    pen_adjust_t dark, clear;
    int32_t saved = 0; // 1 while a pushed pair waits to be popped
    pen_adjust_t saved_dark, saved_clear;
};

struct rpoly_t; // the polygon fill and its record (outline_fill.h), made when first used

struct rstroke_t {
    pen_widths_t widths;
    rpoly_t* poly = nullptr; // owned
    pen_profile_t disc; // flashes
    pen_profile_t pen;  // strokes
    edge_side_t side[2];
    spanlist_t spans; // the output of the last stroke, disc or box
    stroke_rec_t rec;
    corner_buf_t corners;
};
