#pragma once

// The chain collector: joins consecutive connected strokes (lines and arcs, optionally points)
// into one path element while a file is read, or turns a list of elements into one integer
// path item. In real mode it grows an array of path vertices itself; in compact mode it hands
// every element to the compact path encoder.
//
// A single line or arc stays a single element; two or more connected strokes become a path.
// Take results live in static records shared by all collectors (the vertices stay in the
// collector's arrays): valid until the next take and the next element added.

#include "engine/items/ipath_enc.h"

struct gitem_t;
struct ivnode_t;
struct vnode_t;

struct chain_t {
    int32_t points_ok; // point elements are collected too
    int32_t state;     // 0 nothing pending, 1 last was a point, 2 a line, 3 an arc pending
    line_t line;
    arc_t arc;
    uint32_t count;
    uint32_t capacity;
    vnode_t* verts;
    uint32_t initial; // first capacity
    uint32_t growth;  // capacity added when full
    uint32_t icapacity;
    ivnode_t* iverts;
    int32_t real_mode;
    ipath_enc_t enc;
};

[[nodiscard]] int32_t chain_new(chain_t** out);
[[nodiscard]] int32_t chain_init(chain_t* c);
[[nodiscard]] int32_t chain_free(chain_t* c);
[[nodiscard]] int32_t chain_term(chain_t* c);
[[nodiscard]] int32_t chain_reset(chain_t* c);
// Compact mode unless the engine-wide switch forbids it.
void chain_use_compact(chain_t* c);
int32_t chain_is_compact(const chain_t* c);
void chain_compact_off();
void chain_compact_on();

int32_t chain_accepts(int32_t points_ok, const elem_t* e);
// A line, or an arc whose start and end differ.
int32_t elem_is_open_curve(const elem_t* e);
int32_t chain_breaks(chain_t* c, const elem_t* e);
// 1 when the element cannot continue the chain collected so far.
int32_t chain_breaks_tol(chain_t* c, const elem_t* e, double tol);
int32_t chain_has_content(const chain_t* c);
[[nodiscard]] int32_t chain_end(chain_t* c, const pt_t** out);
[[nodiscard]] int32_t chain_add(chain_t* c, const elem_t* e);

// The collected chain as one element (real, integer) or stored item; the collector is emptied.
// Null when nothing is collected.
elem_t* chain_take(chain_t* c);
elem_t* chain_take_int(chain_t* c);
gitem_t* chain_take_item(chain_t* c);
// *out points to a box of what is collected, or is null when nothing is.
[[nodiscard]] int32_t chain_box(chain_t* c, const box_t** out);
