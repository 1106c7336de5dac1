#pragma once

// Holding gaps on a board outline: the router leaves short uncut webs on the outline so that
// the board stays in its panel until it is broken out. Each line or arc of the outline long
// enough for it becomes separate cutting paths with one gap (or two on long elements) between
// them; the uncut web left once the tool's radius is taken off each cut end is the gap value.

#include "usrcl/io/utils_geom.h"

#include <vector>

namespace mware {

// Appends the cutting paths of every element of path to out, each element starting a path of
// its own. Elements shorter than four tool diameters stay whole; lines longer than split_length
// (arcs from split_length on) get two gaps, the others one; a full circle gets two, at its top
// and bottom. False when a gap does not fit the piece it is cut from; out keeps what was
// appended so far.
bool SplitOutlineForGaps(const cutils::TutilsPath& path, const double& split_length,
                         const double& gap, const double& tool_diameter,
                         std::vector<cutils::TutilsPath>& out);

} // namespace mware
