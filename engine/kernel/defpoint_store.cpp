/*
 * Packs elements into compact records whose coordinates are integer micro-units, and decodes them
 * again on demand. A store holds two lists of fixed-size blocks, one for records and one for
 * points; blocks are never moved, so a record pointer holds until the store is reset or freed.
 * dp_add_elem checks the range, writes the points and then takes a record slot, and
 * elem_from_defpoints goes the other way into static rings shared by all stores. Each store has a
 * single walk cursor, which the forward and backward walks read differently.
 */
#include "engine/kernel/defpoint_store.h"

#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/rounding.h"

#include <cmath>
#include <cstdint>

namespace {

// Counted in records; point blocks hold twice as many items, 32768.
constexpr int32_t k_chunk_size = 16384;
// An arc whose centre lies farther out than this on either axis is stored by three points on it.
// The limit is below the 2147.48 that a 32-bit micro-unit value can reach, so a centre that is
// stored always fits.
constexpr double k_far_centre = 2000.000001;
constexpr int32_t k_ring = 8;

dpstore_t g_default_store;
// Null means that nothing is selected; the next dpstore_current then falls back to the default
// store and empties it.
dpstore_t* g_current = nullptr;

// Rings of decoded results.
template <typename T> T* ring_next(T (&ring)[k_ring], int32_t* index) {
    T* slot = &ring[*index];
    *index = (*index + 1) % k_ring;
    return slot;
}

// Every decode takes a header from this one ring whatever its kind, so a decoded element stays
// intact through the next seven decodes and is overwritten by the eighth. Callers that need it
// longer must copy it.
elem_t g_elems[k_ring];
pt_t g_points[k_ring];
line_t g_lines[k_ring];
arc_t g_arcs[k_ring];
circle_t g_circles[k_ring];
int32_t g_elem_i, g_point_i, g_line_i, g_arc_i, g_circle_i;

bool fits_micro(double v) {
    // Leaves room for the rounding half. 2147.0 scales to about 2147000000.5 and fits, 2148.0
    // gives about 2148000000.5 and does not; a NaN fails the comparison and is refused as well.
    const double scaled = std::fabs(v * 1e6) + 0.5 + 1e-10;
    return scaled < 2147483647.0;
}

dpchunk_t* chunk_new(int32_t capacity, int32_t item_size) {
    auto* chunk = static_cast<dpchunk_t*>(mem_realloc(nullptr, sizeof(dpchunk_t)));
    if (chunk == nullptr)
        return nullptr;
    chunk->data = mem_realloc(nullptr, capacity * item_size);
    if (chunk->data == nullptr) {
        mem_release(chunk);
        return nullptr;
    }
    chunk->used = 0;
    chunk->capacity = capacity;
    chunk->next = nullptr;
    chunk->prev = nullptr;
    return chunk;
}

// The block to fill next: the current one when it has room for n items, else the next block of
// the list (left over after a reset), else a new block appended. Null when memory runs out.
dpchunk_t* chunk_with_room(dpchunk_t** first, dpchunk_t** last, dpchunk_t** current,
                           int32_t* chunk_count, int32_t n, int32_t capacity, int32_t item_size) {
    dpchunk_t* c = *current;
    // The n items must lie side by side in one block, because a record keeps only the address of
    // its first point. With 32766 of 32768 points used, a run of three moves on and the last two
    // places stay empty.
    if (c != nullptr && c->capacity - c->used >= n)
        return c;
    if (c != nullptr && c->next != nullptr) {
        *current = c->next;
        (*current)->used = 0;
        return *current;
    }
    dpchunk_t* fresh = chunk_new(capacity, item_size);
    if (fresh == nullptr) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    fresh->prev = *last;
    if (*last)
        (*last)->next = fresh;
    else
        *first = fresh;
    *last = fresh;
    *current = fresh;
    ++*chunk_count;
    return fresh;
}

void chunks_free(dpchunk_t* c) {
    while (c != nullptr) {
        dpchunk_t* next = c->next;
        mem_release(c->data);
        mem_release(c);
        c = next;
    }
}

dprec_t* dp_new_slot(dpstore_t* store) {
    dpchunk_t* c = chunk_with_room(&store->rec_first, &store->rec_last, &store->rec_current,
                                   &store->rec_chunk_count, 1, store->chunk_size, sizeof(dprec_t));
    if (c == nullptr)
        return nullptr;
    return &static_cast<dprec_t*>(c->data)[c->used++];
}

// Stores one to three points; a run whose first point equals the last stored point starts on
// that point.
ipt_t* dp_put_points(dpstore_t* store, const pt_t* pts, int32_t n) {
    ipt_t enc[3];
    for (int32_t i = 0; i < n; ++i)
        enc[i] = pt_to_micro(pts[i]);
    dpchunk_t* c = store->pt_current;
    // The last point may be given up only if the whole run still fits in this block; otherwise the
    // run would go to another block and the previous record would lose its end. With used 32766
    // and n 3 the run fills places 32765 to 32767, writing the shared point again with the same
    // value. Two joined lines thus take three points instead of four.
    if (c != nullptr && c->used > 0 && c->capacity >= c->used + n - 1) {
        const ipt_t last = static_cast<ipt_t*>(c->data)[c->used - 1];
        if (last.x == enc[0].x && last.y == enc[0].y)
            --c->used;
    }
    c = chunk_with_room(&store->pt_first, &store->pt_last, &store->pt_current,
                        &store->pt_chunk_count, n, 2 * store->chunk_size, sizeof(ipt_t));
    if (c == nullptr)
        return nullptr;
    ipt_t* run = &static_cast<ipt_t*>(c->data)[c->used];
    for (int32_t i = 0; i < n; ++i)
        run[i] = enc[i];
    c->used += n;
    return run;
}

// The record type and defining points of an element; 0 for kinds without a record.
uint32_t dp_points_of(const elem_t* elem, pt_t pts[3], int32_t* n) {
    switch (elem_kind(elem->flags)) {
    case ELEM_POINT:
        pts[0] = *static_cast<const pt_t*>(elem->data);
        *n = 1;
        return DP_POINT;
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(elem->data);
        pts[0] = l->start;
        pts[1] = l->end;
        *n = 2;
        return DP_LINE;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(elem->data);
        *n = 3;
        pts[0] = a->start;
        pts[1] = a->end;
        // This form is ordered start, middle, end, unlike the centred arcs with their end second.
        // elem_from_defpoints relies on that order.
        if (std::fabs(a->centre.x) > k_far_centre || std::fabs(a->centre.y) > k_far_centre) {
            pts[1] = a->mid;
            pts[2] = a->end;
            return DP_ARC_3PTS;
        }
        pts[2] = a->centre;
        return a->dir == -1 ? DP_ARC_CW : DP_ARC_CCW;
    }
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(elem->data);
        pts[0] = c->centre;
        // The radius and the direction code travel as the x and y of a second point, so they get
        // the same scaling and range check as coordinates.
        pts[1] = {c->radius, static_cast<double>(c->dir_code)};
        *n = 2;
        return DP_CIRCLE;
    }
    default:
        return 0;
    }
}

