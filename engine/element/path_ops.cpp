/*
 * Measures, searches and edits whole paths. Questions about shape walk the parts through
 * epath_first and epath_next, and so take over the path's cursor. Edits work on the vertices
 * directly, and those that move points finish by recomputing the cached box. Parts looked up by
 * index come back as a per-thread copy that the next lookup overwrites. A separate ring of 16
 * scratch paths supplies ready-linked vertex arrays for short-lived use.
 */
#include "engine/element/path_ops.h"

#include "engine/base/dlist.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_distance.h"
#include "engine/element/orientation.h"
#include "engine/element/point_match.h"
#include "engine/element/xform.h"

#include <cmath>
#include <utility>

namespace {

bool removed(const vnode_t* v) {
    return (v->flags & VTX_REMOVED) != 0;
}

uint32_t vkind(const vnode_t* v) {
    return v->flags & VTX_KIND_MASK;
}

// Applies `edit` to the point of every vertex that is not removed, then refreshes the box.
template <typename Edit> void edit_vertices(epath_t* path, Edit edit) {
    if (path == nullptr)
        return;
    // Vertices marked removed are passed over and keep their old coordinates and kinds.
    for (vnode_t* v = path->head; v != nullptr; v = v->next)
        if (!removed(v))
            edit(v);
    (void)epath_update_box(path); // cannot fail: the path is set
}

// Gives v itself when it is not removed, otherwise the nearest one that is not in the chosen
// direction, or null past the end.
vnode_t* first_visible(vnode_t* v, bool forward) {
    while (v != nullptr && removed(v))
        v = forward ? v->next : v->prev;
    return v;
}

// After moving an end of the first (last) part, the vertex there takes the new end and, for an
// arc, the vertex beside it takes the (possibly refitted) centre.
void write_back_end(epath_t* path, const elem_t* part, bool at_start) {
    vnode_t* v = first_visible(at_start ? path->head : path->tail, at_start);
    if (v == nullptr)
        return;
    pt_t end{};
    if (at_start)
        (void)elem_start(part->flags, part->data, &end); // an unknown kind gives (0, 0)
    else
        (void)elem_end(part->flags, part->data, &end); // an unknown kind gives (0, 0)
    v->pt = end;
    if (elem_kind(part->flags) != ELEM_ARC)
        return;
    // The centre lies just inside the outer vertex at either end: in start, centre, end it follows
    // the head and precedes the tail. Without this step a refitted arc would keep its old centre.
    vnode_t* centre = first_visible(at_start ? v->next : v->prev, at_start);
    if (centre != nullptr)
        centre->pt = static_cast<const arc_t*>(part->data)->centre;
}

// One scratch path with the array that holds its nodes. The array is a single allocation owned by
// the slot, so its nodes must not be released one by one through epath_free_nodes.
struct scratch_slot {
    epath_t path;
    int32_t capacity;
    vnode_t* nodes;
};

// Shared by the whole process and used without a lock, so epath_pool_get must not run on two
// threads at once.
scratch_slot g_pool[16];
int g_next_slot = 0;

} // namespace

uint32_t epath_vflag_reverse(uint32_t flags) {
    static const uint32_t kSwaps[4][2] = {{VTX_CW_CENTRE, VTX_CCW_CENTRE},
                                          {VTX_CW_END, VTX_CCW_END},
                                          {VTX_CCW_CENTRE, VTX_CW_CENTRE},
                                          {VTX_CCW_END, VTX_CW_END}};
    // The first match has to return at once: going on, the third row would turn a centre just
    // changed from 8 to 32 back into 8. Bits other than the swapped one are kept.
    for (const auto& swap : kSwaps)
        if (flags & swap[0])
            return (flags & ~swap[0]) | swap[1];
    return flags;
}

// Measured from the parts on each call; the cached box is neither read nor changed.
int32_t epath_box(epath_t* path, box_t* out) {
    if (path == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    box_acc_t acc;
    box_acc_start(&acc);
    for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path)) {
        box_t b{};
        (void)elem_box(part->flags, part->data, &b); // an unknown kind gives an empty box
        box_acc_add(&acc, b.xmin, b.ymin);
        box_acc_add(&acc, b.xmax, b.ymax);
    }
    box_acc_end(&acc, out);
    return 0;
}

// Takes the ends straight from the list, so the cursor stays put. An empty path gives (0, 0) for
// both, and a null argument leaves the outputs untouched.
void epath_ends(const epath_t* path, pt_t* start, pt_t* end) {
    if (path == nullptr || start == nullptr || end == nullptr)
        return;
    *start = path->count > 0 && path->head != nullptr ? path->head->pt : pt_t{0.0, 0.0};
    *end = path->count > 0 && path->tail != nullptr ? path->tail->pt : pt_t{0.0, 0.0};
}

void epath_mid_point(epath_t* path, pt_t* out) {
    *out = {0.0, 0.0};
    if (path == nullptr)
        return;
    const int32_t n = epath_part_count(path);
    if (n == 0)
        return;
    // The middle is chosen by count, not by length: 3 parts give index 1, 4 parts give index 2.
    // The result is the midpoint of that one part.
    const elem_t* part = epath_part_at(path, n / 2);
    if (part != nullptr && part->data != nullptr)
        (void)elem_mid_point(part->flags, part->data, out); // an unknown kind gives (0, 0)
}

