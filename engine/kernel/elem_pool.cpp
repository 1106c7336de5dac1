/*
 * Hands out element temporaries from five rings, one for each record kind and one for the elements
 * that wrap them. A constructor takes a record slot, then make takes an element slot, copies the
 * record in and binds the two. The element ring is shared by all kinds, so it comes round sooner
 * than the record rings when kinds are mixed. A pool has to go through epool_init before any other
 * call; a null pool sends the takes to the engine-wide temporaries.
 */
#include "engine/kernel/elem_pool.h"

#include "engine/element/arc.h"
#include "engine/element/elem_tmp.h"
#include "engine/kernel/kern_kind_ops.h"

#include <cstdint>

namespace {

template <typename T> bool ring_init(epool_ring_t<T>* ring, int32_t capacity) {
    ring->next = 0;
    if (capacity <= EPOOL_INLINE) {
        // The ring now points into its own struct, so an initialised pool must not be copied or
        // moved: the copy's slots would still refer to the old one.
        ring->slots = ring->room;
        return true;
    }
    ring->slots = nullptr;
    if (capacity > INT32_MAX / static_cast<int32_t>(sizeof(T)))
        return false; // the block's size would not fit the allocator's int32
    ring->slots = static_cast<T*>(mem_realloc(nullptr, capacity * static_cast<int32_t>(sizeof(T))));
    return ring->slots != nullptr;
}

template <typename T> void ring_free(epool_ring_t<T>* ring) {
    if (ring->slots != ring->room)
        mem_release(ring->slots);
    ring->slots = nullptr;
}

template <typename T> T* ring_take(epool_ring_t<T>* ring, int32_t capacity) {
    if (ring->slots == nullptr)
        return nullptr; // its block could not be had
    // With a capacity of 8, takes 1 to 8 give slots 0 to 7 and leave next at 8; the ninth wraps to
    // slot 0 and overwrites the oldest temporary. Pointers to it stay valid but then see the new
    // contents.
    if (ring->next >= capacity)
        ring->next = 0;
    return &ring->slots[ring->next++];
}

template <typename T> elem_t* make(epool_t* pool, uint32_t kind, T* slot, const T& record) {
    if (slot == nullptr)
        return nullptr;
    // The record slot was taken by the caller already and stays used up if no element slot can be
    // had.
    elem_t* e = epool_elem_slot(pool);
    if (e == nullptr)
        return nullptr;
    *slot = record;
    elem_bind(e, kind, slot);
    return e;
}

template <typename T> const T* data_of(const elem_t* elem) {
    // The kind is not checked here, so the caller must pass an element whose data really is a T.
    return elem ? static_cast<const T*>(elem->data) : nullptr;
}

} // namespace

int32_t epool_init(epool_t* pool, int32_t capacity) {
    if (pool == nullptr)
        return 0;
    pool->capacity = capacity <= 0 ? EPOOL_INLINE : capacity;
    bool ok = ring_init(&pool->points, pool->capacity);
    // ring_init stands before `&& ok` so that it still runs after an earlier failure. Each ring
    // thus ends up with slots set, to a block or to null, which ring_take and epool_free depend
    // on.
    ok = ring_init(&pool->lines, pool->capacity) && ok;
    ok = ring_init(&pool->arcs, pool->capacity) && ok;
    ok = ring_init(&pool->circles, pool->capacity) && ok;
    ok = ring_init(&pool->elems, pool->capacity) && ok;
    if (!ok) {
        err_set(ST_NO_MEMORY);
        return ST_NO_MEMORY;
    }
    return 0;
}

int32_t epool_init8(epool_t* pool) {
    return epool_init(pool, 0);
}

void epool_free(epool_t* pool) {
    // Up to 8 the slots are the inline room and there is nothing to release; such a pool stays
    // usable after this call.
    if (pool == nullptr || pool->capacity <= EPOOL_INLINE)
        return;
    ring_free(&pool->points);
    ring_free(&pool->lines);
    ring_free(&pool->arcs);
    ring_free(&pool->circles);
    ring_free(&pool->elems);
}

