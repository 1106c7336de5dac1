#pragma once

// Element lengths along the outline: a line's length, an arc's length along the curve, a
// circle's circumference, a rectangle's perimeter and the sum of a path's parts.

#include "engine/element/kernel_base.h"

#include <cstdint>

struct epath_t;

// Out = 0 first; kinds 2, 3, 5, 6 and 16; any other kind fails with 0xF001.
[[nodiscard]] int32_t geo_length(uint32_t flags, const void* data, double* out);
void line_length(pt_t start, pt_t end, double* out);
// The chord for a radius not above 0, the circumference for a closed arc, else r times sweep.
void arc_length(arc_t arc, double* out);
void circle_length(circle_t circle, double* out);
void rect_length(rect_t rect, double* out);
// Sum over the parts; failures of single parts are ignored. A null argument gives 0xF001.
[[nodiscard]] int32_t epath_length(epath_t* path, double* out);

// The kinds' lengths, the length column of the kinds' operation table (elem_kind_ops.h).
namespace kind_length {
int32_t line(const void* data, double* out);
int32_t arc(const void* data, double* out);
int32_t circle(const void* data, double* out);
int32_t rect(const void* data, double* out);
int32_t path(const void* data, double* out);
} // namespace kind_length
