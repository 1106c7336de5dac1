#pragma once

// Where two integer lines, arcs or circles meet: the crossings of their carriers (the lines
// through the segments, the whole circles of the arcs) with the position of each on both
// elements, and the points that lie on both.
//
// Position flags: 0 on the element, 1 at its start, 2 at its end, 3 before its start, 4 beyond
// its end (arc ends match within 2 units). A circle gives 0.

#include "engine/element/ielem_records.h"

#include <cstdint>

struct ipair_result_t {
    int32_t count;
    ipt_t point[4];
    int32_t flag1[4]; // position on the first element
    int32_t flag2[4]; // position on the second
};

struct ipair_points_t {
    int32_t count;
    ipt_t point[4];
    int32_t flags[8]; // first, second element's flag of point 0, then of point 1 ...
};

// The position flag of a point on a line, an arc or a circle.
int32_t ielem_pt_where(uint32_t kind, const void* elem, ipt_t p);
// Carrier crossings of lines, arcs and circles in any order (two equal circles: 0xF106). Of two
// crossings a line marks both at the arc's start (or end), only the nearer one keeps that flag.
[[nodiscard]] int32_t ielem_pair_candidates(uint32_t kind1, const void* elem1, uint32_t kind2,
                                            const void* elem2, ipair_points_t* out);
// Points on both lines or arcs: the exactly shared ends when there are any, else the carrier
// crossings on or at the ends of both. Pairs with a circle give no points. Kinds other than
// 2, 3 and 5: 0xF002.
[[nodiscard]] int32_t ielem_pair_points(uint32_t kind1, const void* elem1, uint32_t kind2,
                                        const void* elem2, ipair_result_t* out);
