#pragma once

// The circle through three points: centre and direction from a start, a middle and an end
// point, as arcs read from files or rebuilt after an edit are given.

#include "engine/element/kernel_base.h"
#include "engine/element/line_eq.h"

#include <cstdint>

// Centre and direction (+1 when the middle point comes before the end going counter-clockwise
// from the start). Start and end within 1e-6: the centre halfway between start and middle, +1.
// Collinear points fail with 0xF103.
[[nodiscard]] int32_t circle_from_3pts(pt_t start, pt_t middle, pt_t end, pt_t* centre,
                                       int32_t* dir);
// circle_from_3pts, also giving the start's and the end's angles about the centre as
// pt_angle_about gives them (not normalised), which the direction is found from: an arc
// through the three points needs them again. *angled is false where no angle was taken (start
// and end within 1e-6) or the call failed.
[[nodiscard]] int32_t circle_from_3pts_angled(pt_t start, pt_t middle, pt_t end, pt_t* centre,
                                              int32_t* dir, double* start_angle,
                                              double* end_angle, bool* angled);
[[nodiscard]] int32_t circumcentre(pt_t p1, pt_t p2, pt_t p3, pt_t* out);
// out = 1 when the third point lies at least 1e-6 from the segment of the two extreme points.
void pts3_not_collinear(pt_t p1, pt_t p2, pt_t p3, int32_t* out);
// The points of least and greatest x (y) as a segment, and the remaining point.
void pts3_x_extremes(const pt_t* p1, const pt_t* p2, const pt_t* p3, line_t* seg, pt_t* third);
void pts3_y_extremes(const pt_t* p1, const pt_t* p2, const pt_t* p3, line_t* seg, pt_t* third);
// The perpendicular bisector of p-q as a*x + b*y + c = 0.
[[nodiscard]] int32_t bisector_eq(pt_t p, pt_t q, line_eq_t* out);