int32_t dp_point_count(uint32_t type) {
    switch (type) {
    case DP_POINT:
        return 1;
    case DP_LINE:
    case DP_CIRCLE:
        return 2;
    case DP_ARC_CW:
    case DP_ARC_CCW:
    case DP_ARC_3PTS:
        return 3;
    default:
        return 0;
    }
}

elem_t* bind(uint32_t kind, void* data) {
    elem_t* e = ring_next(g_elems, &g_elem_i);
    e->flags = kind;
    e->data = data;
    return e;
}

elem_t* iter_decode(dpstore_t* store, int32_t index) {
    return elem_from_defpoints(&static_cast<dprec_t*>(store->iter_chunk->data)[index]);
}

elem_t* reversed(elem_t* e) {
    // For a record with stored points this turns only the decoded copy in the ring; the store
    // keeps the original direction.
    if (e != nullptr)
        (void)elem_reverse(e->flags, e->data); // the record of a stored element is never null
    return e;
}

} // namespace

ipt_t pt_to_micro(pt_t p) {
    // The caller must make sure that the scaled value fits, as dp_add_elem does with fits_micro.
    // 1.5 becomes 1500000.
    return {iround(p.x * 1e6), iround(p.y * 1e6)};
}

pt_t pt_from_micro(ipt_t p) {
    return {p.x / 1e6, p.y / 1e6};
}

