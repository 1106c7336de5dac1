#pragma once

// The narrow-path conversion search: for one etched copper layer and one tool, the centre
// lines along which a tool of that diameter (within the tolerance) runs through the gaps
// between copper: straight lines between facing parallel edges and arcs in ring gaps between
// concentric arc edges. The thin-tool gap conversion turns them into tool paths on the
// machining-line layer (narrow_line_writer.h); the isolation conversion uses them itself.
//
// The layer's outline contours are prepared as for the narrow-path view search
// (narrow_contours.h); the partners of each edge come from the layer's edge tree, so the work
// grows with the number of close edge pairs, not with the square of the layer's size.
// Progress and cancel go through the user services; at the narrow-path debug level 2 the
// progress window stays hidden and the examined edges are traced (narrow_debug_level.h).

#include "mware/mware_basis.h"
#include "mware/narrow_line_work.h"

#include "usrcl/io/utils_geom.h"

#include <vector>

namespace mware {

// The search over the prepared contours, appending to `lines`; the progress label names the
// diameter in the display unit of `metric` (the main window's unit item: 0 inch, else mm).
// False when the user cancelled; the lines found until then stay.
bool SearchNarrowPathLines(const TNarrowContours& layer, const TNarrowTool& tool,
                           std::vector<cutils::TutilsLine>& lines, int metric = 1,
                           TNarrowLineStats* stats = nullptr);

// The whole search on the layer with the handles: appends the found lines (tool diameter and
// tolerance in millimetres). A layer without contours or extents gives no line and no message.
// True when `lines` is empty afterwards.
bool FindNarrowPathLines(mware_basis& db, int& board_handle, int& layer_handle,
                         double& tool_diameter, double& tolerance,
                         std::vector<cutils::TutilsLine>& lines, int metric = 1,
                         TNarrowLineStats* stats = nullptr);

} // namespace mware
