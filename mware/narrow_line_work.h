#pragma once

// What the narrow-path conversion search shares between its steps: the tool it looks for gaps
// of, the lines found so far with a box tree for the repeat tests, and the contours that take
// part in no pair.
//
// A found line is a TutilsLine whose margins both hold the tool diameter: straight (radius 0)
// from points[0] to points[1], or an arc about points[0] with its start and end angle in
// points[1].x and .y and its radius in `radius`. Each end's vertex tag tells how the end was
// made (the joining of the lines into tool paths lengthens the ends by it).

#include "mware/narrow_contours.h"

#include "Utils/edge_box_tree.h"

#include "usrcl/io/utils_geom.h"

#include <cstddef>
#include <vector>

namespace mware {

// End tags of found lines.
constexpr int kNarrowEndUnset = -1;
constexpr int kNarrowEndCut = 1;  // cut back, or taken from an end point of a copper edge
constexpr int kNarrowEndFoot = 2; // at the foot of a perpendicular

struct TNarrowTool {
    double diameter = 0.0;
    double tolerance = 0.0;
    // How far apart two copper edges may be to hold the tool.
    double reach() const { return diameter + tolerance; }
};

// What one search looked at, for benches and tests.
struct TNarrowLineStats {
    std::size_t contours = 0;
    std::size_t pairs_tested = 0;   // contour pairs given to the pair filter
    std::size_t pairs_accepted = 0; // of them, pairs scanned edge by edge
    std::size_t edge_pairs = 0;     // edge pairs handed to the line and arc builders
    std::size_t lines = 0;          // lines found
};

// The found lines (the caller's vector, appended to) and a box tree over them.
class TNarrowLineResults {
public:
    // Lines already in the vector count as found.
    explicit TNarrowLineResults(std::vector<cutils::TutilsLine>& lines);

    void append(const cutils::TutilsLine& line);
    // The indexes of the lines whose boxes come within `grow` of the box, ascending.
    void near(const cutils::TutilsLine& box, double grow, std::vector<unsigned>& out) const;
    const std::vector<cutils::TutilsLine>& lines() const { return lines_; }

private:
    std::vector<cutils::TutilsLine>& lines_;
    edge_boxes::tree tree_;
};

// The box of a found line: its end points, or an arc's whole circle.
cutils::TutilsLine narrow_line_box(const cutils::TutilsLine& line);

// A straight stroke segment shorter than half the tool: it takes part in no pair.
bool IsShortNarrowContour(const TNarrowContours& layer, int contour, const TNarrowTool& tool);

} // namespace mware
