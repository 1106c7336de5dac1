#pragma once

// The minimum distance between a segment and an arc or a circle line (not the disc: a segment
// inside a circle lies at a positive distance from it), with the pair of nearest points
// (point of the segment, point of the curve), or each meeting point twice when they meet.

#include "engine/element/point_vector.h"

#include <cstdint>

[[nodiscard]] int32_t qvsct_line_arc_distance(line_t seg, arc_t arc, double* out, ptvec_t* vec);
[[nodiscard]] int32_t qvsct_line_arc_distance_value(line_t seg, arc_t arc, double* out);
// A radius not above 0 fails with 0xF002.
[[nodiscard]] int32_t qvsct_line_circle_distance(line_t seg, circle_t circle, double* out,
                                                 ptvec_t* vec);
[[nodiscard]] int32_t qvsct_line_circle_distance_value(line_t seg, circle_t circle, double* out);
// Empties the vector and adds each of the n points twice (null vector: nothing).
void ptvec_set_twice(ptvec_t* vec, int32_t n, const pt_t* pts);
