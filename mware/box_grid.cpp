#include "mware/box_grid.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

using rect = usrcl::geometric::rect2<double>;

// A box covering more cells than this goes to the list every query looks at.
constexpr std::size_t kMostCellsOfABox = 16;
// The grid's side in cells at most, whatever the number of boxes.
constexpr std::size_t kMostCellsAcross = 1024;

bool has_nan(const rect& r) {
    return std::isnan(r.corners[0].x()) || std::isnan(r.corners[0].y()) ||
           std::isnan(r.corners[1].x()) || std::isnan(r.corners[1].y());
}

// The cell of a coordinate: monotonic in the coordinate, so a box that meets another shares a
// cell with it (the cell of the larger of their low sides lies in both ranges).
std::size_t cell_of(double v, double origin, double size, std::size_t count) {
    const double t = (v - origin) / size;
    if (!(t > 0))
        return 0;
    if (t >= static_cast<double>(count - 1))
        return count - 1;
    return static_cast<std::size_t>(t);
}

} // namespace

box_grid::box_grid(const std::vector<rect>& boxes, std::size_t boxes_per_cell) {
    bool any = false;
    double x1 = 0, y1 = 0;
    for (const rect& r : boxes) {
        if (has_nan(r))
            continue;
        x0_ = any ? std::min(x0_, r.corners[0].x()) : r.corners[0].x();
        y0_ = any ? std::min(y0_, r.corners[0].y()) : r.corners[0].y();
        x1 = any ? std::max(x1, r.corners[1].x()) : r.corners[1].x();
        y1 = any ? std::max(y1, r.corners[1].y()) : r.corners[1].y();
        any = true;
    }
    if (!any)
        return;
    const double width = x1 - x0_, height = y1 - y0_;
    const double cells =
        std::max(1.0, static_cast<double>(boxes.size()) /
                          static_cast<double>(std::max<std::size_t>(1, boxes_per_cell)));
    const auto side = [](double v) {
        return static_cast<std::size_t>(std::clamp(v, 1.0, static_cast<double>(kMostCellsAcross)));
    };
    columns_ = rows_ = 1;
    if (std::isfinite(width) && std::isfinite(height)) {
        // Cells about square: the sides share the count in the ratio of the extent.
        if (width > 0 && height > 0) {
            columns_ = side(std::sqrt(cells * width / height));
            rows_ = side(cells / static_cast<double>(columns_));
        } else if (width > 0) {
            columns_ = side(cells);
        } else if (height > 0) {
            rows_ = side(cells);
        }
    }
    cell_width_ = columns_ > 1 ? width / static_cast<double>(columns_) : 1.0;
    cell_height_ = rows_ > 1 ? height / static_cast<double>(rows_) : 1.0;

    // Counted first, then placed: each cell's entries lie together.
    struct cell_range {
        std::size_t c0, c1, r0, r1;
    };
    std::vector<cell_range> ranges(boxes.size(), cell_range{1, 0, 1, 0}); // empty: no cells
    std::vector<std::size_t> counts(columns_ * rows_ + 1, 0);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        cell_range& range = ranges[k];
        if (!cells_of(boxes[k], range.c0, range.c1, range.r0, range.r1))
            continue;
        if ((range.c1 - range.c0 + 1) * (range.r1 - range.r0 + 1) > kMostCellsOfABox) {
            oversized_.push_back(k);
            range = cell_range{1, 0, 1, 0};
            continue;
        }
        for (std::size_t r = range.r0; r <= range.r1; ++r)
            for (std::size_t c = range.c0; c <= range.c1; ++c)
                ++counts[r * columns_ + c];
    }
    starts_.assign(counts.size(), 0);
    for (std::size_t cell = 1; cell < counts.size(); ++cell)
        starts_[cell] = starts_[cell - 1] + counts[cell - 1];
    entries_.resize(starts_.back());
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const cell_range& range = ranges[k];
        for (std::size_t r = range.r0; r <= range.r1; ++r)
            for (std::size_t c = range.c0; c <= range.c1; ++c)
                entries_[next[r * columns_ + c]++] = k;
    }
}

std::size_t box_grid::column(double x) const {
    return columns_ > 1 ? cell_of(x, x0_, cell_width_, columns_) : 0;
}

std::size_t box_grid::row(double y) const {
    return rows_ > 1 ? cell_of(y, y0_, cell_height_, rows_) : 0;
}

bool box_grid::cells_of(const rect& box, std::size_t& c0, std::size_t& c1, std::size_t& r0,
                        std::size_t& r1) const {
    if (columns_ == 0 || has_nan(box))
        return false;
    c0 = column(box.corners[0].x());
    c1 = column(box.corners[1].x());
    r0 = row(box.corners[0].y());
    r1 = row(box.corners[1].y());
    return c0 <= c1 && r0 <= r1;
}

} // namespace mware
