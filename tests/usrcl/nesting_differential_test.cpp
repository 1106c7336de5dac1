// Point location and nesting of chains of lines and arcs against a reference in 50-digit
// arithmetic, on seeded sets of outlines at unit, board and micrometre scale: star-shaped
// outlines whose vertices are corners or arcs about the star's centre, whole circles, both
// orientations, nested several deep with islands in holes, beside outlines that lie apart.
// Probes nearer a tie than rounding can tell (on the boundary, level with a vertex or with the
// top of a circle) are left out.

#include "usrcl/geometric2/nesting.h"
#include "usrcl/geometric2/point_location.h"
#include "usrcl/geometric2/polyarc2.h"

#include "support/exact_arcs.h"
#include "support/exact_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace usrcl::geometric;

constexpr double kTwoPi = 6.283185307179586;

// A disc an outline keeps clear: what lies in it lies inside the outline.
struct disc {
    dpoint2 centre;
    double radius;
};

class outline_maker {
public:
    explicit outline_maker(exact::generator& g) : g_(g) {}

    // An outline about the disc's centre reaching out to its radius, with a clear disc of
    // about half that radius inside; counter-clockwise or clockwise.
    dpolyarc2 outline(const disc& d) {
        dpolyarc2 chain;
        chain.closed = true;
        chain.filled = true;
        if (g_.below(6) == 0) { // a whole circle
            const double a = g_.uniform(0.0, kTwoPi);
            const double r = d.radius * g_.uniform(0.7, 1.0);
            chain.arcs.push_back(g_.below(2) ? darc2(d.centre, r, a, a + kTwoPi)
                                             : darc2(d.centre, r, a + kTwoPi, a));
            return chain;
        }
        // Eight or more corners or arcs, one in each equal sector: no two lie more than half
        // a right angle apart, so the disc of 0.7 cos(pi / 4) of the radius stays clear.
        const int n = 8 + g_.below(9);
        const double sector = kTwoPi / n;
        for (int i = 0; i < n; ++i) {
            const double a = sector * (i + g_.uniform(0.25, 0.75));
            const double r = d.radius * g_.uniform(0.7, 1.0);
            if (g_.below(2)) {
                const double w = sector * g_.uniform(0.05, 0.24);
                chain.arcs.push_back(darc2(d.centre, r, a - w, a + w));
            } else {
                chain.arcs.push_back(corner(polar_point(d.centre, r, a)));
            }
        }
        if (g_.below(2)) {
            dpolyarc2 turned;
            reverse(chain, turned);
            return turned;
        }
        return chain;
    }

    // Discs inside `outer` that keep apart from each other, at most `count` of them.
    std::vector<disc> inside(const disc& outer, int count) {
        std::vector<disc> out;
        for (int tries = 0; tries < 4 * count && static_cast<int>(out.size()) < count; ++tries) {
            const double r = outer.radius * g_.uniform(0.08, 0.3);
            const double reach = 0.45 * outer.radius - r;
            const double a = g_.uniform(0.0, kTwoPi), off = reach * std::sqrt(g_.uniform(0, 1));
            const disc d{polar_point(outer.centre, off, a), r};
            bool apart = true;
            for (const disc& o : out)
                apart =
                    apart && std::hypot(o.centre.x() - d.centre.x(), o.centre.y() - d.centre.y()) >
                                 1.05 * (o.radius + d.radius);
            if (apart)
                out.push_back(d);
        }
        return out;
    }

private:
    exact::generator& g_;
};

exact::real_arc reference_arc(const darc2& a) {
    exact::real_arc out;
    out.centre = {a.center.x(), a.center.y()};
    out.radius = a.radius;
    const double lo = std::min(a.angle0(), a.angle1()), hi = std::max(a.angle0(), a.angle1());
    out.from = lo;
    out.sweep = exact::real(hi) - exact::real(lo);
    out.whole = out.sweep >= exact::two_pi();
    return out;
}

std::vector<exact::boundary_piece> reference_boundary(const dpolyarc2& chain) {
    std::vector<exact::boundary_piece> out;
    const auto segment = [&out](const dpoint2& a, const dpoint2& b) {
        out.push_back({false, {a.x(), a.y()}, {b.x(), b.y()}, {}});
    };
    const std::size_t n = chain.arcs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const darc2& v = chain.arcs[i];
        if (v.radius > 0)
            out.push_back({true, {}, {}, reference_arc(v)});
        if (n > 1)
            segment(v.point1(), chain.arcs[(i + 1) % n].point0());
    }
    return out;
}

