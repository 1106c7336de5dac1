#pragma once

// Merging two elements of one kind into one: collinear lines that together form one segment,
// arcs of (nearly) one circle that overlap or cover each other, coinciding circles. The contour
// merge uses it to drop duplicated and overlapping pieces.
//
// Every test compares a distance strictly below tolerance + 1e-6. The answer is one of the two
// inputs when that one already covers both, a new temporary element (rotating pools), or null.

#include "engine/element/kernel_base.h"

#include <cstdint>

// *out: a, b, a temporary element, or null (mixed kinds and kinds other than line, arc and
// circle never merge). Null out or element: 0xF001.
[[nodiscard]] int32_t elem_merge(const elem_t* a, const elem_t* b, double tol, const elem_t** out);

// The record forms: *out is a, b, a static or temporary record, or null.
[[nodiscard]] int32_t line_merge(const line_t* a, const line_t* b, double tol, const line_t** out);
[[nodiscard]] int32_t arc_merge(const arc_t* a, const arc_t* b, double tol, const arc_t** out);
[[nodiscard]] int32_t circle_merge(const circle_t* a, const circle_t* b, double tol,
                                   const circle_t** out);
// Mixed pairs: *out is always null.
[[nodiscard]] int32_t line_arc_merge(const line_t* line, const arc_t* arc, double tol,
                                     const void** out);
[[nodiscard]] int32_t line_circle_merge(const line_t* line, const circle_t* circle, double tol,
                                        const void** out);
[[nodiscard]] int32_t arc_circle_merge(const arc_t* arc, const circle_t* circle, double tol,
                                       const void** out);

// The segment from the lowest to the highest of the four ends, along x when the ends spread
// wider in x than in y, otherwise along y (a static record).
const line_t* line_merge_span(const line_t* a, const line_t* b);
// The arc over the union of two overlapping arcs (a temporary record, or the whole circle when
// together they close it); null when they do not overlap or share an end point.
const arc_t* arc_merge_span(const arc_t* a, const arc_t* b);
// 1 when b's start, middle point and end lie on a's sweep within tolerance + 1e-6.
int arc_covers(const arc_t* a, const arc_t* b, double tol);
// 1 when both ends agree within 1e-6, in the same or the opposite order.
int line_same_ends(const line_t* a, const line_t* b);
int arc_same_ends(const arc_t* a, const arc_t* b);
