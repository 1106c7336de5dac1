#pragma once

// Shapes as a whole: copies, placement, and custom apertures that draw a shape.

#include "engine/element/apt_record.h"
#include "engine/kernel/shape.h"

// The target (taken as empty) gets the id, its own name, the box, a copy of the loop list and
// every item re-added with its polarity.
[[nodiscard]] int32_t shape_copy(shape_t src, shape_t* target);

// Every flash element, path loop and the loop list; the cached box is left as it was.
void shape_move(shape_t* shape, double dx, double dy);
void shape_rotate(shape_t* shape, double angle);
// Bit 1 mirrors about the y axis, bit 2 about the x axis.
void shape_mirror(shape_t* shape, int32_t which);
// Flash apertures are scaled too (first two sizes by the x and y scale); pivot and shift of the
// transform are not applied.
void shape_transform(shape_t* shape, const xform_t* t);

// A custom aperture spanning the shape's box about the origin; `name` becomes the shape name
// without being copied.
[[nodiscard]] int32_t shape_to_custom_apt(shape_t* shape, char* name, apt_t* out);
// The same with an own copy of the name and the shape attached; the old shape name is freed.
[[nodiscard]] int32_t shape_set_custom_apt(shape_t* shape, const char* name, apt_t* apt);
