#pragma once

// The cell scan: closed figures united on a fine grid inside a window, one span row per grid
// row (engine/raster/span_row.h). Dark figures add their area and clear figures remove it, in
// the order they are painted; a cell is set when its centre lies inside. It measures what the
// graph merge computes exactly, independently of it: the area of a shape's dark and clear items
// and the coverage of the merged loops must agree cell by cell, up to cells whose centre lies
// within the flattening tolerance of a boundary.

#include "engine/element/loop.h"
#include "engine/raster/span_row.h"

#include <cstdint>

struct shape_t;

struct cscan_t {
    box_t window;      // the grid's extent in mm
    double resolution; // grid step in mm (rows and columns)
    double chord_tol;  // flattening tolerance of arcs and circles (1e-4)
    int32_t cols;
    span_plane_t plane; // one row per grid row, from the window's bottom
};

// A grid of `resolution` over the window (grown to whole cells); 0xF003 for a window of no
// extent, a resolution of 0 or below, or a grid beyond 2^31 columns; 0x1001 out of memory.
[[nodiscard]] int32_t cscan_init(cscan_t* w, const box_t* window, double resolution);
void cscan_term(cscan_t* w);

// One figure: the cells inside the loop (its own winding not zero, whichever way it runs) set,
// or cleared when `clear`.
[[nodiscard]] int32_t cscan_paint_loop(cscan_t* w, const loop_t* loop, int32_t clear);
// Loops that together bound an area (counter-clockwise loops add, clockwise loops remove): the
// cells of winding number 1 or more set.
[[nodiscard]] int32_t cscan_paint_loops(cscan_t* w, const loops_t* loops);
// A shape's items in order: dark items set, clear items (polarity 2) clear.
[[nodiscard]] int32_t cscan_paint_shape(cscan_t* w, const shape_t* shape);

int64_t cscan_cells(const cscan_t* w);
double cscan_area(const cscan_t* w);
// Cells set in exactly one of two scans of the same grid; -1 when the grids differ.
int64_t cscan_difference(const cscan_t* a, const cscan_t* b);
