#pragma once

// A moving crossing's column from row to row of a band, in fixed point: the crossing's x in
// cells (shifted by the grid's first column, the half of the rounding folded in) held as a 64-bit
// value with 32 fraction bits, stepped by its change per row, so that a row's column is one
// multiply-add, a check of the fraction and a shift: no conversion of a double on every row.
//
// The fixed-point x differs from the linear x in doubles (cells + step * rows) by the truncation
// of its first value and of its step to 32 fraction bits, less than 2^-32 each, so by less than
// (rows + 1) * 2^-32 columns over the rows it is used for: a quarter of RSTEP_DOUBT at most
// (RSTEP_MAX_ROWS keeps it so), the rest of it left for the error of the linear x itself.
// Where the value lies within RSTEP_DOUBT of a rounding boundary the caller takes the column from
// the edge's own x, as the fill converts it; away from a boundary rounding half away from zero
// is rounding to the nearest, which with the half folded in is the value rounded down (the
// shift), as a truncation of the value biased to be positive (RSTEP_REACH) was.

#include "engine/raster/paint_context.h"

#include <cmath>
#include <cstdint>

// The column is truncated from the x where its fraction lies more than this from a whole column
// (far more than the error of any way of computing it, far less than a column) ...
constexpr double RSTEP_DOUBT = 1e-6;
// ... and within this many columns of the grid's first (column 1), on a grid whose first column
// lies within this many of 0, so that no conversion saturates (RAST_FAR_CELLS).
constexpr int32_t RSTEP_REACH = 1 << 27;
// The most rows one stepped x is used for (a band's rows at most): (rows + 1) * 2^-32 columns of
// error stays below a quarter of RSTEP_DOUBT. An entry over more rows takes every column from its
// edge.
constexpr int32_t RSTEP_MAX_ROWS = 1 << 10;

// The fraction bits of the fixed-point x.
constexpr int RSTEP_FRACTION_BITS = 32;
constexpr double RSTEP_ONE = 4294967296.0; // 2^RSTEP_FRACTION_BITS
// A fraction (of the 32 bits) within this of 0 (or of a whole) is in doubt.
constexpr uint32_t RSTEP_DOUBT_FRACTION = static_cast<uint32_t>(RSTEP_DOUBT * RSTEP_ONE) + 1;
// The column rstep_column gives where the fixed-point x is in doubt.
constexpr int32_t RSTEP_IN_DOUBT = INT32_MIN;

// A crossing's x at absolute row 0 and its change per row, in fixed point and modulo 2^64 (so that
// a falling x steps by adding a negative step's two's complement, and the value at row 0, which
// may lie far out, wraps): on the rows it is made for the x is exact in 64 bits, the column
// itself (not biased) in its whole part.
struct rstep_t {
    uint64_t at;
    uint64_t step;
};

// A stepped x in doubt on every row: its fraction is 0.
constexpr rstep_t RSTEP_ALWAYS_DOUBT = {0, 0};

// What the stepped x takes of its grid, read once for a path's entries rather than from the grid
// on each (the grid's fields reloaded after every store into an entry, which may alias them):
// its cells per unit, its first column as a double (the same value the conversion of the int
// gives on each use) and whether that column lies too far out for the fixed point.
struct rstep_grid_t {
    double sx;
    double gx0;
    bool far;
};

inline rstep_grid_t rstep_grid(const rast_t* grid) {
    return {grid->sx, static_cast<double>(grid->gx0), std::abs(grid->gx0) >= RSTEP_REACH};
}

// An x in cells as the column truncation takes it: the grid's first column shifted to column 1,
// the half of the rounding folded in and RSTEP_REACH added. A grid too far out takes an x beyond
// every column, so that each crossing is in doubt.
inline double rstep_cells(const rstep_grid_t& grid, double cells) {
    if (grid.far)
        return -2.0 * RSTEP_REACH;
    return cells - grid.gx0 + 1 + 0.5 + RSTEP_REACH;
}

inline double rstep_cells(const rast_t* grid, double cells) {
    return rstep_cells(rstep_grid(grid), cells);
}

