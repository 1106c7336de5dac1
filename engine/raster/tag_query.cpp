/*
 * Finds the source tag of the run edge nearest a point, trying the point's own grid row before the
 * rows below and above it. Tag 0 means none found, so the first nonzero tag ends the search.
 */
#include "engine/raster/tag_query.h"

#include <cstdlib>
#include <initializer_list>

namespace {

int32_t mag(int32_t v) {
    return v < 0 ? -v : v;
}

// Distance from the column to the run that edge i bounds: 0 inside it, else to the edge.
int32_t run_distance(const span_row_t* row, int32_t i, int32_t column) {
    // The sign says which end edge i is, so its partner is the edge before or after. With +5, -9,
    // column 7 gives 0 and column 12 gives 3.
    int32_t v = row->edge[i];
    int32_t from = 0, to = 0;
    if (v < 0) {
        from = i > 0 ? mag(row->edge[i - 1]) : 0;
        to = -v;
    } else {
        from = v;
        to = i + 1 < row->count ? mag(row->edge[i + 1]) : v;
    }
    if (column >= from && column <= to)
        return 0;
    return std::abs(mag(v) - column);
}

} // namespace

void rast_tag_near(const rast_t* grid, int32_t y, int32_t column, int32_t reach, int32_t* tag) {
    *tag = 0;
    if (!grid->current || y < grid->gy0 || y >= grid->gy1)
        return;
    const span_row_t* row = &grid->current->row[y - grid->gy0];
    if (row->count == 0 || !row->tag)
        return;
    int32_t i = -1;
    span_nearest_edge(row, column, &i);
    // Inside a run the distance is 0, so the edge's tag is taken even when that edge lies farther
    // away than reach.
    if (i >= 0 && run_distance(row, i, column) <= reach)
        *tag = row->tag[i];
}

void rast_tag_near_point(rast_tag_query_t* query) {
    query->tag = 0;
    const rast_t* grid = query->grid;
    int32_t x = rast_x_to_grid(grid, query->point.x);
    int32_t y = rast_y_to_grid(grid, query->point.y);
    int32_t reach = rast_x_to_grid(grid, query->radius);
    if (x < grid->gx0 || x >= grid->gx1 || y < grid->gy0 || y >= grid->gy1)
        return;
    int32_t column = x - grid->gx0 + 1;
    for (int32_t row : {y, y - 1, y + 1}) {
        rast_tag_near(grid, row, column, reach, &query->tag);
        if (query->tag)
            return;
    }
}
