#pragma once

// The box sweep's item storage: items in the order of their adding, held in blocks that double
// in size, so that adding an item costs no allocation of its own, an item never moves once it
// is added (callbacks and the sorted view hold its address), and emptying the sweep releases a
// few blocks instead of every item.

#include <cstdint>

struct sweep_item_t;
struct sweep_block_t;

struct sweep_pool_t {
    sweep_block_t* first; // blocks in the order of their items; all but the last are full
    sweep_block_t* last;
};

// A zeroed item after the last one, or null when no block can be had (ST_NO_MEMORY set).
sweep_item_t* sweep_pool_take(sweep_pool_t* pool);
// Gives back the item the last take handed out (an add that failed after it).
void sweep_pool_untake(sweep_pool_t* pool);
// Keeps the first n items and the blocks they need; n = 0 releases every block.
void sweep_pool_truncate(sweep_pool_t* pool, uint32_t n);
