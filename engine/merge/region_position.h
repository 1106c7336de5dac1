#pragma once

// Where something lies against a region made of closed loops of lines and arcs: a point or an
// element on the boundary, inside or outside, and a whole shape (an element list) inside,
// outside, touching, on the boundary or crossing. Points are classified by the crossings of a
// downward vertical ray counted with their direction (ray_down_cross.h); touching is found with
// the box sweep.
//
// A point query visits only the elements of the columns around the point's x, in the order
// they were stored.
//
// Elements are stored once their chain closes, counter-clockwise (clockwise chains reversed):
// each loop around a point then adds -1 below it, so a point inside any loop is inside, also in
// a hole (holes are not subtracted). Elements of a chain that never closes are not stored.

#include "engine/element/loop.h"

#include <cstdint>

struct rgnpos_index_t;

struct rgnpos_elem_t {
    elem_t elem; // own copy: a line, an arc part monotone in x and y, or another kind as given
    void* tag;   // the caller's
    rgnpos_elem_t* next;
    rgnpos_elem_t* prev;
};

enum : int32_t { RGN_ON = 0, RGN_INSIDE = 1, RGN_OUTSIDE = 2 };

struct rgn_result_t {
    void* tag; // of the stored element nearest below the last classified point
    double y;  // where the ray met it
    int32_t code;
};

struct rgnpos_t {
    int32_t count;
    rgnpos_elem_t* head;
    rgnpos_elem_t* tail;
    rgn_result_t result;
    loop_t pending; // elements waiting for their chain to close
    int32_t direct; // nonzero: elements stored as they come, in their own orientation
    rgnpos_index_t* index; // columns of the stored elements, rebuilt when they change
};

[[nodiscard]] int32_t rgnpos_new(rgnpos_t** out);
[[nodiscard]] int32_t rgnpos_init(rgnpos_t* r);
[[nodiscard]] int32_t rgnpos_free(rgnpos_t* r);
// Frees the stored and the pending elements.
[[nodiscard]] int32_t rgnpos_clear(rgnpos_t* r);
const rgn_result_t* rgnpos_result(const rgnpos_t* r);
// A path part by part with the same tag.
[[nodiscard]] int32_t rgnpos_add(rgnpos_t* r, const elem_t* e, void* tag);
// Every segment's element, tag null; with `_tagged` the segments' own tags.
[[nodiscard]] int32_t rgnpos_add_list(rgnpos_t* r, const loop_t* elems);
[[nodiscard]] int32_t rgnpos_add_tagged(rgnpos_t* r, const loop_t* elems);
// At least 3 points; closed back to the first point when the last differs from it.
[[nodiscard]] int32_t rgnpos_add_polygon(rgnpos_t* r, int32_t count, const pt_t* pts, void* tag);

// *code: RGN_ON within tol + 1e-6 of the boundary, RGN_INSIDE, RGN_OUTSIDE.
[[nodiscard]] int32_t rgn_classify_point(rgnpos_t* r, double x, double y, int32_t* code,
                                         double tol);
// The standard tolerance (1e-6) and the fine one (1e-10).
[[nodiscard]] int32_t rgn_classify_point_std(rgnpos_t* r, double x, double y, int32_t* code);
[[nodiscard]] int32_t rgn_classify_point_fine(rgnpos_t* r, double x, double y, int32_t* code);
// An element: RGN_ON when it touches the boundary or its ends lie on different sides.
[[nodiscard]] int32_t rgn_classify_elem(rgnpos_t* r, const elem_t* e, int32_t* code, double tol);
[[nodiscard]] int32_t rgn_classify_elem_std(rgnpos_t* r, const elem_t* e, int32_t* code);
// Touching ends do not count: a touching element is settled by its inner part.
[[nodiscard]] int32_t rgn_classify_elem_fine(rgnpos_t* r, const elem_t* e, int32_t* code);

// Relation of shape B to shape A (closed element lists): 0 apart, 1 B inside A, 2 B outside A
// while A is not outside B, 3 inside touching A's boundary, 4 outside touching it, 5 on A's
// boundary, 6 crossing A (or both inside and outside).
[[nodiscard]] int32_t rgn_relate(const loop_t* a, const loop_t* b, int32_t* relation);
[[nodiscard]] int32_t rgn_relate_tagged(const loop_t* a, const loop_t* b, int32_t* relation);
