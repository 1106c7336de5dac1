#pragma once

// Two rasters painted the same way over the same box, compared cell by cell: the painting
// differentials of the corpus tests (pen strokes, scan fill) against the exact outlines.

#include "engine/element/element_length.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/raster/paint_context.h"
#include "engine/raster/raster_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

struct CellGrid {
    rast_t grid{};
    rpaint_t ctx{};
    CellGrid(const box_t& box, double cell) {
        EXPECT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        EXPECT_EQ(0, rast_setup(&grid, 1 / cell, 1 / cell, 1, &box));
        EXPECT_EQ(0, rpaint_init(&ctx));
        rctx_attach(&ctx, &grid);
    }
    ~CellGrid() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
};

// The set columns of a row as sorted, joined runs.
inline std::vector<std::pair<int32_t, int32_t>> cell_runs(const span_row_t& row) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i + 1 < row.count; i += 2) {
        int32_t a = row.edge[i], b = -row.edge[i + 1];
        if (!out.empty() && a <= out.back().second + 1)
            out.back().second = std::max(out.back().second, b);
        else
            out.emplace_back(a, b);
    }
    return out;
}

inline int64_t run_cells(const std::vector<std::pair<int32_t, int32_t>>& r) {
    int64_t n = 0;
    for (auto [a, b] : r)
        n += b - a + 1;
    return n;
}

// Cells set in exactly one of the two rows.
inline int64_t xor_cells(const span_row_t& x, const span_row_t& y) {
    auto a = cell_runs(x), b = cell_runs(y);
    int64_t both = 0;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        int32_t lo = std::max(a[i].first, b[j].first), hi = std::min(a[i].second, b[j].second);
        if (lo <= hi)
            both += hi - lo + 1;
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return run_cells(a) + run_cells(b) - 2 * both;
}

// Cells that differ between the two current planes, and the cells of each.
struct cell_diff_t {
    int64_t differ = 0, cells_a = 0, cells_b = 0;
};

inline cell_diff_t compare_cells(const rast_t& a, const rast_t& b) {
    cell_diff_t d;
    for (int32_t y = 0; y < a.current->rows; ++y) {
        d.differ += xor_cells(a.current->row[y], b.current->row[y]);
        d.cells_a += run_cells(cell_runs(a.current->row[y]));
        d.cells_b += run_cells(cell_runs(b.current->row[y]));
    }
    return d;
}

// The length of the element's aperture outline (the outline the exact painting fills), or -1
// when it has none.
inline double apt_outline_length(const elem_t* prim, const apt_t* apt) {
    int32_t n = 0;
    elem_t* parts = nullptr;
    if (geo_apt_outline(prim, apt, &n, &parts) != 0 || n <= 0 || !parts)
        return -1;
    double total = 0;
    for (int32_t i = 0; i < n; ++i) {
        double len = 0;
        if (geo_length(parts[i].flags, parts[i].data, &len) == 0)
            total += len;
    }
    return total;
}
