#pragma once

// The loop nesting classifier: for a set of closed loops, how many of the others contain each
// one (its depth) and which contains it most closely (its parent). Every loop is made
// counter-clockwise, then the loops of odd depth (holes) clockwise, and they are handed back
// sorted by depth, then by the lower left corner of their box. The loop command stores loops as
// dark and clear regions by it.
//
// A loop's depth is counted at its first point with a ray straight down against every loop whose
// x extent covers the point; a sweep over the loops' boxes keeps the tests to those.

#include "engine/element/loop.h"

#include <cstdint>

constexpr int32_t LNEST_DROPPED = -999999;

struct lnest_cfg_t {
    double tol;             // largest gap closed by a line (0; callers set 1e-6)
    int32_t progress_share; // percent of the remaining progress (100)
    int32_t open_loops;     // loops dropped for a gap of tol + 1e-10 or more
    int32_t unclassified;   // loops left with a negative depth other than the dropped mark
    int32_t out_of_range;   // elements left out because they reach beyond +-2000.000001
};

struct lnest_loop_t {
    int32_t depth; // LNEST_DROPPED for a loop with a gap
    box_t box;
    void* tag;
    lnest_loop_t* parent;
    loop_t loop; // own copies of the elements (lines and arcs)
};

struct lnest_impl_t;

struct lnest_t {
    lnest_cfg_t cfg;
    lnest_impl_t* impl;
};

[[nodiscard]] int32_t lnest_create(lnest_t** out);
[[nodiscard]] int32_t lnest_destroy(lnest_t* c);
lnest_cfg_t* lnest_cfg(lnest_t* c);

[[nodiscard]] int32_t lnest_begin(lnest_t* c);
[[nodiscard]] int32_t lnest_begin_tag(lnest_t* c, void* tag);
// Adds an element to the current loop, a path part by part.
[[nodiscard]] int32_t lnest_add(lnest_t* c, const elem_t* e);
[[nodiscard]] int32_t lnest_end(lnest_t* c);
[[nodiscard]] int32_t lnest_add_loop_tag(lnest_t* c, const loop_t* loop, void* tag);

// 0, -3 when cancelled, 0xF001 for null.
[[nodiscard]] int32_t lnest_run(lnest_t* c);

// The loops after lnest_run, sorted (dropped loops first, then by depth and box corner).
[[nodiscard]] int32_t lnest_count(const lnest_t* c);
lnest_loop_t* lnest_at(const lnest_t* c, int32_t index);
// The loop read back as lines and arcs into `out` (emptied first).
[[nodiscard]] int32_t lnest_loop_elems(const lnest_loop_t* loop, loop_t* out);
