#include "engine/element/elem_tmp.h"

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/arc.h"
#include "engine/element/block_alloc.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/element/thread_heap.h"

#include <algorithm>
#include <cstring>

namespace {

// One ring of 64 records per type (and tag) and thread: slots 0, 1, ..., 63, 0, ... in turn.
// The records are plain and zero-initialised. A thread's ring is made by its first record
// (thread_heap.h): the rings, some 37 KB (a text's alone 8 KB), are not cleared by the start of
// every thread.
template <typename T> struct record_ring_t {
    T slots[ELEM_TMP_RING];
    int32_t counter;
};

template <typename T, int Tag = 0> T* ring_next() {
    record_ring_t<T>& ring = thread_heap_t<record_ring_t<T>, Tag>::of_thread();
    if (ring.counter >= ELEM_TMP_RING)
        ring.counter = 0;
    return &ring.slots[ring.counter++];
}

template <typename T> void tmp_copy(const T& src, T** out) {
    T* slot = ring_next<T>();
    *slot = src;
    *out = slot;
}

// A ring of 64 growable buffers: each entry keeps its block for the life of its thread and
// grows it, with 256 spare items, when a copy does not fit.
template <typename T> struct buffer_ring_t {
    buffer_ring_t() = default;
    buffer_ring_t(const buffer_ring_t&) = delete;
    buffer_ring_t& operator=(const buffer_ring_t&) = delete;
    ~buffer_ring_t() { release(); } // a helper thread's blocks go when it ends

    struct entry_t {
        uint32_t capacity;
        T* items;
    };
    entry_t entries[ELEM_TMP_RING] = {};
    int32_t counter = 0;

    entry_t* next() {
        if (counter >= ELEM_TMP_RING)
            counter = 0;
        return &entries[counter++];
    }

    // False (and 0x1001 recorded) when the entry cannot be grown; it keeps its old block.
    static bool reserve(entry_t* e, uint32_t n) {
        if (e->capacity >= n)
            return true;
        const uint32_t capacity = n + 256;
        auto* grown = block_realloc<T>(e->items, capacity);
        if (!grown)
            return false;
        e->items = grown;
        e->capacity = capacity;
        return true;
    }

    void release() {
        for (entry_t& e : entries) {
            mem_release(e.items);
            e = entry_t{};
        }
        counter = 0;
    }
};

thread_local buffer_ring_t<pt_t> g_pts_buffers;
thread_local buffer_ring_t<vnode_t> g_node_buffers;

// A copy of a text in a scratch text, cut to what the scratch text holds.
char* scratch_copy(const char* s) {
    if (!s)
        return nullptr;
    char* d = txt_scratch();
    (void)str_ncopy(d, 1024, s, 1023); // cut to the scratch size
    return d;
}

template <typename T> elem_t* bound_tmp(uint32_t kind, T* data) {
    elem_t* e = elem_tmp();
    elem_bind(e, kind, data);
    return e;
}

} // namespace

elem_t* elem_tmp() {
    return ring_next<elem_t>();
}
elem_t* elem_tmp_path() {
    return ring_next<elem_t, 1>();
}
pt_t* pt_tmp() {
    return ring_next<pt_t>();
}
line_t* line_tmp() {
    return ring_next<line_t>();
}
arc_t* arc_tmp() {
    return ring_next<arc_t>();
}
circle_t* circle_tmp() {
    return ring_next<circle_t>();
}
rect_t* rect_tmp() {
    return ring_next<rect_t>();
}
box_t* box_tmp() {
    return ring_next<box_t>();
}
etext_t* etext_tmp() {
    return ring_next<etext_t>();
}
parray_t* parray_tmp() {
    return ring_next<parray_t>();
}
ellarc_t* ellarc_tmp() {
    return ring_next<ellarc_t>();
}
epath_t* epath_tmp() {
    return ring_next<epath_t>();
}

