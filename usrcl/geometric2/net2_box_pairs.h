#pragma once

// Candidate pairs of boxes that overlap, found through a uniform grid instead of testing all
// pairs. Each box is entered in the cells it covers; two boxes are compared only when they
// share a cell, and a pair is reported only from the cell that holds the lower-left corner of
// its overlap, so it is found once. Boxes that would cover many cells (long edges across the
// board, hatch lines) are looked up cell by cell instead, and among themselves they get a
// coarser grid of their own.

#include "usrcl/geometric2/net2_points.h"
#include "usrcl/geometric2/rect2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace usrcl::geometric::net2_detail {

using box_pairs = std::vector<std::pair<unsigned, unsigned>>;

// Whether a pair is wanted: its lower index is below the limit (a pass that has just replaced
// some boxes asks only for the pairs of the new ones, which stand first).
inline bool wanted(unsigned i, unsigned j, unsigned limit) {
    return std::min(i, j) < limit;
}

template <class T> class box_grid {
public:
    // A box covering more cells than this is looked up rather than entered.
    static constexpr std::int64_t max_cells = 16;

    // Cells twice the mean extent of the boxes keep a typical box in at most four cells.
    template <class RV> box_grid(const RV& boxes, const std::vector<unsigned>& subset) {
        double extent = 0.0;
        std::size_t n = 0;
        for (const unsigned i : subset) {
            const double w = static_cast<double>(boxes[i].corner1().x() - boxes[i].corner0().x());
            const double h = static_cast<double>(boxes[i].corner1().y() - boxes[i].corner0().y());
            if (std::isfinite(w) && std::isfinite(h)) {
                extent += std::max(w, h);
                ++n;
            }
        }
        const double mean = n > 0 ? extent / static_cast<double>(n) : 0.0;
        cell_ = mean > 0.0 ? 2.0 * mean : 1.0;
    }

    // Cell index of a coordinate; false when it is not finite or too far out for a cell.
    bool cell_of(T v, std::int64_t& out) const {
        const double c = std::floor(static_cast<double>(v) / cell_);
        if (!(std::fabs(c) < 1e9))
            return false;
        out = static_cast<std::int64_t>(c);
        return true;
    }

    // The cells a box covers; false when a side has no cell.
    bool cells_of(const rect2<T>& b, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                  std::int64_t& y1) const {
        return cell_of(b.corner0().x(), x0) && cell_of(b.corner0().y(), y0) &&
               cell_of(b.corner1().x(), x1) && cell_of(b.corner1().y(), y1);
    }

    // The key of the cell that holds the lower-left corner of the overlap of two boxes.
    std::uint64_t overlap_key(const rect2<T>& common) const {
        std::int64_t cx = 0, cy = 0;
        cell_of(common.corner0().x(), cx);
        cell_of(common.corner0().y(), cy);
        return cell_key(cx, cy);
    }

private:
    double cell_;
};

template <class T, class RV>
void collect_box_pairs(const RV& boxes, const std::vector<unsigned>& subset, unsigned limit,
                       box_pairs& out);

// Pairs among a few boxes by comparing every pair.
template <class T, class RV>
void all_box_pairs(const RV& boxes, const std::vector<unsigned>& subset, unsigned limit,
                   box_pairs& out) {
    rect2<T> common;
    for (std::size_t a = 0; a < subset.size(); ++a) {
        for (std::size_t b = a + 1; b < subset.size(); ++b) {
            if (wanted(subset[a], subset[b], limit) &&
                intersect(boxes[subset[a]], boxes[subset[b]], common))
                out.emplace_back(std::min(subset[a], subset[b]), std::max(subset[a], subset[b]));
        }
    }
}

// The boxes of `subset` that were entered in the grid, sorted by cell, and those that were not.
template <class T> struct grid_entries {
    struct entry {
        std::uint64_t cell;
        unsigned box;
        bool operator<(const entry& o) const {
            return cell < o.cell || (cell == o.cell && box < o.box);
        }
    };

    template <class RV>
    grid_entries(const box_grid<T>& grid, const RV& boxes, const std::vector<unsigned>& subset) {
        cells.reserve(subset.size());
        for (const unsigned i : subset) {
            std::int64_t x0, y0, x1, y1;
            if (!grid.cells_of(boxes[i], x0, y0, x1, y1) ||
                (x1 - x0 + 1) * (y1 - y0 + 1) > box_grid<T>::max_cells) {
                large.push_back(i);
                continue;
            }
            small.push_back(i);
            for (std::int64_t cx = x0; cx <= x1; ++cx) {
                for (std::int64_t cy = y0; cy <= y1; ++cy)
                    cells.push_back(entry{cell_key(cx, cy), i});
            }
        }
        std::sort(cells.begin(), cells.end());
    }

    std::vector<entry> cells;
    std::vector<unsigned> small, large;
};

