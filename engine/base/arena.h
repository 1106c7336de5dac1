#pragma once

// Allocation arenas: a stretch of work takes all its memory from one arena and gives it back
// at once with arena_free. Small requests are bump-allocated from blocks of block_size bytes,
// large ones get a dedicated block, and resizable requests are tracked one by one.
// Open arenas form a stack; the memory wrappers use the one on top.

#include <cstdint>

struct arena_block_t {
    int32_t used;
    int32_t capacity;
    unsigned char* data;
    arena_block_t* next;
    arena_block_t* prev;
};

struct arena_block_list_t {
    int32_t count;
    arena_block_t* head;
    arena_block_t* tail;
};

struct arena_t {
    int32_t block_size;
    arena_block_list_t small;
    arena_block_list_t dedicated;
    arena_block_list_t tracked;
};

struct astack_node_t {
    arena_t* value;
    astack_node_t* next;
    astack_node_t* prev;
};

struct astack_t {
    int32_t count;
    astack_node_t* head;
    astack_node_t* tail;
};

[[nodiscard]] int32_t astack_push(astack_t** stack, arena_t* value);
arena_t* astack_pop(astack_t* stack);
arena_t* astack_pop_first(astack_t* stack);
arena_t* astack_top(const astack_t* stack);
void astack_init(astack_t* stack);
void astack_free(astack_t** stack);

[[nodiscard]] int32_t arena_init(arena_t* arena);
[[nodiscard]] int32_t arena_free(arena_t* arena);
void* arena_alloc(arena_t* arena, int32_t n);
void* arena_realloc(arena_t* arena, void* block, int32_t n);
void* arena_grow(arena_t* arena, void* block, int32_t element_size);
[[nodiscard]] int32_t arena_truncate(arena_t* arena, void* block, int32_t n);
// Whether the block is one of the arena's tracked allocations.
int32_t arena_tracks(const arena_t* arena, const void* block);

void mem_ok_clear();
void mem_ok_set();
int32_t mem_ok();