void pt_tmp_copy(pt_t src, pt_t** out) {
    tmp_copy(src, out);
}
void line_tmp_copy(line_t src, line_t** out) {
    tmp_copy(src, out);
}
void arc_tmp_copy(arc_t src, arc_t** out) {
    tmp_copy(src, out);
}
void circle_tmp_copy(circle_t src, circle_t** out) {
    tmp_copy(src, out);
}
void rect_tmp_copy(rect_t src, rect_t** out) {
    tmp_copy(src, out);
}
void box_tmp_copy(box_t src, box_t** out) {
    tmp_copy(src, out);
}
void ellarc_tmp_copy(ellarc_t src, ellarc_t** out) {
    tmp_copy(src, out);
}

void etext_tmp_copy(const etext_t& src, etext_t** out) {
    etext_t* slot = etext_tmp();
    *slot = src;
    slot->text = scratch_copy(src.text);
    slot->alt_text = scratch_copy(src.alt_text);
    slot->glyphs = nullptr;
    *out = slot;
}

void parray_tmp_copy(parray_t src, parray_t** out) {
    parray_t* slot = parray_tmp();
    slot->count = 0;
    auto* buf = g_pts_buffers.next();
    uint32_t count = src.count > 0 ? static_cast<uint32_t>(src.count) : 0;
    if (!buffer_ring_t<pt_t>::reserve(buf, count))
        count = 0; // the copy is empty
    if (count)
        std::memcpy(buf->items, src.pts, count * sizeof(pt_t));
    *slot = parray_t{src.code, static_cast<int32_t>(count), buf->items};
    *out = slot;
}

