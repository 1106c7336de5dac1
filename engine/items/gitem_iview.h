#pragma once

// The integer-form view of a stored item and the storing of integer-form records into items.
//
// gitem_ielem of an integer-form item refers to the item's own record (changes through it
// change the item); of a real-form item it is converted into static records and scratch rings
// that the next conversion of the same kind overwrites (point arrays: the ring of 8 integer
// buffers, paths: the ring of 16 temporary integer paths).

#include "engine/items/gitem.h"

struct ipath_t;
struct ipoints_t;
struct itext_t;
struct ivpath_t;

// Null for a null item or a code without view; an item without data gives a view whose data
// pointer is null.
elem_t* gitem_ielem(gitem_t* item);

// The integer form of a real point, line, arc, circle or text in static records (lengths times
// 1e6, rounded; a text's pointers shared) that the next call of the same kind overwrites; out is
// null for other kinds or a null element.
void elem_int_view(const elem_t* e, elem_t** out);

// The integer views of the real records, the int_view column of the item kinds' table
// (gitem_kind_ops.h): each converts into its kind's static record or scratch ring as
// gitem_ielem describes (a point array without scratch block: null).
namespace item_int_view {
void* point(const void* real);
void* line(const void* real);
void* arc(const void* real);
void* circle(const void* real);
void* rect(const void* real);
void* text(const void* real);
void* parray(const void* real);
void* path(const void* real);
} // namespace item_int_view

// Stores the element's record by kind (taken over, not copied); kinds without an item code
// leave kind byte 0 and no data. The coarse form also writes the item's coarse box code.
void gitem_put_ielem(gitem_t* item, const elem_t* e);
void gitem_put_ielem_coarse(gitem_t* item, const elem_t* e);

// One kind each, without the coarse box code.
void gitem_put_ipoint(gitem_t* item, ipt_t* rec);
void gitem_put_iline(gitem_t* item, iline_t* rec);
void gitem_put_iarc(gitem_t* item, iarc_t* rec);
void gitem_put_icircle(gitem_t* item, icircle_t* rec);
void gitem_put_irect(gitem_t* item, irect_t* rec);
void gitem_put_itext(gitem_t* item, itext_t* rec);
void gitem_put_iparray(gitem_t* item, iparray_t* rec);
void gitem_put_ivpath(gitem_t* item, ivpath_t* rec);
void gitem_put_ipath(gitem_t* item, ipath_t* rec);
void gitem_put_ipoints(gitem_t* item, ipoints_t* rec);
