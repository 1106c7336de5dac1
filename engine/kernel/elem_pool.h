#pragma once

// A scoped pool of element temporaries: the same ring behaviour as the engine-wide pools of 64
// temporaries per record kind, but owned by the caller and with a capacity of its choosing, so
// that results live exactly as long as the caller needs them. Every operation also works
// without a pool (null) and then takes the engine-wide temporaries.

#include "engine/element/kernel_base.h"

#include <cstdint>

constexpr int32_t EPOOL_INLINE = 8;

// One ring per record kind: the index of the next slot and the slots (the inline room for a
// capacity of up to 8, else an owned heap block).
template <typename T> struct epool_ring_t {
    int32_t next;
    T* slots;
    T room[EPOOL_INLINE];
};

struct epool_t {
    int32_t capacity;
    epool_ring_t<pt_t> points;
    epool_ring_t<line_t> lines;
    epool_ring_t<arc_t> arcs;
    epool_ring_t<circle_t> circles;
    epool_ring_t<elem_t> elems;
};

// A capacity of 0 or below becomes 8. When a heap block cannot be had, 0x1001 is recorded and
// returned and that kind's takes give null from then on (the pool is still freed normally).
// A null pool: 0, nothing done.
[[nodiscard]] int32_t epool_init(epool_t* pool, int32_t capacity);
[[nodiscard]] int32_t epool_init8(epool_t* pool);
void epool_free(epool_t* pool);

// The next slot of a kind: a slot comes round again after `capacity` further takes.
elem_t* epool_elem_slot(epool_t* pool);
pt_t* epool_pt_slot(epool_t* pool);
line_t* epool_line_slot(epool_t* pool);
arc_t* epool_arc_slot(epool_t* pool);
circle_t* epool_circle_slot(epool_t* pool);

// Elements in the pool: the flags are exactly the kind (marks are not carried over). Null
// inputs give null.
elem_t* epool_copy(epool_t* pool, const elem_t* elem); // other kinds: the element itself
elem_t* epool_point(epool_t* pool, const pt_t* point);
elem_t* epool_line(epool_t* pool, const line_t* line);
elem_t* epool_line_2pts(epool_t* pool, const pt_t* start, const pt_t* end);
elem_t* epool_arc(epool_t* pool, const arc_t* arc);
elem_t* epool_arc_make(epool_t* pool, const pt_t* start, const pt_t* end, const pt_t* centre,
                       int32_t dir);
elem_t* epool_circle(epool_t* pool, const circle_t* circle);
elem_t* epool_circle_make(epool_t* pool, int32_t dir_code, const pt_t* centre, double radius);
// The same, taking the record of the element given.
elem_t* epool_point_elem(epool_t* pool, const elem_t* elem);
elem_t* epool_line_elem(epool_t* pool, const elem_t* elem);
elem_t* epool_arc_elem(epool_t* pool, const elem_t* elem);
elem_t* epool_circle_elem(epool_t* pool, const elem_t* elem);
