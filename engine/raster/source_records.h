#pragma once

// The records of the grid's plain sources (the lines, arcs and circles of the real form that
// elem_copy_plain copies) carved out of blocks kept per group of RAST_SOURCE_GROUP tags, instead
// of a heap block each: a board's walk copies tens of thousands of them.
//
// Ownership: a group's blocks belong to the source table and hold the records of that group's
// sources alone. A plain source's record is never freed by itself; the group's blocks go at
// once when every source of the group has been released (rsrc_free_group) or when the table is
// cleared (rsrc_free). Only the thread that adds and releases the sources (the grid's owner)
// touches them.

#include "engine/element/elem_copy.h"

#include <cstdint>

struct rsrc_block_t;

struct rsrc_records_t {
    rsrc_block_t** newest; // per group its newest block, chained to the older ones; or null
    int32_t groups;        // room of `newest`
};

// Room for a plain record of `bytes` (at most sizeof(elem_plain_record_t)) among the records of
// group g, or null (ST_NO_MEMORY set) when no block can be had.
elem_plain_record_t* rsrc_room(rsrc_records_t* records, int32_t g, int32_t bytes);
// The bytes a plain element's record takes (its kind's record).
int32_t rsrc_bytes(uint32_t flags);
// Every block of group g given back.
void rsrc_free_group(rsrc_records_t* records, int32_t g);
// Every block given back, and the list of groups.
void rsrc_free(rsrc_records_t* records);
