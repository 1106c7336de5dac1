#pragma once

// Outlines of elements drawn or flashed with an aperture: the area an aperture covers, as a
// short array of closed contours of lines, arcs, circles and rectangles. The common cases are
// exact here (round, square and rectangular flashes, a line drawn with a round aperture, a
// circle or closed arc drawn with any aperture); every other combination goes to the general
// shape maker (apt_outlines.h), installed with apt_outline_set_shape_maker.
//
// Results refer to static arrays of this file or to temporaries of the element model's rings:
// use or copy them before the same builder runs again and before 64 more temporaries are taken.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

#include <cstdint>

// Room of every array handed to the general shape maker.
constexpr int32_t APT_OUTLINE_CAPACITY = 16;

// The general shape maker: writes at most `capacity` elements of the outline of the element
// (flags, data) drawn with the aperture into `out` and their number into `count`.
using apt_shape_maker_fn = int32_t (*)(uint32_t flags, const void* data, const apt_t* apt,
                                       int32_t capacity, int32_t* count, elem_t* out);
// Installs the general maker; apt_outline (apt_outlines.h) is installed from the start.
// Null removes it: the combinations that need it are then reported as unsupported (0xF002,
// count 0).
void apt_outline_set_shape_maker(apt_shape_maker_fn maker);
apt_shape_maker_fn apt_outline_shape_maker();
// The general maker's outline of an element drawn with an aperture, unchanged.
[[nodiscard]] int32_t apt_outline_raw(uint32_t flags, const void* data, const apt_t* apt,
                                      int32_t capacity, int32_t* count, elem_t* out);

// The outline of an element drawn (or, for a point, flashed) with an aperture. No aperture
// gives the element itself. A flash too small to cover anything gives count 0 and leaves *out
// as it was. A null element gives count 0.
[[nodiscard]] int32_t geo_apt_outline(const elem_t* e, const apt_t* apt, int32_t* count,
                                      elem_t** out);
// The area of a flash at p: a circle for a round aperture, a rectangle for a square or a
// rectangular one, the shape's merged contour for a custom one (custom_contour.h: its status
// when the contour cannot be had), the general maker's outline otherwise.
[[nodiscard]] int32_t apt_flash_outline(const pt_t* p, const apt_t* apt, int32_t* count,
                                        elem_t** out);

// The corners of the band of half width w around a line: left and right of the start, right
// and left of the end (looking along the line); `extend` lengthens the band by w at both ends.
[[nodiscard]] int32_t line_offset_corners(const line_t* line, int extend, double w, pt_t out[4]);
// The band as one counter-clockwise loop of four elements: half circles at the ends (extend 0)
// or square ends (extend not 0).
[[nodiscard]] int32_t line_thick_outline(const line_t* line, int extend, double w, elem_t** out);
// Centre and radius of a circle element or of a closed arc of radius above 1e-6: 1, else 0.
int elem_circle_of(uint32_t kind, const void* data, pt_t* centre, double* radius);
// The area covered by a circle line drawn with half width w: one circle when the hole closes,
// else a ring as one loop with its seam on the -x side (six elements).
[[nodiscard]] int32_t circle_thick_outline(const circle_t* circle, double w, int32_t* count,
                                           elem_t** out);
