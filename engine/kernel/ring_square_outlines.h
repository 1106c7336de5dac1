#pragma once

// Further outline builders of elements drawn with an aperture: circles and closed arcs (and
// donut flashes) as rings of two circles, and points, lines and arcs drawn with a square of half
// size w. Results live in static arrays of this file (overwritten by the next call of the same
// builder) and the element model's temporaries.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

// The middle circle of a ring: a circle element or closed arc (half width: half the aperture's
// first size), or a donut flash (middle radius, half the ring width). Null for anything else.
const circle_t* apt_ring_of(const elem_t* e, const apt_t* apt, double* half);
// The ring as an outer circle and, when a hole remains, an inner one (direction codes 1 and 2
// for a donut, 3 and 3 otherwise); other elements get geo_apt_outline. No aperture: the element.
[[nodiscard]] int32_t apt_ring_circles(const elem_t* e, const apt_t* apt, int32_t* count,
                                       elem_t** out);
// The same with the codes 1 (outer) and 2 (inner) always.
[[nodiscard]] int32_t apt_ring_circles_oriented(const elem_t* e, const apt_t* apt, int32_t* count,
                                                elem_t** out);

// A point, line or arc drawn with a square of half size w; other kinds give count 0.
[[nodiscard]] int32_t apt_square_outline(const elem_t* e, double w, int32_t* count, elem_t** out);
[[nodiscard]] int32_t pt_square_outline(const pt_t* p, double w, int32_t* count, elem_t** out);
[[nodiscard]] int32_t pt_rect_outline(const pt_t* p, double a, double b, int32_t* count,
                                      elem_t** out);
[[nodiscard]] int32_t line_square_outline(const line_t* line, double w, int32_t* count,
                                          elem_t** out);
// The arc lengthened by w at both ends and widened by w to both sides: four parts, three for a
// pie (the inner side vanishes), one loop with a seam when the lengthened arc closes.
[[nodiscard]] int32_t arc_square_outline(const arc_t* arc, double w, int32_t* count, elem_t** out);
