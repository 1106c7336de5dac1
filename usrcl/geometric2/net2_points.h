#pragma once

// Merging of end points: a point that lies within the tolerance of a point already stored is
// represented by that point. Stored points are indexed by a square grid, so each lookup reads
// only the cells around the point instead of every stored point.

#include "usrcl/geometric2/point2.h"

#include "platform/assertion.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace usrcl::geometric::net2_detail {

// The hash key of a grid cell: its column in the high half, its row in the low half.
inline std::uint64_t cell_key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint64_t>(cy & 0xffffffff);
}

// Grid of stored point indices. A cell is `cell_size` wide and high; a lookup with a tolerance
// up to the cell size reads the 3 x 3 cells around the point.
class point_buckets {
public:
    explicit point_buckets(double cell_size = 1.0) : cell_size_(cell_size) {
        QX_ASSERT(cell_size > 0.0);
    }

    double cell_size() const { return cell_size_; }
    void reserve(std::size_t n) { cells_.reserve(n); }

    // Cell index of a coordinate, clamped so that far-out or non-finite input keeps a valid key.
    std::int64_t cell_of(double v) const {
        const double c = std::floor(v / cell_size_);
        if (!(c > -kLimit))
            return -static_cast<std::int64_t>(kLimit);
        if (c > kLimit)
            return static_cast<std::int64_t>(kLimit);
        return static_cast<std::int64_t>(c);
    }

    const std::vector<unsigned>* cell(std::int64_t cx, std::int64_t cy) const {
        const auto it = cells_.find(cell_key(cx, cy));
        return it == cells_.end() ? nullptr : &it->second;
    }

    void insert(std::int64_t cx, std::int64_t cy, unsigned index) {
        cells_[cell_key(cx, cy)].push_back(index);
    }

private:
    static constexpr double kLimit = 1e9;

    double cell_size_;
    std::unordered_map<std::uint64_t, std::vector<unsigned>> cells_;
};

// Row key of a point for ties between equally near candidates: its y truncated toward zero.
// Among candidates at the same distance the one with the lower row, then the lower index wins,
// so the result does not depend on how the grid stores its cells.
template <class T> double tie_row(const point2<T>& p) {
    return std::trunc(static_cast<double>(p.y()));
}

// The index of the stored point that stands for p: the nearest stored point not farther than
// `tolerance`, or p itself, appended, when there is none.
template <class T, class PV>
unsigned find_or_add_point(PV& points, point_buckets& buckets, const point2<T>& p, T tolerance) {
    const std::int64_t cx = buckets.cell_of(static_cast<double>(p.x()));
    const std::int64_t cy = buckets.cell_of(static_cast<double>(p.y()));
    const std::int64_t reach =
        1 +
        static_cast<std::int64_t>(std::floor(static_cast<double>(tolerance) / buckets.cell_size()));
    const std::size_t nn = points.size();
    bool found = false;
    unsigned best = 0;
    T best_distance = T(0);
    for (std::int64_t dy = -reach; dy <= reach; ++dy) {
        for (std::int64_t dx = -reach; dx <= reach; ++dx) {
            const std::vector<unsigned>* cell = buckets.cell(cx + dx, cy + dy);
            if (cell == nullptr)
                continue;
            for (const unsigned n : *cell) {
                QX_ASSERT(n < nn);
                const T d = norm(points[n] - p);
                if (!(d <= tolerance))
                    continue;
                const bool better = !found || d < best_distance ||
                                    (d == best_distance &&
                                     (tie_row(points[n]) < tie_row(points[best]) ||
                                      (tie_row(points[n]) == tie_row(points[best]) && n < best)));
                if (better) {
                    found = true;
                    best = n;
                    best_distance = d;
                }
            }
        }
    }
    if (found)
        return best;
    const unsigned index = static_cast<unsigned>(nn);
    points.push_back(p);
    buckets.insert(cx, cy, index);
    return index;
}

} // namespace usrcl::geometric::net2_detail
