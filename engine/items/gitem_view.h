#pragma once

// The real-form view of a stored item and the storing of real-form records into items, with
// the item's coarse box code.
//
// gitem_elem gives one engine-wide element. Its data is the item's own record when the item
// holds the real form (bit 0x100), else a static record of the kind converted from millionths,
// rewritten by the next view of that kind (point arrays: a ring of 8 buffers, paths: the ring
// of 16 scratch paths). Views are borrowed and never freed.

#include "engine/items/gitem.h"

struct epath_t;
struct etext_t;

// Null for a null item, an item without data or a code without view.
elem_t* gitem_elem(gitem_t* item);

// The real views of the records not held in the real form, the real_view column of the item
// kinds' table (gitem_kind_ops.h): the integer records of kinds 1 to 8 converted as gitem_elem
// describes, the compact path decoded into a scratch path, a labelled point array's points, a
// dimension's path view (none without its floor's operations). Null when no buffer can be had.
namespace item_real_view {
void* point(const void* rec);
void* line(const void* rec);
void* arc(const void* rec);
void* circle(const void* rec);
void* rect(const void* rec);
void* text(const void* rec);
void* parray(const void* rec);
void* path(const void* rec);
void* ipath(const void* rec);
void* ipoints(const void* rec);
void* dim(const void* rec);
} // namespace item_real_view

// Stores the element's record into the item by kind (the item takes the record over; its old
// data is not released). Kinds without an item code leave kind byte 0 and no data.
void gitem_put(gitem_t* item, const elem_t* e, int32_t no_coarse);
void gitem_put_elem(gitem_t* item, const elem_t* e);
void gitem_put_elem_coarse(gitem_t* item, const elem_t* e);

// One kind each: code := kind | 0x100, data := the record; the coarse code unless no_coarse.
void gitem_put_point(gitem_t* item, pt_t* rec, int32_t no_coarse = 1);
void gitem_put_line(gitem_t* item, line_t* rec, int32_t no_coarse = 1);
void gitem_put_arc(gitem_t* item, arc_t* rec, int32_t no_coarse = 1);
void gitem_put_circle(gitem_t* item, circle_t* rec, int32_t no_coarse = 1);
void gitem_put_rect(gitem_t* item, rect_t* rec, int32_t no_coarse = 1);
void gitem_put_text(gitem_t* item, etext_t* rec, int32_t no_coarse = 1);
void gitem_put_parray(gitem_t* item, parray_t* rec, int32_t no_coarse = 1);
void gitem_put_path(gitem_t* item, epath_t* rec, int32_t no_coarse = 1);

// Coarse box codes as one word (-1: no code).
[[nodiscard]] int32_t gitem_coarse_code(gitem_t* item, int32_t* out);
void gitem_set_coarse(gitem_t* item, int32_t code);
void gitem_update_coarse(gitem_t* item);
// From the given box, or from the item's own box when `box` is null.
void gitem_coarse_from_box(gitem_t* item, const box_t* box);
// 1 when the code is null or the item has no code, else whether the cells overlap.
int32_t gitem_coarse_overlap(const gitem_t* item, const uint8_t* code);
