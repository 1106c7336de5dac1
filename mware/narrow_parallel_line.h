#pragma once

// The candidate tool path between two straight copper edges that run parallel (the same way or
// opposite ways) at the width of the tool: each end point of either edge is dropped as a
// perpendicular onto the other edge, and where the foot lands on that edge across a clear view
// of the gap, the middle of the perpendicular (or of a pair of facing end points) becomes a
// candidate end of the centre line. Exactly two candidate ends give the line; the clipping
// against copper follows (narrow_gap_pieces.h).

#include "mware/narrow_gaps.h"
#include "mware/narrow_line_work.h"

#include "usrcl/io/utils_geom.h"

namespace mware {

// One candidate end of the centre line.
struct Tmidpoint_rc {
    double x = 0, y = 0;   // the candidate point
    double x2 = 0, y2 = 0; // a second candidate point, when two_points is set
    bool two_points = false;
    int end_tag = kNarrowEndUnset; // kNarrowEndCut, kNarrowEndFoot, or unset for two points
};

// Where the foot F of a perpendicular lies on the edge P0-P1 that received it, for the tool's
// reach d + t and the state s (0, 1 or 2): 1 within reach of P0 (pair the dropped point with
// P0), 2 within reach of P1, 3 central with both ends in reach, 0 or 4 use the foot itself.
int ClassifyFootOnEdge(const cutils::TutilsVertex& p0, const cutils::TutilsVertex& p1, double fx,
                       double fy, const TNarrowTool& tool, int s);

// The centre line between the outer edge (a0 to a1) and the partner edge (b0 to b1), both
// straight; its margins hold the diameter and its end tags tell how each end was found. False
// when the edges are not parallel (within 0.001 rad), a perpendicular that lands is not of the
// tool's width (within the tolerance and 0.0001) or runs through another edge of either
// contour, or the candidates do not make exactly one line.
bool BuildParallelGapLine(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                          const TNarrowTool& tool, cutils::TutilsLine& line);

} // namespace mware