namespace {

// The next path slot with n zeroed vertices chained afresh in the slot's node buffer.
epath_t* chained_path(uint32_t n) {
    epath_t* slot = epath_tmp();
    auto* buf = g_node_buffers.next();
    if (!buffer_ring_t<vnode_t>::reserve(buf, n)) {
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    vnode_t* nodes = buf->items;
    for (uint32_t i = 0; i < n; ++i)
        nodes[i] = {
            0, {0, 0}, i + 1 < n ? &nodes[i + 1] : nullptr, i > 0 ? &nodes[i - 1] : nullptr};
    *slot = epath_t{};
    slot->count = static_cast<int32_t>(n);
    slot->head = n ? &nodes[0] : nullptr;
    slot->tail = n ? &nodes[n - 1] : nullptr;
    return slot;
}

} // namespace

int32_t epath_tmp_copy(const epath_t& src, epath_t** out) {
    const uint32_t n = src.count > 0 ? static_cast<uint32_t>(src.count) : 0;
    *out = chained_path(n);
    if (!*out)
        return ST_NO_MEMORY;
    vnode_t* node = (*out)->head;
    for (const vnode_t* v = src.head; v && node; v = v->next, node = node->next) {
        node->flags = v->flags;
        node->pt = v->pt;
    }
    std::copy(src.ibox, src.ibox + 4, (*out)->ibox);
    return ST_OK;
}

epath_t* epath_tmp_nodes(int32_t n) {
    return chained_path(n > 0 ? static_cast<uint32_t>(n) : 0);
}

void elem_bind(elem_t* e, uint32_t kind, void* data) {
    e->flags = kind;
    e->data = data;
}

void elem_set_tmp_point(elem_t* e, double x, double y) {
    pt_t* p = pt_tmp();
    *p = {x, y};
    elem_bind(e, ELEM_POINT, p);
}

void elem_set_tmp_line_xy(elem_t* e, double x1, double y1, double x2, double y2) {
    elem_set_tmp_line(e, {x1, y1}, {x2, y2});
}

void elem_set_tmp_line(elem_t* e, pt_t start, pt_t end) {
    line_t* l = line_tmp();
    *l = {start, end};
    elem_bind(e, ELEM_LINE, l);
}

void elem_set_tmp_arc(elem_t* e, arc_t arc) {
    arc_t* a = nullptr;
    arc_tmp_copy(arc, &a);
    elem_bind(e, ELEM_ARC, a);
}

void elem_set_tmp_arc_3pts(elem_t* e, pt_t start, pt_t mid, pt_t end) {
    arc_t* a = arc_tmp();
    (void)arc_from_3pts(start, mid, end, a); // points in a line leave a chord (radius -1)
    elem_bind(e, ELEM_ARC, a);
}

void elem_set_tmp_arc_cse(elem_t* e, pt_t centre, pt_t start, pt_t end, int32_t dir) {
    arc_t* a = arc_tmp();
    (void)arc_make(start, end, centre, dir, a); // a degenerate arc stays a chord (radius -1)
    elem_bind(e, ELEM_ARC, a);
}

void elem_set_tmp_circle(elem_t* e, circle_t circle) {
    circle_t* c = nullptr;
    circle_tmp_copy(circle, &c);
    elem_bind(e, ELEM_CIRCLE, c);
}

void elem_set_tmp_circle_cr(elem_t* e, int32_t dir_code, pt_t centre, double radius) {
    elem_set_tmp_circle(e, {dir_code, centre, radius});
}

void elem_set_tmp_rect(elem_t* e, rect_t rect) {
    rect_t* r = nullptr;
    rect_tmp_copy(rect, &r);
    elem_bind(e, ELEM_RECT, r);
}

void elem_set_tmp_rect_c(elem_t* e, int32_t code, pt_t centre, double width, double height,
                         double angle) {
    elem_set_tmp_rect(e, {code, centre, width, height, angle});
}

void elem_set_tmp_box_xy(elem_t* e, double xmin, double ymin, double xmax, double ymax) {
    box_t* b = nullptr;
    box_tmp_copy({xmin, ymin, xmax, ymax}, &b);
    elem_bind(e, ELEM_BOX, b);
}

void elem_set_tmp_box(elem_t* e, pt_t lower_left, pt_t upper_right) {
    elem_set_tmp_box_xy(e, lower_left.x, lower_left.y, upper_right.x, upper_right.y);
}

void elem_set_tmp_etext(elem_t* e, const etext_t& text) {
    etext_t* t = nullptr;
    etext_tmp_copy(text, &t);
    elem_bind(e, ELEM_TEXT, t);
}

elem_t* elem_tmp_point(double x, double y) {
    elem_t* e = elem_tmp();
    elem_set_tmp_point(e, x, y);
    return e;
}

elem_t* elem_tmp_line_xy(double x1, double y1, double x2, double y2) {
    return elem_tmp_line({x1, y1}, {x2, y2});
}

elem_t* elem_tmp_line(pt_t start, pt_t end) {
    elem_t* e = elem_tmp();
    elem_set_tmp_line(e, start, end);
    return e;
}

elem_t* elem_tmp_line_pts(pt_t start, pt_t end) {
    return elem_tmp_line(start, end);
}

elem_t* elem_tmp_arc(arc_t arc) {
    elem_t* e = elem_tmp();
    elem_set_tmp_arc(e, arc);
    return e;
}

elem_t* elem_tmp_arc_3pts(pt_t start, pt_t mid, pt_t end) {
    elem_t* e = elem_tmp();
    elem_set_tmp_arc_3pts(e, start, mid, end);
    return e;
}

elem_t* elem_tmp_arc_cse(pt_t centre, pt_t start, pt_t end, int32_t dir) {
    elem_t* e = elem_tmp();
    elem_set_tmp_arc_cse(e, centre, start, end, dir);
    return e;
}

elem_t* elem_tmp_arc_sec(pt_t start, pt_t end, pt_t centre, int32_t dir) {
    return elem_tmp_arc_cse(centre, start, end, dir);
}

elem_t* elem_tmp_circle(circle_t circle) {
    elem_t* e = elem_tmp();
    elem_set_tmp_circle(e, circle);
    return e;
}

elem_t* elem_tmp_circle_cr(int32_t dir_code, pt_t centre, double radius) {
    return elem_tmp_circle({dir_code, centre, radius});
}

elem_t* elem_tmp_rect(rect_t rect) {
    elem_t* e = elem_tmp();
    elem_set_tmp_rect(e, rect);
    return e;
}

elem_t* elem_tmp_rect_c(int32_t code, pt_t centre, double width, double height, double angle) {
    return elem_tmp_rect({code, centre, width, height, angle});
}

elem_t* elem_tmp_box_xy(double xmin, double ymin, double xmax, double ymax) {
    elem_t* e = elem_tmp();
    elem_set_tmp_box_xy(e, xmin, ymin, xmax, ymax);
    return e;
}

elem_t* elem_tmp_box(pt_t lower_left, pt_t upper_right) {
    return elem_tmp_box_xy(lower_left.x, lower_left.y, upper_right.x, upper_right.y);
}

elem_t* elem_tmp_parray(int32_t code, int32_t count, const pt_t* pts) {
    parray_t* a = nullptr;
    parray_tmp_copy({code, count, const_cast<pt_t*>(pts)}, &a);
    return bound_tmp(ELEM_PARRAY, a);
}

elem_t* elem_tmp_etext(const etext_t& text) {
    elem_t* e = elem_tmp();
    elem_set_tmp_etext(e, text);
    return e;
}

elem_t* elem_tmp_etext_make(pt_t pos, double height, double width, double pitch, double line_gap,
                            double angle, int32_t tag, uint32_t flags, const char* name,
                            const char* text) {
    etext_t t;
    (void)etext_init(&t); // cannot fail: the record is set
    t.pos = pos;
    t.height = height;
    t.width = width;
    t.pitch = pitch;
    t.line_gap = line_gap;
    t.angle = angle;
    t.tag = tag;
    t.flags = flags;
    (void)etext_set_name(&t, name);   // cannot fail: the record is set
    t.text = const_cast<char*>(text); // copied into a scratch text right away
    return elem_tmp_etext(t);
}

elem_t* elem_tmp_copy(uint32_t flags, const void* data) {
    uint32_t kind = elem_kind(flags);
    elem_t* e = kind == ELEM_PATH ? elem_tmp_path() : elem_tmp();
    e->flags = flags;
    e->data = nullptr;
    switch (kind) {
    case ELEM_POINT:
        e->data = pt_tmp();
        *static_cast<pt_t*>(e->data) = *static_cast<const pt_t*>(data);
        break;
    case ELEM_LINE:
        e->data = line_tmp();
        *static_cast<line_t*>(e->data) = *static_cast<const line_t*>(data);
        break;
    case ELEM_ARC: {
        auto* a = static_cast<const arc_t*>(data);
        if (a->radius >= 0) {
            e->data = arc_tmp();
            *static_cast<arc_t*>(e->data) = *a;
        } else { // not computed: the chord stands for it
            elem_set_tmp_line(e, a->start, a->end);
        }
        break;
    }
    case ELEM_CIRCLE:
        e->data = circle_tmp();
        *static_cast<circle_t*>(e->data) = *static_cast<const circle_t*>(data);
        break;
    case ELEM_RECT:
        e->data = rect_tmp();
        *static_cast<rect_t*>(e->data) = *static_cast<const rect_t*>(data);
        break;
    case ELEM_PARRAY: {
        parray_t* a = nullptr;
        parray_tmp_copy(*static_cast<const parray_t*>(data), &a);
        e->data = a;
        break;
    }
    case ELEM_BOX:
        e->data = box_tmp();
        *static_cast<box_t*>(e->data) = *static_cast<const box_t*>(data);
        break;
    case ELEM_TEXT: {
        etext_t* t = nullptr;
        etext_tmp_copy(*static_cast<const etext_t*>(data), &t);
        e->data = t;
        break;
    }
    case ELEM_ELLARC:
        e->data = ellarc_tmp();
        *static_cast<ellarc_t*>(e->data) = *static_cast<const ellarc_t*>(data);
        break;
    case ELEM_PATH: {
        epath_t* p = nullptr;
        (void)epath_tmp_copy(*static_cast<const epath_t*>(data),
                             &p); // out of memory is raised and leaves p null
        e->data = p;
        break;
    }
    default:
        break;
    }
    return e;
}

elem_t* elem_tmp_circle_as_arc(elem_t* e) {
    if (!e || elem_kind(e->flags) != ELEM_CIRCLE)
        return e;
    auto* c = static_cast<const circle_t*>(e->data);
    pt_t start{c->centre.x + c->radius, c->centre.y};
    arc_t* a = arc_tmp();
    *a = {start,     {c->centre.x - c->radius, c->centre.y},
          start,     c->centre,
          c->radius, c->dir_code == 2 ? -1 : 1,
          0,         0};
    return bound_tmp(ELEM_ARC, a);
}

void parray_pts_release() {
    g_pts_buffers.release();
}

void epath_nodes_release() {
    g_node_buffers.release();
}
