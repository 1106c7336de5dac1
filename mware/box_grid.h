#pragma once

// A uniform grid over a list of boxes for the question which of them may meet a given box: each
// cell lists the boxes that reach into it, so a query looks only at the cells its own box
// covers. Boxes that would cover many cells are kept in one list every query looks at, so the
// grid never holds more than a few entries per box.

#include "usrcl/geometric2/rect2.h"

#include <cstddef>
#include <vector>

namespace mware {

class box_grid {
public:
    box_grid() = default;
    // About `boxes_per_cell` boxes to a cell; boxes with NaN corners are left out: they meet
    // nothing (the chain pieces they come from hold NaN themselves and cross nothing).
    explicit box_grid(const std::vector<usrcl::geometric::rect2<double>>& boxes,
                      std::size_t boxes_per_cell = 2);

    // Calls visit(index) for every box that meets `box` (touching counts), and maybe for some
    // that do not; an index may come more than once. Stops and returns true when visit does.
    template <class Visit>
    bool any_near(const usrcl::geometric::rect2<double>& box, const Visit& visit) const {
        for (const std::size_t index : oversized_)
            if (visit(index))
                return true;
        std::size_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
        if (!cells_of(box, c0, c1, r0, r1))
            return false;
        for (std::size_t r = r0; r <= r1; ++r)
            for (std::size_t c = c0; c <= c1; ++c) {
                const std::size_t cell = r * columns_ + c;
                for (std::size_t k = starts_[cell]; k < starts_[cell + 1]; ++k)
                    if (visit(entries_[k]))
                        return true;
            }
        return false;
    }

private:
    std::size_t column(double x) const;
    std::size_t row(double y) const;
    // The range of cells the box covers; false for a box with NaN corners or an empty grid.
    bool cells_of(const usrcl::geometric::rect2<double>& box, std::size_t& c0, std::size_t& c1,
                  std::size_t& r0, std::size_t& r1) const;

    double x0_ = 0, y0_ = 0, cell_width_ = 1, cell_height_ = 1;
    std::size_t columns_ = 0, rows_ = 0;
    std::vector<std::size_t> starts_;  // per cell, where its entries begin (one more at the end)
    std::vector<std::size_t> entries_; // box indices, cell after cell
    std::vector<std::size_t> oversized_;
};

} // namespace mware
