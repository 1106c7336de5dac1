#pragma once

// Contour repair: one closed contour of lines, arcs and circles that may cross or touch itself,
// fold back over itself or have tiny gaps at its joints becomes a list of closed loops that do
// not cross. The Gerber region reader repairs every region contour this way; the report (points
// where the contour had to turn off its own course, and where fold-backs were cut) tells the
// caller whether the region was clean.
//
// Each pass cuts the contour at all its crossings into one planar graph and traces the loops
// through the crossings with a turn rule that never crosses (the graph merge in contour mode,
// mrg2.h). A pass whose loops do not close is repeated with a coarser joint tolerance: 1e-6, then
// 2e-6, ... up to 20 passes.

#include "engine/element/loop.h"
#include "engine/element/seg_pool.h"
#include "engine/kernel/point_list.h"

#include <cstdint>

enum : int32_t {
    CREP_RESOLVE = 0, // resolve crossings
    CREP_REPORT = -1, // find the crossings for the report, return the contour whole
};

struct crep_param_t {
    int32_t mode;        // CREP_RESOLVE, CREP_REPORT, or any other value: the contour whole
    int32_t keep_spikes; // nonzero: fold-backs are not cut
    double spike_tol;    // 1e-10
    int32_t quiet;       // 0: a status line on standard output after the run
    ptlist_t turns;      // cross points where a loop left the contour's own course
    ptlist_t spikes;     // points where fold-backs were cut
    // Null, or the caller's test that a contour needs no repair (it crosses and touches itself
    // nowhere but at segment ends). With it a resolving pass whose fold-back cuts leave a
    // contour the test calls clean takes that contour whole: the graph merge would find no
    // crossing in it, and it costs a hundred times the test.
    bool (*clean)(const loop_t* contour);
};

struct crep_t {
    loop_t contour; // own copies of the elements in order; a run that returns it whole moves it
    crep_param_t params;
    // Set before the first element is added (null: the heap): the contour's segments come from
    // this pool and go back to it, as the pool's rule asks (seg_pool.h).
    seg_pool_t* pool;
    int32_t whole; // after a run: the result is the contour itself, its segments the pool's
};

[[nodiscard]] int32_t crep_param_init(crep_param_t* params);
[[nodiscard]] int32_t crep_param_term(crep_param_t* params);
[[nodiscard]] int32_t crep_param_clear(crep_param_t* params);

[[nodiscard]] int32_t crep_new(crep_t** out);
[[nodiscard]] int32_t crep_free(crep_t* ctx);
crep_param_t* crep_params(crep_t* ctx);

// Appends an element: a path part by part; a line whose ends agree within 1e-10 is dropped; an
// arc of radius below 1e-6 or of a bulge below 5e-6 becomes its chord.
[[nodiscard]] int32_t crep_add_elem(crep_t* ctx, const elem_t* e, void* tag);
[[nodiscard]] int32_t crep_add_loop(crep_t* ctx, const loop_t* loop);

// The repair. *out (when given) receives a new loop list, or stays null when every pass failed.
// A contour that comes out whole moves into the list: the context holds no contour afterwards,
// `whole` is set, and with a pool the list's one loop holds the pool's segments (free it with
// crep_loops_give). The run's own loops are the heap's always.
// 0xF104 when the contour is not closed (gaps above 1e-6); -3 on cancel and 0x1001 when memory
// ran out, both without a result.
[[nodiscard]] int32_t crep_run(crep_t* ctx, loops_t** out);
// Repairs one loop in a context of its own with the settings' mode, keep_spikes and quiet; the
// settings receive the report.
[[nodiscard]] int32_t crep_loop(crep_param_t* settings, const loop_t* loop, loops_t** out);
void crep_loops_free(loops_t* list);
// Frees a result whose segments are the pool's (a null pool: crep_loops_free).
void crep_loops_give(loops_t* list, seg_pool_t* pool);
