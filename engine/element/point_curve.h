#pragma once

// A point against arcs and circles: where a point on an arc's circle falls relative to the arc,
// and the distance from a point to an arc or a circle line with the pair of nearest points.
//
// Position codes against an arc: 0 on its sweep, 1 at the start, 2 at the end (within 1e-6),
// 3 off the sweep nearer the start, 4 nearer the end. An arc whose radius is not above 0
// stands for its chord and takes the segment codes (7 included).
//
// Pair convention: the vector receives the query point first, then the nearest point.

#include "engine/element/point_vector.h"

#include <cstdint>

void arc_point_where(double px, double py, arc_t arc, int32_t* out);
void qvsct_pt_arc_distance(pt_t p, arc_t arc, double* out, ptvec_t* vec);
void qvsct_pt_arc_distance_value(pt_t p, arc_t arc, double* out);
// A radius not above 0 fails with 0xF001 (distance 0, vector untouched).
[[nodiscard]] int32_t qvsct_pt_circle_distance(pt_t p, circle_t circle, double* out, ptvec_t* vec);
[[nodiscard]] int32_t qvsct_pt_circle_distance_value(pt_t p, circle_t circle, double* out);
// |distance from the centre - radius|, whatever the radius.
void pt_circle_distance(pt_t p, circle_t circle, double* out);
// 0 on the circle (1e-6), 6 farther out than twice the radius from the centre, else 5.
void circle_point_where(pt_t p, circle_t circle, int32_t* out);
// Empties the vector and puts the two points in this order (null vector: nothing).
void ptvec_set_pair(ptvec_t* vec, pt_t first, pt_t second);

// The angular span of an arc as arc_point_distance walks it: counter-clockwise from *lo to *hi
// (lo in [0, 2pi), hi not below lo; an arc drawn clockwise is walked from its end). Bounds on
// that distance rely on walking exactly the same span.
void arc_ccw_span(arc_t arc, double* lo, double* hi);

// Distance from a point to an arc: 0 at an end, the radial distance on the sweep, otherwise the
// distance to the nearer end. A radius not above 0 measures to the chord; a closed arc is its
// whole circle.
void arc_point_distance(pt_t p, arc_t arc, double* out);
