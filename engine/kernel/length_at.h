#pragma once

// How much of an element lies before and after a point on it, measured along the element.
// The point is taken to lie on the element; nothing checks it. Never fails.

#include "engine/element/kernel_base.h"

#include <cstdint>

// A point at the start gives (0, whole length), at the end (whole length, 0); a circle is
// measured counter-clockwise from (cx + r, cy). Kinds without a length give (0, 0).
void geo_length_at(uint32_t flags, void* data, pt_t p, double* before, double* after);
// One side of geo_length_at, the same value bit for bit: a line's or an arc's part on the other
// side is not made (an arc's part is measured without its middle point).
double geo_length_before(uint32_t flags, void* data, pt_t p);
double geo_length_after(uint32_t flags, void* data, pt_t p);
void line_length_at(line_t line, pt_t p, double* before, double* after);
void arc_length_at(arc_t arc, pt_t p, double* before, double* after);
