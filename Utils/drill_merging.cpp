#include "Utils/drill_merging.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace mware {

namespace {

// Hits filed by grid cell.
class DrillGrid {
public:
    DrillGrid(const drills_type& drills, double cell) : cell_(cell) {
        for (std::size_t i = 0; i < drills.size(); ++i)
            cells_[key(cell_of(drills[i].position.x()), cell_of(drills[i].position.y()))].push_back(
                i);
    }

    // Calls visit(j) for every hit filed in a cell that the disc about p of radius r touches.
    template <class Visit>
    void for_each_near(const usrcl::geometric::dpoint2& p, double r, Visit visit) const {
        const long long x0 = cell_of(p.x() - r), x1 = cell_of(p.x() + r);
        const long long y0 = cell_of(p.y() - r), y1 = cell_of(p.y() + r);
        // A disc wider than the filled cells walks the filled cells instead.
        if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) >
            static_cast<double>(cells_.size())) {
            for (const auto& cell : cells_) {
                for (const std::size_t j : cell.second)
                    visit(j);
            }
            return;
        }
        for (long long cx = x0; cx <= x1; ++cx) {
            for (long long cy = y0; cy <= y1; ++cy) {
                const auto found = cells_.find(key(cx, cy));
                if (found == cells_.end())
                    continue;
                for (const std::size_t j : found->second)
                    visit(j);
            }
        }
    }

private:
    // Cells far out are clamped; their hits stay comparable, only the grid is coarser there.
    long long cell_of(double v) const {
        const double c = std::floor(v / cell_);
        return static_cast<long long>(std::clamp(c, -1e9, 1e9));
    }
    static std::pair<long long, long long> key(long long x, long long y) { return {x, y}; }

    struct PairHash {
        std::size_t operator()(const std::pair<long long, long long>& k) const {
            return std::hash<long long>()(k.first * 1000003LL) ^ std::hash<long long>()(k.second);
        }
    };

    double cell_;
    std::unordered_map<std::pair<long long, long long>, std::vector<std::size_t>, PairHash> cells_;
};

bool is_finite(const drill_type& d) {
    return std::isfinite(d.position.x()) && std::isfinite(d.position.y()) &&
           std::isfinite(d.radius);
}

// The grid's cell: a few typical holes wide, so that most searches look at nine cells.
double cell_size(const drills_type& drills) {
    std::vector<double> radii;
    for (const drill_type& d : drills) {
        if (is_finite(d))
            radii.push_back(std::fabs(d.radius));
    }
    if (radii.empty())
        return 1.0;
    std::nth_element(radii.begin(), radii.begin() + radii.size() / 2, radii.end());
    return std::max(2 * (kDrillMergeTolerance + radii[radii.size() / 2]), 1e-3);
}

} // namespace

drills_type CollectLayerDrills(const std::vector<cutils::TAperture>& apertures,
                               const std::vector<cutils::TGeomStructure1>& flashes) {
    drills_type drills;
    for (const cutils::TGeomStructure1& flash : flashes) {
        const int pen = flash.first;
        if (pen < 0 || static_cast<std::size_t>(pen) >= apertures.size())
            continue;
        const cutils::TAperture& aperture = apertures[static_cast<std::size_t>(pen)];
        if (aperture.kind != cutils::apCircle || flash.third.vertices.size() != 1)
            continue;
        drill_type hit;
        hit.position =
            usrcl::geometric::dpoint2(flash.third.vertices[0].x, flash.third.vertices[0].y);
        hit.radius = aperture.size1 * 0.5;
        hit.handle = flash.third.pattern_handle;
        drills.push_back(hit);
    }
    return drills;
}

void MarkCoveredDrill(drill_type& a, drill_type& b) {
    const double t = kDrillMergeTolerance;
    const double d = std::hypot(a.position.x() - b.position.x(), a.position.y() - b.position.y());
    if (std::fabs(a.radius - b.radius) > t) {
        drill_type& smaller = a.radius < b.radius ? a : b;
        const double gap = std::fabs(a.radius - b.radius);
        if (d <= t + gap)
            smaller.deleted = true;
    } else if (d <= t) {
        b.deleted = true;
    }
}

void MarkCoveredDrills(drills_type& drills) {
    if (drills.size() < 2)
        return;
    // Two holes can only mark one another when their centres lie within the tolerance plus the
    // larger radius; each hit looks for those within its own reach, which finds every such
    // pair from its larger hole. The pairs are then compared in the order of the full walk.
    const DrillGrid grid(drills, cell_size(drills));
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < drills.size(); ++i) {
        if (!is_finite(drills[i]))
            continue;
        const double reach = kDrillMergeTolerance + std::fabs(drills[i].radius);
        grid.for_each_near(drills[i].position, reach, [&](std::size_t j) {
            if (j != i)
                pairs.emplace_back(std::min(i, j), std::max(i, j));
        });
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const auto& [i, j] : pairs) {
        if (!drills[i].deleted && !drills[j].deleted)
            MarkCoveredDrill(drills[i], drills[j]);
    }
}

} // namespace mware
