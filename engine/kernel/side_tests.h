#pragma once

// A point against an element: the side of a line or an arc it lies on, the signed crossing of a
// downward or leftward ray from it with a piece (the building block of winding counts), the
// distance to the infinite line of a segment, and the crossing of two straddling segments.

#include "engine/element/kernel_base.h"
#include "engine/element/point_vector.h"

#include <cstdint>

// +1 left of the element's direction, -1 right, 0 on it or for kinds other than line, arc and
// circle.
void geo_side(const elem_t* elem, pt_t p, int32_t* out);
void line_side(const line_t* line, pt_t p, int32_t* out);
void line_side_tol(const line_t* line, pt_t p, double tol, int32_t* out);
// Inside the circle is the left of a counter-clockwise arc.
void arc_side(const arc_t* arc, pt_t p, int32_t* out);
// 1 left, 0 right, -1 when the cross product is below tol in magnitude.
void pt_line_side_tol(const pt_t* p, const line_t* line, int32_t* out, double tol);
// Distance to the infinite line carried by the segment (to its start when it is shorter than
// tol on both axes); with a vector, the point and its foot.
void pt_line_dist(const pt_t* p, const line_t* line, double* out, double tol);
void pt_line_nearest(const pt_t* p, const line_t* line, double* out, ptvec_t* vec, double tol);

// +1 or -1 by the piece's sense when it passes at or below the point at the point's x (a
// vertex shared by two pieces counts once, for the piece ending there with its larger x), else
// 0; *out: the piece's y there, or the point's y + 1.
int32_t ray_down_crossing(const pt_t* p, const elem_t* piece, double* out);
// The same for the leftward ray.
int32_t ray_left_crossing(const pt_t* p, const elem_t* piece, double* out);
void elem_y_at_x(const elem_t* elem, const pt_t* p, double* out);
void elem_x_at_y(const elem_t* elem, const pt_t* p, double* out);
// A static line holding the element's two ends.
const line_t* elem_ends_static(const elem_t* elem);

// The crossing of two segments that straddle each other (count 0 when an end lies on the other
// segment's line within tol or when they merely touch).
void seg_cross_point(line_t a, line_t b, int32_t* count, pt_t* point, double tol);
