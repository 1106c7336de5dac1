#pragma once

// Where a point lies against a closed loop of lines and arcs: on it, inside or outside, by the
// winding sum along a vertical ray going down from the point. Arcs are walked as their quadrant
// parts, paths part by part; the loop's orientation decides which sign of the sum is inside.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

#include <cstdint>

// *out: 0 on the loop (or when the walk failed), 1 inside, 2 outside.
void loop_point_inside(loop_t* loop, pt_t p, int32_t* out);
// The signed sum of crossings; returns 1 when the point lies on an element (below 1e-10), or a
// failing step's status. *sum stays 0 until the walk completes.
[[nodiscard]] int32_t loop_crossings(const loop_t* loop, pt_t p, int32_t* sum);
[[nodiscard]] int32_t elem_crossings(const elem_t* elem, pt_t p, int32_t* out);
[[nodiscard]] int32_t piece_crossing(const elem_t* piece, pt_t p, int32_t* out);
void piece_ends(const elem_t* piece, const pt_t** start, const pt_t** end);
int piece_spans_point(const pt_t* start, const pt_t* end, pt_t p);
[[nodiscard]] int32_t piece_crossing_at(const elem_t* piece, pt_t p, int32_t* out);
