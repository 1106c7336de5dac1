#pragma once

// The defining-points store: contour elements kept compactly as records of a type word and a
// pointer to their defining points, stored as int32 pairs in micro-units (1e-6 mm) in large
// shared blocks. Consecutive elements that meet share their common point. Records turn back
// into ordinary elements on demand.
//
// Coordinates must lie within the int32 range of micro-units (about +-2147 mm); arcs whose
// centre lies beyond 2000 mm in x or y are therefore kept by three points on the arc.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Record types (low byte of the word) and marks (higher bits).
enum : uint32_t {
    DP_POINT = 1,
    DP_LINE = 2,
    DP_ARC_CW = 3,
    DP_ARC_CCW = 4,
    DP_ARC_3PTS = 5,
    DP_CIRCLE = 6,
    DP_TAG = 254,
    DP_RAW = 255, // an element of kind 0xFFFFF: its data pointer
    DP_MARK_1 = 0x100,
    DP_MARK_2 = 0x200,
    DP_RING_FIRST = 0x400,
    DP_RING_LAST = 0x800,
};

struct dprec_t {
    uint32_t word;
    void* value; // the run of points; the tag (as an integer) or the raw data pointer
};

struct dpchunk_t {
    int32_t used;
    int32_t capacity;
    void* data;
    dpchunk_t* next;
    dpchunk_t* prev;
};

struct dpstore_t {
    int32_t pt_chunk_count;
    dpchunk_t* pt_first;
    dpchunk_t* pt_last;
    dpchunk_t* pt_current;
    int32_t rec_chunk_count;
    dpchunk_t* rec_first;
    dpchunk_t* rec_last;
    dpchunk_t* rec_current;
    int32_t chunk_size; // records per block; a point block holds twice as many points
    dpchunk_t* iter_chunk;
    int32_t iter_index;
};

// Micro-unit encoding of a point, rounding half away from zero.
ipt_t pt_to_micro(pt_t p);
pt_t pt_from_micro(ipt_t p);

// The selected store, or the built-in default store, emptied and selected on first use.
dpstore_t* dpstore_current();
void dpstore_select(dpstore_t* store);
// After this the next use of the current store empties the default store again (its blocks are
// kept for reuse).
void dpstore_unselect();

[[nodiscard]] int32_t dpstore_init(dpstore_t* store);
[[nodiscard]] int32_t dpstore_free(dpstore_t* store);
// Empties every block for reuse, freeing nothing.
[[nodiscard]] int32_t dpstore_reset(dpstore_t* store);
int32_t dpstore_count(const dpstore_t* store);

// A new record of a point, line, arc, circle or kind 0xFFFFF element; null for other kinds, a
// null element, lack of memory (0x1001 recorded) or a point beyond the micro-unit range (0xF101).
dprec_t* dp_add_elem(dpstore_t* store, const elem_t* elem);
dprec_t* dp_add_elem_current(const elem_t* elem);
dprec_t* dp_add_tag(dpstore_t* store, int32_t tag);
int32_t dprec_tag(const dprec_t* rec);

// The element a record stands for, from rings of 8 decoded results (valid until 8 further
// records are decoded); null for a null record, a tag or an unknown type.
elem_t* elem_from_defpoints(const dprec_t* rec);

// Iteration over the store in the order of adding; backward forms may reverse each element.
elem_t* dp_first(dpstore_t* store);
elem_t* dp_next(dpstore_t* store);
elem_t* dp_last(dpstore_t* store);
elem_t* dp_prev(dpstore_t* store);
elem_t* dp_last_rev(dpstore_t* store);
elem_t* dp_prev_rev(dpstore_t* store);

void dprec_set_flags(dprec_t* rec, uint32_t bits);
void dprec_clear_flags(dprec_t* rec, uint32_t bits);
int dprec_test_flags(const dprec_t* rec, uint32_t bits);
