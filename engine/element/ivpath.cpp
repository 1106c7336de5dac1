/*
 * Builds, walks and edits integer vertex paths, which are doubly linked nodes whose flags say how
 * each one continues the drawing. A walk keeps its place in path->cursor and turns nodes into
 * point, line or arc parts held in static records, so a part must be used before the next is
 * fetched, and a path can carry one walk at a time. Length, box, closure and orientation are all
 * gathered over such a walk. Moves, turns, scalings and mirrorings change the visible nodes in
 * place and then refresh the stored box, which is coarser than the coordinates.
 */
#include "engine/element/ivpath.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_box.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/integer_helpers.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"
#include "engine/element/orientation.h"

#include <algorithm>

namespace {

uint32_t type_of(const ivnode_t* v) {
    return v->flags & IV_TYPE_MASK;
}
bool visible(const ivnode_t* v) {
    return !(v->flags & IV_HIDDEN);
}

// Returns v itself when it is visible, otherwise the nearest visible node in the given direction,
// or null at the end of the list.
const ivnode_t* visible_from(const ivnode_t* v, bool forward) {
    while (v && !visible(v))
        v = forward ? v->next : v->prev;
    return v;
}

const ivnode_t* next_visible(const ivnode_t* v) {
    return v ? visible_from(v->next, true) : v;
}
// Null gives null, so calls can be chained: ivpath_last takes the node before the centre without
// first checking the centre.
const ivnode_t* prev_visible(const ivnode_t* v) {
    return v ? visible_from(v->prev, false) : v;
}

// A line or arc with no visible vertex before it starts at the origin.
ipt_t point_before(const ivnode_t* v) {
    const ivnode_t* p = prev_visible(v);
    return p ? p->pt : ipt_t{0, 0};
}

// Static part records, one per kind of part.
elem_t* part_point(ipt_t p) {
    static ipt_t rec;
    static elem_t e;
    // The record outlives the call, but the next point part overwrites it, so a caller that keeps
    // a part must copy it. The other part builders work the same way.
    rec = p;
    e = {elem_int_kind(ELEM_POINT), &rec};
    return &e;
}

elem_t* part_line(ipt_t s, ipt_t t) {
    static iline_t rec;
    static elem_t e;
    rec = {s, t};
    e = {elem_int_kind(ELEM_LINE), &rec};
    return &e;
}

elem_t* part_arc(ipt_t s, ipt_t centre, ipt_t t, int32_t dir) {
    static iarc_t rec;
    static elem_t e;
    (void)iarc_make(s.x, s.y, t.x, t.y, centre.x, centre.y, dir,
                    &rec); // the record holds the ends with radius -1 when no arc can be made
    e = {elem_int_kind(ELEM_ARC), &rec};
    return &e;
}

elem_t* part_arc3(ipt_t s, ipt_t through, ipt_t t) {
    static iarc_t rec;
    static elem_t e;
    (void)iarc_from_3pts(s.x, s.y, through.x, through.y, t.x, t.y,
                         &rec); // a failure leaves the record of the three points with radius -1
    e = {elem_int_kind(ELEM_ARC), &rec};
    return &e;
}

// The end type that has to follow a centre or through vertex. ivpath_next compares it with the
// real next vertex to tell an arc from a mismatched pair.
uint32_t end_type_of(uint32_t centre_type) {
    switch (centre_type) {
    case IV_CW_CENTRE:
        return IV_CW_END;
    case IV_CCW_CENTRE:
        return IV_CCW_END;
    default:
        return IV_THROUGH_END;
    }
}

// The type a vertex takes on reversal, from the old type of the vertex before it.
uint32_t reversed_type(uint32_t old) {
    // A clockwise arc run backwards is counter-clockwise, so the direction swaps together with the
    // roles of centre and end.
    switch (old) {
    case IV_POINT:
        return IV_START;
    case IV_CW_END:
        return IV_CCW_CENTRE;
    case IV_CW_CENTRE:
        return IV_CCW_END;
    case IV_CCW_END:
        return IV_CW_CENTRE;
    case IV_CCW_CENTRE:
        return IV_CW_END;
    case IV_THROUGH_END:
        return IV_THROUGH;
    case IV_THROUGH:
        return IV_THROUGH_END;
    // A line vertex describes the stretch to its neighbour, which stays a line when run the other
    // way; a start also stays a start.
    default:
        return old;
    }
}

// The box update at the end walks the path and so moves its cursor, which means an edit must not
// run inside an ivpath_next loop over the same path.
template <typename F> int32_t each_visible(ivpath_t* path, F f) {
    if (!path)
        return kern_err_raise(ST_BAD_ARG);
    for (ivnode_t* v = path->head; v; v = v->next)
        if (visible(v))
            f(v);
    return ivpath_update_box(path);
}

// The caller lends p, l and a. Only the one that fits the kind is filled, and real points to it,
// so it is valid no longer than they are.
void to_real(const elem_t& part, elem_t* real, pt_t* p, line_t* l, arc_t* a) {
    auto r = [](ipt_t q) { return pt_t{q.x * 1e-6, q.y * 1e-6}; };
    switch (elem_kind(part.flags)) {
    case ELEM_POINT:
        *p = r(*static_cast<const ipt_t*>(part.data));
        *real = {ELEM_POINT, p};
        break;
    case ELEM_LINE: {
        auto* il = static_cast<const iline_t*>(part.data);
        *l = {r(il->start), r(il->end)};
        *real = {ELEM_LINE, l};
        break;
    }
    // Everything else is read as an arc, which holds because ivpath_next produces only points,
    // lines and arcs.
    default: {
        auto* ia = static_cast<const iarc_t*>(part.data);
        *a = {r(ia->start),      r(ia->mid), r(ia->end),      r(ia->centre),
              ia->radius * 1e-6, ia->dir,    ia->start_angle, ia->end_angle};
        *real = {ELEM_ARC, a};
        break;
    }
    }
}

} // namespace

