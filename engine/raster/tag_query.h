#pragma once

// Which source made the painted edge nearest a point: the picking of an element by a point on
// a raster whose edges carry tags (span_row.h).

#include "engine/raster/raster_grid.h"

#include <cstdint>

// The tag of the edge of grid row y nearest the span column `column` (1 = gx0), when it lies
// within `reach` columns; a column inside the run that edge bounds counts as distance 0. 0 for
// a row outside the grid, a row without edges or without tags, or no edge within reach.
void rast_tag_near(const rast_t* grid, int32_t y, int32_t column, int32_t reach, int32_t* tag);

struct rast_tag_query_t {
    const rast_t* grid;
    pt_t point;    // world
    double radius; // world
    int32_t tag;   // out
};

// rast_tag_near at the point's row, then the row below, then the row above, with the radius in
// cells; the first tag found (0 for a point outside the grid).
void rast_tag_near_point(rast_tag_query_t* query);
