#pragma once

// Stored items as a whole: moves, end moves, boxes, deep copies (also reversed) and the turning
// direction, whatever form the item's data is held in.

#include "engine/items/gitem.h"

struct apt_t;

// Integer-form items move by the offsets rounded to millionths; real-form items unrounded.
// The coarse box code is left as it was.
[[nodiscard]] int32_t gitem_move(gitem_t* item, double dx, double dy);
void gitem_set_start(gitem_t* item, double x, double y);
void gitem_set_end(gitem_t* item, double x, double y);

// Union of the boxes of the item's primitives; the zero box when there is none.
void gitem_box(gitem_t* item, box_t* out);
void gitem_ibox(gitem_t* item, ibox_t* out);
// The box of the item's real view drawn with the aperture (none: the plain box); an item without
// view gives the zero box.
void gitem_apt_box(gitem_t* item, const apt_t* apt, box_t* out);
// Kinds 100 to 102 (a dimension by its elements generated afresh); other codes give the zero
// box.
[[nodiscard]] int32_t gitem_kernel_box(const gitem_t* item, box_t* out);

// Deep copies: the target gets its own data and name; its code is the source's. The target is
// taken as empty.
[[nodiscard]] int32_t gitem_copy(gitem_t src, gitem_t* target);
[[nodiscard]] int32_t gitem_copy_reversed(gitem_t src, gitem_t* target);

// +1 counter-clockwise, -1 clockwise, 0 open or undecided.
int32_t gitem_orientation(gitem_t* item);

// The turning directions of the kinds that have one, the orientation column of the item kinds'
// table (gitem_kind_ops.h), for an item with data: an arc turns only when it closes, a circle
// clockwise when its direction code is 2, a path of either kind when it is closed.
namespace item_orientation {
int32_t arc(gitem_t* item);
int32_t circle(gitem_t* item);
int32_t path(gitem_t* item);
int32_t ipath(gitem_t* item);
} // namespace item_orientation