ivpath_t* ivpath_new() {
    ivpath_t* path = mem_new_zeroed<ivpath_t>();
    if (!path)
        err_set(ST_NO_MEMORY);
    return path;
}

int32_t ivpath_init(ivpath_t* path) {
    if (!path)
        return kern_err_raise(ST_BAD_ARG);
    *path = ivpath_t{};
    return ST_OK;
}

int32_t ivpath_clear(ivpath_t* path) {
    if (!path)
        return kern_err_raise(ST_BAD_ARG);
    // Nodes are released one by one, so this must not be used on a path from ivpath_tmp, whose
    // nodes lie in one array.
    for (ivnode_t* v = path->head; v;) {
        // The link has to be read before the node that holds it is released.
        ivnode_t* next = v->next;
        mem_release(v);
        v = next;
    }
    path->count = 0;
    path->head = path->tail = path->cursor = nullptr;
    return ST_OK;
}

int32_t ivpath_elem_free(elem_t* e) {
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    auto* path = static_cast<ivpath_t*>(e->data);
    // Frees the nodes and the path record; the element itself stays with the caller, with null
    // data.
    if (path) {
        (void)ivpath_clear(path); // cannot fail: the path is set
        mem_release(path);
    }
    e->data = nullptr;
    return ST_OK;
}

int32_t ivpath_elem_new(elem_t* e) {
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    ivpath_t* path = ivpath_new();
    if (!path)
        return kern_err_raise(ST_NO_MEMORY);
    *e = {elem_int_kind(ELEM_PATH), path};
    return ST_OK;
}

int32_t ivpath_copy(const ivpath_t& src, ivpath_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    (void)ivpath_init(dst); // cannot fail: the path is set
    // Hidden nodes are copied as well, with their flags. If a node cannot be had, those copied so
    // far stay in dst for the caller to clear.
    for (const ivnode_t* v = src.head; v; v = v->next) {
        ivnode_t* node = nullptr;
        int32_t st = ivpath_add_node(dst, &node);
        if (st != ST_OK)
            return st;
        node->flags = v->flags;
        node->pt = v->pt;
    }
    // The box is taken over rather than recomputed, so one given through ivpath_set_box survives
    // the copy.
    std::copy(src.box, src.box + 4, dst->box);
    return ST_OK;
}

