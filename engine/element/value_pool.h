#pragma once

// Small utilities kept with the element model: one engine-wide pool that hands out runs of
// int32 values from large blocks, appending to number lists, and the int32 comparisons for the
// checked sort (sys_sort).

#include "engine/base/number_sets.h"

#include <cstdint>

// A block of pooled values, as the compact-path encoders keep them too.
struct ival_block_t {
    int32_t used;
    int32_t capacity;
    int32_t* buf;
    ival_block_t* next;
    ival_block_t* prev;
};

// A block with room for `capacity` values; null (0x1001 raised) when out of memory.
ival_block_t* ival_block_new(int32_t capacity);
// Frees a chain of blocks and their buffers.
void ival_blocks_free(ival_block_t* head);

void ival_gpool_init();
// Frees every block; the pool is empty afterwards.
void ival_gpool_free();
void ival_gpool_clear();
// n values of uninitialised space; a request that does not fit the last block opens a new one
// of max(n, 100000) values (space left in earlier blocks is not reused). Null when out of
// memory or for n below 1.
int32_t* ival_gpool_take(int32_t n);
// Number of blocks the engine-wide pool holds.
int32_t ival_gpool_blocks();

// Number lists are the base's ilist_t (engine/base/number_sets.h); this adds the appending of
// a zeroed node. 0x1001 when it cannot be allocated (*out null); a null list only creates it.
[[nodiscard]] int32_t ilist_add(ilist_t* list, inode_t** out);

// -1, 0, 1 for ascending (descending) order of two int32 values, for sys_sort.
int int_cmp_asc(const void* a, const void* b);
int int_cmp_desc(const void* a, const void* b);
