#pragma once
// Boxes of the layer database: an item's box (its primitives widened by its aperture's box), a
// shape's box (the union of its items'), an array's box (its shape and its sub-arrays before
// its own repetition) and the layer extent (the union over the root group's visible arrays with
// every step-and-repeat copy and transform applied). Boxes are caches, valid after
// layer_update_boxes.
#include "engine/element/elem_records.h"

#include <cstdint>

struct apt_t;
struct arr_group_t;
struct arr_t;
struct layer_t;
struct litem_t;
struct lshape_t;

// The item's box with the aperture (null: the plain box of its primitives); null item: 0xF001.
int32_t litem_box(litem_t* item, const apt_t* aperture, box_t* out);
// The union of the live items' boxes, with their apertures when asked; the zero box when empty.
int32_t lshape_box(lshape_t* shape, int32_t with_apertures, box_t* out);
int32_t lshape_update_box(lshape_t* shape);
// Every live shape's box, then the layer extent. A null layer does nothing.
int32_t layer_update_boxes(layer_t* layer);
// The image array's box from the root group; copied to out when given.
int32_t layer_update_extent(layer_t* layer, box_t* out);
// The layer extent as last computed (the image array's box).
int32_t layer_extent(const layer_t* layer, box_t* out);
// Array boxes filled from shapes and sub-groups; -1 for a group without visible arrays.
int32_t group_tree_box(arr_group_t* group, box_t* out);
// The union of the repeat boxes of the group's visible arrays.
int32_t group_repeat_box(arr_group_t* group, box_t* out);
// The array's box over its repeats and through its transform; 1 when it has no content.
int32_t arr_repeat_box(arr_t* array, box_t* out);
// The offset of repeat (i, j) through the array's transform.
int32_t arr_repeat_offset(const arr_t* array, int32_t i, int32_t j, pt_t* out);
// The box of the box's rectangle after the array's transform and the offset of repeat (i, j).
int32_t arr_box_transform(const arr_t* array, int32_t i, int32_t j, box_t* box);