int32_t ivpath_elem_copy(uint32_t flags, const ivpath_t* src, elem_t* out) {
    *out = elem_t{};
    if (elem_kind(flags) != ELEM_PATH || !src)
        return ST_OK;
    ivpath_t* copy = ivpath_new();
    if (!copy)
        return kern_err_raise(ST_NO_MEMORY);
    // out receives the copy even when it stopped short, so the caller owns the partial path and
    // has to free it after an error.
    int32_t st = ivpath_copy(*src, copy);
    *out = {flags, copy};
    return st;
}

int32_t ivpath_add_node(ivpath_t* path, ivnode_t** out) {
    *out = nullptr;
    ivnode_t* node = mem_new_zeroed<ivnode_t>();
    if (!node)
        return kern_err_raise(ST_NO_MEMORY);
    // Without a path the node is handed out unlinked and belongs to the caller.
    if (path)
        dlist_append(path, node);
    *out = node;
    return ST_OK;
}

int32_t ivpath_vertex(ivpath_t* path, ipt_t p, uint32_t type) {
    ivnode_t* node = nullptr;
    int32_t st = ivpath_add_node(path, &node);
    if (st == ST_OK) {
        node->pt = p;
        node->flags = type;
    }
    return st;
}

int32_t ivpath_start_at(ivpath_t* path, ipt_t p) {
    const ivnode_t* tail = path->tail;
    // Lets pieces that touch join up: a line (0, 0) to (5, 0) followed by a line (5, 0) to (5, 3)
    // gives one start and two line vertices. After a point vertex a new start is added even at the
    // same place, since a point is a part of its own.
    if (tail && type_of(tail) != IV_POINT && tail->pt.x == p.x && tail->pt.y == p.y)
        return ST_OK;
    return ivpath_vertex(path, p, IV_START);
}

int32_t ivpath_append_arc3(ivpath_t* path, ipt_t start, ipt_t through, ipt_t end) {
    // The first failure ends the call; vertices already appended stay in the path.
    if (const int32_t st = ivpath_start_at(path, start))
        return st;
    if (const int32_t st = ivpath_vertex(path, through, IV_THROUGH))
        return st;
    return ivpath_vertex(path, end, IV_THROUGH_END);
}

namespace {

void append_polyline(ivpath_t* path, int32_t n, const ipt_t* pts) {
    if (n <= 0)
        return;
    (void)ivpath_start_at(path, pts[0]); // out of memory is recorded as the last error
    // The first point is already the start, so n points give n - 1 line vertices, and a single
    // point draws nothing.
    for (int32_t i = 1; i < n; ++i)
        (void)ivpath_vertex(path, pts[i], IV_LINE); // out of memory is recorded as the last error
}

void append_arc(ivpath_t* path, ipt_t s, ipt_t centre, ipt_t e, bool clockwise) {
    (void)ivpath_start_at(path, s); // out of memory is recorded as the last error
    (void)ivpath_vertex(path, centre,
                        clockwise ? IV_CW_CENTRE
                                  : IV_CCW_CENTRE); // out of memory is recorded as the last error
    (void)ivpath_vertex(
        path, e, clockwise ? IV_CW_END : IV_CCW_END); // out of memory is recorded as the last error
}

} // namespace

