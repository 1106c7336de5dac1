#pragma once

// Exact integer geometry for the steps that must not drift: directions, the integer arc record
// and its constructor, where a point lies along a segment or an arc, distances from a point to
// a segment, an arc or a circle, point in polygon and side of a line. The unit is the record's
// own (1e-4 mm or micro-units); operations that pass through doubles treat values as
// micro-units, which only scales their tolerances.
//
// Position codes: 0 on the segment (inside its box) or the arc's sweep, 1 at the start, 2 at
// the end, 3 before the start (off the sweep nearer the start), 4 beyond the end (nearer the
// end), 7 none of these (segments only).

#include "engine/element/kernel_base.h"

#include <cstdint>

// Exact along the axes; otherwise atan2, not normalised. A zero vector fails with 0xF001.
[[nodiscard]] int32_t ivec_angle(int32_t dx, int32_t dy, double* out);
[[nodiscard]] int32_t ipt_angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out);
// Any direction value is stored; the radius comes from iarc_radius, `mid` from the sweep.
[[nodiscard]] int32_t iarc_make(const ipt_t* start, const ipt_t* end, const ipt_t* centre,
                                int32_t dir, iarc_t* out);
int32_t iarc_radius(const ipt_t* start, const ipt_t* end, const ipt_t* centre);
double iarc_point_angle(const ipt_t* point, const ipt_t* centre);
void ipt_polar_at_mm(const ipt_t* centre, int32_t radius, double angle, ipt_t* out);
void ipt_seg_where(ipt_t p, ipt_t s, ipt_t e, int32_t* out);
// Ends match within 2 units on each axis; a radius below 1 takes the segment codes.
void ipt_iarc_where(ipt_t p, iarc_t arc, int32_t* out);
void ipt_seg_distance(ipt_t p, ipt_t s, ipt_t e, int32_t* out);
void ipt_seg_distance_alt(ipt_t p, ipt_t s, ipt_t e, int32_t* out);
void ipt_iarc_distance(ipt_t p, iarc_t arc, int32_t* out);
// |distance to the centre - radius|; a radius not above 0 fails with 0xF001.
[[nodiscard]] int32_t ipt_circle_distance(ipt_t p, int32_t kind, ipt_t centre, int32_t radius,
                                          int32_t* out);
void icircle_point_where(ipt_t p, int32_t kind, ipt_t centre, int32_t radius, int32_t* out);
// 1 inside, -1 outside, 0 on the boundary; an open polygon is closed implicitly.
int ipt_in_polygon(ipt_t p, int32_t kind, int32_t count, const ipt_t* vertices);
void ipt_side(ipt_t p, ipt_t s, ipt_t e, int32_t* out);
