#pragma once

// Kernel-form data of stored items (codes 100 and above): the labelled point array (100,
// ipoints_t), the labelled point (101, lpoint_t) and the dimension (102, dim_t). Releasing and
// deep-copying it by the item's code serves gitem_clear and the item copies. A dimension's
// record is handled through the operations its floor installs (dim_item_ops.h).

#include "engine/items/gitem.h"

struct dim_t;
struct lpoint_t;

// Frees the kernel record by the low byte of the item's code (other codes: nothing); the
// item's data pointer is left as it was. Null item: 0xF001.
[[nodiscard]] int32_t kitem_free_data(gitem_t* item);

// A new record of the source's code (filled with a deep copy when the source has data, else
// left at its initial state) and the source's code word go to the target; other codes leave
// the target alone. Null target: 0xF001. Out of memory: 0x1001 recorded, the target becomes
// {code 0, no data}, and 0 is returned.
[[nodiscard]] int32_t kitem_copy(gitem_t src, gitem_t* target);
[[nodiscard]] int32_t kitem_copy_points(gitem_t src, gitem_t* target);
[[nodiscard]] int32_t kitem_copy_npoint(gitem_t src, gitem_t* target);
[[nodiscard]] int32_t kitem_copy_dim(gitem_t src, gitem_t* target);

// Translates a labelled point (101) or a dimension (102) in drawing units; a dimension's
// cached primitives are dropped so that they are generated again at the new place. Other
// codes and items without data: nothing. Null item: 0xF001.
[[nodiscard]] int32_t kitem_move(gitem_t* item, double dx, double dy);

// The kernel records' moves, releases and boxes, the columns of the item kinds' table
// (gitem_kind_ops.h): a labelled point moves its point, a dimension goes through its floor's
// operations (none installed: nothing, the zero box).
namespace kitem_ops {
void move_npoint(void* rec, double dx, double dy);
void move_dim(void* rec, double dx, double dy);
void free_points(void* rec);
void free_npoint(void* rec);
void free_dim(void* rec);
int32_t box_points(const void* rec, box_t* out);
int32_t box_npoint(const void* rec, box_t* out);
int32_t box_dim(const void* rec, box_t* out);
} // namespace kitem_ops

// Storing a kernel record: the item takes the record over (its old data is not released), its
// kind byte becomes `kind` and bit 0x100 is cleared, the other bits kept. Non-null item.
void kitem_put(gitem_t* item, uint32_t kind, void* record);
// kitem_put of a labelled point (101); unless no_coarse, the coarse box code of the point is set
// too. Null item: nothing. Dimensions are stored by gitem_put_dim (dim_item.h).
void gitem_put_npoint(gitem_t* item, lpoint_t* point, int32_t no_coarse = 1);