int32_t ivpath_append(ivpath_t* path, uint32_t flags, const void* data) {
    if (!path || !data)
        return kern_err_raise(ST_BAD_ARG);
    // Appending leaves the stored box alone, so that it can be computed once by ivpath_finish
    // after the last part.
    switch (elem_kind(flags)) {
    case ELEM_POINT:
        return ivpath_vertex(path, *static_cast<const ipt_t*>(data), IV_POINT);
    case ELEM_LINE: {
        auto* l = static_cast<const iline_t*>(data);
        const ipt_t pts[2] = {l->start, l->end};
        append_polyline(path, 2, pts);
        break;
    }
    case ELEM_ARC: {
        auto* a = static_cast<const iarc_t*>(data);
        append_arc(path, a->start, a->centre, a->end, a->dir == -1);
        break;
    }
    case ELEM_CIRCLE: {
        auto* c = static_cast<const icircle_t*>(data);
        // The circle becomes an arc from its rightmost point back to the same point: centre (10,
        // 0) and radius 5 give (15, 0) for both ends.
        const ipt_t s{c->centre.x + c->radius, c->centre.y};
        append_arc(path, s, c->centre, s, c->dir_code == 2);
        break;
    }
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* r = static_cast<const irect_t*>(data);
        ipt_t c[5];
        irect_corners(r->centre.x, r->centre.y, r->height, r->width, r->angle, c);
        // The first corner is repeated to close the outline, which gives one start and four lines.
        c[4] = c[0];
        append_polyline(path, 5, c);
        break;
    }
    case ELEM_PARRAY: {
        auto* a = static_cast<const iparray_t*>(data);
        // A null array is passed on as a count of 0, which append_polyline returns on before it
        // reads pts[0].
        append_polyline(path, a->pts ? a->count : 0, a->pts);
        break;
    }
    case ELEM_BOX: {
        auto* b = static_cast<const ibox_t*>(data);
        const ipt_t c[5] = {b->min, {b->max.x, b->min.y}, b->max, {b->min.x, b->max.y}, b->min};
        append_polyline(path, 5, c);
        break;
    }
    case ELEM_PATH: {
        // The walk needs a writable cursor, so the source's walk position changes although its
        // nodes do not. The inner call gets points, lines and arcs only, so it does not recurse
        // further. A through-point arc arrives as an arc record and is therefore stored with a
        // centre vertex.
        auto* src = static_cast<ivpath_t*>(const_cast<void*>(data));
        for (elem_t* part = ivpath_first(src); part; part = ivpath_next(src))
            (void)ivpath_append(path, part->flags,
                                part->data); // out of memory is recorded as the last error
        break;
    }
    default:
        break;
    }
    return ST_OK;
}

int32_t ivpath_elem_append(elem_t* path_elem, uint32_t flags, const void* data) {
    if (!path_elem || !path_elem->data || !data)
        return kern_err_raise(ST_BAD_ARG);
    if (elem_kind(path_elem->flags) != ELEM_PATH)
        return kern_err_raise(ST_RANGE);
    return ivpath_append(static_cast<ivpath_t*>(path_elem->data), flags, data);
}

int32_t ivpath_finish(ivpath_t* path) {
    return ivpath_update_box(path);
}

namespace {

// The path of a path element; 0xF001 for null, 0xF003 for another kind.
int32_t path_of(const elem_t* e, ivpath_t** out) {
    *out = nullptr;
    if (!e || !e->data)
        return kern_err_raise(ST_BAD_ARG);
    if (elem_kind(e->flags) != ELEM_PATH)
        return kern_err_raise(ST_RANGE);
    *out = static_cast<ivpath_t*>(e->data);
    return ST_OK;
}

} // namespace

int32_t ivpath_elem_add_vertex(elem_t* path_elem, uint32_t type, ipt_t p) {
    ivpath_t* path = nullptr;
    int32_t st = path_of(path_elem, &path);
    return st == ST_OK ? ivpath_vertex(path, p, type) : st;
}

int32_t ivpath_elem_finish(elem_t* path_elem) {
    // Finishing means nothing more than computing the box from the parts.
    return ivpath_elem_update_box(path_elem);
}

int32_t ivpath_elem_update_box(elem_t* path_elem) {
    ivpath_t* path = nullptr;
    int32_t st = path_of(path_elem, &path);
    return st == ST_OK ? ivpath_update_box(path) : st;
}

int32_t ivpath_elem_set_box(elem_t* path_elem, int32_t xmin, int32_t ymin, int32_t xmax,
                            int32_t ymax) {
    ivpath_t* path = nullptr;
    int32_t st = path_of(path_elem, &path);
    return st == ST_OK ? ivpath_set_box(path, xmin, ymin, xmax, ymax) : st;
}

int32_t ivpath_elem_box(const elem_t* path_elem, box_t* out) {
    ivpath_t* path = nullptr;
    int32_t st = path_of(path_elem, &path);
    return st == ST_OK ? ivpath_box(path, out) : st;
}

elem_t* ivpath_first(ivpath_t* path) {
    if (!path)
        return nullptr;
    // Restarts the walk from the head, dropping any walk already under way on this path.
    path->cursor = const_cast<ivnode_t*>(visible_from(path->head, true));
    return ivpath_next(path);
}

