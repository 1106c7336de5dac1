#pragma once

// The outline of a point, line or arc drawn with a round pen: a disc, a stadium, or the band
// of an arc with round caps (a ring with a seam for a full turn). Also where a pen moving along
// one element first touches another.
//
// Results sit in a small ring of four arrays of four slots (16 in all) whose records are the
// element model's temporaries: valid until four more outlines have been made.

#include "engine/element/elem_records.h"

#include <cstdint>

// Nothing (count 0) for a width below 1e-10 or a kind other than point, line or arc.
// 0xF001 for a null count or array.
[[nodiscard]] int32_t pen_outline(const elem_t* e, double width, int32_t* count, elem_t** parts);
[[nodiscard]] int32_t pen_arc(const arc_t* arc, double width, int32_t* count, elem_t** parts);

// The least distance between a and b; when it is within the pen's reach (width / 2 + 1e-6),
// the point shared by the pen outline of a and b that lies first along b (a static record),
// else null.
[[nodiscard]] int32_t pen_first_hit(const elem_t* a, double width, const elem_t* b, pt_t** point,
                                    double* distance);
