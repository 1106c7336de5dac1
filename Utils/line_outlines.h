#pragma once

// Filled outline pieces of a stroked line-and-arc path: a quadrilateral around every straight
// edge, a ring sector around every arc edge (butt end mode only), and a mitre corner piece at
// each joint between two straight edges, so that the union of the pieces covers the stroke.
// The pieces are not merged; overlapping pieces are normal.

#include "usrcl/geometric2/polyarc2.h"

#include <list>

namespace cutils {

// End modes: how far a straight edge's piece reaches beyond its end points, and whether arcs
// are outlined.
constexpr int kEndsByStartWidth = 0; // by the edge's start half-width; arcs skipped
constexpr int kEndsByWidth = 1;      // by the half-width; arcs skipped
constexpr int kButtEnds = 2;         // not at all; arcs outlined

// The first edge has start_half_width at its start and half_width at its end, every later edge
// half_width throughout. Every piece is appended to `pieces` as a closed, filled polyarc2.
void polyoutlines(const usrcl::geometric::dpolyarc2& path,
                  std::list<usrcl::geometric::dpolyarc2>& pieces, const double& start_half_width,
                  const double& half_width, const int& end_mode);

} // namespace cutils
