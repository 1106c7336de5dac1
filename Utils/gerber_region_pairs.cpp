// Clear regions are filed by the centre of their box in a uniform grid, so each dark region looks
// only at the clear regions whose centres lie inside its own box: a clear region wholly inside a
// dark one has its box inside the dark one's box.

#include "Utils/gerber_region_pairs.h"

#include "Utils/polygon_measures.h"
#include "Utils/winding_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace cutils {

namespace {

bool box_within(const TRegionOutline& inner, const TRegionOutline& outer) {
    return inner.min_x >= outer.min_x && inner.max_x <= outer.max_x && inner.min_y >= outer.min_y &&
           inner.max_y <= outer.max_y;
}

class ClearCentreGrid {
public:
    explicit ClearCentreGrid(const std::vector<TRegionOutline>& clear) : clear_(clear) {
        std::vector<int> filed;
        for (std::size_t c = 0; c < clear.size(); ++c)
            if (!clear[c].points.empty())
                filed.push_back(static_cast<int>(c));
        if (filed.empty())
            return;
        double x1 = cx(filed[0]), y1 = cy(filed[0]);
        x0_ = x1;
        y0_ = y1;
        for (int c : filed) {
            x0_ = std::min(x0_, cx(c));
            y0_ = std::min(y0_, cy(c));
            x1 = std::max(x1, cx(c));
            y1 = std::max(y1, cy(c));
        }
        // About one region a cell on a square grid over the centres.
        const double w = x1 - x0_, h = y1 - y0_, n = static_cast<double>(filed.size());
        cell_ = w * h > 0 ? std::sqrt(w * h / n) : std::max(w, h) / n;
        if (!(cell_ > 0) || !std::isfinite(cell_))
            cell_ = 1.0;
        nx_ = axis_cells(w);
        ny_ = axis_cells(h);
        cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_));
        for (int c : filed)
            cells_[static_cast<std::size_t>(row(cy(c))) * nx_ + column(cx(c))].push_back(c);
    }

    // The clear regions still filed whose centres lie in the box of `dark`, each passed to
    // `visit` until it returns false; those for which `take` was set are taken out of the grid.
    template <class Visit>
    bool Walk(const TRegionOutline& dark, Visit visit) {
        if (cells_.empty())
            return true;
        const int c0 = column(dark.min_x), c1 = column(dark.max_x);
        const int r0 = row(dark.min_y), r1 = row(dark.max_y);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                std::vector<int>& cell = cells_[static_cast<std::size_t>(r) * nx_ + c];
                for (std::size_t k = 0; k < cell.size();) {
                    bool take = false;
                    if (!visit(cell[k], take))
                        return false;
                    if (take) {
                        cell[k] = cell.back();
                        cell.pop_back();
                    } else {
                        ++k;
                    }
                }
            }
        return true;
    }

private:
    double cx(int c) const { return 0.5 * (clear_[c].min_x + clear_[c].max_x); }
    double cy(int c) const { return 0.5 * (clear_[c].min_y + clear_[c].max_y); }
    int axis_cells(double length) const {
        const double cells = std::floor(length / cell_) + 1.0;
        return static_cast<int>(std::clamp(cells, 1.0, 4096.0));
    }
    int index(double v, double origin, int count) const {
        const double k = std::floor((v - origin) / cell_);
        return static_cast<int>(std::clamp(std::isfinite(k) ? k : 0.0, 0.0, count - 1.0));
    }
    int column(double x) const { return index(x, x0_, nx_); }
    int row(double y) const { return index(y, y0_, ny_); }

    const std::vector<TRegionOutline>& clear_;
    double x0_ = 0, y0_ = 0, cell_ = 1.0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<int>> cells_;
};

} // namespace

// Outlines with more edges than this are tested through an index of their edges by rows.
constexpr std::size_t kIndexedEdges = 16;
// A vertex tested against an edge by its angle costs about as much as this many edges met in a
// row of the index.
constexpr std::size_t kAngleCost = 8;

void PairClearRegions(const std::vector<TRegionOutline>& dark,
                      const std::vector<TRegionOutline>& clear,
                      std::vector<std::pair<int, int>>& pairs, std::size_t max_work) {
    ClearCentreGrid grid(clear);
    std::size_t work = 0;
    std::vector<int> held;
    for (std::size_t d = 0; d < dark.size(); ++d) {
        const TRegionOutline& outer = dark[d];
        if (outer.points.size() < 3)
            continue;
        held.clear();
        std::optional<TWindingRows> rows;
        const auto inside = [&](const TRegionOutline& inner) {
            if (outer.points.size() <= kIndexedEdges) {
                work += kAngleCost * inner.points.size() * outer.points.size();
                return geom_check_figure_in(inner.points, outer.points, true) == kAllInside;
            }
            if (!rows) {
                rows.emplace(outer.points);
                work += 8 * outer.points.size();
            }
            return rows->AllInside(inner.points, work);
        };
        const bool within_budget = grid.Walk(outer, [&](int c, bool& take) {
            if (++work > max_work)
                return false;
            take = box_within(clear[c], outer) && inside(clear[c]);
            if (take)
                held.push_back(c);
            return true;
        });
        std::sort(held.begin(), held.end(), [&clear](int a, int b) {
            return clear[a].min_x != clear[b].min_x ? clear[a].min_x < clear[b].min_x : a < b;
        });
        for (int c : held)
            pairs.emplace_back(c + 1, static_cast<int>(d) + 1);
        if (!within_budget || work > max_work)
            return;
    }
}

} // namespace cutils