elem_t* ivpath_next(ivpath_t* path) {
    while (path && path->cursor) {
        const ivnode_t* v = path->cursor;
        switch (type_of(v)) {
        case IV_POINT:
            path->cursor = const_cast<ivnode_t*>(next_visible(v));
            return part_point(v->pt);
        // A start draws nothing by itself; it is found again through point_before when the next
        // vertex is turned into a part.
        case IV_START:
            path->cursor = const_cast<ivnode_t*>(next_visible(v));
            continue;
        case IV_LINE:
            path->cursor = const_cast<ivnode_t*>(next_visible(v));
            return part_line(point_before(v), v->pt);
        case IV_CW_CENTRE:
        case IV_CCW_CENTRE:
        case IV_THROUGH: {
            const ipt_t s = point_before(v);
            const ivnode_t* n = next_visible(v);
            // A centre with no vertex after it cannot form an arc, so the walk ends here.
            if (!n) {
                path->cursor = nullptr;
                return nullptr;
            }
            // Both vertices of the pair are used up, whether they turn out to be an arc or not.
            path->cursor = const_cast<ivnode_t*>(next_visible(n));
            // When the second vertex is not the matching end, for example a line vertex after a
            // clockwise centre, the pair is drawn as a straight line and the centre is ignored.
            if (type_of(n) != end_type_of(type_of(v)))
                return part_line(s, n->pt);
            if (type_of(v) == IV_THROUGH)
                return part_arc3(s, v->pt, n->pt);
            return part_arc(s, v->pt, n->pt, type_of(v) == IV_CW_CENTRE ? -1 : 1);
        }
        default: // an end without its centre
            // The cursor is left on this vertex, so further calls return null as well.
            return nullptr;
        }
    }
    return nullptr;
}

int32_t ivpath_part_count(ivpath_t* path) {
    int32_t n = 0;
    // Counting uses the path's own cursor, so it cannot be done in the middle of another walk over
    // the same path.
    for (elem_t* part = ivpath_first(path); part; part = ivpath_next(path))
        ++n;
    return n;
}

elem_t* ivpath_first_ref(ivpath_t* path) {
    if (!path)
        return nullptr;
    path->cursor = const_cast<ivnode_t*>(visible_from(path->head, true));
    return ivpath_next_ref(path);
}

elem_t* ivpath_next_ref(ivpath_t* path) {
    // These records are separate from those of ivpath_next, but both walks share the one cursor of
    // the path.
    static iline_t line;
    static iarc_t arc;
    static elem_t e;
    while (path && path->cursor) {
        ivnode_t* v = path->cursor;
        switch (type_of(v)) {
        case IV_POINT:
            path->cursor = const_cast<ivnode_t*>(next_visible(v));
            // The part refers to the node's own point, so writing through it changes the path;
            // lines and arcs are copies.
            e = {elem_int_kind(ELEM_POINT), &v->pt};
            return &e;
        case IV_START:
            path->cursor = const_cast<ivnode_t*>(next_visible(v));
            continue;
        case IV_LINE: {
            path->cursor = const_cast<ivnode_t*>(next_visible(v));
            // A line needs a real predecessor here, whereas ivpath_next would start it at the
            // origin.
            const ivnode_t* p = prev_visible(v);
            if (!p)
                continue; // a line end without a previous vertex is skipped
            line = {p->pt, v->pt};
            e = {elem_int_kind(ELEM_LINE), &line};
            return &e;
        }
        case IV_CW_CENTRE:
        case IV_CCW_CENTRE: {
            const ivnode_t* n = next_visible(v);
            if (!n) {
                path->cursor = nullptr;
                return nullptr;
            }
            path->cursor = const_cast<ivnode_t*>(next_visible(n));
            const ipt_t s = point_before(v);
            // A light record: its mid field holds the centre instead of a point on the arc, and
            // the radius is measured to the end vertex alone. The angles begin at 0 and keep that
            // value if no direction can be found.
            arc = {s,
                   v->pt,
                   n->pt,
                   v->pt,
                   ipt_dist(n->pt.x, n->pt.y, v->pt.x, v->pt.y),
                   type_of(v) == IV_CW_CENTRE ? -1 : 1,
                   0,
                   0};
            (void)ipt_direction(v->pt.x, v->pt.y, s.x, s.y,
                                &arc.start_angle); // an end on the centre gives the angle 0
            (void)ipt_direction(v->pt.x, v->pt.y, n->pt.x, n->pt.y,
                                &arc.end_angle); // an end on the centre gives the angle 0
            e = {elem_int_kind(ELEM_ARC), &arc};
            return &e;
        }
        default: // through-point arcs and lone ends stop the light walk
            return nullptr;
        }
    }
    return nullptr;
}

