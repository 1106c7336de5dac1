#pragma once

// Two straight segments: where their carrying lines meet and how the result lies on the
// segments, their relation, their minimum distance with the pair of nearest points, and a
// parallel test.
//
// Intersection status (the flag form): 0 one point on both segments (or a shared end), 1
// collinear and overlapping (no point), 2 the lines cross outside at least one segment (the
// point is given), 3 parallel distinct lines or collinear without overlap (no point).

#include "engine/element/point_vector.h"

#include <cstdint>

void qvsct_line_line_points_flag(line_t a, line_t b, int32_t* count, pt_t* point, int32_t* status);
// Count 1 only when the point lies on both segments.
[[nodiscard]] int32_t qvsct_line_line_points(line_t a, line_t b, int32_t* count, pt_t* point);
// The crossing of the carrying lines with its position code on each segment.
[[nodiscard]] int32_t qvsct_line_line_points_where(line_t a, line_t b, int32_t* count, pt_t* point,
                                                   int32_t* where_a, int32_t* where_b);
// The shared end when it is the segments' only common point, else null. The result is a point
// of the calling thread's holding the first segment's own end, overwritten by its next call.
void qvsct_line_line_shared_end(line_t a, line_t b, pt_t** out);
[[nodiscard]] int32_t qvsct_line_line_boxes(line_t a, line_t b, int32_t* relation);
// The intersection status, or 2 when the boxes are apart.
[[nodiscard]] int32_t qvsct_line_line_relation(line_t a, line_t b, int32_t* code);
// Minimum distance; the vector gets (point of a, point of b), or a crossing point twice.
void qvsct_line_line_distance(line_t a, line_t b, double* out, ptvec_t* vec);
void qvsct_line_line_distance_value(line_t a, line_t b, double* out);
int qvsct_line_line_parallel(const line_t* a, const line_t* b);
