/*
 * Turns stroke outlines into keep-outs and answers two questions about them: which edges lie near
 * a box, and on which side of the boundaries a point falls. The index constructor splits the
 * chains into two sets, edges for the box query and boundary pieces for the side query, each with
 * its own box tree whose entries hold positions in the matching list. Both queries are const and
 * only read what the constructor built. The keep-out list is held by reference and points at the
 * caller's chains, so both must outlive the index.
 */
#include "Utils/land_keepouts.h"

#include "Utils/edge_box_tree.h"

#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/ray_crossings.h"

#include "platform/assertion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mware {

namespace {

using edge_boxes::box;
using edge_boxes::box_point;
using edge_boxes::entry;
using edge_boxes::tree;
using usrcl::geometric::darc2;
using usrcl::geometric::dedge2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;

constexpr double kTolerance = 0.001;

// The nearest boundary crossing left of a point for one keep-out, as the chain inside test
// keeps it: largest x, then the largest dx/dy at equal x.
struct nearest_crossing {
    double x = 0.0;
    double slope = 0.0;
    int code = 0;

    // A crossing exactly at the point's own x still counts as left of it. While code is 0 nothing
    // has been taken yet, so the first crossing is accepted whatever its x; with q.x = 5,
    // crossings at 2, 4 and 7 leave 4.
    void offer(const usrcl::geometric::ray_crossing<double>& c, const dpoint2& q) {
        if (c.x > q.x())
            return;
        if (code == 0 || c.x > x || (c.x == x && c.slope > slope)) {
            x = c.x;
            slope = c.slope;
            code = c.direction;
        }
    }
};

void offer_piece(const dedge2& piece, const dpoint2& q, nearest_crossing& state) {
    const auto take = [&](const usrcl::geometric::ray_crossing<double>& c) { state.offer(c, q); };
    if (const darc2* arc = boost::get<darc2>(&piece))
        usrcl::geometric::arc_ray_crossings(*arc, q.y(), take);
    else {
        const dline2& line = boost::get<dline2>(piece);
        usrcl::geometric::segment_ray_crossings(line.point0(), line.point1(), q.y(), take);
    }
}

} // namespace

keepouts_type make_keepouts(const dpolyarc2ss_type& clippers, const std::vector<double>& clippens,
                            int side) {
    QX_ASSERT(clippers.size() == clippens.size());
    QX_ASSERT(side == 0 || side == 1);
    keepouts_type out;
    for (std::size_t j = 0; j < clippers.size(); ++j) {
        for (const dpolyarc2& chain : clippers[j]) {
            int sign = usrcl::geometric::area(chain) >= 0.0 ? 1 : -1;
            if (side == 1)
                sign = -sign;
            // Stores the address of the caller's chain, so resizing or destroying `clippers`
            // leaves the keep-out dangling.
            out.push_back(keepout_type{&chain, sign, clippens[j]});
        }
    }
    return out;
}

struct keepout_index::trees {
    tree edges;
    tree pieces;
    // The boundary the inside test walks: every arc vertex, every join and the closing join of
    // each closed chain, as the chain inside test walks them.
    usrcl::geometric::dedge_list piece_list;
    std::vector<unsigned> piece_owners;
    double min_x = std::numeric_limits<double>::infinity();
};

