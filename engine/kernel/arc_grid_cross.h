#pragma once

// An arc as a polyline whose vertices are the points where it crosses the lines of a square
// grid (x = k * step and y = k * step, anchored at 0), together with its ends and the points
// where it passes the axes through its centre. The polygon merge works on such polylines.
// Coordinates are worked in micro-units and emitted in mm.

#include "engine/element/kernel_base.h"

#include <cstdint>

// *count points from the arc's start to its end into pts (null counts only); points within
// 1e-6 of the previous one are dropped. A step that rounds to no micro-unit is refused (0xF001).
[[nodiscard]] int32_t arc_grid_cross_pts(const arc_t* arc, double step, uint32_t* count, pt_t* pts);
