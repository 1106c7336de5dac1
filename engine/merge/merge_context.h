#pragma once

// The four-pass merge of closed loops: loops that touch or cross are grouped and each group is
// replaced by the loops of its exact union (the graph merge, mrg2.h); then every loop left
// learns how deep it nests and in which nesting tree, and the output pass writes the dark
// loops with the holes directly inside them joined through slits (hole_slits.h). The loops are
// fed one by one (`mrg_loop_begin`, elements, `mrg_loop_end`) or as a list (`mrg_merge_loops`).

#include "engine/base/eqc.h"
#include "engine/element/loop.h"

#include <cstdint>

enum : int32_t { MRG_DARK = 1, MRG_CLEAR = 2 };

struct mrg_loop_t {
    int32_t polarity;  // MRG_DARK or MRG_CLEAR
    int32_t group;     // class of touching loops from the grouping pass; -1 alone or made later
    eqc_node_t* cls;   // the loop's class handle, null until united with another
    loop_t loop;       // owned segments
    int32_t depth;     // number of loops around it (nesting pass), -1 before
    int32_t group2;    // nesting tree (nesting pass), -1 alone or before
    mrg_loop_t* next;
    mrg_loop_t* prev;
};

struct mrg_ctx_t {
    eqc_t classes;
    int32_t count;
    mrg_loop_t* first;
    mrg_loop_t* last; // the current loop that the building operations fill
    mrg_loop_t** sorted; // all loops, ordered by the last pass that sorted them (null before)
    loops_t work;        // the results when no output is set
    loops_t* out;        // the caller's result list, not owned
};

// A new context (empty classes, no loops, no output): 0xF001 for a null pointer, 0x1001 when
// it cannot be allocated.
[[nodiscard]] int32_t mrg_ctx_new(mrg_ctx_t** out);
// Frees the loops, the sorted array, the classes and the work list, then the context.
[[nodiscard]] int32_t mrg_ctx_free(mrg_ctx_t* ctx);
void mrg_set_output(mrg_ctx_t* ctx, loops_t* out);
// The output list, else the context's work list (null for a null context).
loops_t* mrg_out_target(mrg_ctx_t* ctx);

// Building the current loop.
[[nodiscard]] int32_t mrg_loop_begin(mrg_ctx_t* ctx, int32_t polarity);
// A circle as its full arc, every arc cut at its quadrant boundaries, anything else as it is.
void mrg_loop_add_elem(mrg_ctx_t* ctx, const elem_t* elem);
// A path part by part.
void mrg_add_elem_parts(mrg_ctx_t* ctx, const elem_t* elem);
// Every segment's element, paths part by part.
void mrg_loop_add_loop(mrg_ctx_t* ctx, const loop_t* loop);
// Closes the current loop: gaps above 1e-10 closed, dark loops turned counter-clockwise and
// clear loops clockwise.
void mrg_loop_end(mrg_ctx_t* ctx);
// A loop, dark when it turns counter-clockwise, else clear.
void mrg_add_loop(mrg_ctx_t* ctx, const loop_t* loop);
// The full arc of a circle (start and end at its rightmost point): a static record.
const arc_t* mrg_circle_as_arc(const circle_t* circle);

[[nodiscard]] int32_t mrg_unite(mrg_ctx_t* ctx, mrg_loop_t* a, mrg_loop_t* b);
// `sorted` rebuilt from the list and ordered by group.
void mrg_sort_by_group(mrg_ctx_t* ctx);
// `sorted` rebuilt from the list and ordered by nesting tree, then depth.
void mrg_sort_by_nesting(mrg_ctx_t* ctx);

// The passes: grouping, group merge, nesting, output. Each returns 0.
[[nodiscard]] int32_t mrg_group_touching(mrg_ctx_t* ctx);
[[nodiscard]] int32_t mrg_merge_groups(mrg_ctx_t* ctx);
[[nodiscard]] int32_t mrg_merge_group(mrg_ctx_t* ctx, int32_t count, mrg_loop_t** loops);
[[nodiscard]] int32_t mrg_nest_pass(mrg_ctx_t* ctx);
[[nodiscard]] int32_t mrg_output_pass(mrg_ctx_t* ctx);
// The four passes in order.
[[nodiscard]] int32_t mrg_run(mrg_ctx_t* ctx);
// Every loop of the list added, then the passes.
[[nodiscard]] int32_t mrg_merge_loops(mrg_ctx_t* ctx, const loops_t* loops);
