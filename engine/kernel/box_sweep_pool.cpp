#include "engine/kernel/box_sweep_pool.h"

#include "engine/base/memory.h"
#include "engine/kernel/box_sweep.h"

#include <new>

namespace {

// The first block's items; every further block holds as many as all before it, up to the
// largest block.
constexpr uint32_t FIRST_BLOCK = 64;
constexpr uint32_t LARGEST_BLOCK = 1u << 20;

} // namespace

// A block's header; its items follow it.
struct sweep_block_t {
    sweep_block_t* next;
    uint32_t capacity;
    uint32_t used;
    uint32_t before; // items in the blocks before it
};

namespace {

sweep_item_t* items_of(sweep_block_t* block) {
    return reinterpret_cast<sweep_item_t*>(block + 1);
}

sweep_block_t* new_block(uint32_t capacity, uint32_t before) {
    const auto size = static_cast<int32_t>(sizeof(sweep_block_t) + sizeof(sweep_item_t) * capacity);
    auto* block = static_cast<sweep_block_t*>(mem_realloc(nullptr, size));
    if (block)
        *block = sweep_block_t{nullptr, capacity, 0, before};
    return block;
}

void release_from(sweep_block_t* block) {
    while (block) {
        sweep_block_t* next = block->next;
        mem_release(block);
        block = next;
    }
}

} // namespace

static_assert(sizeof(sweep_block_t) % alignof(sweep_item_t) == 0,
              "items follow the block header aligned");

sweep_item_t* sweep_pool_take(sweep_pool_t* pool) {
    sweep_block_t* last = pool->last;
    if (!last || last->used == last->capacity) {
        const uint32_t before = last ? last->before + last->used : 0;
        uint32_t capacity = before < FIRST_BLOCK ? FIRST_BLOCK : before;
        if (capacity > LARGEST_BLOCK)
            capacity = LARGEST_BLOCK;
        sweep_block_t* block = new_block(capacity, before);
        if (!block)
            return nullptr;
        if (last)
            last->next = block;
        else
            pool->first = block;
        pool->last = last = block;
    }
    return new (items_of(last) + last->used++) sweep_item_t{};
}

void sweep_pool_untake(sweep_pool_t* pool) {
    --pool->last->used;
}

void sweep_pool_truncate(sweep_pool_t* pool, uint32_t n) {
    if (n == 0) {
        release_from(pool->first);
        *pool = sweep_pool_t{};
        return;
    }
    sweep_block_t* block = pool->first;
    while (block && block->before + block->capacity < n)
        block = block->next;
    if (!block)
        return; // fewer items than n: all stay
    if (block->before + block->used > n)
        block->used = n - block->before;
    release_from(block->next);
    block->next = nullptr;
    pool->last = block;
}
