#pragma once

// The compact path encoder: turns a stream of real elements (points, lines, arcs, circles) into
// one compact path, a step per element with only the coordinates the current point does not
// imply. Its values live in a pool of large blocks and its steps in an array grown by 4096
// entries, both kept across resets, so a long run of chains reuses the same memory.

#include "engine/element/ipath.h"
#include "engine/element/value_pool.h"

// A pool of int32 values in blocks of at least 32768.
struct ival_pool_t {
    int32_t blocks;
    ival_block_t* head;
    ival_block_t* tail;
    ival_block_t* cursor; // the block being filled
    int32_t min_block;
    int32_t count; // blocks linked (for the list helpers)
};

void ival_pool_init(ival_pool_t* pool);
// Empties every block and starts again at the first; the buffers are kept.
void ival_pool_reset(ival_pool_t* pool);
void ival_pool_free(ival_pool_t* pool);
// A copy of the n values inside the pool, or null when out of memory.
int32_t* ival_pool_put(ival_pool_t* pool, int32_t n, const int32_t* values);
[[nodiscard]] int32_t ival_pool_new(ival_pool_t** out);
[[nodiscard]] int32_t ival_pool_delete(ival_pool_t* pool);

// The last element added, copied by value (points, lines, arcs and circles only).
struct elem_hold_t {
    elem_t* cur; // null when empty
    elem_t e;
    pt_t point;
    line_t line;
    arc_t arc;
    circle_t circle;
};

void elem_hold_init(elem_hold_t* h);
void elem_hold_clear(elem_hold_t* h);
void elem_hold_term(elem_hold_t* h);
const elem_t* elem_hold_get(const elem_hold_t* h);
void elem_hold_set(elem_hold_t* h, const elem_t* e);
// 1 when the element does not continue the held one: with tol >= 1e-10 when it does not come
// within tol of it anywhere, below that when it does not start where the held one ends.
int32_t elem_hold_breaks(const elem_hold_t* h, const elem_t* e, double tol);
// 1 when the tight boxes lie more than tol apart on some axis.
int32_t elem_boxes_apart(const elem_t* a, const elem_t* b, double tol);

struct ipath_enc_t {
    int32_t count;    // steps in use
    int32_t capacity; // steps allocated
    int32_t elements; // elements added since the last reset
    ipath_step_t* steps;
    ipath_t result; // what the take operations hand out
    elem_hold_t holder;
    ival_pool_t pool;
    ipt_t last; // end of the last step written
    int32_t initial_capacity;
    int32_t growth;
};

[[nodiscard]] int32_t ipath_enc_new(ipath_enc_t** out);
void ipath_enc_init(ipath_enc_t* enc);
void ipath_enc_term(ipath_enc_t* enc);
void ipath_enc_free(ipath_enc_t* enc);
void ipath_enc_reset(ipath_enc_t* enc);
// Points, lines, arcs and circles; other kinds are skipped. A step that cannot be stored gives
// 0x1001 (and requests cancel) instead of vanishing from the path.
[[nodiscard]] int32_t ipath_enc_add(ipath_enc_t* enc, const elem_t* e);
// Appends a transformed temporary copy.
[[nodiscard]] int32_t ipath_enc_add_xform(ipath_enc_t* enc, const elem_t* e,
                                          const struct xform_t* t);
int32_t ipath_enc_has_steps(const ipath_enc_t* enc);
int32_t ipath_enc_breaks(const ipath_enc_t* enc, const elem_t* e, double tol);
int32_t ipath_enc_breaks0(const ipath_enc_t* enc, const elem_t* e);
// The steps as a compact path (valid until the next element is added); the encoder is reset.
ipath_t* ipath_enc_take(ipath_enc_t* enc);
// With exactly one element added: that element decoded (integer form, a static record), and the
// encoder reset; otherwise null.
elem_t* ipath_enc_single(ipath_enc_t* enc);
elem_t* ipath_enc_single_real(ipath_enc_t* enc);
// The single element, or the whole chain as a real path / as a compact path element.
elem_t* ipath_enc_take_path(ipath_enc_t* enc);
elem_t* ipath_enc_take_compact(ipath_enc_t* enc);
