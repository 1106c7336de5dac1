#pragma once

// The parallel copy of a line, an arc or a circle at a distance on one side, and the corner where
// the offset copies of two consecutive elements meet. Side -1 is the right of the element's own
// direction, any other value its left; a negative distance offsets to the other side. Results
// are temporary elements (a scoped pool's, or the engine's rotating pools).

#include "engine/element/kernel_base.h"
#include "engine/kernel/elem_pool.h"

#include <cstdint>

// *out: the offset element (a circle becomes a full-circle arc), or null for other kinds.
[[nodiscard]] int32_t elem_offset(int32_t side, double distance, const elem_t* elem, elem_t** out);
[[nodiscard]] int32_t elem_offset_in(epool_t* pool, int32_t side, double distance,
                                     const elem_t* elem, elem_t** out);
void line_offset_in(epool_t* pool, int32_t side, double distance, const line_t* line, elem_t** out);
// An arc offset past its centre turns over: the points move to the opposite angles, the
// direction flips and the angles follow the points.
void arc_offset_in(epool_t* pool, int32_t side, double distance, const arc_t* arc, elem_t** out);
// *point: the first element's end; *corner: a static point where the two offsets meet, or null
// when they turn away by more than a half turn or do not meet.
[[nodiscard]] int32_t offset_corner(const elem_t* first, const elem_t* second, int32_t side,
                                    double distance, pt_t* point, pt_t** corner);
