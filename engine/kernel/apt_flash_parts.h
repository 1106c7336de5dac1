#pragma once

// The outline parts of an aperture flashed at a point, for every aperture type: the general
// case behind the kernel's flash outline (which answers round, square and rectangular flashes
// itself; those are taken from it here, so both agree).

#include "engine/element/apt_record.h"
#include "engine/kernel/apt_parts.h"

#include <cstdint>

// Appends the parts of the flash at (x, y). Types without an outline (10 to 22, above 1001)
// add nothing.
void apt_flash_parts(double x, double y, const apt_t* apt, apt_parts_t* parts);
// The same into the caller's array: 0xF001 for a null count or array, else 0.
[[nodiscard]] int32_t apt_flash_outline(double x, double y, const apt_t* apt, int32_t capacity,
                                        int32_t* count, elem_t* out);
// The stadium of an oblong d0 wide and d1 high about (x, y), not turned: one counter-clockwise
// loop of an end arc, a side line, the other end arc and the other side line.
void apt_oblong_plain(apt_parts_t* parts, double x, double y, double d0, double d1);