dpstore_t* dpstore_current() {
    static bool default_ready = false;
    if (g_current == nullptr) {
        // The default store starts over empty; it keeps its blocks for reuse rather than
        // dropping them, which would lose them for good.
        if (default_ready)
            (void)dpstore_reset(&g_default_store); // a static store is never null
        else
            (void)dpstore_init(&g_default_store); // a static store is never null
        default_ready = true;
        g_current = &g_default_store;
    }
    return g_current;
}

void dpstore_select(dpstore_t* store) {
    // Only the address is kept, so the store must be unselected before it goes away. Passing null
    // has the same effect as dpstore_unselect.
    g_current = store;
}

void dpstore_unselect() {
    g_current = nullptr;
}

int32_t dpstore_init(dpstore_t* store) {
    if (store == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *store = dpstore_t{};
    // Block pointers are overwritten, not freed, so a store already in use goes through
    // dpstore_free, which ends here and leaves it empty and ready for use.
    store->chunk_size = k_chunk_size;
    return 0;
}

int32_t dpstore_free(dpstore_t* store) {
    if (store == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    chunks_free(store->pt_first);
    chunks_free(store->rec_first);
    return dpstore_init(store);
}

int32_t dpstore_reset(dpstore_t* store) {
    if (store == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Every block is emptied, not just the current one, because counting and walking go over the
    // whole list. Filling then starts again at the first block and reuses the rest in order.
    for (dpchunk_t* c = store->pt_first; c != nullptr; c = c->next)
        c->used = 0;
    for (dpchunk_t* c = store->rec_first; c != nullptr; c = c->next)
        c->used = 0;
    store->pt_current = store->pt_first;
    store->rec_current = store->rec_first;
    store->iter_chunk = nullptr;
    store->iter_index = 0;
    return 0;
}

int32_t dpstore_count(const dpstore_t* store) {
    int32_t n = 0;
    for (const dpchunk_t* c = store ? store->rec_first : nullptr; c != nullptr; c = c->next)
        n += c->used;
    return n;
}

dprec_t* dp_add_elem(dpstore_t* store, const elem_t* elem) {
    if (store == nullptr || elem == nullptr)
        return nullptr;
    pt_t pts[3];
    int32_t n = 0;
    uint32_t type = dp_points_of(elem, pts, &n);
    // A raw element has no points to encode: the record keeps the caller's data pointer, which
    // must stay valid as long as the record is used and is not freed with the store.
    if (type == 0 && elem_kind(elem->flags) == ELEM_KIND_MASK)
        type = DP_RAW;
    if (type == 0)
        return nullptr;
    // Checked before anything is written, so a refused element leaves the store unchanged.
    for (int32_t i = 0; i < n; ++i) {
        if (!fits_micro(pts[i].x) || !fits_micro(pts[i].y)) {
            kern_err_raise(ST_INT_OVERFLOW); // not representable: refused rather than wrapped
            return nullptr;
        }
    }
    void* value = elem->data;
    if (type != DP_RAW) {
        value = dp_put_points(store, pts, n);
        if (value == nullptr)
            return nullptr;
    }
    dprec_t* rec = dp_new_slot(store);
    if (rec == nullptr)
        return nullptr;
    rec->word = type;
    rec->value = value;
    return rec;
}

dprec_t* dp_add_elem_current(const elem_t* elem) {
    return dp_add_elem(dpstore_current(), elem);
}

dprec_t* dp_add_tag(dpstore_t* store, int32_t tag) {
    dprec_t* rec = store ? dp_new_slot(store) : nullptr;
    if (rec == nullptr)
        return nullptr;
    rec->word = DP_TAG;
    // The number itself sits in the pointer field, not an address. Widening through intptr_t keeps
    // the sign, so -1 reads back as -1.
    rec->value = reinterpret_cast<void*>(static_cast<intptr_t>(tag));
    return rec;
}

int32_t dprec_tag(const dprec_t* rec) {
    return rec ? static_cast<int32_t>(reinterpret_cast<intptr_t>(rec->value)) : 0;
}

elem_t* elem_from_defpoints(const dprec_t* rec) {
    if (rec == nullptr)
        return nullptr;
    // The type is the low byte; flags set on a record must lie above it, or they would change how
    // it decodes.
    const uint32_t type = rec->word & 0xFF;
    if (type == DP_RAW)
        return bind(ELEM_KIND_MASK, rec->value);
    pt_t p[3];
    const int32_t n = dp_point_count(type);
    if (n == 0)
        return nullptr;
    const auto* run = static_cast<const ipt_t*>(rec->value);
    for (int32_t i = 0; i < n; ++i)
        p[i] = pt_from_micro(run[i]);
    switch (type) {
    case DP_POINT: {
        pt_t* out = ring_next(g_points, &g_point_i);
        *out = p[0];
        return bind(ELEM_POINT, out);
    }
    case DP_LINE: {
        line_t* out = ring_next(g_lines, &g_line_i);
        *out = {p[0], p[1]};
        return bind(ELEM_LINE, out);
    }
    case DP_CIRCLE: {
        circle_t* out = ring_next(g_circles, &g_circle_i);
        // The cast cuts toward zero, so a half is added away from zero first: -1.0 becomes -1.5
        // and then -1.
        const double code = p[1].y;
        *out = {static_cast<int32_t>(code >= 0 ? code + 0.5 : code - 0.5), p[0], p[1].x};
        return bind(ELEM_CIRCLE, out);
    }
    default: {
        arc_t* out = ring_next(g_arcs, &g_arc_i);
        if (type == DP_ARC_3PTS)
            (void)arc_from_3pts(p[0], p[1], p[2],
                                out); // points in a line leave a chord (radius -1)
        else
            (void)arc_make(p[0], p[1], p[2], type == DP_ARC_CW ? -1 : 1,
                           out); // a degenerate arc stays a chord (radius -1)
        return bind(ELEM_ARC, out);
    }
    }
}

elem_t* dp_first(dpstore_t* store) {
    store->iter_chunk = store->rec_first;
    store->iter_index = 0;
    // Blocks emptied by a reset and not yet refilled are passed over.
    while (store->iter_chunk != nullptr && store->iter_index >= store->iter_chunk->used) {
        store->iter_chunk = store->iter_chunk->next;
        store->iter_index = 0;
    }
    return store->iter_chunk ? iter_decode(store, store->iter_index) : nullptr;
}

elem_t* dp_next(dpstore_t* store) {
    if (store->iter_chunk == nullptr)
        return nullptr;
    ++store->iter_index;
    while (store->iter_chunk != nullptr && store->iter_index >= store->iter_chunk->used) {
        store->iter_chunk = store->iter_chunk->next;
        store->iter_index = 0;
    }
    return store->iter_chunk ? iter_decode(store, store->iter_index) : nullptr;
}

// The cursor stands after the record to decode: index = used count of the block.
elem_t* dp_last(dpstore_t* store) {
    dpchunk_t* c = store->rec_last;
    while (c != nullptr && c->used == 0)
        c = c->prev;
    store->iter_chunk = c;
    if (c == nullptr)
        return nullptr;
    // Walking backward, the index is one past the record returned, whereas dp_first and dp_next
    // leave it on the record. A backward walk therefore has to begin with dp_last, not with a
    // cursor left by a forward walk.
    store->iter_index = c->used;
    return iter_decode(store, store->iter_index - 1);
}

elem_t* dp_prev(dpstore_t* store) {
    if (store->iter_chunk == nullptr || store->iter_index <= 0)
        return nullptr;
    --store->iter_index;
    // Index 0 means that this block is used up. Coming from a block into a previous one with 16384
    // records, the index becomes 16384 and record 16383 is decoded.
    while (store->iter_index == 0) {
        store->iter_chunk = store->iter_chunk->prev;
        if (store->iter_chunk == nullptr)
            return nullptr;
        store->iter_index = store->iter_chunk->used;
    }
    return iter_decode(store, store->iter_index - 1);
}

elem_t* dp_last_rev(dpstore_t* store) {
    return reversed(dp_last(store));
}

elem_t* dp_prev_rev(dpstore_t* store) {
    return reversed(dp_prev(store));
}

void dprec_set_flags(dprec_t* rec, uint32_t bits) {
    if (rec)
        rec->word |= bits;
}

void dprec_clear_flags(dprec_t* rec, uint32_t bits) {
    if (rec)
        rec->word &= ~bits;
}

int dprec_test_flags(const dprec_t* rec, uint32_t bits) {
    // One matching bit is enough; the mask need not match in full.
    return rec && (rec->word & bits) ? 1 : 0;
}
