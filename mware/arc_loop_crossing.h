#pragma once

// The tests behind the search for small arc loops (round and oval pads) of one layer that cut
// through the copper of another: an exchange path as a chain, and whether a chain's arcs cross
// another chain.

#include "mware/box_grid.h"
#include "mware/db_cad2.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/io/utils_geom.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace mware {

using arc_loop_chain = db_cad2::figure_type::polyarc_type;

// One vertex per path vertex (arc vertices keep centre, radius and angles, others become
// corners), the path's closed and filled flags, negative when the path is not positive; turned
// round when its orientation does not match its polarity (dark counter-clockwise).
void path_to_polyarc2(const cutils::TutilsPath& path, arc_loop_chain& out);

// The rectangles overlap or touch. Touching counts: the box of a straight horizontal or vertical
// track has no height or width, and such a track must still be tried.
// Inline: the crossing search asks it for every piece near a pad.
inline bool rects_meet(const usrcl::geometric::rect2<double>& a,
                       const usrcl::geometric::rect2<double>& b) {
    const double x0 = std::max(a.corners[0].x(), b.corners[0].x());
    const double x1 = std::min(a.corners[1].x(), b.corners[1].x());
    const double y0 = std::max(a.corners[0].y(), b.corners[0].y());
    const double y1 = std::min(a.corners[1].y(), b.corners[1].y());
    return x1 >= x0 && y1 >= y0;
}

// How far the boxes of the crossing search reach beyond the pieces they hold: a piece whose box
// misses another's by more than this cannot be found crossing it, whatever the rounding of
// the crossing tests, so those pieces are left untried.
constexpr double kCrossingBoxMargin = 1e-6;

// The box of an arc vertex grown by the margin: its end points and each axis direction its
// sweep passes, the directions counted in quarter turns between the lower and the higher
// angle (no angle is brought into one turn first). A corner vertex is its point.
usrcl::geometric::rect2<double> arc_box(const usrcl::geometric::arc2<double>& a, double margin);

// The box of a path's vertices as path_to_polyarc2 makes them, grown by the margin; false for
// a path without vertices.
bool path_box(const cutils::TutilsPath& path, double margin, usrcl::geometric::rect2<double>& out);

// path_box of the one path get_geoms makes of a chain (a vertex per arc) or a polygon (a vertex
// per point) figure, taken from the figure itself; false for other figures and for one that
// gives no vertex.
bool figure_path_box(const db_cad2::figure_type& figure, double margin,
                     usrcl::geometric::rect2<double>& out);

// An arc vertex of `candidate` (radius above 0.001, signed sweep length at least 0.001) meets a
// straight join of `other` (from one vertex's end to the next one's start, at least 0.001 long;
// the closing join is not tried) or an arc vertex of `other` within both pieces. Every piece is
// tried: the plain form of the test, which arcs_cross_pieces narrows by boxes.
bool arcs_cross_polyarc2(const arc_loop_chain& candidate, const arc_loop_chain& other);

// One piece of a chain that arcs of another are tried against, as arcs_cross_polyarc2 tries
// them: the straight join after a vertex (not the closing one; tried only when at least 0.001
// long) or an arc vertex of radius above 0.001 and sweep length at least 0.001, with its box
// (the segment's, or the arc's whole circle's).
struct chain_piece {
    usrcl::geometric::rect2<double> box;
    std::size_t vertex;
    bool is_join;
};

// A chain with its pieces and, once enough arcs have been tried against it, a grid over their
// boxes, so that an arc is tried only against the pieces near it. Made once for a copper path
// that several pads meet; one thread at a time.
class chain_pieces {
public:
    explicit chain_pieces(arc_loop_chain chain);

    // Whether the arc (itself a usable arc) crosses one of the pieces.
    bool crossed_by(const usrcl::geometric::arc2<double>& a) const;

private:
    // Arcs tried against every piece's box before the grid is made.
    static constexpr std::size_t kArcsBeforeTheGrid = 8;

    arc_loop_chain chain_;
    std::vector<chain_piece> pieces_;      // in the order of the chain
    mutable std::size_t queries_ = 0;      // arcs tried so far
    mutable std::optional<box_grid> grid_; // over the pieces' boxes, made on demand
};

// arcs_cross_polyarc2 against a chain's pieces made before.
bool arcs_cross_pieces(const arc_loop_chain& candidate, const chain_pieces& other);

// The closed loops of one or two vertices (round and oval pads) among `loops`: their indices in
// `loops` and their path boxes grown by kCrossingBoxMargin.
struct arc_loop_candidates {
    std::vector<std::size_t> indices;
    std::vector<usrcl::geometric::rect2<double>> boxes;
};
arc_loop_candidates candidate_arc_loops(const std::vector<cutils::TGeomStructure1>& loops);

// Whether a pattern may give such a loop, told from its figure without converting it: closed
// (its paths take the pattern's closedness), and no chain or polygon of more vertices.
bool may_hold_arc_loop(const db_cad2::pattern_type& pattern);

// The indices in `loops` of the closed loops of one or two vertices (round and oval pads) an arc
// of which crosses a path of `copper` (arcs_cross_polyarc2, both turned by path_to_polyarc2),
// in the order of `loops`. Only paths whose boxes meet are tried, found by a sweep.
std::vector<std::size_t> crossing_arc_loops(const std::vector<cutils::TGeomStructure1>& loops,
                                            const std::vector<cutils::TGeomStructure1>& copper);

} // namespace mware
