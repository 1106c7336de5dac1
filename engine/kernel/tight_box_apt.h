#pragma once

// Boxes of elements drawn or flashed with an aperture, built on the tight boxes and on the
// aperture's own extents (apt_box). They differ from the kernel's elem_box_apt, which widens
// every element by the aperture's unturned half sizes: here turned squares, rectangles and
// oblongs widen by their turned extents, apertures other than the round, square, rectangular,
// oblong and custom ones are measured on their real outline, and elem_tight_box_apt starts from
// the tight box.

#include "engine/element/elem_records.h"

#include <cstdint>

struct apt_t;

// The element drawn with the aperture; a path joins the boxes of its parts. An element without
// aperture gives its own box, an aperture without element its extents about the origin. The
// out box is cleared first; null out: nothing.
void elem_apt_box(const elem_t* e, const apt_t* apt, box_t* out);
// The same for one element that is not a path.
void elem_apt_box1(const elem_t* e, const apt_t* apt, box_t* out);
// The tight box of the element, each side moved out by the aperture's extents.
void elem_tight_box_apt(const elem_t* e, const apt_t* apt, box_t* out);
