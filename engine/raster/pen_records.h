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

struct rstroke_t {
    pen_profile_t disc; // flashes
    pen_profile_t pen;  // strokes
    edge_side_t side[2];
    spanlist_t spans; // the output of the last stroke, disc or box
};
