#pragma once

// What the Gerber load and the diagnostics ask of a stored item: its ends, its length, whether
// its outline is closed, what kind of strokes it is made of, and a one-line description.

#include "engine/items/gitem.h"

// Stroke classes (gitem_shape_class).
enum : int32_t {
    GSHAPE_EMPTY = 0,
    GSHAPE_POINTS = 1,
    GSHAPE_AXIS_LINES = 2,
    GSHAPE_LINES = 3,
    GSHAPE_CIRCLES = 4, // full circles drawn as arcs
    GSHAPE_MIXED = 5,
    GSHAPE_REGION = 6,
};

// *out points to a point each operation keeps for itself (valid until its next call), or is
// null when the item has no integer view.
void gitem_start_pt(gitem_t* item, const pt_t** out);
void gitem_end_pt(gitem_t* item, const pt_t** out);

double gitem_length(gitem_t* item);
int32_t gitem_shape_class(gitem_t* item);
int32_t gitem_is_closed(gitem_t* item);
// When the outline is not closed, the point where its chain stopped goes to `out` (optional).
int32_t gitem_closed_at(gitem_t* item, pt_t* out);

// The kinds that decide by themselves whether they are closed, the closed column of the item
// kinds' table (gitem_kind_ops.h): an arc when its ends meet, circles and rectangles always;
// the other kinds follow the chain of their primitives.
namespace item_closed {
int32_t arc(gitem_t* item);
int32_t always(gitem_t* item);
} // namespace item_closed

// One line in a static buffer that the next call overwrites; empty for a null item or one
// without view, the name for a named item.
const char* elem_describe(gitem_t* item);
