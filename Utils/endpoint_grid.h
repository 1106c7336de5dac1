#pragma once

// A uniform grid over end points, so that chaining finds the segments that end near a point
// without scanning them all. Each id is entered at the points it is inserted with; a query
// returns the ids entered in the cells around a point, which include every id whose point lies
// within one cell size of it in x and in y.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cutils {

class EndpointGrid {
public:
    // cell: at least the largest distance a query must reach.
    explicit EndpointGrid(double cell) : cell_(cell > kMinimumCell ? cell : kMinimumCell) {}

    void insert(double x, double y, std::size_t id) {
        cells_[key(index(x), index(y))].push_back(id);
    }

    // Ids entered within the 3 x 3 cells about (x, y), ascending, each once.
    std::vector<std::size_t> near(double x, double y) const {
        std::vector<std::size_t> ids;
        const std::int64_t ix = index(x);
        const std::int64_t iy = index(y);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = cells_.find(key(ix + dx, iy + dy));
                if (found != cells_.end())
                    ids.insert(ids.end(), found->second.begin(), found->second.end());
            }
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

private:
    static constexpr double kMinimumCell = 1e-6;
    // Cell indexes stay far inside the 64-bit range, also for huge or non-finite coordinates.
    static constexpr double kIndexLimit = 1e15;

    std::int64_t index(double v) const {
        const double i = std::floor(v / cell_);
        if (!(i > -kIndexLimit))
            return static_cast<std::int64_t>(-kIndexLimit);
        if (!(i < kIndexLimit))
            return static_cast<std::int64_t>(kIndexLimit);
        return static_cast<std::int64_t>(i);
    }

    static std::uint64_t key(std::int64_t ix, std::int64_t iy) {
        // Mixes both indexes into one hash key; distinct cells may share a key, which only costs
        // a few more candidates for the caller's own distance test.
        return static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^
               static_cast<std::uint64_t>(iy);
    }

    double cell_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

} // namespace cutils
