#pragma once

// A pool of loop segments for a reader that builds and drops many loops of lines and arcs (the
// contours of Gerber regions, runs of joined draws). Each segment is one record of the pool that
// holds the node, its element and, for a line, the element's record too; records are
// carved from blocks of a few hundred, and the segments of a dropped loop go back to the pool's
// free list, to be filled again by the next loop. A board-wide pour of twenty thousand edges
// costs some forty heap blocks instead of sixty thousand, and none once the pool has room.
//
// Ownership, the one rule: a segment taken from a pool belongs to that pool.
// - A loop that holds pool segments holds only segments of that one pool. It is emptied with
//   seg_pool_give_loop and loses single segments with seg_pool_remove, never with loop_clear,
//   loop_remove_seg or seg_free (they would free a part of a record).
// - Its segments may move to another loop of the same pool (the dlist moves, unlink and append).
// - Nobody frees or replaces a pool segment's element or the element's record; changing the
//   record's values in place (putting its points on a grid) is fine.
// - seg_pool_release frees every block with every segment carved from it, given back or still
//   held by a loop: such a loop must not be used afterwards.
// Every operation takes a null pool as "no pool": the segments are then the heap's own
// (loop_add_seg and the plain loop operations), so a reader without a pool still works.

#include "engine/element/loop.h"

struct seg_pool_block_t;

struct seg_pool_t {
    loop_t free;              // segments given back, filled again first, oldest first
    seg_pool_block_t* blocks; // newest first
    int32_t left;             // records of the newest block not handed out yet
};

void seg_pool_init(seg_pool_t* pool);
// Frees every block (see above); the pool is empty and usable again afterwards. Null: nothing.
void seg_pool_release(seg_pool_t* pool);

// Appends a copy of the element, with the user tag, as loop_add_seg does: the same kind, marks
// and values (an arc without a sound radius becomes its chord, as elem_copy makes it). A real
// line is held in the record itself; other kinds (arcs too) get their copy from the heap, which
// the pool frees when the segment comes back. 0 or ST_NO_MEMORY (the loop unchanged).
[[nodiscard]] int32_t seg_pool_add(seg_pool_t* pool, loop_t* loop, const elem_t* e, void* user);
// seg_pool_add with the new segment linked before `before`, a segment of the loop.
[[nodiscard]] int32_t seg_pool_insert(seg_pool_t* pool, loop_t* loop, seg_t* before,
                                      const elem_t* e, void* user);
// Unlinks the segment from the loop and gives it back (null pool: loop_remove_seg).
void seg_pool_remove(seg_pool_t* pool, loop_t* loop, seg_t* seg);
// Empties the loop, giving all its segments back at once (null pool: loop_clear).
void seg_pool_give_loop(seg_pool_t* pool, loop_t* loop);
