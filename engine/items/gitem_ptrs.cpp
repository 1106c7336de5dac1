/*
 * Gathers item pointers in one growing block, and deep element copies in either a growing array or
 * a list of fixed chunks. The pointer array leaves its items alone, while the element arrays free
 * each copy's record before their block. Blocks are allocated at the first add, not at
 * initialisation. The pointer array has one cursor, shared by all the first, next and current
 * calls, so two walks of the same array cannot be nested.
 */
#include "engine/items/gitem_ptrs.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/kern_err.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_view.h"

namespace {

constexpr int32_t kPtrStep = 8192;
constexpr int32_t kChunk = 65536;

// The cursor may stand outside the array, as it does once a walk has run off the end; that reads
// as null.
gitem_t* at_cursor(const gptrs_t* ptrs) {
    if (!ptrs || ptrs->cursor < 0 || ptrs->cursor >= ptrs->count)
        return nullptr;
    return ptrs->items[ptrs->cursor];
}

// Makes room for one more element; false (0x1001 recorded) when the block cannot grow.
bool earr_room(earr_t* arr, int32_t grow) {
    // The growth step matters just for a full block. An array without a block takes first_capacity
    // instead, which is why earrs_add can pass 0.
    if (arr->items && arr->count < arr->capacity)
        return true;
    const int64_t wanted = arr->items ? int64_t{arr->capacity} + grow : arr->first_capacity;
    elem_t* block = block_realloc<elem_t>(arr->items, wanted);
    if (!block) {
        kern_err_raise(ST_NO_MEMORY);
        return false;
    }
    if (!arr->items)
        arr->count = 0;
    arr->items = block;
    arr->capacity = static_cast<int32_t>(wanted);
    return true;
}

// The caller has made room with earr_room. The count goes up even when the copy fails, so the slot
// returned may be an empty element.
elem_t* earr_put(earr_t* arr, const elem_t* e) {
    elem_t* slot = &arr->items[arr->count];
    *slot = elem_t{};
    (void)elem_copy(e->flags, e->data, slot); // a failed copy is recorded and leaves the slot empty
    ++arr->count;
    return slot;
}

} // namespace

int32_t gptrs_new(gptrs_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<gptrs_t>();
    return ST_OK;
}

// Overwrites the struct without releasing a block, so use it on a new or cleared array.
void gptrs_init(gptrs_t* ptrs) {
    if (ptrs)
        *ptrs = gptrs_t{};
}

int32_t gptrs_add(gptrs_t* ptrs, gitem_t* item) {
    if (!ptrs)
        return kern_err_raise(ST_BAD_ARG);
    // The first add allocates 8192 pointers and the 8193rd grows the block to 16384. The fields
    // change after the allocation has succeeded, so a failure loses nothing.
    if (ptrs->capacity == 0 || !ptrs->items || ptrs->count >= ptrs->capacity) {
        const int64_t wanted = ptrs->items ? int64_t{ptrs->capacity} + kPtrStep : kPtrStep;
        gitem_t** block = block_realloc<gitem_t*>(ptrs->items, wanted);
        if (!block)
            return kern_err_raise(ST_NO_MEMORY);
        if (!ptrs->items)
            ptrs->count = 0;
        ptrs->items = block;
        ptrs->capacity = static_cast<int32_t>(wanted);
    }
    ptrs->items[ptrs->count++] = item;
    return ST_OK;
}

// Keeps the block and its capacity for the next gathering; gptrs_first rewinds the cursor.
void gptrs_reset(gptrs_t* ptrs) {
    if (ptrs)
        ptrs->count = 0;
}

void gptrs_clear(gptrs_t* ptrs) {
    if (!ptrs)
        return;
    mem_release(ptrs->items);
    ptrs->items = nullptr;
}

// Releases the struct as well, so it is meant for arrays from gptrs_new, not for local or embedded
// ones.
void gptrs_free(gptrs_t* ptrs) {
    gptrs_clear(ptrs);
    mem_release(ptrs);
}

gitem_t* gptrs_first(gptrs_t* ptrs) {
    if (!ptrs)
        return nullptr;
    ptrs->cursor = 0;
    return at_cursor(ptrs);
}

