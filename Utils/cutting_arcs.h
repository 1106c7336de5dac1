#pragma once

// Sharp corners for cutting paths: an offset outline carries a small arc at each corner that
// the offset rounds; where such an arc sits between two straight edges, the cutting path takes
// the corner where those edges meet instead.

#include "usrcl/geometric2/polyarc2.h"

namespace cutils {

// Replaces every arc of radius at most radius_limit between two lines by the lines' crossing,
// when that crossing lies nearer the arc's centre than 3.7321 times the limit (for arcs of the
// limit radius, corners sharper than about 31 degrees keep their arc). The edge list wraps around,
// also for an open contour. Coincident vertices are then merged (tolerance 0.001). False, out
// untouched, for a contour of fewer than three edges.
bool ReduceCuttingArcs(const usrcl::geometric::dpolyarc2& contour, const double& radius_limit,
                       usrcl::geometric::dpolyarc2& out);

} // namespace cutils
