#pragma once

// The record blocks of source tables moved into the grid's whole (rast_sources_take: a ground
// pour painted ahead of the walk on another thread), each kept as one set with the tags of its
// sources and freed once every one of them is released. Merged into the grid's own blocks, a
// moved table's rooms went on the grid's spare lists as its sources passed, where only sources
// copied one by one take rooms again; the next pour painted ahead came with blocks of its own, so
// on a panel of several pours every pour's records stayed until the command's end (16 pours'
// 21 MB on a 4 x 4 panel of carte_test B_Cu). A freed set's blocks go back to the heap of the
// thread that painted them, which paints the next pours there.
//
// Only the grid's owner touches the sets, as it does the table.

#include "engine/raster/source_records.h"

#include <cstdint>

// One moved table: its sources' tags first .. first + count - 1, the held ones among them not
// yet released, and its blocks.
struct rsrc_moved_set_t {
    int32_t first;
    int32_t count;
    int32_t held;
    rsrc_records_t records;
};

// The sets in the order of their tags.
struct rsrc_moved_t {
    rsrc_moved_set_t* sets;
    int32_t count;
    int32_t capacity;
};

// `records` made a set of the tags first .. first + count - 1, `held` of which hold an element,
// after every set before it (its first tag past theirs); `records` left empty. False when the
// list cannot grow (ST_NO_MEMORY raised; `records` left as it was).
bool rsrc_moved_add(rsrc_moved_t* moved, int32_t first, int32_t count, int32_t held,
                    rsrc_records_t* records);
// The set that holds `tag`, or null where the tag was not moved.
rsrc_moved_set_t* rsrc_moved_find(rsrc_moved_t* moved, int32_t tag);
// A held source of `set` released: the set's blocks freed with its last one.
void rsrc_moved_release(rsrc_moved_set_t* set);
// Every set's blocks freed, the list kept empty for more.
void rsrc_moved_clear(rsrc_moved_t* moved);
// The same, and the list's own memory freed.
void rsrc_moved_free(rsrc_moved_t* moved);