// Pairs of entered boxes that share a cell. The entries of a cell are sorted by box, so a cell
// whose first box is not below the limit holds no wanted pair.
template <class T, class RV>
void small_box_pairs(const box_grid<T>& grid, const RV& boxes, const grid_entries<T>& g,
                     unsigned limit, box_pairs& out) {
    rect2<T> common;
    const auto& cells = g.cells;
    for (std::size_t begin = 0; begin < cells.size();) {
        std::size_t end = begin + 1;
        while (end < cells.size() && cells[end].cell == cells[begin].cell)
            ++end;
        for (std::size_t a = begin; a < end && cells[a].box < limit; ++a) {
            for (std::size_t b = a + 1; b < end; ++b) {
                const unsigned i = cells[a].box, j = cells[b].box;
                if (intersect(boxes[i], boxes[j], common) &&
                    grid.overlap_key(common) == cells[begin].cell)
                    out.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
        begin = end;
    }
}

// Pairs of one large box with the entered boxes: cell by cell when it covers fewer cells than
// there are entries, else against every entered box.
template <class T, class RV>
void large_box_pairs(const box_grid<T>& grid, const RV& boxes, const grid_entries<T>& g, unsigned l,
                     unsigned limit, box_pairs& out) {
    using entry = typename grid_entries<T>::entry;
    rect2<T> common;
    const rect2<T>& box = boxes[l];
    std::int64_t x0, y0, x1, y1;
    const bool by_cell = grid.cells_of(box, x0, y0, x1, y1) &&
                         static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) <=
                             static_cast<double>(g.cells.size());
    if (!by_cell) {
        for (const unsigned j : g.small) {
            if (wanted(l, j, limit) && intersect(box, boxes[j], common))
                out.emplace_back(std::min(l, j), std::max(l, j));
        }
        return;
    }
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            const std::uint64_t cell = cell_key(cx, cy);
            auto it = std::lower_bound(g.cells.begin(), g.cells.end(), entry{cell, 0});
            for (; it != g.cells.end() && it->cell == cell; ++it) {
                const unsigned j = it->box;
                if (!wanted(l, j, limit))
                    break; // the cell's boxes ascend: the rest are not wanted either
                if (intersect(box, boxes[j], common) && grid.overlap_key(common) == cell)
                    out.emplace_back(std::min(l, j), std::max(l, j));
            }
        }
    }
}

// Appends every wanted overlapping pair among `subset` as (lower index, higher index),
// unsorted.
template <class T, class RV>
void collect_box_pairs(const RV& boxes, const std::vector<unsigned>& subset, unsigned limit,
                       box_pairs& out) {
    const box_grid<T> grid(boxes, subset);
    const grid_entries<T> g(grid, boxes, subset);
    small_box_pairs(grid, boxes, g, limit, out);
    for (const unsigned l : g.large)
        large_box_pairs(grid, boxes, g, l, limit, out);
    // The large boxes among themselves: a grid of their own while that thins them out, else
    // every pair.
    if (g.large.size() < 8 || 2 * g.large.size() > subset.size())
        all_box_pairs<T>(boxes, g.large, limit, out);
    else
        collect_box_pairs<T>(boxes, g.large, limit, out);
}

// Every pair (i, j), i < j, of the given normalised boxes whose interiors overlap (boxes that
// only touch are no pair) and whose i is below `limit`, ascending by i, then j. A box with a
// NaN side overlaps nothing.
template <class T, class RV>
box_pairs overlapping_box_pairs(const RV& boxes, std::size_t limit = ~std::size_t(0)) {
    std::vector<unsigned> usable;
    usable.reserve(boxes.size());
    for (unsigned i = 0; i < boxes.size(); ++i) {
        const rect2<T>& b = boxes[i];
        if (!std::isnan(b.corner0().x()) && !std::isnan(b.corner0().y()) &&
            !std::isnan(b.corner1().x()) && !std::isnan(b.corner1().y()))
            usable.push_back(i);
    }
    box_pairs pairs;
    const unsigned below = static_cast<unsigned>(std::min<std::size_t>(limit, boxes.size()));
    collect_box_pairs<T>(boxes, usable, below, pairs);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace usrcl::geometric::net2_detail