int32_t ivpath_length(ivpath_t* path, int32_t* out) {
    if (!path || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0;
    for (elem_t* part = ivpath_first(path); part; part = ivpath_next(path)) {
        int32_t len = 0;
        // A part whose length cannot be found is left out of the sum and does not fail the call.
        if (ielem_length(part->flags, part->data, &len) == ST_OK)
            *out += len;
    }
    return ST_OK;
}

elem_t* ivpath_last(const ivpath_t* path) {
    // Works back from the tail without touching the cursor, so a walk in progress keeps its place;
    // the static part records are reused all the same.
    const ivnode_t* v = path ? visible_from(path->tail, false) : nullptr;
    // Trailing starts draw nothing, so they are passed over to reach the last real part.
    while (v && type_of(v) == IV_START)
        v = prev_visible(v);
    if (!v)
        return nullptr;
    switch (type_of(v)) {
    case IV_POINT:
        return part_point(v->pt);
    case IV_LINE:
        return part_line(point_before(v), v->pt);
    case IV_CW_END:
    case IV_CCW_END: {
        const ivnode_t* centre = prev_visible(v);
        const ivnode_t* start = prev_visible(centre);
        if (!centre || !start)
            return nullptr;
        return part_arc(start->pt, centre->pt, v->pt, type_of(v) == IV_CW_END ? -1 : 1);
    }
    default:
        // The end of a through-point arc comes here too, so such a last part gives null.
        return nullptr;
    }
}

void ivpath_prev_point(const ivnode_t* node, ipt_t* out) {
    *out = node ? point_before(node) : ipt_t{0, 0};
}

void ivpath_ends(const ivpath_t* path, ipt_t* start, ipt_t* end) {
    // These are the first and last nodes as stored, hidden or not, so they can differ from the
    // ends of the visible parts.
    const bool any = path && path->head && path->tail;
    if (start)
        *start = any ? path->head->pt : ipt_t{0, 0};
    if (end)
        *end = any ? path->tail->pt : ipt_t{0, 0};
}

int32_t ivpath_exact_box(ivpath_t* path, ibox_t* out) {
    if (!path || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = ibox_t{};
    bool first = true;
    for (elem_t* part = ivpath_first(path); part; part = ivpath_next(path)) {
        ibox_t b{};
        (void)ielem_box(part->flags, part->data, &b); // an unknown kind gives an empty box
        // The first box is taken whole. Merging it into the zero box would pull the origin in: a
        // path from (500, 500) to (900, 700) would get the minimum (0, 0). A path without parts
        // keeps the zero box.
        if (first) {
            *out = b;
            first = false;
            continue;
        }
        out->min = {std::min(out->min.x, b.min.x), std::min(out->min.y, b.min.y)};
        out->max = {std::max(out->max.x, b.max.x), std::max(out->max.y, b.max.y)};
    }
    return ST_OK;
}

int32_t ivpath_update_box(ivpath_t* path) {
    ibox_t b{};
    int32_t st = ivpath_exact_box(path, &b);
    if (st != ST_OK)
        return st;
    return ivpath_set_box(path, b.min.x, b.min.y, b.max.x, b.max.y);
}

int32_t ivpath_set_box(ivpath_t* path, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
    if (!path)
        return kern_err_raise(ST_BAD_ARG);
    // Box units are 100 coordinate units. The division cuts toward zero, and the extra 1 on each
    // side makes up for it: 250 gives 2 - 1 = 1 as a minimum and 2 + 1 = 3 as a maximum, and -250
    // as a minimum gives -3.
    path->box[0] = xmin / 100 - 1;
    path->box[1] = ymin / 100 - 1;
    path->box[2] = xmax / 100 + 1;
    path->box[3] = ymax / 100 + 1;
    return ST_OK;
}

int32_t ivpath_box(const ivpath_t* path, box_t* out) {
    // Only the stored box is read, so vertices added since the last update are not covered by it.
    if (!path || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = {path->box[0] / 10000.0, path->box[1] / 10000.0, path->box[2] / 10000.0,
            path->box[3] / 10000.0};
    return ST_OK;
}

int32_t ivpath_reverse(ivpath_t* path) {
    if (!path)
        return kern_err_raise(ST_BAD_ARG);
    dlist_reverse(path);
    // t is the type the next node takes, worked out from the old type of the node before it. Start
    // A, clockwise centre C, clockwise end B becomes start B, counter-clockwise centre C,
    // counter-clockwise end A.
    uint32_t t = IV_START;
    for (ivnode_t* v = const_cast<ivnode_t*>(visible_from(path->head, true)); v;
         v = const_cast<ivnode_t*>(next_visible(v))) {
        // Has to be read before the flags are rewritten, since the following node's type depends
        // on it.
        const uint32_t old = type_of(v);
        // A point keeps its type but still sets t to a start, so whatever follows it begins
        // afresh.
        if (old != IV_POINT)
            v->flags = (v->flags & ~IV_TYPE_MASK) | t;
        t = reversed_type(old);
    }
    return ST_OK;
}

int32_t ivpath_is_closed(ivpath_t* path) {
    // The error code shares the return value with the answer, so a caller has to compare with 1
    // and not merely with nonzero.
    if (!path)
        return kern_err_raise(ST_BAD_ARG);
    ipt_t first{}, prev_end{};
    bool any = false;
    for (elem_t* part = ivpath_first(path); part; part = ivpath_next(path)) {
        ipt_t s{}, e{};
        (void)ielem_ends(part->flags, part->data, &s, &e); // unknown kinds leave (0, 0)
        // Each part must begin exactly where the one before it ended, without any tolerance; the
        // first gap settles the answer as 0.
        if (!any)
            first = s;
        else if (s.x != prev_end.x || s.y != prev_end.y)
            return 0;
        any = true;
        prev_end = e;
    }
    // A path without parts is not closed, which is what the flag is for: both points would still
    // be equal at (0, 0).
    return any && first.x == prev_end.x && first.y == prev_end.y ? 1 : 0;
}

int32_t ivpath_orientation(ivpath_t* path) {
    if (!path)
        return kern_err_raise(ST_BAD_ARG);
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    for (elem_t* part = ivpath_first(path); part; part = ivpath_next(path)) {
        elem_t real{};
        pt_t p{};
        line_t l{};
        arc_t a{};
        // The accumulator is fed real elements, so each integer part is converted to drawing units
        // first.
        to_real(*part, &real, &p, &l, &a);
        (void)orient_add(&acc, real.flags, real.data); // the accumulator is a local
    }
    int32_t o = 0;
    (void)orient_result(&acc, &o); // the accumulator is a local, and so is o
    orient_term(&acc);
    return o;
}

int32_t ivpath_mid_point(ivpath_t* path, ipt_t* out) {
    *out = {0, 0};
    // The middle is chosen by number of parts, not by length: 3 parts give index 1, 4 give index
    // 2. The count uses up one walk and the loop starts another. With no parts, out stays (0, 0)
    // and the call succeeds.
    const int32_t wanted = ivpath_part_count(path) / 2;
    int32_t i = 0;
    for (elem_t* part = ivpath_first(path); part; part = ivpath_next(path), ++i)
        if (i == wanted)
            return ielem_mid_point(part->flags, part->data, out);
    return ST_OK;
}

int32_t ivpath_move(ivpath_t* path, int32_t dx, int32_t dy) {
    return each_visible(path, [=](ivnode_t* v) { v->pt = {v->pt.x + dx, v->pt.y + dy}; });
}

int32_t ivpath_rotate(ivpath_t* path, int32_t cx, int32_t cy, double angle) {
    // A vertex that would leave the grid stays where it was.
    return each_visible(path, [=](ivnode_t* v) {
        (void)ipt_rotate_about(cx, cy, v->pt.x, v->pt.y, angle, &v->pt);
    });
}

int32_t ivpath_scale(ivpath_t* path, int32_t cx, int32_t cy, double sx, double sy) {
    return each_visible(path, [=](ivnode_t* v) {
        // The difference is taken in double, so it cannot overflow int32. With cx 100 and sx 1.5,
        // an x of 150 goes to 100 + 75 = 175.
        v->pt = {cx + ipt_round((v->pt.x - double(cx)) * sx),
                 cy + ipt_round((v->pt.y - double(cy)) * sy)};
    });
}

int32_t ivpath_mirror_x(ivpath_t* path, int32_t x0) {
    return each_visible(path, [=](ivnode_t* v) {
        // With x0 at 10, an x of 4 goes to 16.
        v->pt.x = 2 * x0 - v->pt.x;
        // A mirrored arc turns the other way, so its direction flags must swap, or it would bulge
        // to the wrong side.
        v->flags = ivflag_mirror(v->flags);
    });
}

int32_t ivpath_mirror_y(ivpath_t* path, int32_t y0) {
    return each_visible(path, [=](ivnode_t* v) {
        v->pt.y = 2 * y0 - v->pt.y;
        v->flags = ivflag_mirror(v->flags);
    });
}

uint32_t ivflag_mirror(uint32_t flags) {
    const uint32_t pairs[4][2] = {{IV_CW_CENTRE, IV_CCW_CENTRE},
                                  {IV_CW_END, IV_CCW_END},
                                  {IV_CCW_CENTRE, IV_CW_CENTRE},
                                  {IV_CCW_END, IV_CW_END}};
    // The table lists each swap both ways, and returning at the first match keeps the reverse
    // entry from undoing it.
    for (const auto& p : pairs)
        if (flags & p[0])
            return (flags & ~p[0]) | p[1];
    return flags;
}

int32_t ivflag_index(const ivnode_t* node) {
    if (!node)
        return -1;
    // Types are single bits, and the lowest one set wins: flags of 4 give index 2, and none of the
    // nine bits gives -1.
    for (int32_t i = 0; i <= 8; ++i)
        if (node->flags & (1u << i))
            return i;
    return -1;
}

void ivflag_set_index(int32_t index, ivnode_t* node) {
    // The old type is cleared first so that the new bit replaces it; index 3 sets the value 8. An
    // index outside 0 to 8 leaves the node unchanged.
    if (node && index >= 0 && index <= 8)
        node->flags = (node->flags & ~IV_TYPE_MASK) | (1u << index);
}

ivpath_t* ivpath_tmp(int32_t n) {
    // room is the capacity of the node array and may exceed the count of the path that currently
    // uses it.
    struct slot_t {
        ivpath_t path;
        int32_t room;
        ivnode_t* nodes;
    };
    static slot_t slots[16];
    static int32_t next = 0;
    // A count of 0 or less frees the arrays of the whole ring and starts it over, which ends every
    // temporary handed out before.
    if (n <= 0) {
        for (slot_t& s : slots) {
            mem_release(s.nodes);
            s = slot_t{};
        }
        next = 0;
        return nullptr;
    }
    // After 16 calls the ring comes back to the first slot, and the path handed out there is
    // overwritten.
    if (next >= 16)
        next = 0;
    slot_t& s = slots[next++];
    if (s.room < n) {
        // The 256 spare nodes save growing again for a slightly longer path: a first request for
        // 10 makes room for 266, so a later one for 200 fits.
        auto* grown = block_realloc<ivnode_t>(s.nodes, int64_t{n} + 256);
        if (grown) {
            // Array and room change together and only on success, so the check below still sees
            // the old room after a failure.
            s.nodes = grown;
            s.room = n + 256;
        }
    }
    s.path = ivpath_t{};
    if (s.room < n) // the array could not grow: a path without nodes
        return &s.path;
    // Every node is reset and linked anew, because the previous user of the slot may have
    // reordered or changed them.
    for (int32_t i = 0; i < n; ++i)
        s.nodes[i] = {
            0, {0, 0}, i + 1 < n ? &s.nodes[i + 1] : nullptr, i > 0 ? &s.nodes[i - 1] : nullptr};
    s.path.count = n;
    s.path.head = &s.nodes[0];
    s.path.tail = &s.nodes[n - 1];
    return &s.path;
}
