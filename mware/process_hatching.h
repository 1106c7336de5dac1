#pragma once

// Hatching (rub-out) of a process layer by tools: for one side of the board and a list of
// tools, tool after tool, the free stretches of parallel scan lines inside a region that keep
// away from the contours already on the side's process layer and from the paths of the tools
// that ran before, linked into zig-zag chains and appended to the process layer as patterns of
// story -1 drawn with the tool's pen. The region is a picked rectangle, the closed figures of
// the layers of one kind, or the ring outside the copper up to the outermost contour pass.

#include "mware/artwork_loading.h"
#include "mware/db_cad2.h"

#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/rect2.h"

#include <vector>

namespace mware {

// How a hatching run ended.
enum class hatch_status {
    done,
    cancelled,        // the progress callback asked to stop; the interrupted pass added nothing
    no_process_layer, // no process board, or no process layer of the side on it
    unknown_tool,     // a tool number that is not in the process board's aperture table
};

// Conditions of one run: tool numbers (apertures of the process board) in the order they cut,
// overlap ratio (0 to below 1), side (0 top, 1 bottom, 2 top then bottom) and direction angle
// (0 along x, pi/2 along y).
struct hatch_conditions {
    std::vector<int> tools;
    double overlap = 0.0;
    int side = 0;
    double angle = 0.0;
};

// The region is the rectangle (two corners, millimetres), running counter-clockwise.
hatch_status hatch_rect2(const hatch_conditions& conditions, const usrcl::geometric::drect2& rect,
                         db_cad2& model, const load_progress_callback& progress);
// The region is the polygon through the points (closed, turned counter-clockwise); fewer than
// three points or a polygon without area hatch nothing.
hatch_status hatch_in_polygon(const hatch_conditions& conditions,
                              const std::vector<usrcl::geometric::dpoint2>& points, db_cad2& model,
                              const load_progress_callback& progress);
// The region is the closed figures of every live layer of `layer_kind` on every board.
hatch_status hatch_area_layers(const hatch_conditions& conditions, int layer_kind, db_cad2& model,
                               const load_progress_callback& progress);
// The region is the outermost contour story already on the process layer.
hatch_status hatch_outer_story(const hatch_conditions& conditions, db_cad2& model,
                               const load_progress_callback& progress);

// The closed outlines of the live figures of every layer of `layer_kind` on every board, dark
// ones counter-clockwise and clear ones clockwise; nearly closed chains (ends within 0.001)
// are closed.
usrcl::geometric::dcomposite2 collect_area_region(const db_cad2& model, int layer_kind);

} // namespace mware
