#pragma once

// The tool path in a ring gap between two concentric arc edges of copper (a pad or via ring,
// an arc-shaped track, a circular flash and the copper round it): when the gap between the two
// facing copper boundaries has the width of the tool, the arc along its middle over the angles
// both edges share, unless it repeats an arc already found, runs through copper, or comes too
// near another concentric copper arc.

#include "mware/narrow_gaps.h"
#include "mware/narrow_line_work.h"

#include "usrcl/io/utils_geom.h"

namespace mware {

// The width of the gap between arc edge `outer` and arc edge `partner` (their centres agree
// within 0.001) and its middle radius, from the copper the two contours stand for: the inner
// boundary of the one farther out and the outer boundary of the one farther in, each a
// stroke's centre-line radius less or plus its pen, a flash's radius or a region's edge. False
// when the edges are not those two boundaries (the gap would lie in copper).
bool RingGapWidth(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                  double& width, double& middle);

// Whether the arc record runs through copper: it crosses a copper edge, or lies in copper.
bool IsRingArcObstructed(const TNarrowContours& layer, const cutils::TutilsLine& arc,
                         TNarrowEdge outer, TNarrowEdge partner);

// The arc in the ring gap of the two edges, its margins holding the diameter; both end tags
// kNarrowEndCut when the two edges cover the same angles. False when the gap is not of the
// tool's width, the edges share no angle, or the arc is not to be cut.
bool BuildRingGapArc(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                     const TNarrowTool& tool, const TNarrowLineResults& found,
                     cutils::TutilsLine& arc);

} // namespace mware
