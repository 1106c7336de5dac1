/*
 * Reads the current plane of a grid without changing it, for inspection. The Gerber dump and the
 * visitor both pass each row through each_run, which reduces nested spans to their outer runs. The
 * band maximum takes its counts from span_row_cells instead. A grid without a current plane counts
 * as empty, not as an error.
 */
#include "engine/outline/raster_dumps.h"

#include "engine/base/status.h"
#include "engine/raster/run_tracer.h"

namespace {

// fn(a, b) for every run of the row, read with the coverage count.
template <typename Fn> void each_run(const span_row_t& row, Fn fn) {
    // A positive edge opens a span at that column, and any other edge closes one at its negated
    // column. Edges 2, 4, -6, -9 take the depth to 2 and back, so fn sees the single run (2, 9).
    int32_t depth = 0, start = 0;
    for (int32_t k = 0; k < row.count; ++k) {
        int32_t v = row.edge[k];
        if (v > 0) {
            if (depth == 0)
                start = v;
            ++depth;
        } else {
            if (depth == 1)
                fn(start, -v);
            --depth;
        }
    }
}

} // namespace

int32_t rast_dump_gerber(const rast_t* grid, std::FILE* file) {
    if (!grid || !file)
        return err_raise(ST_BAD_ARG);
    std::fputs("D999*\n", file);
    const span_plane_t* plane = grid->current;
    for (int32_t i = 0; plane && i < plane->rows; ++i) {
        each_run(plane->row[i], [&](int32_t a, int32_t b) {
            std::fprintf(file, "X%dY%dD02*\n", rast_round_half(a * 1000.0),
                         rast_round_half(i * 1000.0));
            std::fprintf(file, "X%dY%dD01*\n", rast_round_half(b * 1000.0),
                         rast_round_half(i * 1000.0));
        });
    }
    std::fputs("M02*\n", file);
    // The stream's error flag stays set once raised, so one check at the end stands for the writes
    // above.
    return std::ferror(file) ? err_raise(ST_WRITE) : 0;
}

int32_t rast_visit_runs(const rast_t* grid, const rast_visitor_t* visitor) {
    if (!grid || !visitor)
        return err_raise(ST_BAD_ARG);
    const span_plane_t* plane = grid->current;
    if (!plane || !visitor->callback)
        return 0;
    for (int32_t i = 0; i < plane->rows; ++i) {
        each_run(plane->row[i], [&](int32_t a, int32_t b) {
            pt_t p = rtov_cell_world(grid, a, i), q = rtov_cell_world(grid, b, i);
            visitor->callback(visitor->user, p.x, p.y, q.x, q.y);
        });
    }
    return 0;
}

int32_t rast_band_max(const rast_t* grid, int32_t n, int64_t* out) {
    if (!grid || !out)
        return err_raise(ST_BAD_ARG);
    *out = 0;
    const span_plane_t* plane = grid->current;
    if (!plane)
        return 0;
    if (n < 1)
        n = 1;
    int64_t band = 0;
    int32_t in_band = 0;
    for (int32_t i = plane->rows - 1; i >= 0; --i) {
        band += span_row_cells(&plane->row[i]);
        // The test for row 0 closes a last band that is short of n rows: 5 rows with n = 2 give
        // the bands 4-3, 2-1 and 0.
        if (++in_band == n || i == 0) {
            *out = band > *out ? band : *out;
            band = 0;
            in_band = 0;
        }
    }
    return 0;
}

void rast_set_rounding(rast_t* grid, int32_t mode, double threshold) {
    if (!grid)
        return;
    grid->round_mode = mode;
    grid->round_threshold = threshold;
}
