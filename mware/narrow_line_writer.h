#pragma once

// The found narrow-path lines (narrow_line_search.h) as tool paths on a target layer, the
// machining-line layer of the same side: drawn with a circular aperture of the tool's diameter
// (the board's own, or one added to its aperture table), joined into paths and lengthened at
// their open ends by the ends' tags, and added in one undo step.

#include "mware/mware_basis.h"
#include "mware/prop_cad.h"

#include "usrcl/io/utils_geom.h"

#include <vector>

namespace mware {

// The D code an aperture table without apertures starts from.
constexpr int kFirstApertureNumber = 10;

// The index of the board's circle aperture of exactly the diameter in `table`, appended (number
// one above the largest) when there is none; true when appended.
bool ProvideToolAperture(std::vector<cutils::TAperture>& table, double diameter, int& index);

// Adds the lines to layer `layer_handle` of board `board_handle` as paths (joining thresholds
// `join` for ends that become one point and `crossing` for ends of crossing lines; open ends
// tagged -1 lengthened by half the diameter, those tagged 2 by `extension`). The aperture's
// index goes to `aperture_index`; a new aperture is written into the snapshot and the document
// before the undo step opens. 0, nothing changed, when the lines are empty or no board has the
// handle; else 1.
int AddNarrowPathLines(mware_basis& db, TProp_Cad& props, int& board_handle, int& layer_handle,
                       double& join, double& crossing, double& tool_diameter,
                       const std::vector<cutils::TutilsLine>& lines, double& extension,
                       int& aperture_index);
// The same into the database's own snapshot: a new aperture is written back in one change.
int AddNarrowPathLines(mware_basis& db, int board_handle, int layer_handle, double join,
                       double crossing, double tool_diameter,
                       const std::vector<cutils::TutilsLine>& lines, double extension,
                       int& aperture_index);

} // namespace mware
