#pragma once

// The border between stored items and the geometry code: an item made from one real element
// (integer form when it fits the integer range), compact path items made from loops, and loops
// made from the primitives of an item.
//
// Every operation zeroes the item it fills without freeing it: callers pass an empty item.

#include "engine/items/gitem.h"

struct loop_t;
struct loops_t;
struct lpack_t;
struct lpack_loop_t;
struct seg_pool_t;
class ipath_stretches_t;

// A view item: it refers to the element's own record or to the static integer view and owns
// neither. Copy it (gitem_copy) before the element changes or the next view is taken; never
// free it.
void gitem_from_elem(gitem_t* item, const elem_t* e);
// Code 9 items owning a new compact path of the loop (or every loop of the list).
[[nodiscard]] int32_t gitem_from_loop(gitem_t* item, const loop_t* loop);
[[nodiscard]] int32_t gitem_from_loops(gitem_t* item, const loops_t* loops);
// gitem_from_loop, also giving the item's box (as gitem_box finds it) when the encoding knew it:
// *boxed is true then. `backwards` stores the loop run the other way, the loop left as it is.
[[nodiscard]] int32_t gitem_from_loop_boxed(gitem_t* item, const loop_t* loop, bool backwards,
                                            box_t* box, bool* boxed);
// gitem_from_loop_boxed of a packed loop read from the pack's vertices (ipath_from_packed_boxed).
[[nodiscard]] int32_t gitem_from_packed_boxed(gitem_t* item, const lpack_t* pack,
                                              const lpack_loop_t* rec, bool backwards, box_t* box,
                                              bool* boxed);
// The same of a long packed loop written in stretches (ipath_stretches_t, every stretch
// written), joined here.
[[nodiscard]] int32_t gitem_from_stretches(gitem_t* item, ipath_stretches_t* stretches, box_t* box,
                                           bool* boxed);
// Items owning their data: a copy in the fitting form, or a compact path for paths and kinds
// without integer form.
[[nodiscard]] int32_t gitem_from_elem_any(gitem_t* item, const elem_t* e);
// The element as a one-segment loop, stored by gitem_from_loop; the element is left as it is.
[[nodiscard]] int32_t gitem_from_single(gitem_t* item, const elem_t* e);
// Puts the loop's elements where gitem_from_loop and the walk of its item would hand them back:
// lines with their ends on the item's grid, other elements through a one-element item of their
// own (an arc whose centre lies off the grid becomes its chord lines). A loop so treated goes
// on as the item's primitives would, without being stored and walked. The loop's segments come
// from the pool (seg_pool.h; null: the heap), and so do those that replace an element. 0 or
// 0x1001.
[[nodiscard]] int32_t loop_to_item_grid(loop_t* loop, seg_pool_t* pool = nullptr);
// The loop (emptied first, its old segments not freed) gets a copy of every primitive, each
// tagged with the item.
[[nodiscard]] int32_t loop_from_gitem(gitem_t* item, loop_t* loop);
