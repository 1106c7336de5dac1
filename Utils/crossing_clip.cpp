/*
 * Cuts contour chains where they cross the edges of the keep-outs and rebuilds chains from what is
 * left. clip_at_crossings first goes through the edges: crossings_of gathers the crossing
 * parameters in ascending order, cut_edge tests and trims the pieces between them, and the
 * survivors are collected per chain in travel order. Only if something changed does a second loop
 * build the output, copying untouched chains and handing the others to join_pieces. Positions
 * along an edge are parameters from 0 at its start to 1 at its end. Joining compares neighbours in
 * the list, so the pieces must stay in order.
 */
#include "Utils/crossing_clip.h"

#include "Utils/geom_advanced.h"
#include "Utils/keepout_clearance.h"
#include "Utils/land_edges.h"

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/chain_cleanup.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/math/constants.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mware {

namespace {

using usrcl::geometric::dedge2;
using usrcl::geometric::dedge_list;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;

constexpr double kTolerance = 0.001;

bool unit(double t) {
    return t >= 0.0 && t <= 1.0;
}

bool long_enough(const darc2& arc) {
    // An arc of more than half a turn may have ends that nearly meet, so its chord says nothing
    // about its length; a full circle has chord 0.
    const double sweep = std::fabs(arc.angle1() - arc.angle0());
    return sweep > usrcl::math::pi<double> ||
           usrcl::geometric::norm(arc.point1() - arc.point0()) > kPieceTolerance;
}

// The direction of travel along the edge at t (not of unit length).
dpoint2 edge_direction(const dedge2& edge, double t) {
    if (const darc2* arc = boost::get<darc2>(&edge)) {
        const double angle = arc->angle0() + t * (arc->angle1() - arc->angle0());
        return dpoint2(-std::sin(angle), std::cos(angle));
    }
    const dline2& line = boost::get<dline2>(edge);
    return line.point1() - line.point0();
}

// The sine of the angle between edge m at u and edge n at v; 1 when either has no direction.
double crossing_sine(const dedge2& m, double u, const dedge2& n, double v) {
    const dpoint2 a = edge_direction(m, u), b = edge_direction(n, v);
    const double lengths = usrcl::geometric::norm(a) * usrcl::geometric::norm(b);
    // A sine of 1 stands for a right angle, which leaves the trim radius as it is. Written as a
    // negation, the test also catches NaN.
    if (!(lengths > 0.0))
        return 1.0;
    // The absolute value makes the result independent of the way either edge runs. Directions (1,
    // 0) and (1, 1) give 1 / 1.414, about 0.707.
    return std::fabs(a.x() * b.y() - a.y() * b.x()) / lengths;
}

// Crossing parameters (on m, on n) of two edges, both within [0, 1].
template <class F> void edge_crossings(const dedge2& m, const dedge2& n, F&& take) {
    const darc2* am = boost::get<darc2>(&m);
    const darc2* an = boost::get<darc2>(&n);
    double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
    if (am && an) {
        if (cutils::geom_arcs_cross_params(*am, *an, u1, u2, v1, v2)) {
            // Both parameters must be in range, or the crossing lies on an extension of one of the
            // edges. The ends count as in range, so a crossing at a joint can turn up on both
            // edges that share it.
            if (unit(u1) && unit(v1))
                take(u1, v1);
            if (unit(u2) && unit(v2))
                take(u2, v2);
        }
    } else if (am || an) {
        // The arc goes in first whichever edge it is, so the pairs are swapped back below when m
        // is the line: take expects the parameter on m first.
        const darc2& arc = am ? *am : *an;
        const dline2& line = boost::get<dline2>(am ? n : m);
        if (usrcl::geometric::intersect_arc_line_params(arc, line, u1, u2, v1, v2)) {
            // u along the arc, v along the line.
            if (unit(u1) && unit(v1))
                take(am ? u1 : v1, am ? v1 : u1);
            if (unit(u2) && unit(v2))
                take(am ? u2 : v2, am ? v2 : u2);
        }
    } else {
        dpoint2 p;
        if (cutils::geom_lines_intersection(boost::get<dline2>(m), boost::get<dline2>(n), p, u1,
                                            v1) &&
            unit(u1) && unit(v1))
            take(u1, v1);
    }
}

// What the first keep-out crossing an edge at a parameter asks of a piece end there.
struct crossing {
    double half_width; // of the keep-out
    double sine;       // of the crossing angle
};
using crossing_map = std::map<double, crossing>;

crossing_map crossings_of(const dedge2& edge, const keepout_index& keepouts,
                          std::vector<unsigned>& near) {
    crossing_map map;
    drect2 box;
    usrcl::geometric::edge_rect_hull(edge, box);
    // The hull of a horizontal or vertical line has no width; the margin gives it some, so that
    // keep-out edges just touching it are looked at too.
    usrcl::geometric::inflate(box, kTolerance, kTolerance, box);
    keepouts.edges_meeting(box, near);
    for (const unsigned n : near) {
        const double h = keepouts.keepouts()[keepouts.owners()[n]].half_width;
        const dedge2& other = keepouts.edges()[n];
        edge_crossings(edge, other, [&](double t, double v) {
            // When a second keep-out edge crosses at exactly the same t, as can happen at a joint
            // of the keep-out, emplace leaves the first entry in place. The map's ascending order
            // is what cut_edge relies on.
            map.emplace(t, crossing{h, crossing_sine(edge, t, other, v)});
        });
    }
    return map;
}

bool edge_piece(const dedge2& edge, double t0, double t1, const keepout_index& keepouts,
                dedge2& out) {
    if (const darc2* arc = boost::get<darc2>(&edge)) {
        darc2 piece;
        if (!arc_piece(*arc, t0, t1, keepouts, piece))
            return false;
        out = piece;
        return true;
    }
    dline2 piece;
    if (!line_piece(boost::get<dline2>(edge), t0, t1, keepouts, piece))
        return false;
    out = piece;
    return true;
}

bool trim_edge(const dedge2& edge, double r_start, double r_end, bool trim_start, bool trim_end,
               dedge2& out) {
    if (const darc2* arc = boost::get<darc2>(&edge)) {
        darc2 piece;
        if (!trim_arc_ends(*arc, r_start, r_end, trim_start, trim_end, piece))
            return false;
        out = piece;
        return true;
    }
    dline2 piece;
    if (!trim_line_ends(boost::get<dline2>(edge), r_start, r_end, trim_start, trim_end, piece))
        return false;
    out = piece;
    return true;
}

// The kept pieces of an edge cut at its crossings; each end at a crossing is pulled back by
// that crossing's trim radius.
void cut_edge(const dedge2& edge, const crossing_map& map, const keepout_index& keepouts, double w,
              dedge_list& pieces) {
    // Crossings at 0.3 and 0.7 give the candidates 0 to 0.3, 0.3 to 0.7 and 0.7 to 1. p is where
    // the current candidate starts, and r_start is the trim radius of the crossing there.
    double p = 0.0;
    bool passed = false;
    double r_start = 0.0;
    dedge2 piece, trimmed;
    for (const auto& [t, at] : map) {
        const double r_end = crossing_trim_radius(at.half_width - w, at.sine);
        // edge_piece must come first: trim_edge centres its circles on the piece's ends, which lie
        // at the crossings only before trimming. Until a crossing has been passed the start is the
        // edge's own and is left alone.
        if (edge_piece(edge, p, t, keepouts, piece) &&
            trim_edge(piece, r_start, r_end, passed, true, trimmed))
            pieces.push_back(trimmed);
        p = t;
        passed = true;
        r_start = r_end;
    }
    // The caller passes only maps with entries, so this piece starts at a crossing and runs to the
    // edge's own end, which is not trimmed. A crossing at exactly 1 leaves nothing to add.
    if (p < 1.0 && edge_piece(edge, p, 1.0, keepouts, piece) &&
        trim_edge(piece, r_start, 0.0, true, false, trimmed))
        pieces.push_back(trimmed);
}

// Where a source chain begins and ends: the ends of its edge list.
struct chain_ends {
    dpoint2 first;
    dpoint2 last;
};

bool near_point(const dpoint2& a, const dpoint2& b) {
    return usrcl::geometric::norm(a - b) <= kPieceTolerance;
}

// Runs of pieces whose ends meet, each as a chain. A run that does not close has its cut ends
// (those that are not the source chain's own first or last point) walked in until they keep
// clear of the keep-outs; a run with nothing clear left is dropped.
void join_pieces(const dedge_list& pieces, bool source_closed, const chain_ends& source,
                 const keepout_index& keepouts, double w, dpolyarc2s_type& out) {
    // A run end at the source's first or last point is no cut when the source is open, or
    // when it is closed and the pieces run on through that point (the run is split there only
    // because the joining does not wrap).
    const bool wraps = source_closed && !pieces.empty() &&
                       near_point(edge_end_point(pieces.back()), source.first) &&
                       near_point(edge_start_point(pieces.front()), source.last);
    // In a closed source that does not wrap, the part beyond this point was dropped or cut back,
    // so an end there counts as a cut like the others.
    const auto source_end = [&](const dedge2& piece, bool at_start) {
        const bool there = at_start ? near_point(edge_start_point(piece), source.first)
                                    : near_point(edge_end_point(piece), source.last);
        return there && (!source_closed || wraps);
    };
    // Each turn takes the longest stretch of pieces that follow on from one another; a gap wider
    // than the tolerance starts a new run.
    for (std::size_t begin = 0; begin < pieces.size();) {
        std::size_t end = begin + 1;
        while (end < pieces.size() &&
               near_point(edge_start_point(pieces[end]), edge_end_point(pieces[end - 1])))
            ++end;
        dedge_list run(pieces.begin() + static_cast<std::ptrdiff_t>(begin),
                       pieces.begin() + static_cast<std::ptrdiff_t>(end));
        // Closed only when a single run holds all the pieces and returns to its start, so a chain
        // with a gap anywhere comes out open.
        const bool closed = source_closed && begin == 0 && end == pieces.size() &&
                            near_point(edge_start_point(run.front()), edge_end_point(run.back()));
        // Moved on before the test below, whose continue would otherwise take up the same run for
        // ever.
        begin = end;
        if (!closed && !clear_run_ends(run, keepouts, w, !source_end(run.front(), true),
                                       !source_end(run.back(), false)))
            continue;
        dpolyarc2 chain;
        for (const dedge2& piece : run)
            append_edge_vertices(piece, chain);
        chain.closed = closed;
        usrcl::geometric::remove_duplicate_vertices(chain, kPieceTolerance, chain);
        out.push_back(std::move(chain));
    }
}

} // namespace

double crossing_trim_radius(double r, double sine) {
    // The sign is kept, and the floor on the sine bounds the result and rules out a division by
    // zero. With r = -0.05 a sine of 0.5 gives -0.1, while a sine of 0.02 is raised to 0.1 and
    // gives -0.5.
    return r < 0.0 ? r / std::max(sine, kShallowestSine) : r;
}

int keepout_side(const keepout_index& keepouts, const dpoint2& point) {
    return keepouts.side_of(point);
}

bool arc_piece(const darc2& arc, double t0, double t1, const keepout_index& keepouts, darc2& out) {
    if (arc.radius <= kPieceTolerance)
        return false;
    const darc2 piece = sub_arc(arc, t0, t1);
    // A piece between neighbouring crossings stays on one side, so one point decides for all of
    // it. An undecided side of 0 keeps the piece, just as -1 does.
    if (!long_enough(piece) || keepout_side(keepouts, piece.point_at(1.0 / 3.0)) == 1)
        return false;
    out = piece;
    return true;
}

bool line_piece(const dline2& line, double t0, double t1, const keepout_index& keepouts,
                dline2& out) {
    const dline2 piece(line.point_at(t0), line.point_at(t1));
    if (usrcl::geometric::length(piece) <= kPieceTolerance ||
        keepout_side(keepouts, piece.point_at(1.0 / 3.0)) == 1)
        return false;
    out = piece;
    return true;
}

bool trim_arc_ends(const darc2& arc, double r, bool trim_start, bool trim_end, darc2& out) {
    return trim_arc_ends(arc, r, r, trim_start, trim_end, out);
}

bool trim_line_ends(const dline2& line, double r, bool trim_start, bool trim_end, dline2& out) {
    return trim_line_ends(line, r, r, trim_start, trim_end, out);
}

bool trim_arc_ends(const darc2& arc, double r_start, double r_end, bool trim_start, bool trim_end,
                   darc2& out) {
    if (arc.radius <= kPieceTolerance)
        return false;
    double a = 0.0, b = 1.0;
    // The first crossing within the arc, in the circle crossing's order.
    const auto trim_at = [&](const dpoint2& centre, double r, double& t) {
        double t1 = 0.0, t2 = 0.0;
        // Without parameters from this call t keeps its default, so that end stays untrimmed and
        // the arc is not rejected.
        if (!arc_circle_params(arc, centre, r, t1, t2))
            return true;
        // The trim circle is centred on the arc's own end, so when neither crossing falls on the
        // arc, the arc never gets out of the circle and nothing of it is left.
        if (unit(t1))
            t = t1;
        else if (unit(t2))
            t = t2;
        else
            return false;
        return true;
    };
    if (trim_start && !trim_at(arc.point0(), r_start, a))
        return false;
    if (trim_end && !trim_at(arc.point1(), r_end, b))
        return false;
    // The trims from the two ends have met or passed each other, as with a = 0.6 and b = 0.4.
    if (a >= b)
        return false;
    const darc2 piece = sub_arc(arc, a, b);
    if (!long_enough(piece))
        return false;
    out = piece;
    return true;
}

bool trim_line_ends(const dline2& line, double r_start, double r_end, bool trim_start,
                    bool trim_end, dline2& out) {
    double a = 0.0, b = 1.0, t1 = 0.0, t2 = 0.0;
    using usrcl::geometric::dcircle2;
    // The circle about the start meets the line once behind it and once ahead, so the later
    // parameter t2 is wanted here and the earlier t1 at the end. A line of length 10 with both
    // radii 1 gives a = 0.1 and b = 0.9.
    if (trim_start && usrcl::geometric::intersect_circle_line(
                          dcircle2(line.point0(), r_start, false, false), line, t1, t2))
        a = t2;
    if (trim_end && usrcl::geometric::intersect_circle_line(
                        dcircle2(line.point1(), r_end, false, false), line, t1, t2))
        b = t1;
    // A radius beyond the line's length ends here: length 1 with r_start 2 gives a = 2.
    if (!(a < b))
        return false;
    const dline2 piece(line.point_at(a), line.point_at(b));
    if (usrcl::geometric::length(piece) <= kPieceTolerance)
        return false;
    out = piece;
    return true;
}

bool clip_at_crossings(const dpolyarc2s_type& chains, const keepout_index& keepouts, double w,
                       dpolyarc2s_type& result) {
    bool changed = false;
    std::vector<dedge_list> pieces(chains.size());
    // Stays true for a chain without a crossed or dropped edge; such a chain is copied as it is
    // instead of being rebuilt from pieces.
    std::vector<bool> whole(chains.size(), true);
    std::vector<chain_ends> ends(chains.size());
    std::vector<unsigned> near;
    dedge_list edges;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        usrcl::geometric::edges(chains[c], kTolerance, edges);
        if (!edges.empty())
            ends[c] = {edge_start_point(edges.front()), edge_end_point(edges.back())};
        for (const dedge2& edge : edges) {
            const crossing_map map = crossings_of(edge, keepouts, near);
            if (map.empty()) {
                // An edge without crossings lies wholly on one side, so one point settles it.
                // Dropping it leaves a gap in the list, which join_pieces finds by comparing end
                // points.
                if (keepout_side(keepouts, edge_point_at(edge, 1.0 / 3.0)) == 1)
                    whole[c] = false;
                else
                    pieces[c].push_back(edge);
                continue;
            }
            whole[c] = false;
            cut_edge(edge, map, keepouts, w, pieces[c]);
        }
        changed = changed || !whole[c];
    }
    if (!changed)
        return false;
    dpolyarc2s_type out;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        if (whole[c])
            out.push_back(chains[c]);
        else
            join_pieces(pieces[c], chains[c].closed, ends[c], keepouts, w, out);
    }
    // chains is not read after this point, so the caller may pass one object as both chains and
    // result.
    result.swap(out);
    return true;
}

} // namespace mware
