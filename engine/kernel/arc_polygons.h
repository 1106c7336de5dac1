#pragma once

// An arc replaced by a polygon of n + 1 points from its start to its end: the outer polygon,
// whose sides touch the arc so that it encloses the arc's sweep, and the inner polygon, whose
// points lie on the arc. An arc without radius (never completed) gives start, chord middle, end.

#include "engine/element/kernel_base.h"

#include <cstdint>

// points: room for n + 1 (3 for an arc without radius). *count is 0 for a null arc or n below
// 2 (outer) or 1 (inner).
void arc_outer_polygon(const arc_t* arc, int32_t n, int32_t* count, pt_t* points);
void arc_inner_polygon(const arc_t* arc, int32_t n, int32_t* count, pt_t* points);
void arc_outer_polygon_ccw(const arc_t* arc, int32_t n, pt_t* points);
void arc_inner_polygon_ccw(const arc_t* arc, int32_t n, pt_t* points);
void arc_outer_polygon_cw(const arc_t* arc, int32_t n, pt_t* points);
void arc_inner_polygon_cw(const arc_t* arc, int32_t n, pt_t* points);
// Where the tangents at the angles a and b meet.
void arc_tangent_corner(const arc_t* arc, double a, double b, pt_t* out);
