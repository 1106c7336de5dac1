#pragma once

// Closed loops as polylines for geometric checks of computed contours: arcs flattened, the
// nearest edge of many loops found through square cells, and the even-odd containment of a
// point.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/polyarc2.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace loop_geometry {

using usrcl::geometric::dpoint2;

struct Loop {
    std::vector<dpoint2> points; // closed: the last point joins the first
    double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
    void Add(const dpoint2& p) {
        points.push_back(p);
        min_x = std::min(min_x, p.x());
        min_y = std::min(min_y, p.y());
        max_x = std::max(max_x, p.x());
        max_y = std::max(max_y, p.y());
    }
};

// The arc's points in steps of at most `step` mm, both ends included.
inline void add_arc(Loop& loop, const usrcl::geometric::darc2& arc, double step) {
    const double sweep = std::fabs(arc.angle1() - arc.angle0()) * arc.radius;
    const int n = std::max(1, static_cast<int>(std::ceil(sweep / step)));
    for (int k = 0; k <= n; ++k)
        loop.Add(arc.point_at(static_cast<double>(k) / n));
}

// A chain of the CAD model as a polyline.
template <class Chain> Loop chain_loop(const Chain& chain, double step) {
    Loop loop;
    for (const auto& arc : chain.arcs) {
        if (arc.radius > 0.0)
            add_arc(loop, arc, step);
        else
            loop.Add(arc.point0());
    }
    return loop;
}

inline double segment_distance(const dpoint2& p, const dpoint2& a, const dpoint2& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

// Even-odd: the point lies inside the closed polyline.
inline bool inside(const Loop& loop, const dpoint2& p) {
    if (p.x() < loop.min_x || p.x() > loop.max_x || p.y() < loop.min_y || p.y() > loop.max_y)
        return false;
    bool in = false;
    const auto& pts = loop.points;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const dpoint2& a = pts[i];
        const dpoint2& b = pts[j];
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            in = !in;
    }
    return in;
}

// The edges of some loops in square cells, for nearest-edge queries within a radius, and the
// loops whose box holds a point.
class EdgeGrid {
public:
    EdgeGrid(const std::vector<Loop>& loops, double cell) : loops_(loops), cell_(cell) {
        for (std::size_t l = 0; l < loops.size(); ++l) {
            const auto& pts = loops[l].points;
            for (std::size_t k = 0; k < pts.size(); ++k) {
                const dpoint2& a = pts[k];
                const dpoint2& b = pts[(k + 1) % pts.size()];
                for (long ix = Cell(std::min(a.x(), b.x())); ix <= Cell(std::max(a.x(), b.x()));
                     ++ix)
                    for (long iy = Cell(std::min(a.y(), b.y())); iy <= Cell(std::max(a.y(), b.y()));
                         ++iy)
                        cells_[{ix, iy}].push_back({l, k});
            }
        }
    }
    // The distance to the nearest edge, or radius when none is nearer.
    double Nearest(const dpoint2& p, double radius) const {
        double best = radius;
        for (long ix = Cell(p.x() - radius); ix <= Cell(p.x() + radius); ++ix)
            for (long iy = Cell(p.y() - radius); iy <= Cell(p.y() + radius); ++iy) {
                const auto found = cells_.find({ix, iy});
                if (found == cells_.end())
                    continue;
                for (const auto& [l, k] : found->second) {
                    const auto& pts = loops_[l].points;
                    best = std::min(best, segment_distance(p, pts[k], pts[(k + 1) % pts.size()]));
                }
            }
        return best;
    }

private:
    long Cell(double v) const { return static_cast<long>(std::floor(v / cell_)); }
    const std::vector<Loop>& loops_;
    double cell_;
    std::map<std::pair<long, long>, std::vector<std::pair<std::size_t, std::size_t>>> cells_;
};

} // namespace loop_geometry
