#pragma once

// A layer's extents cut into 4 x 4 cells, and the 16-bit mask of the cells a box covers: the
// narrow-path search and the tool-path code keep one mask per path, so that two paths whose
// masks share no bit need no closer look.

#include "usrcl/io/utils_geom.h"

#include <cstdint>

namespace mware {

// The five vertical lines (left to right) and the five horizontal lines (bottom to top).
struct quarter_grid {
    double x[5] = {0, 0, 0, 0, 0};
    double y[5] = {0, 0, 0, 0, 0};
};

// The grid over the rectangle; false (grid untouched) when it has no width or no height.
bool make_quarter_grid(const double& min_x, const double& min_y, const double& max_x,
                       const double& max_y, quarter_grid& grid);

// Cell (column c, row r) is bit c + 4 r. The box runs from its first vertex (smaller
// coordinates) to its second. Coordinates within 0.001 of a line count as on it; a corner on an
// inner line falls in the cell above or to the right. -1 when a corner lies outside the grid.
std::int32_t grid_cell_mask(const quarter_grid& grid, const cutils::TutilsLine& box);

} // namespace mware
