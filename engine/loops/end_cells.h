#pragma once

// Square cells over the plane for finding the ends that lie near each other without testing all
// pairs: every pair of points within one cell size on both axes lies in the same or in
// neighbouring cells.

#include <cmath>
#include <cstddef>
#include <cstdint>

// Cells beyond this index on either side share the last one. A coordinate that far out (a
// damaged file's stray number) has no precision at the cell size left anyway; the exact end
// comparisons still tell its points apart, and the index stays clear of the int64 ends so that
// a neighbour cell (index + 1) cannot overflow. Converting an out-of-range double would be
// undefined.
constexpr double kEndCellIndexLimit = 4.0e18;

inline int64_t end_cell_index(double v, double cell) {
    const double index = std::floor(v / cell);
    if (!(index > -kEndCellIndexLimit))
        return std::isnan(index) ? 0 : static_cast<int64_t>(-kEndCellIndexLimit);
    if (index > kEndCellIndexLimit)
        return static_cast<int64_t>(kEndCellIndexLimit);
    return static_cast<int64_t>(index);
}

struct end_cell_t {
    int64_t x, y;
    bool operator==(const end_cell_t& o) const { return x == o.x && y == o.y; }
};

struct end_cell_hash_t {
    size_t operator()(const end_cell_t& k) const {
        return static_cast<size_t>(k.x * 0x9E3779B97F4A7C15ull ^ (k.y + 0x632BE59BD9B4E019ull));
    }
};
