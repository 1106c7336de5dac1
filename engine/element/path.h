#pragma once

// The path element (kind 16): a chain of points, lines and arcs held as one element, stored as
// a doubly linked list of vertices. A path is walked part by part (epath_first, epath_next);
// each part is a temporary element from the engine's rotating pools, valid until 64 further
// temporaries have been taken, and never freed.
//
// Vertex kinds (low 12 bits of the flags): 1 lone point, 2 start, 4 line end, 8 centre of a
// clockwise arc, 16 its end, 32 centre of a counter-clockwise arc, 64 its end, 128 and 256
// kinds carried by the text form. Bit 31 marks a removed vertex, which every walk skips.

#include "engine/element/kernel_base.h"

#include <cstdint>

enum : uint32_t {
    VTX_POINT = 1,
    VTX_START = 2,
    VTX_LINE = 4,
    VTX_CW_CENTRE = 8,
    VTX_CW_END = 16,
    VTX_CCW_CENTRE = 32,
    VTX_CCW_END = 64,
    VTX_KIND_MASK = 0xFFF,
    VTX_REMOVED = 0x80000000u,
};

struct vnode_t {
    uint32_t flags;
    pt_t pt;
    vnode_t* next;
    vnode_t* prev;
};

struct epath_t {
    int32_t ibox[4]; // cached coarse box in 1e-4 mm, widened outward by one unit
    int32_t count;   // vertex nodes, removed ones included
    vnode_t* head;
    vnode_t* tail;
    vnode_t* cursor; // position of the part walk; null when it has ended
};

// Record and element level.
epath_t* epath_new();
void epath_init(epath_t* path);
void epath_clear(epath_t* path);
void epath_free_nodes(epath_t* path);
// Leaves the path empty without touching its nodes, which the caller has freed or given on.
void epath_forget_nodes(epath_t* path);
[[nodiscard]] int32_t epath_elem_init(elem_t* elem);
[[nodiscard]] int32_t epath_elem_free(elem_t* elem);
void epath_elem_release(elem_t* elem);
// The target becomes a copy of every node (removed ones too) and of the cached box. The target
// is taken as empty. Out of memory: 0x1001 with the nodes copied so far.
[[nodiscard]] int32_t epath_copy(const epath_t& src, epath_t* dst);
[[nodiscard]] int32_t epath_elem_copy(uint32_t flags, const epath_t* src, elem_t* dst);

// Building.
[[nodiscard]] int32_t epath_append(elem_t* path_elem, const elem_t* elem);
void epath_append_data(epath_t* path, const elem_t* elem);
void epath_add_vertex(epath_t* path, pt_t p, uint32_t flags);
[[nodiscard]] int32_t epath_elem_add_vertex(elem_t* path_elem, uint32_t flags, pt_t p);
[[nodiscard]] int32_t epath_new_vertex(epath_t* path, vnode_t** out);
// A vertex within this of the path's last one (in each axis) continues it: no start vertex of
// its own.
constexpr double EPATH_JOIN_TOL = 1e-6;
int epath_continues(const epath_t* path, pt_t p);
int vflag_index(const vnode_t* node);
void vflag_set_index(int index, vnode_t* node);

// Iteration.
elem_t* epath_first(epath_t* path);
elem_t* epath_next(epath_t* path);
int32_t epath_part_count(epath_t* path);
elem_t* epath_last(const epath_t* path);
elem_t* epath_part_ending_at(const epath_t* path, const vnode_t* v);
// The same walk with the part in records of the calling thread's that its next call overwrites.
elem_t* epath_first_static(epath_t* path);
elem_t* epath_next_static(epath_t* path);
// The same walk with the part in the caller's records (the next call overwrites them): the
// parts of epath_first / epath_next, without the temporaries' rings that every thread shares,
// so walks of different paths may run on several threads at once.
struct epath_part_room_t {
    elem_t elem;
    pt_t point;
    line_t line;
    arc_t arc;
};
elem_t* epath_first_in(epath_t* path, epath_part_room_t* room);
elem_t* epath_next_in(epath_t* path, epath_part_room_t* room);
// The same walk with each part as the path holds it, no element made: a kind (ELEM_POINT,
// ELEM_LINE or ELEM_ARC; 0 where the walk ends), the part's ends, and for an arc its centre and
// direction (the records the walks above make from these through arc_make). For a reader that
// needs neither an element nor an arc's middle point, such as a sum over every part.
struct epath_part_t {
    uint32_t kind;
    pt_t start;
    pt_t end;
    pt_t centre;
    int32_t dir;
};
epath_part_t epath_first_part(epath_t* path);
epath_part_t epath_next_part(epath_t* path);

// Cached box.
[[nodiscard]] int32_t epath_update_box(epath_t* path);
void epath_refresh_box(epath_t* path);
[[nodiscard]] int32_t epath_elem_update_box(elem_t* path_elem);
void epath_elem_refresh_box(elem_t* path_elem);
[[nodiscard]] int32_t epath_set_box(epath_t* path, double xmin, double ymin, double xmax,
                                    double ymax);
[[nodiscard]] int32_t epath_elem_set_box(elem_t* path_elem, double xmin, double ymin, double xmax,
                                         double ymax);
[[nodiscard]] int32_t epath_get_box(const epath_t* path, box_t* out);
[[nodiscard]] int32_t epath_elem_get_box(const elem_t* path_elem, box_t* out);
