#pragma once

// The edge scan of path_paint.h, a template so that the fill and the tagging pass share it
// without a call per crossing.

#include <cmath>
#include <cstdint>

// The row rast_edge_setup takes a point's y to (the row line at or below it).
template <bool Near> int32_t rast_edge_row(const rast_t* grid, double y) {
    return Near ? rast_row_of_y_near(grid, y) : rast_row_of_y(grid, y);
}

// rast_edge_setup with the rows of both ends given (rast_edge_row of p.y and q.y), for a caller
// that walks a list of vertices and finds each one's row once for both of its edges, and the
// edge's tag (rast_edge_t::tag) stored with the rest of it rather than over it. Inline into that
// walk: a call per edge passed both points through the stack.
[[gnu::always_inline]] inline bool rast_edge_setup_rows(const rast_t* grid, pt_t p, pt_t q,
                                                        int32_t row_p, int32_t row_q,
                                                        rast_edge_t* edge, int32_t tag = 0) {
    if (std::fabs(p.y - q.y) < 1e-6) {
        if (!(std::fabs(row_p / grid->sy - p.y) < 1e-6))
            return false;
        *edge = {std::fmin(p.x, q.x), std::fmax(p.x, q.x), row_p, row_p, tag, 0, 0, 1};
        return true;
    }
    int32_t dir = p.y < q.y ? 1 : 0;
    int32_t lower = dir ? row_p + 1 : row_q + 1;
    int32_t upper = dir ? row_q : row_p;
    if (upper < lower)
        return false;
    const auto falling = static_cast<uint8_t>(dir);
    // An upright edge crosses every row at its x (steady), and an edge over one row crosses it
    // at one x: neither needs a crossing worked out twice.
    if (std::fabs(q.x - p.x) < 1e-6) {
        *edge = {p.x, p.x, lower, upper, tag, falling, 1, 0};
        return true;
    }
    auto x_at = [&](int32_t row) {
        double y = rast_row_y(grid, row);
        return q.x - (q.y - y) * (q.x - p.x) / (q.y - p.y);
    };
    const double x0 = x_at(lower);
    if (upper == lower) {
        *edge = {x0, x0, lower, upper, tag, falling, 1, 0};
        return true;
    }
    const double x1 = x_at(upper);
    const bool steady = std::fabs(x1 - x0) < 1e-6;
    *edge = {x0, x1, lower, upper, tag, falling, static_cast<uint8_t>(steady), 0};
    return true;
}

// The rows the edge p-q crosses and where (rast_edge_t); false when it crosses none.
template <bool Near> bool rast_edge_setup(const rast_t* grid, pt_t p, pt_t q, rast_edge_t* edge) {
    return rast_edge_setup_rows(grid, p, q, rast_edge_row<Near>(grid, p.y),
                                rast_edge_row<Near>(grid, q.y), edge);
}

// The x of a crossing of a rising or falling edge (not flat) on row lower + i, 0 <= i <=
// upper - lower, as rast_edge_crossings computes it.
inline double rast_edge_x(const rast_edge_t& edge, int32_t i) {
    if (edge.steady)
        return edge.x0;
    const int32_t n = edge.upper - edge.lower;
    return i < n ? edge.x0 + i * (edge.x1 - edge.x0) / n : edge.x1;
}

// The crossings of an edge set up by rast_edge_setup, handed to fn as rast_edge_crossings hands
// them.
template <typename Fn>
void rast_edge_crossings_of(const rast_edge_t& edge, Fn fn, int32_t lo, int32_t hi) {
    if (edge.flat) {
        fn(edge.lower, edge.x0, 0);
        fn(edge.lower, edge.x1, 1);
        return;
    }
    const int32_t lower = edge.lower, upper = edge.upper, dir = edge.falling;
    if (upper < lo || lower > hi)
        return;
    // The rows of the edge within lo .. hi, as steps from its lower row.
    const int32_t first = lo > lower ? lo - lower : 0;
    const int32_t last = hi < upper ? hi - lower : upper - lower;
    for (int32_t i = first; i <= last; ++i)
        fn(lower + i, rast_edge_x(edge, i), dir);
}

template <bool Near, typename Fn>
void rast_edge_crossings(const rast_t* grid, pt_t p, pt_t q, Fn fn, int32_t lo, int32_t hi) {
    rast_edge_t edge;
    if (rast_edge_setup<Near>(grid, p, q, &edge))
        rast_edge_crossings_of(edge, fn, lo, hi);
}
