#pragma once

// Which way closed point arrays and chains run, and to which side a path turns at a point.
// The dimension generators make every filled arrowhead counter-clockwise with the orientation of
// its point array; the aperture code asks chains of fixed-point elements (1e-4 mm, though any
// integer unit serves) for their turning sense.
//
// Results are +1 for counter-clockwise or a left turn and -1 for clockwise or a right turn.

#include "engine/element/elem_records.h"
#include "engine/element/ielem_records.h"

#include <cstdint>

// +1 counter-clockwise, -1 clockwise, 0 when the enclosed area is below 1e-10. The array is
// closed back to its first point unless its last point repeats it within 1e-6. Fewer than three
// points (or a null array) give 0xF001 and out 1.
[[nodiscard]] int32_t parray_orientation(const parray_t* array, int32_t* out);
// The same for integer points (1e-4 mm); the closing line is left out only when the last point
// equals the first exactly.
[[nodiscard]] int32_t ipt_array_orientation(const iparray_t* array, int32_t* out);

// The turn at B on the way A -> B -> C: the side of C against the line A -> B; when A and C
// stand on one vertical (or C lies on the line), the sense follows from A above (+1) or below
// (-1) C, which is the turn when B lies left of them, as at the leftmost point of a chain.
[[nodiscard]] int32_t pt_turn_side(pt_t a, pt_t b, pt_t c, int32_t* out);
[[nodiscard]] int32_t ipt_turn_side(ipt_t a, ipt_t b, ipt_t c, int32_t* out);

// The sense of a closed chain of integer elements from `first` to `last` (linked by next): the
// turn at the node whose representative point lies furthest left. Two nodes take the stored
// direction of their arc (the larger one by box area when both are arcs). One node, or two
// without an arc, give 0xF001 and out 1.
[[nodiscard]] int32_t ichain_orientation(const enode_t* first, const enode_t* last, int32_t* out);
// The representative point of each node's element: the middle of a line or box, the middle
// point of an arc, the point of point-like kinds.
[[nodiscard]] int32_t ichain_turn_points(const enode_t* prev, const enode_t* node,
                                         const enode_t* next, ipt_t out[3]);
// The turn where the first element ends and the second begins. An arc that bulges out to the
// left of the junction decides by its own direction; otherwise the turn is taken between the
// elements' tangents at the junction.
[[nodiscard]] int32_t ielem_turn_side(uint32_t kind1, const void* data1, uint32_t kind2,
                                      const void* data2, int32_t* out);
