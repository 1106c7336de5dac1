#pragma once

// One row of operations per stored item kind (gitem.h), so that what every kind does alike (its
// views in either form, storing, the kernel records' moves, releases, copies and boxes, turning
// direction, closing) is looked up once instead of being spelt out as a switch in each
// operation. Each operation's routines live beside the operation (item_int_view in
// gitem_iview.h, item_real_view in gitem_view.h, kitem_ops in kitem.h, item_orientation in
// gitem_edit.h, item_closed in gitem_outline.h); this table only gathers them. A null entry
// means the kind has no such operation, and the operation's entry point gives what it documents
// for other kinds.

#include "engine/items/gitem.h"

#include <cstdint>

// How an item kind holds its record.
enum : int32_t {
    GITEM_FORM_BIT = 0,  // in the real form when the code's bit 0x100 is set, else integer
    GITEM_FORM_REAL = 1, // always a real record (a labelled point starts with its point)
    GITEM_FORM_OWN = 2,  // a record of its own: the compact path, point arrays, dimensions
};

struct gitem_kind_ops_t {
    uint32_t item_kind;
    // The element kind of the real-form view (gitem_view_kind, gitem_elem); 0: none.
    uint32_t view_kind;
    // The kind word of the integer-form view, its form mark included (gitem_ielem); 0: none.
    uint32_t int_flags;
    // The element kind whose record an item of this kind stores directly (gitem_put,
    // gitem_put_ielem); 0 for kinds stored only by their own routines.
    uint32_t holds;
    int32_t form;
    // The integer view of the item's real record in a static record or scratch ring
    // (gitem_ielem, elem_int_view); null: the record held is its own integer view.
    void* (*int_view)(const void* real);
    // The real view of a record that is not held in the real form (gitem_elem).
    void* (*real_view)(const void* rec);
    // The coarse box code of the real record (gitem_put and the gitem_put_* of each kind);
    // null for kinds that are never stored as real records.
    int32_t (*coarse)(const void* real, uint8_t out[4]);
    // The kernel record moved in drawing units, released, deep-copied into a target item, and
    // boxed (kitem_move, kitem_free_data, kitem_copy, gitem_kernel_box).
    void (*move)(void* rec, double dx, double dy);
    void (*free)(void* rec);
    int32_t (*copy)(gitem_t src, gitem_t* target);
    int32_t (*box)(const void* rec, box_t* out);
    // The turning direction of an item with data (gitem_orientation); null: 0.
    int32_t (*orientation)(gitem_t* item);
    // Whether the item is closed, for kinds that decide it without walking their primitives
    // (gitem_closed_at).
    int32_t (*closed)(gitem_t* item);
};

// The row of the item kind (the low byte of a code), or null for a number that names no kind.
const gitem_kind_ops_t* gitem_kind_ops(uint32_t item_kind);

// The item kind that stores the element kind in `flags` directly (the marks ignored); 0 for
// kinds that items do not hold.
uint32_t gitem_kind_of_elem(uint32_t flags);

// Whether the item's record is in the real form.
inline bool gitem_holds_real(const gitem_kind_ops_t& row, uint32_t code) {
    return row.form == GITEM_FORM_BIT ? (code & GITEM_REAL) != 0 : row.form == GITEM_FORM_REAL;
}
