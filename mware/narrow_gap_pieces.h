#pragma once

// From the candidate centre line between two facing straight copper edges to the tool-path
// pieces that may really be cut: the candidate is split where it runs through copper, the cut
// ends are pulled back by half the tool, pieces that repeat a line already found are dropped,
// and every piece is tested against the other copper edges near it, shortened at an end where
// the tool would touch copper there, or the whole pair rejected where it would cut copper
// elsewhere.

#include "mware/narrow_gaps.h"
#include "mware/narrow_line_work.h"

#include "usrcl/io/utils_geom.h"

#include <vector>

namespace mware {

// A point of the crossing list of one piece.
struct TXYCood {
    double x = 0;
    double y = 0;
    int inside = 0; // 1 when the span that starts here lies in copper
};

// Inserts the point in order of distance from the list's first point; between the two points
// of a list that holds only a piece's start and end.
void InsertCrossingPoint(std::vector<TXYCood>& list, const TXYCood& point);

// The stretches of the candidate that lie outside copper, in order along it, each end cut at
// copper pulled back by half the diameter (tag kNarrowEndCut) and the candidate's own ends
// keeping their tags; stretches too short to hold the pull-back are dropped. False when no
// part of the candidate lies outside copper.
bool ClipGapLineToFreeSpace(const TNarrowContours& layer, const cutils::TutilsLine& candidate,
                            double diameter, std::vector<cutils::TutilsLine>& pieces);

// The pieces of the pair of straight edges outer and partner that may be cut, into `pieces`
// (empty on entry). True when the pair yields its pieces (there may be none); false when the
// pair is rejected as a whole.
bool AcceptParallelGapLines(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                            const TNarrowTool& tool, const TNarrowLineResults& found,
                            std::vector<cutils::TutilsLine>& pieces);

} // namespace mware
