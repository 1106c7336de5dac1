#pragma once

// The primitive elements of a stored item, in order: a plain item yields its real-form view
// once; a path (vertex or compact) yields its parts one by one. Every primitive is a real-form
// element valid until the next call.
//
//   gitem_iter_t it;
//   for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it)) ...

#include "engine/element/gitem.h"

struct epath_t;
struct ivpath_t;

struct gitem_iter_t {
    int32_t mode; // 0 done, 1 integer vertex path, 2 real path
    ivpath_t* ipath;
    epath_t* path;
};

elem_t* gitem_first_prim(gitem_t* item, gitem_iter_t* it);
elem_t* gitem_next_prim(gitem_iter_t* it);