// Moves first, then reads: on a fresh array, without gptrs_first, it returns the second item.
gitem_t* gptrs_next(gptrs_t* ptrs) {
    if (!ptrs)
        return nullptr;
    ++ptrs->cursor;
    return at_cursor(ptrs);
}

gitem_t* gptrs_cur(const gptrs_t* ptrs) {
    return at_cursor(ptrs);
}

// These return gitem_elem's per-thread view, overwritten by the next one taken. Null means the end
// of the array or an item without a view, so a loop that stops at null may stop early.
elem_t* gptrs_first_elem(gptrs_t* ptrs) {
    return gitem_elem(gptrs_first(ptrs));
}

elem_t* gptrs_next_elem(gptrs_t* ptrs) {
    return gitem_elem(gptrs_next(ptrs));
}

elem_t* gptrs_cur_elem(const gptrs_t* ptrs) {
    return gitem_elem(gptrs_cur(ptrs));
}

void gptrs_box(const gptrs_t* ptrs, box_t* out) {
    if (!ptrs || !out)
        return;
    box_acc_t acc;
    box_acc_start(&acc);
    for (int32_t i = 0; i < ptrs->count; ++i) {
        box_t b;
        gitem_box(ptrs->items[i], &b);
        box_acc_add2(&acc, {b.xmin, b.ymin}, {b.xmax, b.ymax});
    }
    box_acc_end(&acc, out);
}

int32_t earr_init(earr_t* arr) {
    if (!arr)
        return kern_err_raise(ST_BAD_ARG);
    *arr = earr_t{};
    arr->first_capacity = kChunk;
    arr->grow = kChunk;
    return ST_OK;
}

// Records go before the block that points to them. Both capacity settings and the chunk links
// stay, so the array can be filled again without earr_init.
void earr_clear(earr_t* arr) {
    if (!arr)
        return;
    for (int32_t i = 0; arr->items && i < arr->count; ++i)
        elem_free_data(arr->items[i].flags, arr->items[i].data);
    mem_release(arr->items);
    arr->items = nullptr;
    arr->count = 0;
    arr->capacity = 0;
}

void earr_free(earr_t* arr) {
    earr_clear(arr);
    mem_release(arr);
}

// Growing may move the block, so element pointers returned earlier hold only until the next add,
// and `e` must not point into this array.
elem_t* earr_add(earr_t* arr, const elem_t* e) {
    if (!arr || !e || !earr_room(arr, arr->grow))
        return nullptr;
    return earr_put(arr, e);
}

void earrs_init(earrs_t* list) {
    if (list)
        *list = earrs_t{0, kChunk, nullptr, nullptr};
}

void earrs_clear(earrs_t* list) {
    if (!list)
        return;
    earr_t* chunk = list->first;
    while (chunk) {
        // Read before earr_free releases the chunk that holds the link.
        earr_t* next = chunk->next;
        earr_free(chunk);
        chunk = next;
    }
    list->first = list->last = nullptr;
    list->count = 0;
}

elem_t* earrs_add(earrs_t* list, const elem_t* e) {
    if (!list || !e)
        return nullptr;
    earr_t* last = list->last;
    // A last chunk without a block, left by a failed allocation, is tried again instead of being
    // followed by another chunk.
    if (!last || (last->items && last->count >= last->capacity)) {
        earr_t* chunk = mem_new_zeroed<earr_t>();
        if (!chunk) {
            kern_err_raise(ST_NO_MEMORY);
            return nullptr;
        }
        (void)earr_init(chunk); // chunk is not null
        // Replaces the default from earr_init with the list's own chunk size.
        chunk->first_capacity = list->chunk_capacity;
        chunk->prev = last;
        (last ? last->next : list->first) = chunk;
        list->last = last = chunk;
        // Counts chunks, not elements: with the default size, 65537 adds leave 2 here.
        ++list->count;
    }
    // Chunks never grow: a full chunk is followed by a new one above.
    if (!earr_room(last, 0))
        return nullptr;
    // Since a chunk's block is not reallocated once it holds elements, the returned pointer stays
    // valid until earrs_clear.
    return earr_put(last, e);
}
