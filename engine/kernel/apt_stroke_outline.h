#pragma once

// The outline of one element drawn (stroked) with an aperture, as a short array of parts (lines,
// arcs, circles) that together bound the covered area: full circles as an exact ring or disc,
// lines as a stadium or a rectangle, an arc drawn with a flat-ended stroke (type 21) as a band
// between two arcs; everything else as the kernel's aperture outline gives it.
//
// The array is module storage overwritten by the next call, the parts' data temporaries of the
// element model's rings: use or copy them before the next call and before 64 more temporaries.

#include "engine/element/apt_record.h"
#include "engine/element/elem_records.h"

#include <cstdint>

// The aperture type of a stroke with flat ends, its width the first size.
constexpr int32_t APT_STROKE = 21;

// No aperture: the element itself. A point drawn with a width below 1e-6: no part. A line: a
// stadium (round), a rectangle through its ends (stroke) or, along an axis, the rectangle a
// square sweeps. A circle, or an arc whose ends meet: a ring of six parts while the hole stays
// open, else one circle. An open arc with a stroke: the band between the radial lines through
// its ends. *count is 0 when nothing results.
[[nodiscard]] int32_t apt_stroke_parts(const elem_t* e, const apt_t* apt, int32_t* count,
                                       elem_t** parts);

// The band alone: an open arc drawn with a flat-ended stroke of half width h (at most four
// parts, in the same module storage). 0xF001 for a null count or array; a null arc gives none.
[[nodiscard]] int32_t apt_arc_band_parts(const arc_t* arc, double h, int32_t* count,
                                         elem_t** parts);
// A line drawn with a square or rectangular aperture turned by `angle` (radians): outlined in the
// frame of the aperture's own axes and mapped back. Angles below 1e-6 (after bringing them into
// [0, 2 pi)) and every other element or aperture go straight to apt_stroke_parts.
[[nodiscard]] int32_t apt_stroke_parts_turned(const elem_t* e, const apt_t* apt, double angle,
                                              int32_t* count, elem_t** parts);
