#pragma once

// A simple doubly linked list of points for the contour merge, whose nodes can be marked as
// removed instead of being unlinked; iteration skips removed nodes. An optional index holds the
// nodes sorted by x, then y.

#include "engine/element/kernel_base.h"

#include <cstdint>

struct ptlnode_t {
    int32_t removed; // 0 live, any other value removed
    double x;
    double y;
    ptlnode_t* next;
    ptlnode_t* prev;
};

struct ptlist_t {
    int32_t count;
    ptlnode_t* head;
    ptlnode_t* tail;
    ptlnode_t** index; // built by ptlist_sort_index, owned by the list
};

void ptlist_init(ptlist_t* list);
// Frees every node and the index.
void ptlist_free(ptlist_t* list);
// The destination is taken as empty and receives the source's live points in order.
void ptlist_copy(const ptlist_t& src, ptlist_t* dst);
// Out of memory: 0x1001.
[[nodiscard]] int32_t ptlist_add(ptlist_t* list, double x, double y);
void ptlist_remove(ptlist_t* list, ptlnode_t* node);
ptlnode_t* ptlist_first(const ptlist_t* list);
ptlnode_t* ptlist_next(const ptlnode_t* node);
ptlnode_t* ptlist_skip_removed(ptlnode_t* node);
// The index of all nodes (removed ones too) sorted by x, then y (1e-10). Out of memory: 0x1001.
[[nodiscard]] int32_t ptlist_sort_index(ptlist_t* list);
int ptlist_cmp_xy(const void* a, const void* b);
void ptlist_ok(int32_t* out);