// Each part has to start where the one before it ended, and the last has to end where the first
// started. Four sides of a square give 1; with one side missing, or without any part, the answer
// is 0.
int epath_is_closed(epath_t* path) {
    if (path == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    pt_t first{}, previous_end{};
    bool any = false;
    for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path)) {
        pt_t s{}, e{};
        (void)elem_ends(part->flags, part->data, &s, &e); // an unknown kind gives (0, 0)
        if (!any)
            first = s;
        else if (!pt_match(s, previous_end))
            return 0;
        previous_end = e;
        any = true;
    }
    return any && pt_match(previous_end, first) ? 1 : 0;
}

int epath_orientation(epath_t* path) {
    if (path == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // orient_result closes the chain before judging it, so an open path is treated as if its last
    // point ran back to its first. An area too small to tell gives 0.
    orient_t acc;
    (void)orient_init(&acc);                 // the accumulator is a local
    (void)orient_add(&acc, ELEM_PATH, path); // the accumulator is a local
    int32_t result = 0;
    (void)orient_result(&acc, &result); // the accumulator is a local, and so is result
    orient_term(&acc);
    return result;
}

elem_t* epart_static_copy(const elem_t* elem) {
    thread_local elem_t copy;
    thread_local pt_t point;
    thread_local line_t line;
    thread_local arc_t arc;
    thread_local circle_t circle;
    // Cleared first so that a null element or an unsupported kind gives {0, null} and not the
    // previous part. For the same reason the argument must not be this function's own earlier
    // result, which would be emptied before it is read.
    copy = {0, nullptr};
    if (elem == nullptr || elem->data == nullptr)
        return &copy;
    switch (elem_kind(elem->flags)) {
    case ELEM_POINT:
        point = *static_cast<const pt_t*>(elem->data);
        copy = {elem->flags, &point};
        break;
    case ELEM_LINE:
        line = *static_cast<const line_t*>(elem->data);
        copy = {elem->flags, &line};
        break;
    case ELEM_ARC:
        arc = *static_cast<const arc_t*>(elem->data);
        copy = {elem->flags, &arc};
        break;
    case ELEM_CIRCLE:
        circle = *static_cast<const circle_t*>(elem->data);
        copy = {elem->flags, &circle};
        break;
    default:
        break;
    }
    return &copy;
}

elem_t* epath_part_at(epath_t* path, int32_t index) {
    if (path == nullptr || index < 0)
        return nullptr;
    int32_t i = 0;
    // Counts from 0 and walks from the head on every call, so a loop over all indexes costs the
    // square of the part count; epath_first and epath_next suit that better. A negative index or
    // one past the end gives null.
    for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path), ++i)
        if (i == index)
            return epart_static_copy(part);
    return nullptr;
}

elem_t* epath_elem_part_at(const elem_t* path_elem, int32_t index) {
    if (path_elem == nullptr || elem_kind(path_elem->flags) != ELEM_PATH)
        return nullptr;
    return epath_part_at(static_cast<epath_t*>(path_elem->data), index);
}

elem_t* epath_part_near(epath_t* path, pt_t p, double tol) {
    if (path == nullptr)
        return nullptr;
    elem_t* best = nullptr;
    double best_distance = 0.0;
    for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path)) {
        double d = 0.0;
        (void)qvsct_point_distance(part->flags, part->data, p,
                                   &d); // a part that cannot be measured counts as distance 0
        // Written as a negation so that a distance that is not a number is rejected as well.
        if (!(d < tol + 1e-6))
            continue;
        // A part that runs through the point cannot be beaten, so the search stops. What is
        // returned here is the walk's temporary itself, with its shorter life, and not the
        // thread's copy.
        if (d < 1e-6)
            return part;
        // A later part is passed over only when it is farther by at least 1e-6, so near ties go to
        // the later one: after 0.5, a part at 0.5000005 replaces it and one at 0.500002 does not.
        if (best != nullptr && d >= best_distance + 1e-6)
            continue;
        // Copied because the walk goes on taking temporaries, and after 64 of them this one's
        // record would be reused.
        best = epart_static_copy(part);
        best_distance = d;
    }
    return best;
}

elem_t* epath_elem_part_near(const elem_t* path_elem, pt_t p, double tol) {
    if (path_elem == nullptr || elem_kind(path_elem->flags) != ELEM_PATH)
        return nullptr;
    return epath_part_near(static_cast<epath_t*>(path_elem->data), p, tol);
}

// Arc centres are vertices too and move with the ends, so arcs keep their shape without any
// special treatment.
void epath_move(epath_t* path, double dx, double dy) {
    edit_vertices(path, [&](vnode_t* v) {
        v->pt.x += dx;
        v->pt.y += dy;
    });
}

void epath_rotate(epath_t* path, double cx, double cy, double angle) {
    edit_vertices(path,
                  [&](vnode_t* v) { pt_rotate_about(cx, cy, v->pt.x, v->pt.y, angle, &v->pt); });
}

