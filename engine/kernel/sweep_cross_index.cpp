#include "engine/kernel/sweep_cross_index.h"

#include <algorithm>
#include <cmath>

namespace {

struct cross_range_t {
    double lo, hi;
};

cross_range_t cross_of(const box_t& b, uint32_t axis) {
    return axis == 0 ? cross_range_t{b.ymin, b.ymax} : cross_range_t{b.xmin, b.xmax};
}

double axis_end_of(const box_t& b, uint32_t axis) {
    return axis == 0 ? b.xmax : b.ymax;
}

} // namespace

sweep_cross_index_t::sweep_cross_index_t(sweep_item_t* const* items, uint32_t count, uint32_t axis,
                                         double h)
    : axis_(axis), h_(h) {
    double lo = INFINITY;
    double hi = -INFINITY;
    std::vector<double> extents;
    extents.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const cross_range_t r = cross_of(items[i]->box, axis);
        if (!std::isfinite(r.lo) || !std::isfinite(r.hi))
            continue;
        lo = std::min(lo, r.lo - h);
        hi = std::max(hi, r.hi + h);
        if (r.hi >= r.lo)
            extents.push_back(r.hi - r.lo);
    }
    if (extents.empty() || !(hi > lo) || !std::isfinite(hi - lo))
        return; // one cell: the index walks its items as the plain list would
    // Cells about twice as wide as the middle item, but no narrower than lets nine items in ten
    // fit in the cells one item may cover: where half the items are points (the nodes beside
    // the segments of the graph merge) the middle extent is nil, and cells fitted to it would
    // send every segment to the wide list, which every query walks.
    auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    auto upper = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() * 9 / 10);
    std::nth_element(middle, upper, extents.end());
    const double most = std::min<double>(kMostCells, std::max<uint32_t>(count, 1));
    const double fitting = (*upper + 2.0 * h) / (kMostCellsPerItem - 2);
    const double width = std::max({2.0 * *middle + 4.0 * h, fitting, (hi - lo) / most});
    if (!(width > 0.0) || !std::isfinite(width))
        return;
    origin_ = lo;
    width_ = width;
    cells_ = static_cast<int32_t>(std::clamp(std::ceil((hi - lo) / width), 1.0, most));
    cell_.resize(static_cast<size_t>(cells_));
}

// The cell of a cross coordinate; it never decreases as the coordinate grows, which is what
// makes two ranges that meet share a cell.
int32_t sweep_cross_index_t::cell_of(double v) const {
    const double t = (v - origin_) / width_;
    if (!(t > 0.0))
        return 0;
    if (t >= cells_ - 1)
        return cells_ - 1;
    return static_cast<int32_t>(t);
}

void sweep_cross_index_t::add(sweep_item_t* item) {
    const cross_range_t r = cross_of(item->box, axis_);
    entry_t e{r.lo - h_, r.hi + h_, item, -1, -1};
    const auto id = static_cast<uint32_t>(entries_.size());
    if (!std::isnan(e.lo) && !std::isnan(e.hi) && e.lo <= e.hi) {
        const int32_t c0 = cell_of(e.lo);
        const int32_t c1 = cell_of(e.hi);
        if (c1 - c0 < kMostCellsPerItem) {
            e.c0 = c0;
            e.c1 = c1;
        }
    }
    entries_.push_back(e);
    gone_.push_back(0);
    active_.push_back(id);
    if (e.c0 < 0)
        wide_.push_back(id);
    else
        for (int32_t c = e.c0; c <= e.c1; ++c)
            cell_[static_cast<size_t>(c)].push_back(id);
    const double end = axis_end_of(item->box, axis_) + h_;
    if (!std::isnan(end)) // an end that is not a number never compares below an edge
        expiry_.push({end, id});
}

void sweep_cross_index_t::expire(double edge) {
    while (!expiry_.empty() && expiry_.top().first < edge) {
        gone_[expiry_.top().second] = 1;
        expiry_.pop();
    }
}

// Collects the live entries of one list that meet [lo, hi], pruning the dead ones in the same
// walk. An entry of a cell list counts only in the first cell that both it and the query
// cover, so an entry filed in several cells is found once.
void sweep_cross_index_t::gather_list(std::vector<uint32_t>& list, double lo, double hi, int32_t q0,
                                      int32_t cell) {
    size_t kept = 0;
    for (const uint32_t id : list) {
        if (gone_[id])
            continue;
        list[kept++] = id;
        const entry_t& e = entries_[id];
        if (!meets(e, lo, hi))
            continue;
        if (e.c0 >= 0 && std::max(e.c0, q0) != cell)
            continue;
        found_.push_back(id);
    }
    list.resize(kept);
}

void sweep_cross_index_t::gather_all(double lo, double hi) {
    size_t kept = 0;
    for (const uint32_t id : active_) {
        if (gone_[id])
            continue;
        active_[kept++] = id;
        if (meets(entries_[id], lo, hi))
            found_.push_back(id);
    }
    active_.resize(kept);
}

void sweep_cross_index_t::gather(double lo, double hi) {
    found_.clear();
    if (std::isnan(lo) || std::isnan(hi)) {
        gather_all(lo, hi);
        return;
    }
    // A range given upside down meets the entries that hold it whole, which hold the cell of
    // its upper end; scanning from the lower of the two cells finds them.
    const int32_t a = cell_of(lo);
    const int32_t b = cell_of(hi);
    const int32_t q0 = std::min(a, b);
    const int32_t q1 = std::max(a, b);
    if (q1 - q0 >= kMostCellsPerQuery) {
        gather_all(lo, hi);
        return;
    }
    for (int32_t c = q0; c <= q1; ++c)
        gather_list(cell_[static_cast<size_t>(c)], lo, hi, q0, c);
    gather_list(wide_, lo, hi, q0, -1);
    std::sort(found_.begin(), found_.end());
}
