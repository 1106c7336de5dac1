#pragma once

// The box of an element as drawn or flashed with an aperture: the element's own box widened by
// the aperture's half sizes on every side. The contour code rejects element pairs whose drawn
// areas cannot touch with it. The widening is axis-parallel: an aperture's rotation is ignored,
// so a turned rectangle widens by its unturned half sizes.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

#include <cstdint>

// The element's box widened; no aperture gives the plain box (elem_box and its status).
// Paths (also compact ones) join the widened boxes of their parts; a path without parts gives
// the zero box. 0xF001 for a null out box.
[[nodiscard]] int32_t elem_box_apt(uint32_t flags, const void* data, const apt_t* apt, box_t* out);
[[nodiscard]] int32_t pt_box_apt(const pt_t* p, const apt_t* apt, box_t* out);
[[nodiscard]] int32_t line_box_apt(const line_t* line, const apt_t* apt, box_t* out);
[[nodiscard]] int32_t arc_box_apt(const arc_t* arc, const apt_t* apt, box_t* out);
[[nodiscard]] int32_t circle_box_apt(const circle_t* circle, const apt_t* apt, box_t* out);
// A path of either form part by part; an integer path that cannot be read has the box of
// nothing.
[[nodiscard]] int32_t path_box_apt(elem_t path, const apt_t* apt, box_t* out);
[[nodiscard]] int32_t ipath_box_apt(const ipath_t* path, const apt_t* apt, box_t* out);
// Half sizes: two sizes for the types with a width and a height, the first size twice for the
// others, none for no aperture and the laser switches.
[[nodiscard]] int32_t apt_half_size(const apt_t* apt, double* hx, double* hy);
void box_grow(box_t* box, double hx, double hy);
