#pragma once

// The minimum distance between two arcs, or an arc and a circle line, with the pair of nearest
// points (point of the first element, point of the second; meeting points twice). A case split
// on the carrying circles (apart, crossing, touching, nested), each testing whether the arcs
// face each other along the line of centres, with the four end distances as the fallback.

#include "engine/element/point_vector.h"

#include <cstdint>

[[nodiscard]] int32_t qvsct_arc_arc_distance(arc_t a, arc_t b, double* out, ptvec_t* vec);
[[nodiscard]] int32_t qvsct_arc_arc_distance_value(arc_t a, arc_t b, double* out);
[[nodiscard]] int32_t qvsct_arc_arc_apart_distance(arc_t a, arc_t b, double* out, ptvec_t* vec);
// These two return 1 when they decided (the result is written), else 0.
int qvsct_arc_arc_inner_distance(arc_t a, arc_t b, double* out, ptvec_t* vec);
int qvsct_arc_arc_tangent_distance(arc_t a, arc_t b, double* out, ptvec_t* vec);
void qvsct_arc_arc_points_twice(arc_t a, arc_t b, ptvec_t* vec);
// A circle radius not above 0 fails with 0xF002.
[[nodiscard]] int32_t qvsct_arc_circle_distance(arc_t arc, circle_t circle, double* out,
                                                ptvec_t* vec);
[[nodiscard]] int32_t qvsct_arc_circle_distance_value(arc_t arc, circle_t circle, double* out);
// The point of the arc's circle nearest to the circle line (static) and its distance; returns
// 1 when the two circles cross.
int qvsct_arc_circle_nearest(const arc_t* arc, const circle_t* circle, pt_t** out,
                             double* distance);
