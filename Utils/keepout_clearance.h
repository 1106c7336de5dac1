#pragma once

// The clearance the cut ends of a wider later pass keep from the first-pass strokes. A tool of
// half width w runs clear of the copper that a first-pass stroke of half width h < w runs
// around when its centre lies at least w - h from that stroke's centre line, wherever the
// stroke turns. The trim at a crossing measures that only along the crossing edge, and only
// within the crossed edge's own piece: near a turn of the first pass, or where the trim eats a
// short edge whole and the neighbouring edge is left as it was, the cut end still lies too
// close. So the ends of each run of joined pieces are walked further in, across pieces, until
// every stroke near them is far enough.

#include "Utils/land_keepouts.h"

#include <vector>

namespace mware {

// How far the point lies short of the clearance a tool of half width w needs from the keep-out
// edges near it: the largest (w - h) - distance over the edges of strokes of half width h < w;
// 0 or less when the point is clear. `near` is scratch space.
double clearance_shortfall(const keepout_index& keepouts, const usrcl::geometric::dpoint2& point,
                           double w, std::vector<unsigned>& near);

// Shortens the run of joined pieces (in chain order) at the chosen ends, dropping the pieces no
// point of which is clear, until each end is clear (within 1e-6). False when nothing is left.
bool clear_run_ends(usrcl::geometric::dedge_list& run, const keepout_index& keepouts, double w,
                    bool clear_start, bool clear_end);

} // namespace mware
