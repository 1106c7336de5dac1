#pragma once

// The straight bevel that joins two lines meeting (or meeting when lengthened) at a corner:
// candidates of the first line cut back or lengthened, the bevel at a fixed angle to it, and
// the second line from where the bevel meets it.

#include "usrcl/geometric2/line2.h"

#include <array>
#include <vector>

namespace mware {

using bevel_lines = std::array<usrcl::geometric::dline2, 3>; // first line, bevel, second line

// The segment from `start` through `through` made `change` longer (shorter when negative);
// false when the two points are one.
bool extend_segment_by(const usrcl::geometric::dpoint2& start,
                       const usrcl::geometric::dpoint2& through, double change,
                       usrcl::geometric::dline2& out);

// The crossing of the two infinite lines, taken on the first; false when they are parallel.
bool lines_cross_point(const usrcl::geometric::dline2& a, const usrcl::geometric::dline2& b,
                       usrcl::geometric::dpoint2& out);

// One bevel: the first line P-Q runs towards the corner, the second R-S away from it; the
// bevel starts at the signed distance `s` from the corner along the first line (before it for
// s < 0) and leaves it at `angle`, turned towards the second line.
bool bevel_candidate(const usrcl::geometric::dline2& first, const usrcl::geometric::dline2& second,
                     const usrcl::geometric::dpoint2& corner, double s, double angle,
                     bevel_lines& out);

// Up to two candidates (the bevel starting `distance` before the corner, then `distance`
// beyond it) for the lines picked at the two points; false when there is none.
bool corner_bend_candidates(usrcl::geometric::dline2 first, usrcl::geometric::dline2 second,
                            const usrcl::geometric::dpoint2& pick1,
                            const usrcl::geometric::dpoint2& pick2, double distance, double angle,
                            std::vector<bevel_lines>& out);

} // namespace mware
