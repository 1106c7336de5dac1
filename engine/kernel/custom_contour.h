#pragma once

// The outline of a custom aperture's flash: the merged contour of the aperture's shape (closed
// loops that neither overlap nor hold holes, counter-clockwise) placed at the flash point. The
// contour is kept with the shape (shape_t::loops); a shape that has none yet gets it from the
// contour maker, which the shape merge installs, since the merge stands above the kernel.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

#include <cstdint>

struct loops_t;
struct shape_t;

// Makes the merged contour of the shape and keeps it in shape->loops (0), or gives the status
// of the failed merge with shape->loops left null.
using apt_contour_maker_fn = int32_t (*)(shape_t* shape);
// Installs the maker; null removes it (shapes without a kept contour are then refused).
void apt_set_contour_maker(apt_contour_maker_fn maker);

// The merged contour of the custom aperture's shape: the kept one, or the maker's. 0xF002 when
// the aperture has no shape, no contour is kept and no maker is installed, or the shape's
// contour is empty; the maker's status when its merge failed.
[[nodiscard]] int32_t apt_custom_contour(const apt_t* apt, const loops_t** out);

// The contour's elements moved to the flash point p, in loop order, as own copies held here
// until 16 more custom flash outlines have been made (or custom_flash_free). Statuses as
// apt_custom_contour; 0x1001 when the copies cannot be had.
[[nodiscard]] int32_t custom_flash_outline(const pt_t* p, const apt_t* apt, int32_t* count,
                                           elem_t** out);
// Releases the copies of every custom flash outline held.
void custom_flash_free();
