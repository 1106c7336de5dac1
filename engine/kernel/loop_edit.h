#pragma once

// Cutting, refining and reordering loops: the part of a loop between two points, arcs split at
// quadrant angles and lines at their middles, the segment nearest to a point, and orienting.
//
// A point lies on an element when its distance is within the tolerance plus 1e-6.

#include "engine/element/loop.h"

// *out = one shared result loop (valid until the next call) holding copies of the part from a
// to b, or null when that part is empty. The segment where a lies is not searched for b.
[[nodiscard]] int32_t loop_cut(loop_t* loop, pt_t a, pt_t b, double tol, loop_t** out);

struct loop_extract_t {
    loop_t* loop;
    pt_t a;
    pt_t b;
    double tol;
    loop_t* out;
};
// Empties `out` and fills it with copies of the part of `loop` from a to b, going the whole way
// round a closed loop when b comes before a on one segment.
[[nodiscard]] int32_t loop_extract(loop_extract_t* rec);

// 1 when b comes before a along the element by at least 1e-6.
int32_t elem_pts_reversed(const elem_t* e, const pt_t* a, const pt_t* b);
// The part of the element after (before) p as a temporary; the element itself for a null p.
elem_t* elem_after_pt(elem_t* e, const pt_t* p);
elem_t* elem_before_pt(elem_t* e, const pt_t* p);
// 1 when going backwards from a to b passes fewer segments, 2 when b lies before a on an open
// loop, else 0 (also when a and b lie on one segment in order).
int32_t loop_pts_order(loop_t* loop, pt_t a, pt_t b, double tol);
// The segment nearest to p (the later one among equal distances; one closer than 1e-6 at once)
// and the point of its element nearest to p.
void loop_nearest_seg(loop_t* loop, pt_t p, double limit, seg_t** out, pt_t* nearest);
// The segment after s, wrapping to the head only when the loop is closed.
[[nodiscard]] int32_t loop_next_seg_of(loop_t* loop, seg_t* s, seg_t** out);
// Reverses the loop when its orientation is not the wanted one; returns the wanted orientation,
// or its opposite sign convention when `negate` is set (1 for -1, -1 otherwise).
int32_t loop_orient_to(loop_t* loop, int32_t negate, int32_t wanted);
[[nodiscard]] int32_t loop_split_arcs(loop_t* loop);
[[nodiscard]] int32_t loops_split_arcs(loops_t* list);
[[nodiscard]] int32_t loop_split_lines(loop_t* loop);
[[nodiscard]] int32_t loops_split_lines(loops_t* list);
