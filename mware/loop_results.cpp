/*
 * Finds duplicate loops and reduces figures to fewer edges, leaving the geometry itself to the
 * template library. The duplicate search classifies each loop once, lets overlapping boxes choose
 * the pairs and compares only like with like: full circles by centre and radius, other chains
 * vertex by vertex through same_chain. The reduction turns one figure into a group, takes that
 * apart and may merge the arcs of each chain in a second pass. Nothing is kept between calls, and
 * the rebuilt lists are swapped in at the end.
 */
#include "mware/loop_results.h"

#include "usrcl/geometric2/composite2_alternate.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/geometric2/nesting.h"
#include "usrcl/geometric2/reduce2.h"

#include <boost/variant.hpp>

#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = contour_figure::polyarc_type;
using arc = geo::arc2<double>;
using point = geo::point2<double>;

// no_part marks a loop that is left out of the comparison: a figure that is no chain, a chain
// without a box, or a loop already dropped as a duplicate.
enum loop_state : unsigned char { no_part = 0, full_circle = 1, other_chain = 2 };

bool near(const point& a, const point& b, double tolerance) {
    return geo::norm(a - b) <= tolerance;
}

// Whether b, read from vertex `shift` forwards (step 1) or backwards (step -1), runs through a's
// vertices.
bool chains_match(const chain_type& a, const chain_type& b, std::size_t shift, int step,
                  double tolerance) {
    const std::size_t n = a.arcs.size();
    for (std::size_t j = 0; j < n; ++j) {
        // The added n keeps the unsigned index from going below zero. Backwards with n = 4 and
        // shift 1 the vertices are read as 1, 0, 3, 2. Both chains must have n vertices, which
        // same_chain has checked.
        const std::size_t k = step > 0 ? (shift + j) % n : (shift + n - j % n) % n;
        const arc& u = a.arcs[j];
        const arc& v = b.arcs[k];
        if (!near(u.center, v.center, tolerance))
            return false;
        // Read backwards, an arc begins at its end point, so the two points change places.
        const point v0 = step > 0 ? v.point0() : v.point1();
        const point v1 = step > 0 ? v.point1() : v.point0();
        if (!near(u.point0(), v0, tolerance) || !near(u.point1(), v1, tolerance))
            return false;
    }
    return true;
}

struct classified_loop {
    loop_state state = no_part;
    geo::rect2<double> box{0.0, 0.0, 0.0, 0.0};
    point centre{0.0, 0.0};
    double radius = 0.0;
};

classified_loop classify(const contour_figure& figure) {
    classified_loop c;
    const chain_type* chain = boost::get<chain_type>(&figure.variant);
    // The loop keeps state no_part but still gets a box in the caller's list, so that box and loop
    // indices stay equal.
    if (chain == nullptr || !geo::rect_hull(*chain, c.box))
        return c;
    const double full_sweep = 6.2731853071795864; // 2 pi - 0.01
    // A single arc of a smaller sweep, such as 6.2, counts as an ordinary chain and is compared
    // only from merge level 2.
    if (chain->arcs.size() == 1 &&
        std::fabs(chain->arcs[0].angle1() - chain->arcs[0].angle0()) >= full_sweep) {
        c.state = full_circle;
        c.centre = chain->arcs[0].center;
        // The sign of the radius is dropped, so circles that differ only in it compare as equal.
        c.radius = std::fabs(chain->arcs[0].radius);
    } else {
        c.state = other_chain;
    }
    return c;
}

bool duplicates(const classified_loop& r, const classified_loop& k, const contour_figure& fr,
                const contour_figure& fk, double tolerance, int merge_level) {
    // The pointers need no test here, because classify gives a state other than no_part only to
    // chains. A circle and an ordinary chain are never duplicates of each other.
    if (merge_level > 1 && r.state == other_chain && k.state == other_chain)
        return same_chain(*boost::get<chain_type>(&fr.variant),
                          *boost::get<chain_type>(&fk.variant), tolerance);
    if (merge_level > 0 && r.state == full_circle && k.state == full_circle)
        return geo::norm(r.centre - k.centre) < tolerance &&
               std::fabs(r.radius - k.radius) < tolerance;
    return false;
}

} // namespace

