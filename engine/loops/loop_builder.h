#pragma once

// The loop builder: loose lines and arcs, each with a caller's tag, joined into closed loops.
//
// Its pipeline closes the runs that already close in their given order, takes out the cycles
// whose ends meet two by two (chain_linker.h), drops exact duplicates, merges overlapping pieces
// (two arcs of one circle whose ends overlap are made to meet instead), links ends that meet
// (first exactly, then at growing tolerances up to `tol`, never where three or more ends
// compete), links free ends that each lie on the other element, closes chains whose two ends
// stop at one junction, traces the links into loops and open chains (a lone arc that nearly
// closes becomes a loop, an open chain lying wholly on one loop is dropped), removes loops that
// coincide, and orients the loops: counter-clockwise, with the class of their nesting depth
// (dark at even depth, clear at odd) unless `simple_loops` asks for all dark. `lbld_run` runs it
// twice: exactly first, then at `tol` over what stayed open.

#include "engine/element/loop.h"

#include <cstdint>

struct lbld_params_t {
    int32_t progress_share; // percent of the remaining progress (100)
    double tol;             // largest gap linked (0.05)
    int32_t no_join;        // kept for callers that set it; chains are copied as they are
    int32_t simple_loops;   // 1: every loop dark at depth 0 (0)
    int32_t pipeline;       // the process-wide switch: 0 joins items only in their given order
    int32_t rounds;         // linking rounds up to tol (5)
};

// One result loop: class 1 dark, -1 clear; depth; segments own their elements, tags the caller's.
struct lbld_loop_t {
    int32_t cls;
    int32_t depth;
    loop_t loop;
};

struct lbld_impl_t;

struct lbld_t {
    lbld_params_t params;
    double shortest; // shortest element length above 1e-6 (1.0 until a shorter one comes)
    lbld_impl_t* impl;
};

[[nodiscard]] int32_t lbld_params_init(lbld_params_t* params);
void lbld_pipeline_on();
void lbld_pipeline_off();
void lbld_set_pipeline_switch(int32_t value);

[[nodiscard]] int32_t lbld_create(lbld_t** out);
[[nodiscard]] int32_t lbld_destroy(lbld_t* b);
lbld_params_t* lbld_params(lbld_t* b);

// Points are ignored; a circle (or an arc closing on itself) becomes two half arcs; a path is
// added part by part, and with `simple_loops` a closed path is a loop of its own.
[[nodiscard]] int32_t lbld_add_elem(lbld_t* b, const elem_t* e, void* tag);
// 0, -3 when cancelled (what was built stays), 0xF001 for null.
[[nodiscard]] int32_t lbld_run(lbld_t* b, const lbld_params_t* params);

[[nodiscard]] int32_t lbld_loop_count(const lbld_t* b);
const lbld_loop_t* lbld_loop_at(const lbld_t* b, int32_t index);
[[nodiscard]] int32_t lbld_open_count(const lbld_t* b);
// Chain `index` as a loop (not closed) of element copies with their tags.
const loop_t* lbld_open_at(const lbld_t* b, int32_t index);

// The loops as loop_t (appended to `out`): segments with the builder's tags, counter-clockwise,
// reversed (clockwise) when their class is not 1.
[[nodiscard]] int32_t lbld_loops_plain(const lbld_t* b, loops_t* out);
// The builder's loops for the steps that reclassify, reverse and reorder them in place.
lbld_loop_t* lbld_loop_edit(lbld_t* b, int32_t index);
// Makes `loops` (n of the builder's own loops, each at most once) the builder's loop list, in
// that order; the builder's loops left out are freed.
[[nodiscard]] int32_t lbld_set_loop_order(lbld_t* b, lbld_loop_t* const* loops, int32_t n);

// The open chains appended to `out` as loops.
[[nodiscard]] int32_t lbld_open_to_loops(const lbld_t* b, loops_t* out);
