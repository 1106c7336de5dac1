#pragma once

// Kernel-form data of stored items (codes 100 and above): the labelled point array (100,
// ipoints_t), the labelled point (101, lpoint_t) and the dimension (102, dim_t). Releasing and
// deep-copying it by the item's code serves gitem_clear and the item copies.

#include "engine/element/gitem.h"

struct dim_t;

// Frees the kernel record by the low byte of the item's code (other codes: nothing); the
// item's data pointer is left as it was. Null item: 0xF001.
int32_t kitem_free_data(gitem_t* item);

// A new record of the source's code (filled with a deep copy when the source has data, else
// left at its initial state) and the source's code word go to the target; other codes leave
// the target alone. Null target: 0xF001. Out of memory: 0x1001 recorded, the target becomes
// {code 0, no data}, and 0 is returned.
int32_t kitem_copy(gitem_t src, gitem_t* target);
int32_t kitem_copy_points(gitem_t src, gitem_t* target);
int32_t kitem_copy_npoint(gitem_t src, gitem_t* target);
int32_t kitem_copy_dim(gitem_t src, gitem_t* target);

// Kind byte 102 (the code's other bits kept) over the record, which the item takes over.
int32_t gitem_set_dim(gitem_t* item, dim_t* dim);
