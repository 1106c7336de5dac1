#pragma once

// The two constructors of the arc record (from start, end, centre and direction; through three
// points) and the conversion of an arc into a polyline.
//
// Point lists are caller-owned arrays with a separate count; passing no array counts only, so
// a caller may count first and fill second.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Fills the whole record: normalised angles, the smaller of the two centre distances as the
// radius, the middle point (the point opposite the start for a closed arc). A bad direction or
// an end at the centre gives 0xF001 with the record holding radius -1, angles 0, mid = start.
[[nodiscard]] int32_t arc_make(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* out);
// arc_make with the ends' directions about the centre already found: `arc_make_directed`, inline
// (arc_directed.h).
// arc_make without the middle point (left at the start, as on failure): the same ends, radius
// and angles, bit for bit, for measures that read nothing else (lengths along the arc).
[[nodiscard]] int32_t arc_make_ends(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* out);
// The arc through three points; the middle point is stored as given and the angles are not
// normalised. On failure the record holds centre = start, radius -1, dir +1, angles 0.
[[nodiscard]] int32_t arc_from_3pts(pt_t start, pt_t middle, pt_t end, arc_t* out);

// Polyline whose inner points lie on multiples of the step counted from angle 0, so that arcs
// on one circle share their points. A step below 1e-6 becomes pi/32. Runs from start to end.
void arc_to_points(const arc_t& arc, double step, int32_t* count, pt_t* points);
// arc_to_points built in the processor's AVX encodings (the same operations, the same points bit
// for bit), for a caller that knows the processor has them; the plain walk elsewhere.
void arc_to_points_vex(const arc_t& arc, double step, int32_t* count, pt_t* points);
[[nodiscard]] int32_t arc_to_points_n(arc_t arc, int32_t n, int32_t* count, pt_t* points);
// Polyline with steps counted from the start angle; a record with a negative radius gives its
// two ends. A step that normalises to 0 is refused with 0xF001.
[[nodiscard]] int32_t arc_to_points_rel(arc_t arc, double step, int32_t* count, pt_t* points);
[[nodiscard]] int32_t arc_to_points_rel_n(arc_t arc, int32_t n, int32_t* count, pt_t* points);

// Appends p at index (points may be null to count only) and returns the new count. A point
// within 2.01e-6 of the previously pushed one replaces the last stored point instead. Index 0
// starts a new list.
int32_t pts_push(pt_t* points, pt_t p, int32_t index);
void pts_reverse(int32_t n, pt_t* points);
