#pragma once

// The points where two elements meet, for any pair of lines (kind 2), arcs (3) and circles
// (5), given as (flags, data) pairs: the dispatchers pick the pair's core and pass its answer
// through. Other kinds meet nowhere (count 0, status 0). At most two points.
//
// When the pair is given arc before line, circle before line or circle before arc, the core
// gets the operands the other way round: the points keep the core's order and where1 describes
// the operand the core took first.

#include "engine/element/kernel_base.h"

#include <cstdint>

// The points on both elements.
[[nodiscard]] int32_t qvsct_points(uint32_t kind1, const void* data1, uint32_t kind2,
                                   const void* data2, int32_t* count, pt_t pts[2]);
// The points with their position codes on each element (a circle gives 0).
[[nodiscard]] int32_t qvsct_points_where(uint32_t kind1, const void* data1, uint32_t kind2,
                                         const void* data2, int32_t* count, pt_t pts[2],
                                         int32_t where1[2], int32_t where2[2]);
// The points where the carriers meet, flagged 0 when on both elements, 2 otherwise (two lines:
// one flag with the segment pair's status).
[[nodiscard]] int32_t qvsct_points_flag(uint32_t kind1, const void* data1, uint32_t kind2,
                                        const void* data2, int32_t* count, pt_t pts[2],
                                        int32_t flags[2]);
// Two overlapping lines or arcs give the two ends of their common stretch; otherwise as
// qvsct_points.
[[nodiscard]] int32_t qvsct_points_overlap(uint32_t kind1, const void* data1, uint32_t kind2,
                                           const void* data2, int32_t* count, pt_t pts[2]);

// 1 with the two common ends when the elements share a stretch, else 0 (outputs untouched).
int line_overlap_ends(const line_t* a, const line_t* b, int32_t* count, pt_t pts[2]);
int arc_overlap_ends(const arc_t* a, const arc_t* b, int32_t* count, pt_t pts[2]);
int pt_on_line(const line_t* line, pt_t p);
int pt_on_arc(const arc_t* arc, pt_t p);
int pt_in_list(const pt_t* pts, int32_t n, pt_t p);

// Snaps each point to an end of e1 or e2 within tol (e2 wins), or to the end of a line or an
// arc it lies beyond.
void pts_snap_ends(elem_t e1, elem_t e2, int32_t n, pt_t* pts, double tol);
// *out: the element's end within tol of p, the end p lies beyond, or null (a point of the
// calling thread's, overwritten by its next call).
void elem_snap_end(const elem_t* elem, pt_t p, double tol, pt_t** out);
void line_end_beyond(const line_t* line, pt_t p, pt_t** out);
void arc_end_beyond(const arc_t* arc, pt_t p, pt_t** out);
