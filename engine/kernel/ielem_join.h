#pragma once

// Joining two consecutive integer lines or arcs at one corner: the first is trimmed or
// extended to end where the second, trimmed or extended in turn, starts. Arcs keep their
// circle through the end refits; lines simply move their ends.

#include "engine/element/ielem_records.h"

#include <cstdint>

// 1 when the gap from the first element's end to the second's start is so small (at most 10
// units; or below 1000 units with a turn below 10 degrees or a gap end within 10 units of the
// other element) that intersections of the carriers are not worth following.
int ijoin_is_near(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2);
// Lines and arcs in the pairs line-line, line-arc, arc-line and arc-arc; any other pair
// 0xF002, null records 0xF001. Ends that already meet are left alone.
[[nodiscard]] int32_t ielem_join(uint32_t kind1, void* elem1, uint32_t kind2, void* elem2);
[[nodiscard]] int32_t ielem_pair_join(uint32_t kind1, void* elem1, uint32_t kind2, void* elem2);
// 0 when the three points lie on one line (exactly along an axis, else a cross product below
// 1e-6), 1 otherwise.
int32_t ipt_collinear3(ipt_t a, ipt_t b, ipt_t c);
