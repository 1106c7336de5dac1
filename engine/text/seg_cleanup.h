#pragma once

// Clean-up of small features after a segment chain has been fitted: nearly flat arcs become
// lines, one-cell steps and short flats between two arcs are taken out (the arcs then meet on
// the vertical through the feature's middle), and very short pieces are removed with their
// neighbours joined. The last three distances of the tolerance set decide what counts as
// small (flat_arc_max, step_max, short_max).
//
// schain_smooth is the whole smoothing of one loop: two fitting passes, then this clean-up.

#include "engine/element/loop.h"
#include "engine/text/seg_chain.h"

#include <cstdint>

// Stores tol in the chain, fits it in two passes (schain_fit) and cleans the result up. A gap
// or a flat loop is not passed on: the chain then reads back unmerged (and cleaned up). Null
// chain or tol: 0xF001; no memory: 0x1001.
[[nodiscard]] int32_t schain_smooth(schain_t* chain, tol_t* tol);
// Nothing when flat_arc_max and short_max are both below 1e-10 (step_max alone does not start
// it). Otherwise the result is cleaned up in at most 8 sweeps and becomes the chain's list of
// pieces, in order and with null tags (nothing absorbed). Null chain or tol: 0xF001.
[[nodiscard]] int32_t schain_cleanup(schain_t* chain, const tol_t* tol);
// The same clean-up with its result left in `cleaned` (an empty or fresh loop, null tags) instead
// of made the chain's pieces again, for a reader that takes the result as a loop: *ran 1 when the
// clean-up ran (`cleaned` holds the result, the chain still its fit), 0 when the set asks none
// (the chain's fit is the result, `cleaned` stays empty). Null arguments: 0xF001.
[[nodiscard]] int32_t schain_cleanup_into(schain_t* chain, const tol_t* tol, loop_t* cleaned,
                                          int32_t* ran);

// True when the loop has two segments or more and one is an arc at most flat_arc_max + 1e-6
// high over its chord, or a piece at most short_max + 1e-6 long. Null arguments: false.
bool loop_needs_cleanup(const loop_t* loop, const tol_t* tol);
// One sweep: flat arcs, steps, flats, short pieces (each only when its distance is set); a
// loop of two segments or fewer is left alone. Null arguments: 0xF001.
[[nodiscard]] int32_t loop_cleanup_sweep(loop_t* loop, const tol_t* tol);

// A line is vertical when its two x, and horizontal when its two y, differ by less than 1e-6.
bool line_is_vertical(const line_t& l);
bool line_is_horizontal(const line_t& l);

// Which end of an arc meets the vertical.
enum : int32_t {
    ARC_SIDE_START = 0,
    ARC_SIDE_END = 1,
};

// Where the arc's circle, on the side of the arc's chosen end, crosses the vertical x = target.x:
// true with *out when that crossing lies within t (and a hair more) of target.y and the arc
// piece from the end to it stays below 1.2 t high; false when the vertical misses the circle
// or the piece would be too far off.
bool arc_meet_vertical(const arc_t& arc, int32_t side, double t, pt_t target, pt_t* out);

// Removes every piece at most t + 1e-6 long, head to tail, joining its neighbours by the rules
// for their kinds; where two arcs or a line and an arc cannot meet well, the piece may stay
// (shortened or moved) instead. A loop of one segment is left alone.
[[nodiscard]] int32_t loop_join_short_pieces(loop_t* loop, double t);
