#include "engine/base/arena.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

int32_t memory_ok = 1;

// Bump allocations keep every block aligned for any record type.
constexpr int32_t arena_alignment = alignof(std::max_align_t);

int32_t aligned(int32_t n) {
    return (n + arena_alignment - 1) / arena_alignment * arena_alignment;
}

// The stack and block nodes are the arena's own bookkeeping and come straight from the
// process heap, so that an open arena never allocates from itself.
template <typename T> T* heap_new() {
    void* block = std::calloc(1, sizeof(T));
    if (!block)
        err_set(ST_NO_MEMORY);
    return block ? new (block) T{} : nullptr;
}

void list_free(arena_block_list_t* list) {
    for (arena_block_t* node = list->head; node;) {
        arena_block_t* next = node->next;
        std::free(node->data);
        std::free(node);
        node = next;
    }
    *list = arena_block_list_t{};
}

arena_block_t* block_new(arena_block_list_t* list, int32_t capacity) {
    arena_block_t* node = heap_new<arena_block_t>();
    if (!node)
        return nullptr;
    node->data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(capacity)));
    if (!node->data) {
        std::free(node);
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    node->capacity = capacity;
    dlist_append(list, node);
    return node;
}

arena_block_t* tracked_of(const arena_t* arena, const void* block) {
    for (arena_block_t* node = arena->tracked.head; node; node = node->next)
        if (block && node->data == block)
            return node;
    return nullptr;
}

// The tracked allocation of the block, or a new empty one.
arena_block_t* tracked_or_new(arena_t* arena, const void* block) {
    arena_block_t* node = tracked_of(arena, block);
    if (!node && (node = heap_new<arena_block_t>()))
        dlist_append(&arena->tracked, node);
    return node;
}

} // namespace

int32_t astack_push(astack_t** stack, arena_t* value) {
    if (!stack)
        return err_raise(ST_BAD_ARG);
    if (!*stack && !(*stack = heap_new<astack_t>()))
        return err_raise(ST_NO_MEMORY);
    astack_node_t* node = heap_new<astack_node_t>();
    if (!node)
        return err_raise(ST_NO_MEMORY);
    node->value = value;
    dlist_append(*stack, node);
    return ST_OK;
}

namespace {

arena_t* astack_remove(astack_t* stack, astack_node_t* node) {
    if (!node)
        return nullptr;
    dlist_unlink(stack, node);
    arena_t* value = node->value;
    std::free(node);
    return value;
}

} // namespace

arena_t* astack_pop(astack_t* stack) {
    return stack ? astack_remove(stack, stack->tail) : nullptr;
}

arena_t* astack_pop_first(astack_t* stack) {
    return stack ? astack_remove(stack, stack->head) : nullptr;
}

arena_t* astack_top(const astack_t* stack) {
    return stack && stack->tail ? stack->tail->value : nullptr;
}

void astack_init(astack_t* stack) {
    if (stack)
        *stack = astack_t{};
}

void astack_free(astack_t** stack) {
    if (!stack || !*stack)
        return;
    while ((*stack)->count > 0)
        astack_pop(*stack);
    std::free(*stack);
    *stack = nullptr;
}

int32_t arena_init(arena_t* arena) {
    if (!arena)
        return err_raise(ST_BAD_ARG);
    *arena = arena_t{};
    arena->block_size = 65536;
    return ST_OK;
}

int32_t arena_free(arena_t* arena) {
    if (!arena)
        return err_raise(ST_BAD_ARG);
    list_free(&arena->small);
    list_free(&arena->dedicated);
    list_free(&arena->tracked);
    return ST_OK;
}

void* arena_alloc(arena_t* arena, int32_t n) {
    if (!arena || n <= 0)
        return nullptr;
    const int32_t size = aligned(n);
    arena_block_t* block = nullptr;
    bool dedicated = size > arena->block_size;
    if (!dedicated) {
        arena_block_t* last = arena->small.tail;
        if (last && last->capacity - last->used >= size)
            block = last;
        else if (last && size > arena->block_size / 2 && last->used < last->capacity / 2)
            dedicated = true;
        else
            block = block_new(&arena->small, arena->block_size);
    }
    if (dedicated)
        block = block_new(&arena->dedicated, size);
    if (!block)
        return nullptr;
    void* result = block->data + block->used;
    block->used += size;
    return result;
}

void* arena_realloc(arena_t* arena, void* block, int32_t n) {
    if (!arena || n <= 0)
        return nullptr;
    arena_block_t* node = tracked_or_new(arena, block);
    if (!node)
        return nullptr;
    void* data = std::realloc(node->data, static_cast<size_t>(n));
    if (!data) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    node->data = static_cast<unsigned char*>(data);
    node->used = n;
    node->capacity = n;
    return data;
}

void* arena_grow(arena_t* arena, void* block, int32_t element_size) {
    if (!arena || element_size <= 0)
        return nullptr;
    arena_block_t* node = tracked_or_new(arena, block);
    if (!node)
        return nullptr;
    if (node->used >= node->capacity) {
        const int32_t capacity = node->capacity + arena->block_size;
        void* data = std::realloc(node->data, static_cast<size_t>(element_size) * capacity);
        if (!data) {
            err_set(ST_NO_MEMORY);
            return nullptr;
        }
        node->data = static_cast<unsigned char*>(data);
        node->capacity = capacity;
    }
    ++node->used;
    return node->data;
}

int32_t arena_truncate(arena_t* arena, void* block, int32_t n) {
    arena_block_t* node = arena ? tracked_of(arena, block) : nullptr;
    if (!node)
        return err_raise(ST_RANGE);
    if (node->used > n)
        node->used = n;
    return ST_OK;
}

int32_t arena_tracks(const arena_t* arena, const void* block) {
    return arena && tracked_of(arena, block) ? 1 : 0;
}

void mem_ok_clear() {
    memory_ok = 0;
}
void mem_ok_set() {
    memory_ok = 1;
}
int32_t mem_ok() {
    return memory_ok;
}