keepout_index::keepout_index(const keepouts_type& keepouts, growth grow)
    : keepouts_(keepouts), trees_(std::make_unique<trees>()) {
    std::vector<entry> edge_entries, piece_entries;
    positive_area_.reserve(keepouts.size());
    for (unsigned k = 0; k < keepouts.size(); ++k) {
        const dpolyarc2& chain = *keepouts[k].chain;
        positive_area_.push_back(usrcl::geometric::area(chain) > 0.0);
        usrcl::geometric::dedge_list list;
        usrcl::geometric::edges(chain, kTolerance, list);
        // With stroke growth, a half width of 0.2 gives a margin of 0.201, so a query box that
        // touches the stroke's body finds the edge even when it misses the centre line.
        const double g = grow == growth::stroke ? keepouts[k].half_width + kTolerance : kTolerance;
        for (const dedge2& e : list) {
            // The entry takes the list size before the push, so its number is the position of the
            // edge in edges_ and of its keep-out in owners_. These pushes must stay together.
            edge_entries.emplace_back(edge_boxes::grown(edge_boxes::rect_of(e), g),
                                      static_cast<unsigned>(edges_.size()));
            edges_.push_back(e);
            owners_.push_back(k);
        }
        // An open chain has no inside: its edges can be found by box, but it never influences
        // side_of.
        if (!chain.closed)
            continue;
        const auto add_piece = [&](const dedge2& p) {
            const drect2 r = edge_boxes::rect_of(p);
            // min_x ends up as the leftmost x of all the pieces; side_of uses it to know when to
            // stop widening its window.
            trees_->min_x = std::min(trees_->min_x, r.corner0().x());
            piece_entries.emplace_back(edge_boxes::grown(r, 0.0),
                                       static_cast<unsigned>(trees_->piece_list.size()));
            trees_->piece_list.push_back(p);
            trees_->piece_owners.push_back(k);
        };
        const usrcl::geometric::darc2* prev = nullptr;
        for (const usrcl::geometric::darc2& v : chain) {
            // A line is added only where consecutive vertices do not already meet exactly. A
            // vertex of radius 0 is a bare corner and adds no arc, but it still becomes prev, so
            // the joins run through it.
            if (prev && prev->point1() != v.point0())
                add_piece(dline2(prev->point1(), v.point0()));
            if (v.radius > 0.0)
                add_piece(v);
            prev = &v;
        }
        if (prev && prev->point1() != chain.arcs.front().point0())
            add_piece(dline2(prev->point1(), chain.arcs.front().point0()));
    }
    trees_->edges = tree(edge_entries);
    trees_->pieces = tree(piece_entries);
}

// Defaulted here because unique_ptr must see the complete `trees` type to delete it, and the
// header only declares that type.
keepout_index::~keepout_index() = default;

void keepout_index::edges_meeting(const drect2& r, std::vector<unsigned>& out) const {
    edge_boxes::meeting(trees_->edges, edge_boxes::grown(r, 0.0), out);
}

int keepout_index::side_of(const dpoint2& q) const {
    const trees& t = *trees_;
    // With no piece, or with the point left of them all, there can be no crossing, so the search
    // is skipped.
    if (t.piece_list.empty() || !(t.min_x <= q.x()))
        return 0;
    std::vector<unsigned> found;
    // The window left of the point widens until the nearest crossing found lies inside it:
    // no boundary outside the window can then lie nearer.
    for (double reach = 1.0;; reach *= 4.0) {
        const double left = q.x() - reach;
        // The box has no height: it is the horizontal segment from `left` to the point, 1 long at
        // first, then 4, 16 and so on.
        edge_boxes::meeting(t.pieces, box(box_point(left, q.y()), box_point(q.x(), q.y())), found);
        int best_owner = -1;
        nearest_crossing best;
        // Relies on the found numbers being ascending: pieces were added one keep-out after
        // another, so those of one owner lie side by side and share one state.
        for (std::size_t i = 0; i < found.size();) {
            const unsigned owner = t.piece_owners[found[i]];
            nearest_crossing state;
            for (; i < found.size() && t.piece_owners[found[i]] == owner; ++i)
                offer_piece(t.piece_list[found[i]], q, state);
            // The strict comparison leaves a tie with the keep-out that comes first.
            if (state.code != 0 && (best_owner < 0 || state.x > best.x)) {
                best = state;
                best_owner = static_cast<int>(owner);
            }
        }
        const bool whole = left <= t.min_x; // the window holds every piece left of the point
        if (best_owner >= 0 && (best.x >= left || whole)) {
            // A crossing of direction 1 means inside for a chain of positive area and outside for
            // any other. The sign then turns the answer: a point inside a chain of negative area
            // with sign -1 gives 1 * -1 = -1, so it counts as outside the keep-outs.
            const int inside =
                positive_area_[static_cast<unsigned>(best_owner)] == (best.code == 1) ? 1 : -1;
            return inside * keepouts_[static_cast<unsigned>(best_owner)].sign;
        }
        if (whole)
            return 0;
    }
}

} // namespace mware
