#pragma once

// The outline of a line drawn (swept) with an aperture: a stadium for round apertures, the hull
// of the rectangle at both ends for squares and rectangles, a flat-ended band for square-line
// apertures and the hull of the four end circles for oblongs.

#include "engine/element/apt_record.h"
#include "engine/kernel/apt_parts.h"

#include <cstdint>

// Appends the outline of the line from s to e drawn with the aperture.
void apt_line_sweep_parts(pt_t s, pt_t e, const apt_t* apt, apt_parts_t* parts);
// The same into the caller's array: 0xF001 for a null count or array, else 0.
[[nodiscard]] int32_t apt_line_sweep(pt_t s, pt_t e, const apt_t* apt, int32_t capacity,
                                     int32_t* count, elem_t* out);

// A round aperture of diameter w: the stadium (a point when the line has no length; the line
// itself for a negative w).
void line_sweep_round(apt_parts_t* parts, pt_t s, pt_t e, double w);
// A width x height rectangle turned by `angle`, moved from s to e: the hull of both positions.
void line_sweep_rect(apt_parts_t* parts, pt_t s, pt_t e, double width, double height, double angle);
