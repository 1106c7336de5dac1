#pragma once

// The graph merge: closed chains of lines, arcs and circles cut at every crossing into one planar
// graph, and closed loops traced through it. Two tracings share the graph:
//
// - boundary (MRG2_UNION): every chain counts +1 on its left side (counter-clockwise chains
//   enclose area, clockwise chains remove it); the result bounds the area whose winding number
//   reaches `min_wind`. Outer loops run counter-clockwise, holes clockwise.
// - contour (MRG2_CONTOUR): every piece of the chains is kept and the loops are traced through the
//   crossings with a turn rule that never crosses, so one self-crossing contour falls apart into
//   loops that touch at most (a figure-eight into two loops, each keeping its own direction).
//   Pieces that run over each other in opposite directions cancel (fold-backs).
//
// Arcs are flattened into chords for the crossing search only: the result loops are rebuilt
// from pieces of the source lines and arcs, each crossing point refined on the source carriers.
// Points are identified on an integer grid of `snap` (1e-6 by default), so elements that come
// within one grid step of each other touch. The pair search runs on the box sweep of
// engine/kernel; the winding labels are found by ray casting on a column index of the pieces.

#include "engine/element/loop.h"

#include <cstdint>

enum : int32_t {
    MRG2_UNION = 0,
    MRG2_CONTOUR = 1,
};

// Which runs rebuild their result loops (the graph, the counts and the turns are found always).
enum : int32_t {
    MRG2_RESULTS_ALL = 0,     // every run
    MRG2_RESULTS_CROSSED = 1, // only a run that finds a cross node: a caller that keeps its own
                              // chains when none is found is spared loops it would drop
    MRG2_RESULTS_NONE = 2,    // never: the caller wants the counts and the turns alone
};

struct mrg2_param_t {
    int32_t mode;     // MRG2_UNION or MRG2_CONTOUR
    int32_t min_wind; // boundary of the area of winding number >= min_wind (1)
    double chord_tol; // largest deviation of a flattening chord from its arc (1e-4)
    double max_step;  // largest angle step of the flattening (pi / 8)
    double snap;      // the grid of points (1e-6)
    int32_t results;  // MRG2_RESULTS_ALL, _CROSSED or _NONE
};

struct mrg2_impl_t;

// The merge context: parameters, the source elements and, after the run, the result loops.
struct mrg2_t {
    mrg2_param_t params;
    mrg2_impl_t* impl;
    loops_t results;     // owned; outer loops counter-clockwise (label 1), holes clockwise
    int32_t cross_nodes; // nodes where more than two pieces meet (after the run)
    int32_t turns;       // contour mode: cross nodes where a loop left the contour's course
    pt_t* turn_points;   // `turns` points (owned)
    int32_t open_rings;  // rings that did not close (a fault of the graph; left out)
};

void mrg2_param_init(mrg2_param_t* params);
[[nodiscard]] int32_t mrg2_init(mrg2_t* ctx);
void mrg2_term(mrg2_t* ctx);
[[nodiscard]] int32_t mrg2_new(mrg2_t** out);
[[nodiscard]] int32_t mrg2_free(mrg2_t* ctx);
mrg2_param_t* mrg2_params(mrg2_t* ctx);

// Appends a source element (lines, arcs, circles, paths part by part; other kinds are dropped).
// A line whose ends agree within 1e-10 is dropped; an arc of radius below 1e-6 counts as its
// chord; a circle below 1e-6 is dropped. Chains are the elements in order: the caller feeds
// closed chains. Tags are handed back with nothing; they name the source in debugging only.
[[nodiscard]] int32_t mrg2_add_elem(mrg2_t* ctx, const elem_t* e, int32_t tag);
[[nodiscard]] int32_t mrg2_add_loop(mrg2_t* ctx, const loop_t* loop, int32_t reversed);

// Runs the merge into ctx->results (emptied first). 0; -3 when cancelled and 0x1001 when memory
// ran out, both with an empty result.
[[nodiscard]] int32_t mrg2_run(mrg2_t* ctx);
// Runs and moves the result loops to the end of `out`.
[[nodiscard]] int32_t mrg2_run_into(mrg2_t* ctx, loops_t* out);
// Moves the result loops of the last run to the end of `out`, leaving ctx->results empty.
[[nodiscard]] int32_t mrg2_take_results(mrg2_t* ctx, loops_t* out);

// Signed area of a loop of lines and arcs (exact for arcs), positive counter-clockwise.
double mrg2_loop_area(const loop_t* loop);
double mrg2_loops_area(const loops_t* loops);
