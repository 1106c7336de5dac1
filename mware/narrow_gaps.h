#pragma once

// Gap measurement between the edges of two prepared contours (narrow_contours.h): the three
// measuring routines ask the candidate generators of Utils/narrow_gap_candidates.h where the
// edges come closest, keep the candidates whose width lies strictly between the bounds and that
// do not run through copper, and append them to the candidate arrays with the box of the two
// edges and the pattern handles of both sides. Lengths are millimetres.

#include "mware/narrow_contours.h"

#include "usrcl/io/utils_geom.h"

#include <limits>
#include <utility>
#include <vector>

namespace mware {

// The kept candidates of one contour's pass (or of a piece of a long contour), parallel.
struct TNarrowCandidates {
    std::vector<cutils::TutilsLine> area_boxes; // minimum to maximum corner
    std::vector<double> widths;
    std::vector<cutils::TutilsLine> segments; // from side A to side B
    std::vector<std::pair<long, int>> side_a;
    std::vector<std::pair<long, int>> side_b;
    // The narrowest gap between two patterns appended so far. The pass keeps only the narrowest
    // of those (the first of equal widths), so the measures append only narrower ones and test
    // no other for copper: most of a layer's candidates lie between patterns that touch, their
    // gaps through copper, and the copper test is the dearest part of a measure.
    double narrowest_between = std::numeric_limits<double>::infinity();

    std::size_t size() const { return widths.size(); }
};

// One edge of one contour.
struct TNarrowEdge {
    int contour = 0;
    int edge = 0;
};

struct TNarrowBounds {
    double lower = 0.0;
    double upper = 0.0;
};

// Both edges are lines.
void MeasureLineLineGap(const TNarrowContours& layer, TNarrowEdge first, TNarrowEdge second,
                        TNarrowBounds bounds, TNarrowCandidates& out);
// The first edge is the line, the second the arc.
void MeasureLineArcGap(const TNarrowContours& layer, TNarrowEdge line, TNarrowEdge arc,
                       TNarrowBounds bounds, TNarrowCandidates& out);
// Both edges are arcs.
void MeasureArcArcGap(const TNarrowContours& layer, TNarrowEdge first, TNarrowEdge second,
                      TNarrowBounds bounds, TNarrowCandidates& out);

// Whether the gap segment runs through copper: it meets a stroke or flash, or copper of a region
// that no clear region after it frees again. Region and round-flash outlines are tested with
// the segment shortened by 5 per cent at each end (its ends lie on them).
bool IsGapObstructed(const TNarrowContours& layer, const cutils::TutilsLine& gap);

// For a gap between two stretches of one outline: whether the circle on the gap segment as
// diameter keeps clear of the outline's other edges. A chord across a curve of the outline (the
// clearance round a pad, drawn as many short edges, or a seam where a region runs out to a hole
// and back) has the outline between its ends inside that circle: a tool of the gap's width
// passes there, the copper turning away from it.
bool IsGapDiscClear(const TNarrowContours& layer, int contour, const cutils::TutilsLine& gap,
                    double width);

// Whether the gap segment is one of the contour's own line edges (either way round).
bool IsGapOwnEdge(const cutils::TutilsLine& gap, const std::vector<cutils::TutilsPath>& edges);

} // namespace mware
