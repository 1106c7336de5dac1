/*
 * Turns elements into chains of flagged vertices and turns the vertices back into points, lines
 * and arcs. Appending breaks a shape into start, line end, arc centre and arc end vertices; the
 * walks go the other way and rebuild one part per step. A walk keeps its place in the path's
 * single cursor, so a first call must come before the next calls, and two walks of one path cannot
 * be interleaved. The walk families differ in where the rebuilt part is stored and so in how long
 * it lasts. Adding vertices leaves the cached box as it was until one of the box calls sets it
 * anew.
 */
#include "engine/element/path.h"
#include "engine/element/path_walk.h"

#include "engine/base/dlist.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/point_distance.h"
#include "engine/element/rounding.h"
#include "engine/element/vertex_spares.h"

#include <cmath>

namespace {

using epath_walk::next_vertex;
using epath_walk::prev_point;
using epath_walk::prev_vertex;
using epath_walk::take_part;
using epath_walk::visible_from;
using epath_walk::vkind;

// The arc from its centre, ends and direction.
arc_t arc_of(pt_t centre, pt_t start, pt_t end, int32_t dir) {
    arc_t arc;
    (void)arc_make(start, end, centre, dir, &arc); // a degenerate arc stays a chord (radius -1)
    return arc;
}

// A temporary arc element built from its centre, ends and direction.
elem_t* tmp_arc(pt_t centre, pt_t start, pt_t end, int32_t dir) {
    return elem_tmp_arc(arc_of(centre, start, end, dir));
}

// A part of kind 0, which marks the end of the walk, falls to the default and gives null; that
// null is what ends the callers' loops.
elem_t* tmp_element(const epath_part_t& part) {
    switch (part.kind) {
    case ELEM_POINT:
        return elem_tmp_point(part.start.x, part.start.y);
    case ELEM_LINE:
        return elem_tmp_line(part.start, part.end);
    case ELEM_ARC:
        return tmp_arc(part.centre, part.start, part.end, part.dir);
    default:
        return nullptr;
    }
}

// The part as tmp_element makes it, in the caller's records.
elem_t* room_element(const epath_part_t& part, epath_part_room_t* room) {
    switch (part.kind) {
    case ELEM_POINT:
        room->point = part.start;
        room->elem = {ELEM_POINT, &room->point};
        return &room->elem;
    case ELEM_LINE:
        room->line = {part.start, part.end};
        room->elem = {ELEM_LINE, &room->line};
        return &room->elem;
    case ELEM_ARC:
        room->arc = arc_of(part.centre, part.start, part.end, part.dir);
        room->elem = {ELEM_ARC, &room->arc};
        return &room->elem;
    default:
        return nullptr;
    }
}

// `vertex` is the part's own vertex (take_part's answer), whose point a point part shows.
elem_t* static_element(const epath_part_t& part, const vnode_t* vertex) {
    thread_local elem_t element; // each thread its own view
    thread_local line_t line;
    thread_local arc_t arc;
    switch (part.kind) {
    case ELEM_POINT:
        // The element refers to the path's own vertex here, so writing through it moves the
        // vertex. Line and arc parts are copies, and writing to those leaves the path alone.
        element = {ELEM_POINT, const_cast<pt_t*>(&vertex->pt)};
        return &element;
    case ELEM_LINE:
        line = {part.start, part.end};
        element = {ELEM_LINE, &line};
        return &element;
    case ELEM_ARC:
        // The second start only fills the middle point's place; arc_mid_point overwrites it once
        // the radius and the angles are set.
        arc = {part.start, part.start, part.end, part.centre, 0.0, part.dir, 0.0, 0.0};
        // A path stores no radius, so it is measured again from the centre to the end vertex. The
        // start's distance is not consulted, and arc_make with its chord fallback is not used
        // here.
        arc.radius = pt_dist(part.centre.x, part.centre.y, part.end.x, part.end.y);
        (void)pt_angle_about(part.centre, part.start,
                             &arc.start_angle); // coincident points give the angle 0
        (void)pt_angle_about(part.centre, part.end,
                             &arc.end_angle); // coincident points give the angle 0
        arc_mid_point(&arc, &arc.mid);
        element = {ELEM_ARC, &arc};
        return &element;
    default:
        return nullptr;
    }
}

// Opens a new run of parts unless the path already ends at p. After a line to (5, 0), a line from
// (5, 0) to (5, 5) adds just its end vertex, and the shared corner is stored once.
void start_at(epath_t* path, pt_t p) {
    if (!epath_continues(path, p))
        epath_add_vertex(path, p, VTX_START);
}

// An arc takes two vertices, centre then end; its start is whatever vertex stands before the
// centre. The order matters, since the walks and epath_part_ending_at find the three points by
// position. The direction survives only in the vertex kinds: -1 gives 8 and 16, any other value 32
// and 64.
void append_arc(epath_t* path, const arc_t& a) {
    start_at(path, a.start);
    const bool cw = a.dir == -1;
    epath_add_vertex(path, a.centre, cw ? VTX_CW_CENTRE : VTX_CCW_CENTRE);
    epath_add_vertex(path, a.end, cw ? VTX_CW_END : VTX_CCW_END);
}

// A start at the first point, then line ends through the others.
void append_polyline(epath_t* path, const pt_t* pts, int32_t n) {
    // A count of 1 passes this test and leaves at most a start vertex, with no part behind it.
    if (n <= 0)
        return;
    start_at(path, pts[0]);
    for (int32_t i = 1; i < n; ++i)
        epath_add_vertex(path, pts[i], VTX_LINE);
}

// Walks src by its own cursor, so src must not be the path being extended and loses any walk under
// way. Vertices marked removed are skipped by the walk and are therefore not carried over.
void append_parts(epath_t* path, epath_t* src) {
    for (elem_t* part = epath_first(src); part != nullptr; part = epath_next(src))
        epath_append_data(path, part);
}

epath_t* path_of(const elem_t* elem) {
    return static_cast<epath_t*>(elem->data);
}

} // namespace

