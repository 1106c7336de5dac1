#pragma once

// Orientation of the loop builder's loops by nesting parity: every loop counter-clockwise and
// dark; then (unless the builder's `simple_loops` is set) loops that touch one another form a
// group, each loop casts a ray straight down from its lowest point, and a loop that crosses an
// odd number of loops of other groups below that point is a hole: clear and clockwise. The loop
// list is finally put in a spatial order: groups by their lowest-left corner, loops within a
// group by their box corner.

#include "engine/element/loop.h"
#include "engine/loops/loop_builder.h"

#include <cstdint>

struct npar_seg_t {
    elem_t elem; // own copy: a line, or an arc part monotone in x and y
    npar_seg_t* next;
    npar_seg_t* prev;
};

struct npar_loop_t {
    int32_t count;
    npar_seg_t* head;
    npar_seg_t* tail;
    box_t box;
    int32_t cls;            // class number of touching loops; -1 until it touches another
    lbld_loop_t* builder;   // the builder loop the record stands for
    npar_loop_t* parent;    // the nearest crossed loop below; null = even depth
    int32_t number;         // position in the record list
    npar_loop_t* next;
    npar_loop_t* prev;
};

struct npar_impl_t;

struct npar_t {
    double tolerance; // 1e-6 after init; the builder step sets 2e-6
    int32_t count;
    npar_loop_t* head;
    npar_loop_t* tail;
    box_t total;
    npar_impl_t* impl; // classes of touching loops
};

// The builder step: npar_all_dark, then npar_run_builder unless `simple_loops`. Result 0.
[[nodiscard]] int32_t npar_orient_loops(lbld_t* b);
// Every builder loop counter-clockwise, depth 0, class 1.
[[nodiscard]] int32_t npar_all_dark(lbld_t* b);
// One builder loop made counter-clockwise (reversed when it runs clockwise).
[[nodiscard]] int32_t npar_builder_loop_ccw(lbld_loop_t* l);
void npar_builder_loop_reverse(lbld_loop_t* l);
// Nesting of the builder's loops: holes clear and clockwise, the list in spatial order.
[[nodiscard]] int32_t npar_run_builder(lbld_t* b);

[[nodiscard]] int32_t npar_new(npar_t** out);
[[nodiscard]] int32_t npar_init(npar_t* n);
[[nodiscard]] int32_t npar_term(npar_t* n);
[[nodiscard]] int32_t npar_free(npar_t* n);
[[nodiscard]] int32_t npar_loop_new(npar_t* n, lbld_loop_t* builder, npar_loop_t** out);
// Lines (longer than 1e-10 on an axis), arcs and circles by their quadrant parts, paths part by
// part; other kinds are ignored.
[[nodiscard]] int32_t npar_add_elem(npar_t* n, npar_loop_t* l, const elem_t* e);
[[nodiscard]] int32_t npar_add_elems(npar_t* n, npar_loop_t* l, const loop_t* elems);
// Orientation, touching groups, parents and spatial order: 0, or -3 when cancelled.
[[nodiscard]] int32_t npar_run(npar_t* n);

double npar_tolerance(const npar_t* n);
double* npar_tolerance_ptr(npar_t* n);
[[nodiscard]] int32_t npar_within(const npar_t* n, double distance);
