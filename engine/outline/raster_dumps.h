#pragma once

// A painted raster looked at run by run: a Gerber dump of every run (one stroke per run, for
// viewing a raster in any Gerber viewer), a visitor handing every run to a callback in world
// coordinates, and the largest number of set cells within bands of rows.

#include "engine/raster/raster_grid.h"

#include <cstdint>
#include <cstdio>

struct rast_visitor_t {
    void (*callback)(void* user, double x0, double y0, double x1, double y1);
    void* user;
};

// "D999*", then for every run [a, b] of row i a move to (a, i) and a draw to (b, i) in
// thousandths of a cell, then "M02*". 0xF001 for a null grid or file.
[[nodiscard]] int32_t rast_dump_gerber(const rast_t* grid, std::FILE* file);
// Every run in row order, as the world points of its first and last cell.
[[nodiscard]] int32_t rast_visit_runs(const rast_t* grid, const rast_visitor_t* visitor);
// The largest count of set cells over bands of n rows taken from the last row down.
[[nodiscard]] int32_t rast_band_max(const rast_t* grid, int32_t n, int64_t* out);
void rast_set_rounding(rast_t* grid, int32_t mode, double threshold);
