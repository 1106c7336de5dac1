/*
 * Hands out runs of int32 values by moving a cursor through the last block of one chain, g_pool,
 * which every caller shares. Runs are not freed singly: ival_gpool_free releases all blocks
 * together and ends every pointer taken. The list and comparison helpers don't touch the pool.
 */
#include "engine/element/value_pool.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/block_alloc.h"
#include "engine/element/kern_err.h"

#include <algorithm>

namespace {

struct gpool_t {
    int32_t blocks;
    ival_block_t* head;
    ival_block_t* tail; // the cursor: values are taken from the last block only
    int32_t count;
};

gpool_t g_pool;

constexpr int32_t GPOOL_BLOCK = 100000;

ival_block_t* append_block(int32_t capacity) {
    ival_block_t* block = ival_block_new(capacity);
    if (!block)
        return nullptr;
    dlist_append(&g_pool, block);
    ++g_pool.blocks;
    return block;
}

} // namespace

// Only zeroes the record, so blocks still held must be freed first or they are lost.
void ival_gpool_init() {
    g_pool = gpool_t{};
}

ival_block_t* ival_block_new(int32_t capacity) {
    auto* block = mem_new_zeroed<ival_block_t>();
    if (!block) {
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    block->buf = block_realloc<int32_t>(nullptr, capacity);
    if (!block->buf) {
        mem_release(block);
        kern_err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    // Set only once the buffer exists; used stays 0 from the zeroed allocation.
    block->capacity = capacity;
    return block;
}

void ival_blocks_free(ival_block_t* head) {
    while (head) {
        // The link is read before its block is released.
        ival_block_t* next = head->next;
        mem_release(head->buf);
        mem_release(head);
        head = next;
    }
}

void ival_gpool_free() {
    ival_blocks_free(g_pool.head);
    ival_gpool_init();
}

void ival_gpool_clear() {
    ival_gpool_free();
}

int32_t* ival_gpool_take(int32_t n) {
    if (n < 1)
        return nullptr;
    ival_block_t* block = g_pool.tail;
    // With 60000 of 100000 values used, a request for 50000 finds 40000 left and opens a new
    // block. Blocks are never resized, so earlier runs stay where they are.
    if (!block || block->capacity - block->used < n)
        block = append_block(std::max(n, GPOOL_BLOCK));
    if (!block)
        return nullptr;
    int32_t* values = block->buf + block->used;
    block->used += n;
    return values;
}

int32_t ival_gpool_blocks() {
    return g_pool.blocks;
}

int32_t ilist_add(ilist_t* list, inode_t** out) {
    if (out)
        *out = nullptr;
    auto* node = mem_new_zeroed<inode_t>();
    if (!node)
        return kern_err_raise(ST_NO_MEMORY);
    if (list)
        dlist_append(list, node);
    // Without a list, the node belongs to the caller through out.
    if (out)
        *out = node;
    else if (!list)
        mem_release(node); // nobody would hold it
    return ST_OK;
}

int int_cmp_asc(const void* a, const void* b) {
    return int_cmp(a, b);
}

int int_cmp_desc(const void* a, const void* b) {
    return int_cmp(b, a);
}
