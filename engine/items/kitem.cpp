/*
 * Moves, releases and copies the record behind a stored item by looking up a row for the kind in
 * the item's code and calling the function that row holds. A missing row or an empty slot counts
 * as success with nothing done. The per-kind functions cast the untyped record pointer without a
 * check, so code and data must agree beforehand. Dimensions go through a further table, which may
 * be null.
 */
#include "engine/items/kitem.h"

#include "engine/base/status.h"
#include "engine/element/coarse_box.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/kern_err.h"
#include "engine/element/midpoint.h"
#include "engine/items/dim_item_ops.h"
#include "engine/items/gitem_kind_ops.h"
#include "engine/items/lpoint.h"

namespace {

// The target of a copy: the source's code word over the new record, or nothing when the record
// could not be made (its allocator recorded 0x1001).
int32_t take(uint32_t code, void* record, gitem_t* target) {
    // Whatever record the target held is overwritten, not released, so a caller must free it
    // first.
    target->code = record ? code : 0;
    target->data = record;
    return ST_OK;
}

} // namespace

namespace kitem_ops {

void move_npoint(void* rec, double dx, double dy) {
    pt_t* pos = &static_cast<lpoint_t*>(rec)->pos;
    pos->x += dx;
    pos->y += dy;
}

void move_dim(void* rec, double dx, double dy) {
    if (const dim_item_ops_t* ops = dim_item_ops())
        ops->move(static_cast<dim_t*>(rec), dx, dy);
}

void free_points(void* rec) {
    ipoints_free(static_cast<ipoints_t*>(rec));
}

void free_npoint(void* rec) {
    lpoint_free(static_cast<lpoint_t*>(rec));
}

void free_dim(void* rec) {
    if (const dim_item_ops_t* ops = dim_item_ops())
        ops->free(static_cast<dim_t*>(rec));
}

int32_t box_points(const void* rec, box_t* out) {
    ipoints_box(static_cast<const ipoints_t*>(rec), out);
    return ST_OK;
}

int32_t box_npoint(const void* rec, box_t* out) {
    lpoint_box(static_cast<const lpoint_t*>(rec), out);
    return ST_OK;
}

int32_t box_dim(const void* rec, box_t* out) {
    const dim_item_ops_t* ops = dim_item_ops();
    // Without installed operations the box is not written, so it keeps what the caller put there.
    return ops ? ops->box(static_cast<const dim_t*>(rec), out) : ST_OK;
}

} // namespace kitem_ops

int32_t kitem_move(gitem_t* item, double dx, double dy) {
    if (!item)
        return kern_err_raise(ST_BAD_ARG);
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    // Only the record is passed on, so item->coarse_box keeps its value from before the move.
    if (item->data && row && row->move)
        row->move(item->data, dx, dy);
    return ST_OK;
}

int32_t kitem_free_data(gitem_t* item) {
    if (!item)
        return kern_err_raise(ST_BAD_ARG);
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    // Null data is passed on too, so a row's free function has to accept it, as lpoint_free does.
    if (row && row->free)
        row->free(item->data);
    return ST_OK;
}

int32_t kitem_copy(gitem_t src, gitem_t* target) {
    if (!target)
        return kern_err_raise(ST_BAD_ARG);
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(src.code));
    return row && row->copy ? row->copy(src, target) : ST_OK;
}

int32_t kitem_copy_points(gitem_t src, gitem_t* target) {
    if (!target)
        return kern_err_raise(ST_BAD_ARG);
    ipoints_t* copy = ipoints_new();
    const auto* from = static_cast<const ipoints_t*>(src.data);
    if (copy && from)
        ipoints_fill(from->code, from->count, from->pts, from->anchor.x, from->anchor.y,
                     from->text1, from->text2, copy);
    return take(src.code, copy, target);
}

int32_t kitem_copy_npoint(gitem_t src, gitem_t* target) {
    if (!target)
        return kern_err_raise(ST_BAD_ARG);
    lpoint_t* copy = lpoint_new();
    const auto* from = static_cast<const lpoint_t*>(src.data);
    // lpoint_set duplicates the label, so either record can be freed without touching the other.
    if (copy && from)
        lpoint_set(from->pos.x, from->pos.y, from->label, copy);
    return take(src.code, copy, target);
}

int32_t kitem_copy_dim(gitem_t src, gitem_t* target) {
    if (!target)
        return kern_err_raise(ST_BAD_ARG);
    // The primitive cache is not copied: the copy renders its own when it is first walked.
    const dim_item_ops_t* ops = dim_item_ops();
    // With no operations installed the copy stays null, and take leaves the target empty while
    // still returning ST_OK.
    dim_t* copy = ops ? ops->copy(static_cast<const dim_t*>(src.data)) : nullptr;
    return take(src.code, copy, target);
}

void kitem_put(gitem_t* item, uint32_t kind, void* record) {
    // The kind is ORed in unmasked, so it must fit the low byte or it would disturb the flags.
    // Code 0x364 with kind 101 (0x65) keeps 0x200 and becomes 0x265.
    item->code = (item->code & ~(GITEM_KIND_MASK | GITEM_REAL)) | kind;
    item->data = record;
}

void gitem_put_npoint(gitem_t* item, lpoint_t* point, int32_t no_coarse) {
    if (!item)
        return;
    kitem_put(item, GI_NPOINT, point);
    if (!no_coarse && point)
        point_coarse(&point->pos, item->coarse_box);
}
