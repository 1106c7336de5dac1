#include "mware/grid_cell_masks.h"

#include <cmath>

namespace mware {

namespace {

constexpr double line_tolerance = 0.001;

bool on_line(double v, double line) {
    return v == line || std::abs(v - line) < line_tolerance;
}

// The cell of a coordinate between five lines: 0 to 3, or -1 outside. A coordinate on an inner
// line belongs to the cell beyond it; the last line closes the last cell.
int cell_of(double v, const double (&lines)[5]) {
    for (int c = 0; c < 4; ++c) {
        if (on_line(v, lines[c]) || (lines[c] < v && v < lines[c + 1]))
            return c;
    }
    return on_line(v, lines[4]) ? 3 : -1;
}

} // namespace

bool make_quarter_grid(const double& min_x, const double& min_y, const double& max_x,
                       const double& max_y, quarter_grid& grid) {
    if (min_x == max_x || min_y == max_y)
        return false;
    const double qx = std::abs(max_x - min_x) / 4;
    const double qy = std::abs(max_y - min_y) / 4;
    grid.x[0] = min_x;
    grid.y[0] = min_y;
    for (int i = 1; i < 4; ++i) {
        grid.x[i] = grid.x[i - 1] + qx;
        grid.y[i] = grid.y[i - 1] + qy;
    }
    grid.x[4] = max_x;
    grid.y[4] = max_y;
    return true;
}

std::int32_t grid_cell_mask(const quarter_grid& grid, const cutils::TutilsLine& box) {
    const int c1 = cell_of(box.points[0].x, grid.x);
    if (c1 < 0)
        return -1;
    const int r1 = cell_of(box.points[0].y, grid.y);
    if (r1 < 0)
        return -1;
    const int c2 = cell_of(box.points[1].x, grid.x);
    if (c2 < 0)
        return -1;
    const int r2 = cell_of(box.points[1].y, grid.y);
    if (r2 < 0)
        return -1;
    std::int32_t mask = 0;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            mask |= std::int32_t{1} << (c + 4 * r);
    return mask;
}

} // namespace mware