bool same_chain(const chain_type& a, const chain_type& b, double tolerance) {
    const std::size_t n = a.arcs.size();
    // Empty chains equal nothing, not even each other; this also guards the access to arcs[0]
    // below.
    if (n == 0 || b.arcs.size() != n)
        return false;
    for (int step : {1, -1}) {
        for (std::size_t i = 0; i < n; ++i) {
            // The centre test cheaply picks the possible start vertices. Several may pass, so a
            // failed match goes on to the next one. The comparison is strict: with tolerance 0
            // even identical chains do not match.
            if (geo::norm(b.arcs[i].center - a.arcs[0].center) < tolerance &&
                chains_match(a, b, i, step, tolerance))
                return true;
        }
    }
    return false;
}

void find_duplicate_loops(const tagged_figures& loops, double tolerance, int merge_level,
                          std::vector<bool>& keep) {
    const std::size_t n = loops.size();
    std::vector<classified_loop> c;
    c.reserve(n);
    std::vector<geo::rect2<double>> boxes;
    boxes.reserve(n);
    for (const tagged_figure& loop : loops) {
        c.push_back(classify(loop.first));
        boxes.push_back(c.back().box);
    }
    // Pairs come sorted by the first index, then the second: the order of comparing each loop
    // with the later ones.
    std::vector<bool> flags(n, true);
    for (const auto& [r, k] : geo::nesting_detail::overlapping_pairs(boxes)) {
        if (c[r].state == no_part || c[k].state == no_part)
            continue;
        if (duplicates(c[r], c[k], loops[r].first, loops[k].first, tolerance, merge_level)) {
            // The earlier loop of the pair is dropped and takes no further part. Equality need not
            // carry over: circles on one centre with radii 5, 5.008 and 5.016 at tolerance 0.01
            // lose the first to the second and the second to the third, so only the last stays.
            c[r].state = no_part;
            flags[r] = false;
        }
    }
    keep.swap(flags);
}

void group_intersecting_loops(const contour_figure& group, contour_figure& out) {
    geo::alternate_grouped(group, out);
}

void collect_arcs(const contour_figure& figure, std::vector<arc>& out) {
    std::vector<arc> found;
    geo::arcs(figure, found);
    out.swap(found);
}

void reduce_figure(const contour_figure& figure, double line_threshold, double arc_threshold,
                   contour_figure& out) {
    geo::reduce2(figure, line_threshold, arc_threshold, out);
}

void reduce_chain_arcs(const chain_type& chain, double threshold, chain_type& out) {
    namespace rd = geo::reduce2_detail;
    geo::edge_list<double> e;
    geo::edges(chain, e);
    geo::edge_list<double> r;
    r.reserve(e.size());
    // The index has no step of its own: merge_arc_runs puts the merged run into r and returns
    // where to continue, while a line is copied and passed singly.
    for (std::size_t j = 0; j != e.size();) {
        if (rd::as_arc(e[j]) != nullptr)
            j = rd::merge_arc_runs(e, j, threshold, r);
        else
            r.push_back(e[j++]);
    }
    geo::polyarc_from_edges(r, chain.closed, chain.filled, chain.negative, out);
}

void reduce_figures(tagged_figures& figures, int arc_reduce_method, double line_threshold,
                    double arc_threshold) {
    tagged_figures reduced;
    // Only a first guess at the size: a figure with tag 3 that falls into two pieces gives two
    // entries with tag 3.
    reduced.reserve(figures.size());
    std::vector<contour_figure> pieces;
    for (const tagged_figure& entry : figures) {
        contour_figure group;
        reduce_figure(entry.first, line_threshold, arc_threshold, group);
        group.decompose(pieces);
        for (contour_figure& piece : pieces) {
            const chain_type* chain = boost::get<chain_type>(&piece.variant);
            // Pieces that are no chains have no edge run to merge and are moved over as they are,
            // whatever the method.
            if (chain != nullptr && arc_reduce_method != 0) {
                chain_type merged;
                reduce_chain_arcs(*chain, arc_threshold, merged);
                reduced.emplace_back(contour_figure(merged), entry.second);
            } else {
                reduced.emplace_back(std::move(piece), entry.second);
            }
        }
    }
    figures.swap(reduced);
}

} // namespace mware
