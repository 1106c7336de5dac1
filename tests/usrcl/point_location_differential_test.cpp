// Point in polygon against exact rational arithmetic: random simple polygons at unit, board and
// micrometre scale, probed at random points and at points level with their vertices (where a
// scan line passes through a corner), each polygon in both orientations and from every third
// start vertex. Points nearer the boundary than rounding can tell are left out.

#include "usrcl/geometric2/point_location.h"
#include "usrcl/geometric2/polyarc2.h"

#include "support/exact_geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace usrcl::geometric;

dpolyarc2 chain_of(const std::vector<std::pair<double, double>>& corners, std::size_t start,
                   bool reversed) {
    dpolyarc2 chain;
    chain.closed = true;
    chain.filled = true;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = reversed ? (start + n - i) % n : (start + i) % n;
        chain.arcs.push_back(corner(dpoint2(corners[k].first, corners[k].second)));
    }
    return chain;
}

TEST(PointLocationDifferential, InsideMatchesExactArithmetic) {
    const int cases = exact::case_count(400);
    for (const exact::scale& s : exact::scales()) {
        exact::generator g(1218u);
        for (int i = 0; i < cases; ++i) {
            const auto corners = g.star_polygon(s, 5 + g.below(12));
            std::vector<exact::point> polygon;
            for (const auto& c : corners)
                polygon.emplace_back(c.first, c.second);
            for (int probe = 0; probe < 8; ++probe) {
                const double y = probe % 2
                                     ? corners[g.below(static_cast<int>(corners.size()))].second
                                     : g.coordinate(s);
                const dpoint2 q(g.coordinate(s), y);
                const exact::point eq(q.x(), q.y());
                if (exact::root(exact::boundary_dist2(polygon, eq)) < 1e-9 * s.extent)
                    continue;
                const bool truth = exact::inside(polygon, eq);
                for (std::size_t start = 0; start < corners.size(); start += 3)
                    for (const bool reversed : {false, true})
                        ASSERT_EQ(inside(chain_of(corners, start, reversed), q), truth)
                            << s.name << " case " << i << " probe " << probe << " start " << start
                            << (reversed ? " reversed" : "");
            }
        }
    }
}

} // namespace
