#pragma once
// An item's graphic replaced by the path of a loop (the region items of the loop command).
#include <cstdint>

struct litem_t;
struct loop_t;

// The item's stored item becomes a path made from the loop; on failure it is left as it was.
// Null item or loop: 0xF001.
[[nodiscard]] int32_t litem_set_loop(litem_t* item, const loop_t* loop);
