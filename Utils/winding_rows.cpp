/*
 * Tests points against a polygon by winding number, looking at just the edges filed under the
 * point's row of y. The constructor settles the row height and files the edges; AllInside then
 * asks winding for each point until one fails. Filing and lookup share row_of, which is what
 * guarantees that an edge spanning a point's level is found in that point's row. The polygon is
 * held by reference, so it must outlive the index and stay unchanged.
 */
#include "Utils/winding_rows.h"

#include <algorithm>
#include <cmath>

namespace cutils {

using usrcl::geometric::dpoint2;

namespace {

// An edge is filed in every row its height range meets; rows are halved until the filings stay
// within this many per edge, so long upright edges cannot blow up the index.
constexpr std::size_t kFilingsPerEdge = 8;

} // namespace

TWindingRows::TWindingRows(const std::vector<dpoint2>& polygon) : polygon_(polygon) {
    const std::size_t n = polygon.size();
    // Leaves edges_ without rows; AllInside returns before winding could index it.
    if (n == 0)
        return;
    double y1 = polygon[0].y();
    y0_ = y1;
    for (const dpoint2& p : polygon) {
        y0_ = std::min(y0_, p.y());
        y1 = std::max(y1, p.y());
    }
    const double height = y1 - y0_;
    // 100 points start with 25 rows. Halving ends at one row at the latest, where each edge is
    // filed once.
    rows_ = static_cast<int>(std::clamp<std::size_t>(n / 4, 1, 4096));
    const auto filings = [&] {
        std::size_t total = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const double a = polygon[j].y(), b = polygon[(j + 1) % n].y();
            total += static_cast<std::size_t>(row_of(std::max(a, b)) - row_of(std::min(a, b)) + 1);
        }
        return total;
    };
    for (;;) {
        // A flat or non-finite height gets 1.0, which keeps row_of from dividing by zero.
        row_height_ = height > 0 && std::isfinite(height) ? height / rows_ : 1.0;
        if (rows_ == 1 || filings() <= kFilingsPerEdge * n)
            break;
        rows_ /= 2;
    }
    edges_.assign(static_cast<std::size_t>(rows_), {});
    for (std::size_t j = 0; j < n; ++j) {
        const double a = polygon[j].y(), b = polygon[(j + 1) % n].y();
        for (int r = row_of(std::min(a, b)); r <= row_of(std::max(a, b)); ++r)
            edges_[static_cast<std::size_t>(r)].push_back(static_cast<int>(j));
    }
}

int TWindingRows::row_of(double y) const {
    const double r = std::floor((y - y0_) / row_height_);
    // Clamped before the cast, so a level above or below the polygon lands in an end row, where
    // the height tests in winding reject its edges.
    return static_cast<int>(std::clamp(std::isfinite(r) ? r : 0.0, 0.0, rows_ - 1.0));
}

bool TWindingRows::winding(const dpoint2& p, int& number, std::size_t& edges_met) const {
    number = 0;
    const std::size_t n = polygon_.size();
    const std::vector<int>& row = edges_[static_cast<std::size_t>(row_of(p.y()))];
    edges_met += row.size();
    for (const int j : row) {
        const dpoint2& a = polygon_[static_cast<std::size_t>(j)];
        const dpoint2& b = polygon_[(static_cast<std::size_t>(j) + 1) % n];
        const dpoint2 u = a - p, v = b - p;
        const double cross = u.x() * v.y() - u.y() * v.x();
        // A zero cross product puts p on the edge's line, and a dot product of 0 or less puts it
        // between the ends. For (0,0)-(4,0), p = (2,0) gives -4, on the edge; p = (6,0) gives 12,
        // beyond it.
        if (cross == 0.0 && u.x() * v.x() + u.y() * v.y() <= 0.0)
            return false; // on the edge, ends included
        // Half-open height ranges count a vertex at p's level once.
        if (a.y() <= p.y() && b.y() > p.y() && cross > 0.0)
            ++number;
        else if (b.y() <= p.y() && a.y() > p.y() && cross < 0.0)
            --number;
    }
    return true;
}

bool TWindingRows::AllInside(const std::vector<dpoint2>& points, std::size_t& edges_met) const {
    // No points gives false, not a vacuous true.
    if (polygon_.empty() || points.empty())
        return false;
    for (const dpoint2& p : points) {
        int number = 0;
        if (!winding(p, number, edges_met) || number == 0)
            return false;
    }
    return true;
}

} // namespace cutils