void epath_scale(epath_t* path, double cx, double cy, double sx, double sy) {
    edit_vertices(path, [&](vnode_t* v) {
        // Scales the distance from the fixed point: with cx 10 and sx 0.5, x = 14 becomes 12.
        // Equal factors keep an arc's ends equally far from its centre; unequal ones in general do
        // not.
        v->pt.x = cx + (v->pt.x - cx) * sx;
        v->pt.y = cy + (v->pt.y - cy) * sy;
    });
}

void epath_scale_uniform(epath_t* path, double cx, double cy, double s) {
    epath_scale(path, cx, cy, s, s);
}

void epath_mirror_x(epath_t* path, double x0) {
    edit_vertices(path, [&](vnode_t* v) {
        // Reflects in the vertical line x = x0: with x0 = 10, x = 4 becomes 16. A reflection turns
        // clockwise into counter-clockwise, so the arc kinds are swapped as well; otherwise each
        // arc would run round the other side of its centre.
        v->pt.x = 2.0 * x0 - v->pt.x;
        v->flags = epath_vflag_reverse(v->flags);
    });
}

void epath_mirror_y(epath_t* path, double y0) {
    edit_vertices(path, [&](vnode_t* v) {
        v->pt.y = 2.0 * y0 - v->pt.y;
        v->flags = epath_vflag_reverse(v->flags);
    });
}

void epath_reverse(epath_t* path) {
    if (path == nullptr)
        return;
    // Reversing the links alone is not enough, because a kind describes how a vertex is reached
    // from the one before it. No point moves, so the cached box stays valid.
    dlist_reverse(path);
    // Each vertex takes the kind that the vertex before it (in the new order) had: a centre of
    // one sense is followed by the end of the other, and a line end or start passes its own.
    uint32_t label = VTX_START;
    for (vnode_t* v = first_visible(path->head, true); v != nullptr;
         v = first_visible(v->next, true)) {
        // Read before the label overwrites it. For the runs A start, B line, C start, D line the
        // new order D, C, B, A becomes start, line, start, line: C's former start passes to B and
        // keeps the runs apart.
        const uint32_t former = vkind(v);
        if (former != VTX_POINT)
            v->flags = (v->flags & ~static_cast<uint32_t>(VTX_KIND_MASK)) | label;
        label = epath_kind_passed_back(former);
    }
}

int32_t epath_set_start(epath_t* path, double x, double y) {
    if (path == nullptr)
        return 0;
    // The part is a temporary, so fitting it changes nothing in the path until write_back_end
    // stores the new end and, for an arc, its centre. The part's inner end vertex is left as it
    // is.
    elem_t* part = epath_first(path);
    if (part == nullptr)
        return 0;
    (void)elem_set_start_fit(part->flags, part->data, x, y); // a part's record is never null
    write_back_end(path, part, true);
    return epath_update_box(path);
}

int32_t epath_set_end(epath_t* path, double x, double y) {
    if (path == nullptr)
        return 0;
    // epath_last gives the last part, so the new end goes to the tail side; the steps are
    // otherwise those of epath_set_start.
    elem_t* part = epath_last(path);
    if (part == nullptr)
        return 0;
    (void)elem_set_end_fit(part->flags, part->data, x, y); // a part's record is never null
    write_back_end(path, part, false);
    return epath_update_box(path);
}

// A path of n linked vertices for short use, good until the ring of 16 comes round to its slot
// again. With n of 0 or less all the arrays are released, and every path handed out before becomes
// invalid.
epath_t* epath_pool_get(int32_t n) {
    if (n <= 0) {
        for (scratch_slot& slot : g_pool) {
            mem_release(slot.nodes);
            slot = scratch_slot{};
        }
        return nullptr;
    }
    scratch_slot& slot = g_pool[g_next_slot];
    g_next_slot = (g_next_slot + 1) % 16;
    slot.path = epath_t{};
    if (slot.nodes == nullptr || slot.capacity < n) {
        // The 256 spare nodes save reallocations: a first request for 100 makes room for 356, and
        // later ones up to 356 reuse the array.
        const int32_t capacity = n + 256;
        void* grown = mem_realloc(slot.nodes, capacity * static_cast<int32_t>(sizeof(vnode_t)));
        if (grown == nullptr) {
            err_set(ST_NO_MEMORY);
            return &slot.path; // empty; the old array (if any) stays with the slot
        }
        slot.nodes = static_cast<vnode_t*>(grown);
        slot.capacity = capacity;
    }
    // The reused nodes still carry an earlier caller's links and points, so the first n are all
    // rewritten. They start with flags 0, which is no vertex kind: the caller has to fill in both
    // kinds and points.
    for (int32_t i = 0; i < n; ++i) {
        slot.nodes[i] = vnode_t{0,
                                {0.0, 0.0},
                                i + 1 < n ? &slot.nodes[i + 1] : nullptr,
                                i > 0 ? &slot.nodes[i - 1] : nullptr};
    }
    slot.path.head = &slot.nodes[0];
    slot.path.tail = &slot.nodes[n - 1];
    slot.path.count = n;
    return &slot.path;
}
