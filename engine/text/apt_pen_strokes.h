#pragma once

// Polylines and polygons drawn with a pen of a given width (the line items of custom aperture
// bodies) as outline parts in the caller's array: one closed chain of lines with flat ends.
// The geometry is the custom aperture pen outline's; this gives it the array form of the other
// aperture outlines.

#include "engine/element/apt_record.h"
#include "engine/element/elem_records.h"

#include <cstdint>

// `pen`'s first size is the width. 0xF001 for a null count or array (or points with n > 0);
// parts beyond the capacity are dropped.
[[nodiscard]] int32_t pline_stroke(int32_t n, const pt_t* pts, const apt_t* pen, int32_t capacity,
                                   int32_t* count, elem_t* out);
[[nodiscard]] int32_t pgon_stroke(int32_t n, const pt_t* pts, const apt_t* pen, int32_t capacity,
                                  int32_t* count, elem_t* out);
