#pragma once

// The smallest distance between two integer-form elements (points, lines, arcs, circles and
// rectangles, in every combination), in integer units. The pair measures themselves are the
// kernel's; this module picks the measure for a pair of kinds and adds the ones only pairs of
// elements need (a segment against a circle line, anything against a rectangle's sides).

#include "engine/element/ielem_records.h"

#include <cstdint>

// The distance from a segment to a circle line: outside the circle the gap to the segment; a
// segment wholly inside keeps the gap between its farther end and the line; a segment that
// crosses the line gives 0. A radius not above 0: 0xF002.
[[nodiscard]] int32_t iline_icircle_distance(const iline_t& line, const icircle_t& circle,
                                             int32_t* out);
// The smallest distance to the rectangle's four sides (a point or element inside it measures to
// the nearest side).
[[nodiscard]] int32_t ielem_irect_distance(uint32_t kind, const void* elem, const irect_t& rect,
                                           int32_t* out);

// Kinds 1 (point), 2, 3, 5 and 6; any other kind: 0xF002. Null records or out: 0xF001. *out is
// 0 after a failure.
[[nodiscard]] int32_t ielem_pair_distance(uint32_t kind1, const void* elem1, uint32_t kind2,
                                          const void* elem2, int32_t* out);
[[nodiscard]] int32_t ielem_point_distance(uint32_t kind, const void* elem, int32_t x, int32_t y,
                                           int32_t* out);
