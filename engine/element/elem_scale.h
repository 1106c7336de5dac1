#pragma once

// Scaling elements about the origin, and scaling loops made of them.

#include "engine/element/loop.h"

// Multiplies coordinates and lengths by f in place.
void elem_scale(uint32_t flags, void* data, double f);
// sx along x and sy along y. Circles and full-circle arcs stay circles (radius times sx); other
// arcs are rebuilt through their scaled start, middle and end.
void elem_scale_xy(uint32_t flags, void* data, double sx, double sy);
[[nodiscard]] int32_t loop_scale(loop_t* loop, double sx, double sy);
[[nodiscard]] int32_t loops_scale(loops_t* list, double sx, double sy);

// The kinds' scales, the scale columns of the kinds' operation table (elem_kind_ops.h): by
// (sx, sy) for the kinds that scale so, and the uniform scales of the arc and the text, which
// differ from their scale by (f, f).
namespace kind_scale {
void point(void* data, double sx, double sy);
void line(void* data, double sx, double sy);
void arc_xy(void* data, double sx, double sy);
void circle(void* data, double sx, double sy);
void rect(void* data, double sx, double sy);
void parray(void* data, double sx, double sy);
void group(void* data, double sx, double sy);
void mark(void* data, double sx, double sy);
void box(void* data, double sx, double sy);
void path(void* data, double sx, double sy);
void ellarc(void* data, double sx, double sy);
void arc(void* data, double f);
void text(void* data, double f);
} // namespace kind_scale
