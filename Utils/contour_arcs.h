#pragma once

// Clean-up of computed isolation contours: the small, nearly flat arcs that contours get at the
// corners of tracks are replaced by the crossing of the straight edges around them when that
// crossing is close, by a straight connection otherwise, or by their chord.

#include "usrcl/geometric2/polyarc2.h"

namespace cutils {

// Replaces every arc of the chain shorter than the threshold whose bulge is at most 0.01 in
// magnitude. The threshold is also the largest distance of a crossing from the start of the
// following line. The result keeps the source's flags; every kept line contributes both its
// end points, so joints between lines appear as two equal vertices. Returns the number of
// short flat arcs for which a crossing of the neighbouring lines was computed.
int geom_reduce_short_arcs(const usrcl::geometric::dpolyarc2& source, const double& threshold,
                           usrcl::geometric::dpolyarc2& result);

} // namespace cutils
