#pragma once

// The outline of a CAD pattern handed out as exchange records: its edges as TutilsLine segments
// and arcs, or as edge paths (one TutilsPath per edge: two point vertices for a segment, one arc
// vertex for an arc). Edges shorter than 0.001 are left out.

#include "usrcl/geometric2/edge2.h"
#include "usrcl/io/utils_geom.h"

#include <vector>

namespace cutils {

// Appends the edge as a segment or arc line unless it is shorter than 0.001 (or an arc without
// sweep); true when it was appended.
bool append_edge_line(const usrcl::geometric::dedge2& edge, std::vector<TutilsLine>& lines);

// The edge path of a segment or arc line.
TutilsPath edge_path(const TutilsLine& line, int story);

// Appends the outline edges of the pattern (any pattern of the CAD model: edges() and story());
// true when `lines` is not empty afterwards.
template <class Pattern>
bool pattern_to_lines(const Pattern& pattern, std::vector<TutilsLine>& lines) {
    const auto& edges = pattern.edges();
    lines.reserve(lines.size() + edges.size());
    for (const auto& edge : edges)
        append_edge_line(edge, lines);
    return !lines.empty();
}

// Appends one edge path per kept edge, each carrying the pattern's story; false, paths
// unchanged, when no edge was kept.
template <class Pattern>
bool pattern_to_paths(const Pattern& pattern, std::vector<TutilsPath>& paths) {
    std::vector<TutilsLine> lines;
    if (!pattern_to_lines(pattern, lines))
        return false;
    for (const TutilsLine& line : lines)
        paths.push_back(edge_path(line, pattern.story()));
    return true;
}

} // namespace cutils
