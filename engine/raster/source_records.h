#pragma once

// The records of the grid's plain sources (the lines, arcs and circles of the real form that
// elem_copy_plain copies) carved out of blocks of the source table instead of a heap block
// each: a board's walk copies tens of thousands of them.
//
// Ownership: the blocks belong to the source table. A plain source's record is never freed by
// itself: released, its room goes on the list of spare rooms of its size, which the next plain
// sources take first (a board's sources pass as its rows are traced, so the rooms of the passed
// ones serve the sources still to come), and every block goes when the table is cleared
// (rsrc_free). Only the thread that adds and releases the sources (the grid's owner) touches
// them.

#include "engine/element/elem_copy.h"

#include <cstdint>

struct rsrc_block_t;
struct rsrc_spare_t;

struct rsrc_records_t {
    rsrc_block_t* newest;      // chained to the older blocks; or null
    rsrc_spare_t* spare_small; // rooms of released lines and circles
    rsrc_spare_t* spare_large; // rooms of released arcs
};

// What rsrc_copy made of an element.
enum rsrc_copy_t : int32_t {
    RSRC_COPIED = 1,    // a plain element, copied into a room of the table
    RSRC_NOT_PLAIN = 0, // not a plain element: nothing taken, to be copied otherwise
    RSRC_NO_ROOM = -1,  // a plain element, but no block could be had (ST_NO_MEMORY set)
};
// elem_copy_plain of `elem` written straight into a room of the table, a spare one of its size
// first, with *out naming the room: the record is copied once, not into a local record first.
rsrc_copy_t rsrc_copy(rsrc_records_t* records, const elem_t* elem, elem_t* out);
// The room of a released plain source (made by rsrc_store) kept for the next.
void rsrc_give_back(rsrc_records_t* records, const elem_t& plain);
// Every block given back, the spare rooms with them.
void rsrc_free(rsrc_records_t* records);
