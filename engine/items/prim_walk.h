#pragma once

// The primitive elements of a stored item, in order, whatever the item holds: a plain item
// yields its one element; a vertex path, a compact path (kind 9) or a dimension (kind 102)
// yields its parts one by one. The raster, merge and Gerber-writing code walk every item so.
//
//   gitem_iter_t it;
//   for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it)) ...
//
// The real walk yields drawing units, the micro walk millionths. A single element is the
// item's view (gitem_elem, gitem_ielem: valid until the next view); parts come from rotating
// pools of 16 (prim_pool.h, cpath_walk.h) or the path's own temporaries. Callers copy what they
// keep. A walk needs no clean-up; once it returned null it stays at its end.

#include "engine/items/gitem.h"

#include <cstdint>

enum : int32_t {
    PRIM_SINGLE = 0,      // one element, nothing follows
    PRIM_VERTEX_PATH = 1, // cursor: the item's integer vertex path
    PRIM_REAL_PATH = 2,   // cursor: the real-form path being walked
    PRIM_CODED_PATH = 3,  // cursor: a compact path cursor (cpath_cursor_t)
    PRIM_DIM = 4,         // cursor: the current node of the dimension's primitive list
};

struct gitem_iter_t {
    int32_t mode;
    void* cursor;
};

// The first primitive (null for a null item or one that draws nothing) and the iterator set up
// for the rest; the iterator may be null when only the first primitive is wanted.
elem_t* gitem_first_prim(gitem_t* item, gitem_iter_t* it);
elem_t* gitem_next_prim(gitem_iter_t* it);
elem_t* gitem_first_prim_micro(gitem_t* item, gitem_iter_t* it);
elem_t* gitem_next_prim_micro(gitem_iter_t* it);

// The number of primitives: by the real walk for real-form items (code bit 0x100), else by the
// micro walk; 0 for a null item.
int32_t gitem_prim_count(gitem_t* item);
