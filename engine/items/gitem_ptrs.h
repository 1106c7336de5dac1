#pragma once

// Growable arrays for gathering: item pointers with a cursor (the layer database collects the
// items of a query into one), and chunked arrays of owned element copies.

#include "engine/items/gitem.h"

// The array owns its pointer block, not the items.
struct gptrs_t {
    int32_t count;
    int32_t capacity;
    int32_t cursor;
    gitem_t** items;
};

[[nodiscard]] int32_t gptrs_new(gptrs_t** out);
void gptrs_init(gptrs_t* ptrs);
// Grows in steps of 8192 pointers; out of memory: 0x1001, the array unchanged.
[[nodiscard]] int32_t gptrs_add(gptrs_t* ptrs, gitem_t* item);
void gptrs_reset(gptrs_t* ptrs);
// Releases the block; initialise the array again before further use.
void gptrs_clear(gptrs_t* ptrs);
void gptrs_free(gptrs_t* ptrs);
gitem_t* gptrs_first(gptrs_t* ptrs);
gitem_t* gptrs_next(gptrs_t* ptrs);
gitem_t* gptrs_cur(const gptrs_t* ptrs);
elem_t* gptrs_first_elem(gptrs_t* ptrs);
elem_t* gptrs_next_elem(gptrs_t* ptrs);
elem_t* gptrs_cur_elem(const gptrs_t* ptrs);
// Union of the items' boxes (zero when empty; untouched for a null array).
void gptrs_box(const gptrs_t* ptrs, box_t* out);

// One chunk of element copies, each owning its record.
struct earr_t {
    int32_t count;
    int32_t capacity;
    int32_t first_capacity;
    int32_t grow;
    elem_t* items;
    earr_t* next;
    earr_t* prev;
};

// A list of chunks that never grow: a full chunk is followed by a new one.
struct earrs_t {
    int32_t count;
    int32_t chunk_capacity;
    earr_t* first;
    earr_t* last;
};

[[nodiscard]] int32_t earr_init(earr_t* arr);
void earr_clear(earr_t* arr);
void earr_free(earr_t* arr);
// A deep copy appended; null for null arguments or when the block cannot grow.
elem_t* earr_add(earr_t* arr, const elem_t* e);
void earrs_init(earrs_t* list);
void earrs_clear(earrs_t* list);
elem_t* earrs_add(earrs_t* list, const elem_t* e);
