#pragma once

// Spikes in loops: two consecutive segments of which the second runs back over the first. The
// back-tracking part is removed: the two segments become one, or both go when the second
// returns exactly to the first one's start. Outline and merge loops are cleaned this way before
// smoothing; the merge collects the points where spikes were cut.

#include "engine/element/loop.h"

#include <cstdint>

struct ptlist_t;
struct seg_pool_t;

// Codes of a pair (a, then its successor b), with the repair each asks for.
enum : int32_t {
    SPIKE_NONE = 0,
    SPIKE_A_ON_B = 1,    // a's start lies on b: a goes, b starts at a's start
    SPIKE_B_ON_A = 2,    // b's end lies on a: b goes, a ends at b's end
    SPIKE_BACK_HOME = 3, // b ends exactly at a's start: both go
};

// The tolerance of the operations that take none.
constexpr double SPIKE_TOL = 1e-10;

// The pair's code: two lines, or two arcs about one centre in opposite directions, that meet
// (within 1e-10) and run back over each other. *point (when given) receives the repair point:
// a's start for codes 1 and 3, b's end for code 2.
int32_t loop_spike_pair(const seg_t* a, const seg_t* b, double tol, pt_t* point);
// The code of the first pair in loop order (the last segment with the first included) that is a
// spike, or 0. The loop is not changed.
int32_t loop_has_spike(const loop_t* loop);
int32_t loop_has_spike_tol(const loop_t* loop, double tol);

// Removes the spikes in one scan; a repaired pair's neighbour is tested again, so nested spikes
// collapse. The repair points are added to `cuts` when it is given. The cut forms unlink
// removed segments and leave their elements to their owner (loops that share elements); the drop
// forms free them. Each returns the code of the last pair it examined (0 after a normal scan);
// a null loop gives 0xF001.
int32_t loop_cut_spikes(loop_t* loop, ptlist_t* cuts);
int32_t loop_cut_spikes_tol(loop_t* loop, double tol, ptlist_t* cuts);
int32_t loop_drop_spikes(loop_t* loop, ptlist_t* cuts);
int32_t loop_drop_spikes_tol(loop_t* loop, double tol, ptlist_t* cuts);
// The drop form for a loop of pool segments (seg_pool.h): removed segments go back to the pool;
// a null pool frees them as loop_drop_spikes_tol does.
int32_t loop_drop_spikes_pool(loop_t* loop, double tol, ptlist_t* cuts, seg_pool_t* pool);
