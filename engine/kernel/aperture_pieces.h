#pragma once

// The outline of an element drawn with an aperture as simple pieces for the polygon merge and
// the clearance measure: rectangles of the general maker become four lines, circles two half
// arcs (or stay whole). The pieces are the element model's temporaries.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

// At most `capacity` pieces into `out`. A maker failure (none installed, no memory) is passed on
// with count 0.
[[nodiscard]] int32_t apt_outline_pieces_core(uint32_t flags, const void* data, const apt_t* apt,
                                              int32_t capacity, int keep_circles, int keep_rects,
                                              int32_t* count, elem_t* out);
[[nodiscard]] int32_t apt_outline_pieces(uint32_t flags, const void* data, const apt_t* apt,
                                         int32_t capacity, int32_t* count, elem_t* out);
[[nodiscard]] int32_t apt_outline_pieces_whole(uint32_t flags, const void* data, const apt_t* apt,
                                               int32_t capacity, int32_t* count, elem_t* out);

// No aperture: the element itself (not a copy), count 1; an aperture of type 0: nothing.
// A null count, element or array is 0xF001.
[[nodiscard]] int32_t elem_apt_pieces(const elem_t* e, const apt_t* apt, int32_t max,
                                      int32_t* count, elem_t* out);
[[nodiscard]] int32_t elem_apt_pieces_whole(const elem_t* e, const apt_t* apt, int32_t max,
                                            int32_t* count, elem_t* out);