epath_t* epath_new() {
    // A zeroed record is already a valid empty path: no nodes, count 0, no cursor.
    epath_t* path = mem_new_zeroed<epath_t>();
    if (path == nullptr)
        err_raise(ST_NO_MEMORY);
    return path;
}

// Overwrites the record without releasing nodes, so it is meant for a path that holds none;
// epath_clear is the call for one that does.
void epath_init(epath_t* path) {
    *path = epath_t{};
}

void epath_free_nodes(epath_t* path) {
    if (path == nullptr)
        return;
    for (vnode_t* v = path->head; v != nullptr;) {
        // The link is read before the node is released, because the node's memory is gone
        // afterwards.
        vnode_t* next = v->next;
        mem_release(v);
        v = next;
    }
    epath_forget_nodes(path);
}

// The cached box keeps its former values; only the node links, the count and the cursor are reset.
void epath_forget_nodes(epath_t* path) {
    path->count = 0;
    path->head = nullptr;
    path->tail = nullptr;
    path->cursor = nullptr;
}

void epath_clear(epath_t* path) {
    epath_free_nodes(path);
}

int32_t epath_elem_init(elem_t* elem) {
    if (elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The element owns this heap record from here on, and epath_elem_free releases it. Whatever
    // the element held before is overwritten, not freed.
    epath_t* path = epath_new();
    if (path == nullptr)
        return ST_NO_MEMORY; // raised by epath_new
    *elem = {ELEM_PATH, path};
    return 0;
}

int32_t epath_elem_free(elem_t* elem) {
    if (elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (elem->data == nullptr)
        return 0;
    epath_free_nodes(path_of(elem));
    mem_release(elem->data);
    // Clearing the pointer makes a second call return 0 at the test above instead of releasing the
    // path twice. The flags are left as they are.
    elem->data = nullptr;
    return 0;
}

void epath_elem_release(elem_t* elem) {
    (void)epath_elem_free(elem); // cannot fail: the element is set
}

int32_t epath_copy(const epath_t& src, epath_t* dst) {
    if (dst == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    epath_init(dst);
    for (const vnode_t* v = src.head; v != nullptr; v = v->next) {
        vnode_t* node = nullptr;
        // epath_new_vertex is used rather than epath_add_vertex because it reports a failed
        // allocation, which the caller of a copy has to learn of.
        if (int32_t st = epath_new_vertex(dst, &node))
            return st;
        node->flags = v->flags;
        node->pt = v->pt;
    }
    // The box is copied last, so a copy cut short by lack of memory keeps the zero box of
    // epath_init. The cursor is not copied: a walk of the copy has to begin with a first call.
    for (int i = 0; i < 4; ++i)
        dst->ibox[i] = src.ibox[i];
    return 0;
}

int32_t epath_elem_copy(uint32_t flags, const epath_t* src, elem_t* dst) {
    if (dst == nullptr)
        return 0;
    *dst = {0, nullptr};
    // A kind other than a path, or a null source, is no error: the target stays the empty element
    // {0, null} and the status is 0.
    if (elem_kind(flags) != ELEM_PATH || src == nullptr)
        return 0;
    epath_t* copy = epath_new();
    if (copy == nullptr)
        return ST_NO_MEMORY;
    // The copy is handed to the target even when it failed part way, so that the caller can
    // release the nodes made so far through epath_elem_free.
    const int32_t st = epath_copy(*src, copy);
    *dst = {flags, copy};
    return st;
}

namespace {

// A zeroed node from the heap, or null with ST_NO_MEMORY raised.
[[gnu::noinline]] vnode_t* heap_vertex() {
    vnode_t* node = mem_new_zeroed<vnode_t>();
    if (node == nullptr)
        err_raise(ST_NO_MEMORY);
    return node;
}

} // namespace

int32_t epath_new_vertex(epath_t* path, vnode_t** out) {
    vnode_t* node = vnode_spare_take();
    if (node == nullptr)
        node = mem_new_zeroed<vnode_t>();
    *out = node;
    if (node == nullptr)
        return err_raise(ST_NO_MEMORY);
    // Without a path the node stays unlinked and belongs to the caller.
    if (path != nullptr)
        dlist_append(path, node);
    return 0;
}

void epath_add_vertex(epath_t* path, pt_t p, uint32_t flags) {
    // epath_new_vertex's steps in place (every vertex of every rebuilt path comes here): a
    // spare taken inline, the heap asked out of line.
    vnode_t* node = vnode_spare_take();
    if (node == nullptr) {
        node = heap_vertex();
        // Out of memory drops the vertex; the status is recorded and the cancel state raised.
        if (node == nullptr)
            return;
    }
    node->flags = flags;
    node->pt = p;
    if (path != nullptr)
        dlist_append(path, node);
}

int32_t epath_elem_add_vertex(elem_t* path_elem, uint32_t flags, pt_t p) {
    // The element checks follow one pattern: a null element or record is ST_BAD_ARG, an element of
    // another kind ST_RANGE.
    if (path_elem == nullptr || path_elem->data == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (elem_kind(path_elem->flags) != ELEM_PATH)
        return kern_err_raise(ST_RANGE);
    epath_add_vertex(path_of(path_elem), p, flags);
    return ST_OK;
}

// Gives 1 when a part starting at p can share the path's last vertex. A lone point never counts,
// so a line beginning on one still gets its own start vertex. With the tail at (10, 0), the point
// (10.0000005, 0) continues the path, while (10.00001, 0) does not.
int epath_continues(const epath_t* path, pt_t p) {
    if (path == nullptr || path->tail == nullptr)
        return 0;
    const vnode_t* tail = path->tail;
    return vkind(tail) != VTX_POINT && std::fabs(tail->pt.x - p.x) < EPATH_JOIN_TOL &&
                   std::fabs(tail->pt.y - p.y) < EPATH_JOIN_TOL
               ? 1
               : 0;
}

// The number of the lowest kind bit set, from 0 to 8: VTX_LINE (4) gives 2 and VTX_CCW_END (64)
// gives 6. Null or a node without these bits gives -1.
int vflag_index(const vnode_t* node) {
    if (node == nullptr)
        return -1;
    for (int i = 0; i <= 8; ++i)
        if (node->flags & (1u << i))
            return i;
    return -1;
}

// The inverse of vflag_index: all twelve kind bits are cleared first, so exactly one remains, and
// the higher bits such as the removed mark are kept. An index outside 0 to 8 changes nothing.
void vflag_set_index(int index, vnode_t* node) {
    if (node != nullptr && index >= 0 && index <= 8)
        node->flags = (node->flags & ~VTX_KIND_MASK) | (1u << index);
}

void epath_append_data(epath_t* path, const elem_t* elem) {
    if (path == nullptr || elem == nullptr || elem->data == nullptr)
        return;
    switch (elem_kind(elem->flags)) {
    case ELEM_POINT:
        // A lone point is added without start_at, since it neither continues a chain nor lets one
        // continue from it.
        epath_add_vertex(path, *static_cast<const pt_t*>(elem->data), VTX_POINT);
        break;
    case ELEM_LINE: {
        const line_t* line = static_cast<const line_t*>(elem->data);
        start_at(path, line->start);
        epath_add_vertex(path, line->end, VTX_LINE);
        break;
    }
    case ELEM_ARC:
        append_arc(path, *static_cast<const arc_t*>(elem->data));
        break;
    case ELEM_CIRCLE: {
        const circle_t* c = static_cast<const circle_t*>(elem->data);
        // A circle becomes one full arc that starts and ends at its rightmost point: centre (0, 0)
        // and radius 5 give the vertices (5, 0), (0, 0), (5, 0). Direction code 2 makes it
        // clockwise, any other counter-clockwise.
        const pt_t p = {c->centre.x + c->radius, c->centre.y};
        append_arc(path, {p, p, p, c->centre, c->radius, c->dir_code == 2 ? -1 : 1, 0.0, 0.0});
        break;
    }
    case ELEM_RECT: {
        // The outline is closed: the fourth side runs back to the first corner, as for a box.
        pt_t c[5];
        rect_corners(*static_cast<const rect_t*>(elem->data), c);
        c[4] = c[0];
        append_polyline(path, c, 5);
        break;
    }
    case ELEM_PARRAY: {
        const parray_t* pa = static_cast<const parray_t*>(elem->data);
        // The points are taken as an open chain; it closes only if the array itself ends on its
        // first point.
        append_polyline(path, pa->pts, pa->count);
        break;
    }
    case ELEM_BOX: {
        const box_t* b = static_cast<const box_t*>(elem->data);
        const pt_t c[5] = {{b->xmin, b->ymin},
                           {b->xmax, b->ymin},
                           {b->xmax, b->ymax},
                           {b->xmin, b->ymax},
                           {b->xmin, b->ymin}};
        append_polyline(path, c, 5);
        break;
    }
    case ELEM_PATH: {
        epath_t* src = path_of(elem);
        if (src != path) {
            // The source's cursor moves although the element is passed as const, because the walk
            // writes to the path record behind it.
            append_parts(path, src);
            break;
        }
        // Appending a path to itself would walk the vertices it is adding: walk a copy.
        epath_t copy{};
        if (epath_copy(*src, &copy) == 0)
            append_parts(path, &copy);
        // Also needed after a failed copy, which leaves the nodes it had made in the local path.
        epath_free_nodes(&copy);
        break;
    }
    default:
        break;
    }
}

int32_t epath_append(elem_t* path_elem, const elem_t* elem) {
    if (path_elem == nullptr || elem == nullptr || path_elem->data == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (elem_kind(path_elem->flags) != ELEM_PATH)
        return kern_err_raise(ST_RANGE);
    // An element whose data is null passes the checks above and adds nothing.
    epath_append_data(path_of(path_elem), elem);
    return ST_OK;
}

elem_t* epath_first(epath_t* path) {
    if (path == nullptr)
        return nullptr;
    // The cursor is put on the first vertex not marked removed, which restarts the walk wherever
    // an earlier one stopped.
    path->cursor = const_cast<vnode_t*>(visible_from(path->head, true));
    return epath_next(path);
}

elem_t* epath_next(epath_t* path) {
    if (path == nullptr)
        return nullptr;
    epath_part_t part;
    (void)take_part(path, &part);
    return tmp_element(part);
}

// The returned element and its data pointer both point into room, so the room must outlive the
// part, and a copy of the room would still refer to the original.
elem_t* epath_first_in(epath_t* path, epath_part_room_t* room) {
    if (path == nullptr)
        return nullptr;
    path->cursor = const_cast<vnode_t*>(visible_from(path->head, true));
    return epath_next_in(path, room);
}

elem_t* epath_next_in(epath_t* path, epath_part_room_t* room) {
    if (path == nullptr)
        return nullptr;
    epath_part_t part;
    (void)take_part(path, &part);
    return room_element(part, room);
}

// The part comes back by value and uses no shared storage. A null path gives kind 0, the same
// answer as the end of a walk, so a loop over the kinds needs no separate test.
epath_part_t epath_first_part(epath_t* path) {
    if (path == nullptr)
        return epath_part_t{};
    path->cursor = const_cast<vnode_t*>(visible_from(path->head, true));
    return epath_next_part(path);
}

epath_part_t epath_next_part(epath_t* path) {
    if (path == nullptr)
        return epath_part_t{};
    epath_part_t part;
    (void)take_part(path, &part);
    return part;
}

elem_t* epath_first_static(epath_t* path) {
    if (path == nullptr)
        return nullptr;
    path->cursor = const_cast<vnode_t*>(visible_from(path->head, true));
    return epath_next_static(path);
}

// All static walks of a thread share one set of records: the part of an outer walk is lost as soon
// as an inner one steps, even on another path.
elem_t* epath_next_static(epath_t* path) {
    if (path == nullptr)
        return nullptr;
    epath_part_t part;
    const vnode_t* vertex = take_part(path, &part);
    return static_element(part, vertex);
}

// Counts by running the walk to its end without making elements. It uses the path's cursor, so
// calling it inside another walk of the same path ends that walk.
int32_t epath_part_count(epath_t* path) {
    if (path == nullptr)
        return 0;
    int32_t n = 0;
    path->cursor = const_cast<vnode_t*>(visible_from(path->head, true));
    epath_part_t part;
    for ((void)take_part(path, &part); part.kind != 0; (void)take_part(path, &part))
        ++n;
    return n;
}

elem_t* epath_part_ending_at(const epath_t* path, const vnode_t* v) {
    if (path == nullptr || v == nullptr)
        return nullptr;
    switch (vkind(v)) {
    case VTX_POINT:
        return elem_tmp_point(v->pt.x, v->pt.y);
    case VTX_START:
        // A start vertex ends no part, so the search goes on to the vertex before it; at the head
        // that is null, which gives null.
        return epath_part_ending_at(path, prev_vertex(v));
    case VTX_LINE:
        return elem_tmp_line(prev_point(v), v->pt);
    case VTX_CW_END:
    case VTX_CCW_END: {
        // An arc's end needs two vertices before it, the centre and then the start. If either is
        // missing there is no arc to build.
        const vnode_t* centre = prev_vertex(v);
        const vnode_t* start = centre != nullptr ? prev_vertex(centre) : nullptr;
        if (start == nullptr)
            return nullptr;
        return tmp_arc(centre->pt, start->pt, v->pt, vkind(v) == VTX_CW_END ? -1 : 1);
    }
    default:
        return nullptr;
    }
}

// Works back from the tail and leaves the cursor alone, so unlike the first and next calls it may
// be used during a walk.
elem_t* epath_last(const epath_t* path) {
    if (path == nullptr)
        return nullptr;
    return epath_part_ending_at(path, visible_from(path->tail, false));
}

int32_t epath_set_box(epath_t* path, double xmin, double ymin, double xmax, double ymax) {
    if (path == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Rounding to the nearest unit can move a side inward by half a unit, and the extra unit
    // outward makes up for it: an xmin of 1.00006 rounds to 10001 and is stored as 10000, which is
    // 1.0 and still encloses it.
    path->ibox[0] = iround(xmin * 1e4) - 1;
    path->ibox[1] = iround(ymin * 1e4) - 1;
    path->ibox[2] = iround(xmax * 1e4) + 1;
    path->ibox[3] = iround(ymax * 1e4) + 1;
    return 0;
}

int32_t epath_update_box(epath_t* path) {
    if (path == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    box_t total = {0.0, 0.0, 0.0, 0.0};
    // The first part's box has to seed the total; merging it with the zeros would pull the origin
    // into every box. A path without parts keeps the zeros and is stored as -1, -1, 1, 1.
    bool first = true;
    for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path)) {
        box_t b{};
        (void)elem_box(part->flags, part->data, &b); // an unknown kind gives an empty box
        if (first) {
            total = b;
            first = false;
            continue;
        }
        total.xmin = std::fmin(total.xmin, b.xmin);
        total.ymin = std::fmin(total.ymin, b.ymin);
        total.xmax = std::fmax(total.xmax, b.xmax);
        total.ymax = std::fmax(total.ymax, b.ymax);
    }
    return epath_set_box(path, total.xmin, total.ymin, total.xmax, total.ymax);
}

void epath_refresh_box(epath_t* path) {
    (void)epath_update_box(path); // a null path has no box to refresh
}

int32_t epath_elem_update_box(elem_t* path_elem) {
    if (path_elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (elem_kind(path_elem->flags) != ELEM_PATH)
        return kern_err_raise(ST_RANGE);
    (void)epath_update_box(path_of(path_elem)); // an element without its path has no box
    return 0;
}

void epath_elem_refresh_box(elem_t* path_elem) {
    if (path_elem != nullptr && elem_kind(path_elem->flags) == ELEM_PATH)
        (void)epath_update_box(path_of(path_elem)); // an element without its path has no box
}

// Another kind is passed over with 0 here, whereas epath_elem_update_box raises ST_RANGE for it.
int32_t epath_elem_set_box(elem_t* path_elem, double xmin, double ymin, double xmax, double ymax) {
    if (path_elem == nullptr || elem_kind(path_elem->flags) != ELEM_PATH)
        return 0;
    return epath_set_box(path_of(path_elem), xmin, ymin, xmax, ymax);
}

// Gives the widened box, not the one that was set: an xmin of 1.0 comes back as 0.9999. It suits a
// quick rejection test; epath_box measures the parts themselves.
int32_t epath_get_box(const epath_t* path, box_t* out) {
    if (path == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = {path->ibox[0] / 1e4, path->ibox[1] / 1e4, path->ibox[2] / 1e4, path->ibox[3] / 1e4};
    return 0;
}

int32_t epath_elem_get_box(const elem_t* path_elem, box_t* out) {
    // For another kind the status is 0 too, but the output is left untouched.
    if (path_elem == nullptr || elem_kind(path_elem->flags) != ELEM_PATH)
        return 0;
    return epath_get_box(path_of(path_elem), out);
}