elem_t* epool_elem_slot(epool_t* pool) {
    return pool ? ring_take(&pool->elems, pool->capacity) : elem_tmp();
}

pt_t* epool_pt_slot(epool_t* pool) {
    return pool ? ring_take(&pool->points, pool->capacity) : pt_tmp();
}

line_t* epool_line_slot(epool_t* pool) {
    return pool ? ring_take(&pool->lines, pool->capacity) : line_tmp();
}

arc_t* epool_arc_slot(epool_t* pool) {
    return pool ? ring_take(&pool->arcs, pool->capacity) : arc_tmp();
}

circle_t* epool_circle_slot(epool_t* pool) {
    return pool ? ring_take(&pool->circles, pool->capacity) : circle_tmp();
}

elem_t* epool_point(epool_t* pool, const pt_t* point) {
    return point ? make(pool, ELEM_POINT, epool_pt_slot(pool), *point) : nullptr;
}

elem_t* epool_line(epool_t* pool, const line_t* line) {
    return line ? make(pool, ELEM_LINE, epool_line_slot(pool), *line) : nullptr;
}

elem_t* epool_line_2pts(epool_t* pool, const pt_t* start, const pt_t* end) {
    if (start == nullptr || end == nullptr)
        return nullptr;
    const line_t line{*start, *end};
    return epool_line(pool, &line);
}

elem_t* epool_arc(epool_t* pool, const arc_t* arc) {
    return arc ? make(pool, ELEM_ARC, epool_arc_slot(pool), *arc) : nullptr;
}

elem_t* epool_arc_make(epool_t* pool, const pt_t* start, const pt_t* end, const pt_t* centre,
                       int32_t dir) {
    if (start == nullptr || end == nullptr || centre == nullptr)
        return nullptr;
    // The arc is built on the stack and copied into a slot, so the caller's points need not
    // outlive the call.
    arc_t arc;
    (void)arc_make(*start, *end, *centre, dir, &arc); // a degenerate arc stays a chord (radius -1)
    return epool_arc(pool, &arc);
}

elem_t* epool_circle(epool_t* pool, const circle_t* circle) {
    return circle ? make(pool, ELEM_CIRCLE, epool_circle_slot(pool), *circle) : nullptr;
}

elem_t* epool_circle_make(epool_t* pool, int32_t dir_code, const pt_t* centre, double radius) {
    if (centre == nullptr)
        return nullptr;
    const circle_t circle{dir_code, *centre, radius};
    return epool_circle(pool, &circle);
}

elem_t* epool_point_elem(epool_t* pool, const elem_t* elem) {
    return epool_point(pool, data_of<pt_t>(elem));
}

elem_t* epool_line_elem(epool_t* pool, const elem_t* elem) {
    return epool_line(pool, data_of<line_t>(elem));
}

elem_t* epool_arc_elem(epool_t* pool, const elem_t* elem) {
    return epool_arc(pool, data_of<arc_t>(elem));
}

elem_t* epool_circle_elem(epool_t* pool, const elem_t* elem) {
    return epool_circle(pool, data_of<circle_t>(elem));
}

elem_t* epool_copy(epool_t* pool, const elem_t* elem) {
    if (elem == nullptr)
        return nullptr;
    if (pool == nullptr)
        return elem_tmp_copy(elem->flags, elem->data);
    // Kinds the pool holds no records for are handed on as they are.
    const kern_kind_ops_t* row = kern_kind_ops(elem->flags);
    // The const_cast returns the caller's own element, not a copy: a write through the result
    // changes the original, and it lives only as long as that does.
    return row && row->pool_copy ? row->pool_copy(pool, elem) : const_cast<elem_t*>(elem);
}
