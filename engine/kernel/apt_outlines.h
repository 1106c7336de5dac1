#pragma once

// The outline of any element drawn with any aperture: the engine's general aperture shape
// maker, installed in the kernel's aperture outline (which answers the common cases itself).
// A point is a flash; lines, arcs, circles and rectangles are swept.

#include "engine/element/apt_record.h"
#include "engine/element/elem_records.h"

#include <cstdint>

struct apt_parts_t;

// Writes at most `capacity` parts of the outline of the element (kind in the low bits of
// `flags`, record `data`) drawn with the aperture into `out`, their number into *count. Kinds
// without an outline give none. 0xF001 for a null count or array.
[[nodiscard]] int32_t apt_outline(uint32_t flags, const void* data, const apt_t* apt,
                                  int32_t capacity, int32_t* count, elem_t* out);

// The outline's parts per kind for the kernel's table (kern_kind_ops.h): a point's flash, the
// sweeps of lines, arcs (one of no radius as its chord), circles and rectangles.
namespace kind_apt_parts {
void point(const void* data, const apt_t* apt, apt_parts_t* parts);
void line(const void* data, const apt_t* apt, apt_parts_t* parts);
void arc(const void* data, const apt_t* apt, apt_parts_t* parts);
void circle(const void* data, const apt_t* apt, apt_parts_t* parts);
void rect(const void* data, const apt_t* apt, apt_parts_t* parts);
} // namespace kind_apt_parts