// A set of outlines: a few separate trees, each nested up to four deep.
std::vector<dpolyarc2> outline_set(exact::generator& g, outline_maker& make,
                                   const exact::scale& s) {
    std::vector<dpolyarc2> chains;
    const std::function<void(const disc&, int)> grow = [&](const disc& d, int depth) {
        chains.push_back(make.outline(d));
        if (depth < 4)
            for (const disc& inner : make.inside(d, g.below(3)))
                grow(inner, depth + 1);
    };
    const int trees = 1 + g.below(3);
    for (int t = 0; t < trees; ++t) {
        const double r = s.extent * 0.3;
        grow({dpoint2(s.centre + (2 * t - 2) * 0.7 * s.extent, s.centre + g.uniform(-0.3, 0.3) * r),
              r * g.uniform(0.6, 1.0)},
             0);
    }
    // Shuffled, so that containers come after what they contain as often as before.
    for (std::size_t i = chains.size(); i > 1; --i)
        std::swap(chains[i - 1], chains[static_cast<std::size_t>(g.below(static_cast<int>(i)))]);
    return chains;
}

TEST(NestingDifferential, DepthsAndContainersMatchTheReference) {
    const int cases = exact::case_count(500);
    for (const exact::scale& s : exact::scales()) {
        exact::generator g(2026u);
        outline_maker make(g);
        for (int i = 0; i < cases; ++i) {
            const std::vector<dpolyarc2> chains = outline_set(g, make, s);
            std::vector<std::vector<exact::boundary_piece>> boundaries;
            for (const dpolyarc2& c : chains)
                boundaries.push_back(reference_boundary(c));
            nesting_result out;
            nesting(chains, out);
            ASSERT_EQ(out.size(), chains.size());
            for (std::size_t j = 0; j < chains.size(); ++j) {
                const dpoint2 p = chains[j].arcs.front().point0();
                unsigned depth = 0;
                unsigned container = static_cast<unsigned>(j);
                for (std::size_t k = 0; k < chains.size(); ++k)
                    if (k != j && exact::inside(boundaries[k], {p.x(), p.y()})) {
                        ++depth;
                        container = static_cast<unsigned>(k);
                    }
                EXPECT_EQ(out[j].first, depth) << s.name << " case " << i << " chain " << j;
                EXPECT_EQ(out[j].second, container) << s.name << " case " << i << " chain " << j;
            }
        }
    }
}

TEST(PointLocationDifferential, ChainsOfLinesAndArcsMatchTheReference) {
    const int cases = exact::case_count(2000);
    for (const exact::scale& s : exact::scales()) {
        exact::generator g(8145u);
        outline_maker make(g);
        const double margin = 1e-9 * s.extent;
        for (int i = 0; i < cases; ++i) {
            const disc d{dpoint2(g.coordinate(s), g.coordinate(s)), s.extent * g.uniform(0.1, 1)};
            const dpolyarc2 chain = make.outline(d);
            const auto boundary = reference_boundary(chain);
            for (int probe = 0; probe < 8; ++probe) {
                // Random points near the outline, and points level with a vertex.
                dpoint2 q(d.centre.x() + d.radius * g.uniform(-1.2, 1.2),
                          d.centre.y() + d.radius * g.uniform(-1.2, 1.2));
                if (probe % 2) {
                    const darc2& v = chain.arcs[static_cast<std::size_t>(
                        g.below(static_cast<int>(chain.arcs.size())))];
                    q = dpoint2(q.x(), v.point0().y());
                }
                const exact::rpoint rq{q.x(), q.y()};
                const bool clear = exact::crossing_margin(boundary, rq) > margin;
                if (clear) {
                    EXPECT_EQ(inside(chain, q), exact::inside(boundary, rq))
                        << s.name << " case " << i << " probe " << probe;
                }
                // A point level with a vertex is judged the same from every start vertex.
                dpolyarc2 turned = chain;
                std::rotate(turned.arcs.begin(), turned.arcs.begin() + 1, turned.arcs.end());
                EXPECT_EQ(inside(turned, q), inside(chain, q))
                    << s.name << " case " << i << " probe " << probe << ": start vertex";
            }
        }
    }
}

} // namespace
