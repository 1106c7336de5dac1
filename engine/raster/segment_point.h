#pragma once

// Whether a point found on a segment's carrier lies on the segment as the kernel's position
// codes tell it (seg_point_where, a code below 3): at an end within the axis tolerance on both
// axes, or within the segment's extent (on one axis only, strictly, where the segment is flat on
// the other). The rebuild's own intersections of lines with arcs and of the scan line with
// circles keep the points the kernel keeps.

#include "engine/element/elem_box.h"
#include "engine/element/elem_records.h"

#include <cmath>

// The kernel's tolerance of points on one axis.
constexpr double RSEG_AXIS_EPS = 1e-6;

inline bool rseg_point_on(const line_t& seg, pt_t p) {
    const double sx = seg.start.x, sy = seg.start.y, ex = seg.end.x, ey = seg.end.y;
    if (std::fabs(sx - p.x) < RSEG_AXIS_EPS && std::fabs(sy - p.y) < RSEG_AXIS_EPS)
        return true;
    if (std::fabs(ex - p.x) < RSEG_AXIS_EPS && std::fabs(ey - p.y) < RSEG_AXIS_EPS)
        return true;
    // std::fmin and std::fmax as the kernel takes them (box_min, box_max: the same values).
    const double xmin = box_min(sx, ex);
    const double xmax = box_max(sx, ex);
    const double ymin = box_min(sy, ey);
    const double ymax = box_max(sy, ey);
    const bool flat_x = std::fabs(sx - ex) < RSEG_AXIS_EPS;
    const bool flat_y = std::fabs(sy - ey) < RSEG_AXIS_EPS;
    if (!flat_x && !flat_y)
        return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
    if (!flat_x)
        return xmin < p.x && p.x < xmax;
    return ymin < p.y && p.y < ymax;
}
