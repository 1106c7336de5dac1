#pragma once

// Repairs and queries of loops before the outline and contour-merge steps trust them as closed
// contours: closing the gaps between consecutive segments, snapping to a grid and closing
// exactly, closure within a tolerance, loops that are circles, and the loop with the largest box.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

#include <cstdint>

// Makes every segment start where its predecessor ends (and, unless open, the first where the
// last ends), moving a line's end first, else the longer element.
[[nodiscard]] int32_t loop_snap_ends(loop_t* loop, int32_t open, double tol);
[[nodiscard]] int32_t seg_pair_snap(seg_t* a, seg_t* b, double tol);
// Snaps every element to the grid 1/scale (arc centres kept) and closes the chain exactly.
void loop_join_ends(loop_t* loop, int32_t scale);
// 1 when the loop's start and end differ by at most tol on both axes; 0 for an empty loop.
int loop_closes_within(const loop_t* loop, double tol);
int seg_pair_closes(const seg_t* a, const seg_t* b, double tol);
// *out: the circle the loop's elements form (a static record), or null.
[[nodiscard]] int32_t loop_circfit(const loop_t* loop, double tol, circle_t** out);
[[nodiscard]] int32_t loop_circfit_linked(const loop_t* loop, double tol, circle_t** out);
// The loop (not marked 0x40000000) whose box has the largest area, the first on ties.
[[nodiscard]] int32_t loops_largest_box(const loops_t* list, loop_t** out);
void loop_box_area(const loop_t* loop, double* out);
