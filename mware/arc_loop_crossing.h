#pragma once

// The tests behind the search for small arc loops (round and oval pads) of one layer that cut
// through the copper of another: an exchange path as a chain, and whether a chain's arcs cross
// another chain.

#include "mware/db_cad2.h"

#include "usrcl/io/utils_geom.h"

namespace mware {

using arc_loop_chain = db_cad2::figure_type::polyarc_type;

// One vertex per path vertex (arc vertices keep centre, radius and angles, others become
// corners), the path's closed and filled flags, negative when the path is not positive; turned
// round when its orientation does not match its polarity (dark counter-clockwise).
void path_to_polyarc2(const cutils::TutilsPath& path, arc_loop_chain& out);

// The rectangles overlap or touch. Touching counts: the box of a straight horizontal or vertical
// track has no height or width, and such a track must still be tried.
bool rects_meet(const usrcl::geometric::rect2<double>& a, const usrcl::geometric::rect2<double>& b);

// An arc vertex of `candidate` (radius above 0.001, signed sweep length at least 0.001) meets a
// straight join of `other` (from one vertex's end to the next one's start, at least 0.001 long;
// the closing join is not tried) or an arc vertex of `other` within both pieces.
bool arcs_cross_polyarc2(const arc_loop_chain& candidate, const arc_loop_chain& other);

} // namespace mware
