#pragma once
// Boxes of the layer database: an item's box (its primitives widened by its aperture's box, or by
// its drill tool on drill layers, and by the text of a text item), a shape's box (the union of its
// items'), an array's box (its shape and its sub-arrays before its own repetition) and the layer
// extent (the union over the root group's visible arrays with every step-and-repeat copy and
// transform applied). Boxes are caches, valid after layer_update_boxes.
#include "engine/element/elem_records.h"
#include "engine/layers/drill_list.h"

#include <cstdint>

struct apt_list_t;
struct apt_t;
struct arr_group_t;
struct arr_t;
struct layer_t;
struct litem_t;
struct lshape_t;

// The item's box with the aperture (null: the plain box of its primitives and text); the item's
// coarse box is left alone. Null item or out: 0xF001.
[[nodiscard]] int32_t litem_box(litem_t* item, const apt_t* aperture, box_t* out);
// litem_box with every arc of the item at the reach its painting has: the box of its ends and
// middle point and of the ends its centre, radius and angles give (an arc read from a file
// whose centre offsets were rounded holds ends up to tens of micrometres off its circle, and
// the painter sweeps the circle), with its extremes. The box litem_box gives (and the layer's
// extent, which is kept so) holds an arc between its recorded ends; the banded outline takes
// the rows an item reaches from this box.
[[nodiscard]] int32_t litem_reach_box(litem_t* item, const apt_t* aperture, box_t* out);
// The same with a drill tool: round of the tool's width, or a slot (oblong or rectangle, the
// length along x) turned by the tool's angle.
[[nodiscard]] int32_t litem_box_tool(litem_t* item, const drill_rec_t* tool, box_t* out);
// The aperture or tool of the item's D code looked up first (none found: the plain box).
[[nodiscard]] int32_t litem_box_in_set(litem_t* item, const apt_list_t* set, box_t* out);
[[nodiscard]] int32_t litem_box_in_list(litem_t* item, idr_t* list, box_t* out);
// Widens the box by the extent of a text item's label in the engine's font; other items leave it.
[[nodiscard]] int32_t litem_text_extent(const litem_t* item, box_t* box);
// 1 when the stored item is a closed contour (1 for a null item).
int32_t litem_is_closed(litem_t* item);

// The union of the live items' boxes, with their apertures (or tools on drill layers) when asked;
// the zero box when empty.
[[nodiscard]] int32_t lshape_box(lshape_t* shape, int32_t with_apertures, box_t* out);
[[nodiscard]] int32_t lshape_update_box(lshape_t* shape);
// Widens the shape's box by one item's box (with its aperture or tool); the shape's first item
// gives the box unchanged.
[[nodiscard]] int32_t lshape_widen(lshape_t* shape, litem_t* item);

// Every live shape's box, then the layer extent. A null layer does nothing.
void layer_update_boxes(layer_t* layer);
// The boxes of the live shapes from the layer's first through `last` (none when null), then the
// layer extent: the shapes appended after `last` keep theirs. For a caller that appended shapes
// whose boxes their items widened exactly as they came (the loops' store), where measuring them
// again would read every vertex once more. A null layer does nothing.
void layer_update_boxes_through(layer_t* layer, const lshape_t* last);
// layer_update_boxes on every live layer of the current project.
void layer_update_all_boxes();
// The image array's box from the root group; copied to out when given.
[[nodiscard]] int32_t layer_update_extent(layer_t* layer, box_t* out);
// The layer extent as last computed (the image array's box).
[[nodiscard]] int32_t layer_extent(const layer_t* layer, box_t* out);
// The repeat-aware union of the root group from the boxes as they are, without updating them.
[[nodiscard]] int32_t layer_extent_now(const layer_t* layer, box_t* out);

// Fills the array boxes of the group's tree from shapes and sub-groups and gives the group's box.
// Status: -1 for a group without visible arrays (zero box); else bit 1 when an array turns by an
// arbitrary angle and bit 2 when one repeats. Exactly 1 (turns, no repeats) takes the rotated
// extent (group_rotated_box), anything else the repeat box (group_repeat_box).
int32_t group_tree_box(arr_group_t* group, box_t* out);
// The same walk without the status; the group's box is always the repeat box. 1 for a group
// without visible arrays (zero box), else 0.
int32_t group_tree_box_plain(arr_group_t* group, box_t* out);
// The union of the repeat boxes of the group's visible arrays (the zero box when none has one).
void group_repeat_box(arr_group_t* group, box_t* out);
// The union of the full extents of the group's visible arrays (empty ones skipped).
void group_rotated_box(arr_group_t* group, box_t* out);
// The array's box over its repeats and through its transform; 1 when it has no content.
[[nodiscard]] int32_t arr_repeat_box(arr_t* array, box_t* out);
// The union over every repeat of the array's shape box and its visible sub-arrays' full extents,
// each carried through the array's transform and the repeat's offset, as an unturned centred
// rectangle: exact for arrays turned by any angle, where the repeat box widens.
[[nodiscard]] int32_t arr_full_extent(const arr_t* array, rect_t* out);
// The offset of repeat (i, j): the steps scaled, mirrored and turned by the array's transform.
[[nodiscard]] int32_t arr_repeat_offset(const arr_t* array, int32_t i, int32_t j, pt_t* out);
// The box of the box's rectangle after the array's transform and the offset of repeat (i, j);
// a null box works on the array's own box.
[[nodiscard]] int32_t arr_box_transform(arr_t* array, int32_t i, int32_t j, box_t* box);
