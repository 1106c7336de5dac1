/*
 * Cuts chains into edges and keeps, for each edge, a region of its parameter range that starts as
 * 0 to 1 and shrinks with each nearby keep-out edge. clip_by_bands finds those neighbours through
 * the index, and subtract_pair picks the subtraction by the kinds of the two edges. Because the
 * subtractions work on one shared region, overlapping bands combine and their order does not
 * matter. The intervals that remain are turned back into pieces of the edge.
 */
#include "Utils/band_clip.h"

#include "Utils/geom_advanced.h"
#include "Utils/land_edges.h"

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/math/constants.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

using usrcl::geometric::dedge2;
using usrcl::geometric::dedge_list;
using usrcl::geometric::drect2;

// Serves as a length for centre distances, box margins and the default edge tolerance, but as a
// fraction of the keep-out's length in the end test of subtract_line_band.
constexpr double kTolerance = 0.001;

void remove(region1& region, double t0, double t1) {
    region1_subtract(region, region1(t0, t1), region);
}

bool concentric_within_band(const darc2& clip, const darc2& keepout, double h) {
    return usrcl::geometric::norm(clip.center - keepout.center) < kTolerance &&
           clip.radius > keepout.radius - h && clip.radius < keepout.radius + h;
}

void remove_arc_band(const darc2& clip, const darc2& keepout, region1& region) {
    const double two_pi = usrcl::math::two_pi<double>;
    const double lower = (keepout.angle0() - clip.angle0()) / two_pi;
    const double upper = 1.0 + (keepout.angle1() - clip.angle1()) / two_pi;
    if (lower <= upper)
        remove(region, lower, upper);
}

// The crossing parameter on `line` with the infinite line through `other`, and the parameter
// on `other`; false for parallel lines.
bool crossing(const dline2& line, const dline2& other, double& u, double& s) {
    dpoint2 p;
    return cutils::geom_lines_intersection(line, other, p, u, s);
}

void end_caps(const dedge2& clip, const dedge2& keepout, double rc, region1& region) {
    const dpoint2 ends[2] = {edge_start_point(keepout), edge_end_point(keepout)};
    for (const dpoint2& c : ends) {
        if (const darc2* arc = boost::get<darc2>(&clip))
            subtract_circle_arc(*arc, c, rc, region);
        else
            subtract_circle_line(boost::get<dline2>(clip), c, rc, region);
    }
}

// The end circles get radius h - w while the bands use the full h. A line paired with an arc is
// affected by the end circles alone, and so not at all when that switch is off.
void subtract_pair(const dedge2& clip, const dedge2& keepout, double h, double w,
                   const band_clip_switches& s, region1& region) {
    if (s.end_caps)
        end_caps(clip, keepout, h - w, region);
    const darc2* clip_arc = boost::get<darc2>(&clip);
    const darc2* keep_arc = boost::get<darc2>(&keepout);
    if (clip_arc && keep_arc) {
        if (s.parallel_arc)
            subtract_arc_band_parallel(*clip_arc, *keep_arc, h, s.arc_tolerance, region);
        else
            subtract_arc_band(*clip_arc, *keep_arc, h, region);
    } else if (!clip_arc && !keep_arc) {
        subtract_line_band(boost::get<dline2>(clip), boost::get<dline2>(keepout), h, region);
    }
}

} // namespace

void subtract_circle_arc(const darc2& arc, const dpoint2& center, double r, region1& region) {
    double t0 = 0.0, t1 = 0.0;
    if (!arc_circle_params(arc, center, r, t0, t1))
        return;
    // Puts the crossings in ascending order, since the tests below compare the smaller one with 0
    // and the larger one with 1.
    if (t0 > t1)
        std::swap(t0, t1);
    if (arc.radius < usrcl::geometric::norm(arc.center - center)) {
        remove(region, t0, t1);
        return;
    }
    if (t0 > 0.0)
        remove(region, 0.0, t0);
    if (t1 < 1.0)
        remove(region, t1, 1.0);
}

void subtract_circle_line(const dline2& line, const dpoint2& center, double r, region1& region) {
    double t0 = 0.0, t1 = 0.0;
    if (usrcl::geometric::intersect_circle_line(usrcl::geometric::dcircle2(center, r, false, false),
                                                line, t0, t1))
        remove(region, t0, t1);
}

void subtract_arc_band(const darc2& clip, const darc2& keepout, double h, region1& region) {
    if (concentric_within_band(clip, keepout, h))
        remove_arc_band(clip, keepout, region);
}

void subtract_arc_band_parallel(const darc2& clip, const darc2& keepout, double h, double tolerance,
                                region1& region) {
    if (!concentric_within_band(clip, keepout, h))
        return;
    // Near-equal arcs empty the region outright, so rounding in the angles leaves no slivers at
    // the ends. The angles are compared as returned, without wrapping by a full turn.
    if (std::fabs(keepout.angle0() - clip.angle0()) < tolerance &&
        std::fabs(keepout.angle1() - clip.angle1()) < tolerance)
        region.clear();
    else
        remove_arc_band(clip, keepout, region);
}

