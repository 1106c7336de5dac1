#pragma once

// Position tests on points already known to lie on (or near) a line or a curve: where a point
// falls along a segment, a line's or an arc's coordinate at a given abscissa or ordinate, and
// the side of a point against an arc.
//
// Position codes along a segment: 0 within its extent, 1 at the start, 2 at the end (within
// 1e-6 on both axes), 3 before the start, 4 beyond the end, 7 none of these.

#include "engine/element/kernel_base.h"

#include <cstdint>

void seg_point_where(double px, double py, double sx, double sy, double ex, double ey,
                     int32_t* out);
// y of the line through the two points at x; returns 1 (out 0) for a vertical line, else 0.
int line_y_at_x(double x1, double y1, double x2, double y2, double x, double* out);
// The same with 1e-10 guards and exact values at the two ends.
int line_y_at_x_fine(double x1, double y1, double x2, double y2, double x, double* out);
// The coordinate on the arc's circle, on the branch where the middle of the chord lies.
void arc_y_at_x(const arc_t* arc, double x, double* out);
void arc_x_at_y(const arc_t* arc, double y, double* out);
// 1 on the left of the arc's direction of travel, 0 on the right, -1 on the circle (1e-6).
void arc_point_side(pt_t p, arc_t arc, int32_t* out);
