#pragma once

// Integer paths (kind 16 in integer form): a doubly linked list of vertices in millionths of the
// drawing unit. A vertex's type says how it joins the previous one; consecutive vertices form
// the path's parts (points, lines and arcs). Stored items, the chain collector and the compact
// path conversions use them.
//
// Part walks hand out static elements, overwritten by the next part of the same kind.

#include "engine/element/ielem_records.h"

enum : uint32_t {
    IV_POINT = 0x1,       // a point part by itself
    IV_START = 0x2,       // moves to the point without drawing
    IV_LINE = 0x4,        // line end
    IV_CW_CENTRE = 0x8,   // centre of a clockwise arc; the next vertex is its end
    IV_CW_END = 0x10,     //
    IV_CCW_CENTRE = 0x20, // centre of a counter-clockwise arc
    IV_CCW_END = 0x40,    //
    IV_THROUGH = 0x80,    // a point on an arc through three points
    IV_THROUGH_END = 0x100,
    IV_TYPE_MASK = 0xFFF,
    IV_HIDDEN = 0x80000000u, // skipped by every walk over visible vertices
};

struct ivnode_t {
    uint32_t flags;
    ipt_t pt;
    ivnode_t* next;
    ivnode_t* prev;
};

struct ivpath_t {
    int32_t box[4]; // coarse box in units of 1e-4, grown by one unit on every side
    int32_t count;
    ivnode_t* head;
    ivnode_t* tail;
    ivnode_t* cursor;
};

ivpath_t* ivpath_new();
[[nodiscard]] int32_t ivpath_init(ivpath_t* path);
[[nodiscard]] int32_t ivpath_clear(ivpath_t* path);
[[nodiscard]] int32_t ivpath_elem_free(elem_t* e);
[[nodiscard]] int32_t ivpath_elem_new(elem_t* e);
// out = {0, null}; for kind 16 a new deep copy and out = {kind word, copy}.
[[nodiscard]] int32_t ivpath_elem_copy(uint32_t flags, const ivpath_t* src, elem_t* out);
// Every node (hidden ones too, flags kept) and the source's box; the target is taken as empty.
[[nodiscard]] int32_t ivpath_copy(const ivpath_t& src, ivpath_t* dst);
[[nodiscard]] int32_t ivpath_add_node(ivpath_t* path, ivnode_t** out);
[[nodiscard]] int32_t ivpath_vertex(ivpath_t* path, ipt_t p, uint32_t type);
// A start vertex unless the path already ends (with a non-point vertex) exactly at p.
[[nodiscard]] int32_t ivpath_start_at(ivpath_t* path, ipt_t p);
// Appends an integer element as vertices: points, lines, arcs, circles, rectangles, point
// arrays, boxes and the parts of paths; other kinds add nothing.
[[nodiscard]] int32_t ivpath_append(ivpath_t* path, uint32_t flags, const void* data);
[[nodiscard]] int32_t ivpath_elem_append(elem_t* path_elem, uint32_t flags, const void* data);
[[nodiscard]] int32_t ivpath_append_arc3(ivpath_t* path, ipt_t start, ipt_t through, ipt_t end);
[[nodiscard]] int32_t ivpath_finish(ivpath_t* path);
// The same on a path element (null: 0xF001, another kind: 0xF003).
[[nodiscard]] int32_t ivpath_elem_add_vertex(elem_t* path_elem, uint32_t type, ipt_t p);
[[nodiscard]] int32_t ivpath_elem_finish(elem_t* path_elem);
[[nodiscard]] int32_t ivpath_elem_update_box(elem_t* path_elem);
[[nodiscard]] int32_t ivpath_elem_set_box(elem_t* path_elem, int32_t xmin, int32_t ymin,
                                          int32_t xmax, int32_t ymax);
[[nodiscard]] int32_t ivpath_elem_box(const elem_t* path_elem, box_t* out);

elem_t* ivpath_first(ivpath_t* path);
elem_t* ivpath_next(ivpath_t* path);
int32_t ivpath_part_count(ivpath_t* path);
// Lighter views: a point part refers to the node's own point; lines and centre arcs are static
// records (an arc's radius from its end, its middle point at its centre); the walk stops at a
// through-point arc.
elem_t* ivpath_first_ref(ivpath_t* path);
elem_t* ivpath_next_ref(ivpath_t* path);
// Sum of the parts' integer lengths; 0xF001 for null arguments.
[[nodiscard]] int32_t ivpath_length(ivpath_t* path, int32_t* out);
// The part that ends at the last visible vertex.
elem_t* ivpath_last(const ivpath_t* path);
void ivpath_prev_point(const ivnode_t* node, ipt_t* out);
void ivpath_ends(const ivpath_t* path, ipt_t* start, ipt_t* end);

[[nodiscard]] int32_t ivpath_exact_box(ivpath_t* path, ibox_t* out);
[[nodiscard]] int32_t ivpath_update_box(ivpath_t* path);
[[nodiscard]] int32_t ivpath_set_box(ivpath_t* path, int32_t xmin, int32_t ymin, int32_t xmax,
                                     int32_t ymax);
[[nodiscard]] int32_t ivpath_box(const ivpath_t* path, box_t* out);

[[nodiscard]] int32_t ivpath_reverse(ivpath_t* path);
// 1 when every part starts where the previous one ended and the last end is the first start.
[[nodiscard]] int32_t ivpath_is_closed(ivpath_t* path);
[[nodiscard]] int32_t ivpath_orientation(ivpath_t* path);
[[nodiscard]] int32_t ivpath_mid_point(ivpath_t* path, ipt_t* out);

[[nodiscard]] int32_t ivpath_move(ivpath_t* path, int32_t dx, int32_t dy);
[[nodiscard]] int32_t ivpath_rotate(ivpath_t* path, int32_t cx, int32_t cy, double angle);
[[nodiscard]] int32_t ivpath_scale(ivpath_t* path, int32_t cx, int32_t cy, double sx, double sy);
[[nodiscard]] int32_t ivpath_mirror_x(ivpath_t* path, int32_t x0);
[[nodiscard]] int32_t ivpath_mirror_y(ivpath_t* path, int32_t y0);
uint32_t ivflag_mirror(uint32_t flags);
int32_t ivflag_index(const ivnode_t* node);
void ivflag_set_index(int32_t index, ivnode_t* node);

// A temporary path with n linked nodes from a ring of 16; n = 0 releases the ring.
ivpath_t* ivpath_tmp(int32_t n);