void subtract_line_band(const dline2& clip, const dline2& keepout, double h, region1& region) {
    const dpoint2 q0 = keepout.point0(), q1 = keepout.point1();
    const dpoint2 d = q1 - q0;
    const double len = usrcl::geometric::norm(d);
    // A keep-out of no length has no direction, and the division by len below would fail; such an
    // edge can act only through its end circles.
    if (!(len > 0.0))
        return;
    const dpoint2 e(-d.y(), d.x());
    // Scales the perpendicular e, which is as long as the keep-out, to length h. For a keep-out
    // from (0,0) to (10,0) and h = 2, e is (0,10) and n is (0,2), so the band's sides lie at y =
    // -2 and y = 2.
    const dpoint2 n = e * (h / len);
    const dline2 minus(q0 - n, q1 - n), plus(q0 + n, q1 + n);
    const dline2 end0(q0, q0 + e), end1(q1, q1 + e);
    double u1 = 0, u2 = 0, s1 = 0, s2 = 0;
    if (!crossing(clip, minus, u1, s1) || !crossing(clip, plus, u2, s2)) {
        // Parallel to the band: the stretch between the two end perpendiculars, when the line
        // runs inside the band. (Measuring the offset in lengths of the keep-out, as the
        // crossing case does along it, removed far parallels on one side and kept covered
        // ones on the other.)
        const dpoint2 w = clip.point0() - q0;
        // The cross product divided by the length is the distance between the parallels; fabs
        // makes both sides count alike. A line exactly h away is kept.
        const double offset = std::fabs(d.x() * w.y() - d.y() * w.x()) / len;
        if (!(offset < h) || !crossing(clip, end0, u1, s1) || !crossing(clip, end1, u2, s2))
            return;
        remove(region, std::min(u1, u2), std::max(u1, u2));
        return;
    }
    // A crossing beyond an end of the keep-out is replaced by the end perpendicular's.
    const auto clamp = [&](double& u, double& s) {
        double cu = 0, cs = 0;
        if (s < 0.0 && crossing(clip, end0, cu, cs)) {
            u = cu;
            s = 0.0;
        } else if (s > 1.0 && crossing(clip, end1, cu, cs)) {
            u = cu;
            s = 1.0;
        }
    };
    clamp(u1, s1);
    clamp(u2, s2);
    // Still out of range here means the clip line is parallel to the end perpendiculars and passes
    // beyond the keep-out, so clamp found no crossing to use.
    if (std::min(s1, s2) < -kTolerance || std::max(s1, s2) > 1.0 + kTolerance)
        return;
    remove(region, std::min(u1, u2), std::max(u1, u2));
}

bool clip_by_bands(const dpolyarc2s_type& chains, const keepout_index& keepouts, double w,
                   const band_clip_switches& switches, dpolyarc2s_type& result) {
    const double tolerance = switches.use_epsilon ? switches.epsilon : kTolerance;
    dedge_list clip_edges, list;
    for (const dpolyarc2& chain : chains) {
        usrcl::geometric::edges(chain, tolerance, list);
        clip_edges.insert(clip_edges.end(), list.begin(), list.end());
    }
    std::vector<unsigned> near;
    std::size_t intervals = 0;
    dpolyarc2s_type out;
    for (const dedge2& edge : clip_edges) {
        region1 region(0.0, 1.0);
        drect2 box;
        usrcl::geometric::edge_rect_hull(edge, box);
        // The hull of a horizontal or vertical line is flat; the margin gives it some extent for
        // the query.
        usrcl::geometric::inflate(box, kTolerance, kTolerance, box);
        keepouts.edges_meeting(box, near);
        for (const unsigned k : near) {
            // The index stores edges singly; owners leads from an edge to the keep-out whose half
            // width applies to it.
            const double h = keepouts.keepouts()[keepouts.owners()[k]].half_width;
            subtract_pair(edge, keepouts.edges()[k], h, w, switches, region);
        }
        // Counted before short pieces are dropped, so dropping one does not change the return
        // value.
        intervals += region.intervals.size();
        for (const auto& [t0, t1] : region.intervals) {
            const dedge2 piece = sub_edge(edge, t0, t1);
            if (switches.use_epsilon && !(edge_length(piece) > switches.epsilon))
                continue;
            out.push_back(edge_chain(piece));
        }
    }
    // The pieces are built aside and swapped in last, so chains is fully read before result
    // changes.
    result.swap(out);
    // Compares totals only. An edge shortened at one end still counts as one interval, and one
    // edge split in two balances another that vanished, so false does not mean that the chains
    // came through unchanged.
    return intervals != clip_edges.size();
}

} // namespace mware
