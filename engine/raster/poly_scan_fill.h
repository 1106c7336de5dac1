#pragma once

// The polygon scan fill, the cell painter of closed outlines: a polygon opened with a paint
// value (1 adds, 0 clears) takes lines, arcs, circles, rectangles and paths, flattened into grid
// vertices at the grid's chord step (each closed part a ring of its own); when it is ended its
// edges are scanned into signed row crossings (Bresenham points of each edge, one crossing per row
// at their middle), every row is reduced to non-zero winding, and the runs are painted into the
// grid's current plane. Edges are painted inclusively: a square of n cells a side fills n + 1 rows
// of n + 1 cells.
//
// The engine's outline painting fills exact outlines instead (path_paint.h); this painter is
// the cell-by-cell alternative, held against it on corpus layers by a differential test.

#include "engine/element/orientation.h"
#include "engine/raster/pen_records.h"
#include "engine/raster/raster_grid.h"

#include <cstdint>
#include <vector>

struct poly_vertex_t {
    int32_t gx, gy; // grid point
    double wx, wy;  // world point (mm)
};

struct rpaint_t;

struct poly_fill_t {
    rast_t* grid;
    rpaint_t* trim; // set by the corner repair's replay: runs are examined there, not painted
    int32_t value;  // 1 add, 0 clear
    std::vector<poly_vertex_t> vertices;
    std::vector<size_t> ring_starts; // where each closed part's vertices begin (the first at 0)
    orient_t orient;
    int32_t orientation; // of the last polygon ended: +1, -1 or 0
    ipts_t points;       // an edge's Bresenham points
    int32_t first_row;
    std::vector<std::vector<int64_t>> rows; // crossings per row: column * 2 + (1 falling)
};

// The arc flattened at the grid's chord step (rast_arc_step): its points from start to end, the
// buffer sized for 2 pi / step chords and 8 more. 0xF003 for a step too fine to hold, 0x1001
// when the buffer cannot be had.
[[nodiscard]] int32_t rast_arc_points(const rast_t* grid, const arc_t* arc, std::vector<pt_t>* out);

[[nodiscard]] int32_t poly_begin(poly_fill_t* p, rast_t* grid, int32_t value);
// Lines, arcs (a radius below 1e-6 as the line between its ends), circles, centred rectangles
// and paths; other kinds add nothing.
[[nodiscard]] int32_t poly_add_elem(poly_fill_t* p, const elem_t* e);
void poly_add_line(poly_fill_t* p, const line_t* line);
[[nodiscard]] int32_t poly_add_arc(poly_fill_t* p, const arc_t* arc);
[[nodiscard]] int32_t poly_add_circle(poly_fill_t* p, const circle_t* circle);
void poly_add_rect(poly_fill_t* p, const rect_t* rect);
void poly_add_vertex(poly_fill_t* p, int32_t gx, int32_t gy, pt_t world);
// One edge: an edge that does not start where the last one ended (1e-6) begins a new part,
// closed on its own when the polygon is filled.
void poly_add_edge(poly_fill_t* p, pt_t a, pt_t b);
// Fills the polygon (nothing for fewer than three vertices) and ends it: 0 or 0x1001.
[[nodiscard]] int32_t poly_end(poly_fill_t* p);
