#pragma once

// Two circle lines (not discs): their intersection points, relation and minimum distance with
// the pair of nearest points. Arc pairs first intersect the circles that carry them.

#include "engine/element/point_vector.h"

#include <cstdint>

// Status returned, without being recorded as an engine error, when the two circles coincide.
constexpr int32_t QVSCT_SAME_CIRCLE = 0xF106;

// Up to two points; the first lies left of the direction from the first centre to the second.
// A radius not above 0 fails with 0xF001; coinciding circles give QVSCT_SAME_CIRCLE, count 0.
[[nodiscard]] int32_t qvsct_circle_circle_points(circle_t a, circle_t b, int32_t* count,
                                                 pt_t points[2]);
[[nodiscard]] int32_t qvsct_circle_circle_boxes(circle_t a, circle_t b, int32_t* relation);
// 0 when the circles have a common point, 2 otherwise (coinciding circles included).
[[nodiscard]] int32_t qvsct_circle_circle_relation(circle_t a, circle_t b, int32_t* code);
// Distance between the circle lines; a radius not above 0 gives 0xF002.
[[nodiscard]] int32_t qvsct_circle_circle_distance(circle_t a, circle_t b, double* out,
                                                   ptvec_t* vec);
[[nodiscard]] int32_t qvsct_circle_circle_distance_value(circle_t a, circle_t b, double* out);
