#pragma once

// Candidate pairs of boxes that overlap, found through a uniform grid instead of testing all
// pairs. Each box is entered in the cells it covers; two boxes are compared only when they
// share a cell, and a pair is reported only from the cell that holds the lower-left corner of
// its overlap, so it is found once. The few boxes that would cover many cells (long edges
// across the board) are compared with every box directly.

#include "usrcl/geometric2/rect2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace usrcl::geometric::net2_detail {

template <class T> class box_grid {
public:
    // Cells twice the mean box extent keep a box in at most a few cells.
    template <class RV> explicit box_grid(const RV& boxes) {
        double extent = 0.0;
        std::size_t n = 0;
        for (const auto& b : boxes) {
            const double w = static_cast<double>(b.corner1().x() - b.corner0().x());
            const double h = static_cast<double>(b.corner1().y() - b.corner0().y());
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

private:
    double cell_;
};

// Every pair (i, j), i < j, of the given normalised boxes whose interiors overlap (boxes that
// only touch are no pair), ascending by i, then j. A box with a NaN side overlaps nothing.
template <class T, class RV>
std::vector<std::pair<unsigned, unsigned>> overlapping_box_pairs(const RV& boxes) {
    constexpr std::int64_t kMaxCells = 16;
    const box_grid<T> grid(boxes);
    struct entry {
        std::uint64_t cell;
        unsigned box;
        bool operator<(const entry& o) const {
            return cell < o.cell || (cell == o.cell && box < o.box);
        }
    };
    const auto key = [](std::int64_t cx, std::int64_t cy) {
        return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint64_t>(cy & 0xffffffff);
    };
    std::vector<entry> entries;
    std::vector<unsigned> large;
    std::vector<char> usable(boxes.size(), 0), is_large(boxes.size(), 0);
    entries.reserve(boxes.size());
    for (unsigned i = 0; i < boxes.size(); ++i) {
        const rect2<T>& b = boxes[i];
        if (std::isnan(b.corner0().x()) || std::isnan(b.corner0().y()) ||
            std::isnan(b.corner1().x()) || std::isnan(b.corner1().y()))
            continue;
        usable[i] = 1;
        std::int64_t x0, y0, x1, y1;
        if (!grid.cell_of(b.corner0().x(), x0) || !grid.cell_of(b.corner0().y(), y0) ||
            !grid.cell_of(b.corner1().x(), x1) || !grid.cell_of(b.corner1().y(), y1) ||
            (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
            large.push_back(i);
            is_large[i] = 1;
            continue;
        }
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
            for (std::int64_t cy = y0; cy <= y1; ++cy)
                entries.push_back(entry{key(cx, cy), i});
        }
    }
    std::sort(entries.begin(), entries.end());

    std::vector<std::pair<unsigned, unsigned>> pairs;
    rect2<T> common;
    const auto report = [&](unsigned a, unsigned b) {
        pairs.emplace_back(std::min(a, b), std::max(a, b));
    };
    for (std::size_t begin = 0; begin < entries.size();) {
        std::size_t end = begin + 1;
        while (end < entries.size() && entries[end].cell == entries[begin].cell)
            ++end;
        for (std::size_t a = begin; a < end; ++a) {
            for (std::size_t b = a + 1; b < end; ++b) {
                const unsigned i = entries[a].box, j = entries[b].box;
                if (!intersect(boxes[i], boxes[j], common))
                    continue;
                std::int64_t cx = 0, cy = 0;
                grid.cell_of(common.corner0().x(), cx);
                grid.cell_of(common.corner0().y(), cy);
                if (key(cx, cy) == entries[begin].cell)
                    report(i, j);
            }
        }
        begin = end;
    }
    // Large boxes against every box (and against each other once).
    for (const unsigned l : large) {
        for (unsigned j = 0; j < boxes.size(); ++j) {
            if (j == l || !usable[j] || (is_large[j] && j < l))
                continue;
            if (intersect(boxes[l], boxes[j], common))
                report(l, j);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace usrcl::geometric::net2_detail
