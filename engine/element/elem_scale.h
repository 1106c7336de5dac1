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
