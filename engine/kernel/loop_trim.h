#pragma once

// In-place edits of loops that the outline step runs on offset contours: cutting a loop's front
// or back off at a point on it, and cleaning a loop of flat arcs, of short segments folding
// back onto a neighbour and of straight runs of lines.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

#include <cstdint>

// Drops the loop's front up to the point on the first segment lying within tol of it (that
// segment then starts at the point; at its very end it goes too). No such segment: unchanged.
[[nodiscard]] int32_t loop_trim_head_tol(loop_t* loop, pt_t p, double tol);
[[nodiscard]] int32_t loop_trim_head(loop_t* loop, pt_t p);
// The mirror image from the back.
[[nodiscard]] int32_t loop_trim_tail_tol(loop_t* loop, pt_t p, double tol);
[[nodiscard]] int32_t loop_trim_tail(loop_t* loop, pt_t p);

// flat: arcs whose middle lies within it of their chord become lines; fold: segments whose
// start and middle lie within it of the next element (or the next one's end and middle of
// this one) are folded into their neighbour; runs (> 1e-10): consecutive lines whose inner
// vertices lie within `fold` of the line from the run's start to its end become that line.
// Each pass runs only when its value exceeds 1e-10.
[[nodiscard]] int32_t loop_simplify(loop_t* loop, double flat, double fold, double runs);
// Unlinks and frees every segment without element.
[[nodiscard]] int32_t loop_compact(loop_t* loop);
// 1 when d - d * f + 1e-6 >= value for the record's distance d (second field) and factor f
// (fourth field).
int offset_reach_test(const double* record, double value);
