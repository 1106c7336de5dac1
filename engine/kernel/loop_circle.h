#pragma once

// Whether a loop's segments together draw one full circle, for callers that replace such loops
// by a true circle (a closed shape path becomes a round flash).

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

// *out = the circle (the recognition's static record, direction code 3) when the lines, arcs
// and circles of the loop, in loop order, form one circle within `tol`; null otherwise. Other
// element kinds are passed over. Null out: 0xF001; a null or empty loop gives null.
[[nodiscard]] int32_t loop_as_circle(const loop_t* loop, double tol, circle_t** out);
