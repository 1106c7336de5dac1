#pragma once

// The geometry of loops: where they start and end, their boxes, whether they are closed and
// which way they turn, and moving, turning and reversing them. The records and their building
// are in loop.h.

#include "engine/element/loop.h"

struct xform_t;

// Sets LOOP_CLOSED when every join (and the last end back to the first start) meets within
// 1e-6, and the orientation flag of the signed area; only sets bits. Returns +1, -1 or 0
// (0 also for null). An empty loop counts as closed with orientation 0.
int32_t loop_classify(loop_t* loop);
// loop_classify, then exactly one orientation flag (none for 0); returns the orientation.
int32_t loop_orient(loop_t* loop);
// Reverses every element and the segment order, then orients the loop again.
[[nodiscard]] int32_t loop_reverse(loop_t* loop);
// Reverses every element and the segment order and swaps the orientation flags, for a caller
// that has just classified the loop: a second walk would only find the other sign.
[[nodiscard]] int32_t loop_reverse_classified(loop_t* loop);
[[nodiscard]] int32_t loop_ends(const loop_t* loop, pt_t* start, pt_t* end);
[[nodiscard]] int32_t loop_start(const loop_t* loop, pt_t* out);
[[nodiscard]] int32_t loop_end(const loop_t* loop, pt_t* out);
// Union of the boxes of the segments that have an element; all zero when none.
[[nodiscard]] int32_t loop_box(const loop_t* loop, box_t* out);
// Sum of the element lengths; kinds without a length count 0.
[[nodiscard]] int32_t loop_length(const loop_t* loop, double* out);
[[nodiscard]] int32_t loop_move(loop_t* loop, double dx, double dy);
[[nodiscard]] int32_t loop_transform(loop_t* loop, const xform_t* t);
// Every element turned about (cx, cy) by angle radians.
[[nodiscard]] int32_t loop_rotate(loop_t* loop, double cx, double cy, double angle);
// Bit 1 of `which` mirrors about the vertical line x = ax, bit 2 about the horizontal y = ay.
[[nodiscard]] int32_t loop_mirror(loop_t* loop, double ax, double ay, int32_t which);
// Writes each end onto the start of the following line or arc when they meet within 1e-6.
[[nodiscard]] int32_t loop_snap_joins(loop_t* loop);

[[nodiscard]] int32_t loops_move(loops_t* list, double dx, double dy);
[[nodiscard]] int32_t loops_transform(loops_t* list, const xform_t* t);
[[nodiscard]] int32_t loops_rotate(loops_t* list, double cx, double cy, double angle);
[[nodiscard]] int32_t loops_mirror(loops_t* list, double ax, double ay, int32_t which);
// Mirrors every loop in x about the box centre, then turns it by twice the angle: the mirror
// image about the line through the centre at angle + pi/2.
[[nodiscard]] int32_t loops_mirror_turn(loops_t* list, double angle);
// Union of the loops' boxes (zero box for an empty list; an empty loop adds the origin).
[[nodiscard]] int32_t loops_box(const loops_t* list, box_t* out);
// The first live loop with a segment nearer than `dist` to (x, y), else null.
[[nodiscard]] int32_t loops_find_near(loops_t* list, double x, double y, double dist, loop_t** out);
// Reverses every loop of more than one segment whose recorded orientation differs.
[[nodiscard]] int32_t loops_orient_all(loops_t* list, int32_t orientation);

[[nodiscard]] int32_t seg_start(const seg_t* seg, pt_t* out);
[[nodiscard]] int32_t seg_end(const seg_t* seg, pt_t* out);
[[nodiscard]] int32_t seg_mid(const seg_t* seg, pt_t* out);
[[nodiscard]] int32_t seg_set_start(seg_t* seg, double x, double y);
[[nodiscard]] int32_t seg_set_end(seg_t* seg, double x, double y);
void seg_move(seg_t* seg, double dx, double dy);
[[nodiscard]] int32_t seg_reverse(seg_t* seg);
void seg_snap_join(seg_t* a, seg_t* b);