// The stepped x for rows first .. last of an x in cells `at` (as rstep_cells gives it) on row
// `first` changing by `step` a row: in doubt on every row unless the x lies a column or more
// inside the grid's reach (0 .. 2 RSTEP_REACH, biased) on both rows first and last, and so on
// every row between (the x is linear in the row; the fixed point's rounding is far below a
// column), and the rows are not too many.
inline rstep_t rstep_make(double at, double step, int32_t first, int32_t last) {
    constexpr double MIDDLE = RSTEP_REACH;        // of the reach, 0 .. 2 RSTEP_REACH
    constexpr double INSIDE = RSTEP_REACH - 1.0;  // a column inside either end
    const double end = at + step * static_cast<double>(last - first);
    if (!(std::fabs(at - MIDDLE) < INSIDE && std::fabs(end - MIDDLE) < INSIDE &&
          std::fabs(step) < 2 * MIDDLE) ||
        last - first > RSTEP_MAX_ROWS)
        return RSTEP_ALWAYS_DOUBT;
    // Truncated to 32 fraction bits (less than 2^-32 each); scaled by a power of two, the
    // products are exact and lie far inside 64 bits (2^60 at most).
    const auto step_bits = static_cast<uint64_t>(static_cast<int64_t>(step * RSTEP_ONE));
    const auto first_x = static_cast<uint64_t>(static_cast<int64_t>(at * RSTEP_ONE));
    // The bias taken out (an arithmetic shift rounds down, as the biased truncation does) and
    // the x carried back to row 0.
    constexpr uint64_t BIAS = static_cast<uint64_t>(RSTEP_REACH) << RSTEP_FRACTION_BITS;
    return {first_x - BIAS - step_bits * static_cast<uint64_t>(static_cast<int64_t>(first)),
            step_bits};
}

// The x of a crossing fixed at `column`: the middle of the column, no change, so its column on
// every row, whatever the grid and the rows (nothing converted or checked). Where the x that
// rstep_make gives the column's middle is not in doubt it is this one bit for bit (a whole
// column and a half lie exactly in both forms); where it is, the edge's column was the one taken.
inline rstep_t rstep_fixed(int32_t column) {
    constexpr uint64_t HALF = uint64_t{1} << (RSTEP_FRACTION_BITS - 1);
    return {(static_cast<uint64_t>(static_cast<int64_t>(column)) << RSTEP_FRACTION_BITS) | HALF, 0};
}

// The stepped x of edge (not flat, not steady) for rows first .. last, whose rows are the edge's
// rows moved up by `offset` (-1: the crossing of the row below, counted on the row above): its x
// at row `first` from the linear x in doubles, then stepped.
inline rstep_t rstep_of_edge(const rstep_grid_t& grid, const rast_edge_t& edge, int32_t offset,
                             int32_t first, int32_t last) {
    const double step = (edge.x1 - edge.x0) * grid.sx / (edge.upper - edge.lower);
    const double at = rstep_cells(grid, edge.x0 * grid.sx) +
                      step * static_cast<double>(first - (edge.lower - offset));
    return rstep_make(at, step, first, last);
}

inline rstep_t rstep_of_edge(const rast_t* grid, const rast_edge_t& edge, int32_t offset,
                             int32_t first, int32_t last) {
    return rstep_of_edge(rstep_grid(grid), edge, offset, first, last);
}

// The stepped x on absolute row r (one of those it is made for).
[[gnu::always_inline]] inline uint64_t rstep_x(const rstep_t& s, int32_t r) {
    return s.at + s.step * static_cast<uint64_t>(static_cast<int64_t>(r));
}

// Whether the column of stepped x `x` is its whole part: its fraction lies RSTEP_DOUBT or more
// from a whole column.
[[gnu::always_inline]] inline bool rstep_sure(uint64_t x) {
    return static_cast<uint32_t>(x) - RSTEP_DOUBT_FRACTION < UINT32_MAX - 2 * RSTEP_DOUBT_FRACTION;
}

// The whole part of stepped x `x`: its column where rstep_sure.
[[gnu::always_inline]] inline int32_t rstep_whole(uint64_t x) {
    return static_cast<int32_t>(static_cast<int64_t>(x) >> RSTEP_FRACTION_BITS);
}

// The whole part of stepped x `x` in the high word and `low` in the low word: the word
// (uint64_t(uint32_t(rstep_whole(x))) << 32) | low, its whole part left where it lies and its
// fraction masked off (a mask kept in a register over a loop) instead of shifted down to a
// column and up again.
[[gnu::always_inline]] inline uint64_t rstep_whole_over(uint64_t x, uint32_t low) {
    return (x & ~uint64_t{UINT32_MAX}) | low;
}

// The column of the stepped x on absolute row r, or RSTEP_IN_DOUBT where its fraction lies
// within RSTEP_DOUBT of a whole column.
inline int32_t rstep_column(const rstep_t& s, int32_t r) {
    const uint64_t x = rstep_x(s, r);
    return rstep_sure(x) ? rstep_whole(x) : RSTEP_IN_DOUBT;
}
