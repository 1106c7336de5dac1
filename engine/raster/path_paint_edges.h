#pragma once

// The edge scan of path_paint.h, a template so that the fill and the tagging pass share it
// without a call per crossing.

#include <cmath>
#include <cstdint>

template <bool Near, typename Fn>
void rast_edge_crossings(const rast_t* grid, pt_t p, pt_t q, Fn fn, int32_t lo, int32_t hi) {
    auto row_of = [grid](double y) {
        return Near ? rast_row_of_y_near(grid, y) : rast_row_of_y(grid, y);
    };
    if (std::fabs(p.y - q.y) < 1e-6) {
        int32_t r = row_of(p.y);
        if (std::fabs(r / grid->sy - p.y) < 1e-6) {
            fn(r, std::fmin(p.x, q.x), 0);
            fn(r, std::fmax(p.x, q.x), 1);
        }
        return;
    }
    int32_t dir = p.y < q.y ? 1 : 0;
    int32_t lower = dir ? row_of(p.y) + 1 : row_of(q.y) + 1;
    int32_t upper = dir ? row_of(q.y) : row_of(p.y);
    if (upper < lower)
        return;
    auto x_at = [&](int32_t row) {
        if (std::fabs(q.x - p.x) < 1e-6)
            return p.x;
        double y = rast_row_y(grid, row);
        return q.x - (q.y - y) * (q.x - p.x) / (q.y - p.y);
    };
    if (upper < lo || lower > hi)
        return;
    double x0 = x_at(lower);
    double x1 = x_at(upper);
    int32_t n = upper - lower;
    // The rows of the edge within lo .. hi, as steps from its lower row.
    const int32_t first = lo > lower ? lo - lower : 0;
    const int32_t last = hi < upper ? hi - lower : n;
    if (std::fabs(x1 - x0) < 1e-6 || n == 0) {
        for (int32_t i = first; i <= last; ++i)
            fn(lower + i, x0, dir);
        return;
    }
    for (int32_t i = first; i <= last && i < n; ++i)
        fn(lower + i, x0 + i * (x1 - x0) / n, dir);
    if (last == n)
        fn(upper, x1, dir);
}
