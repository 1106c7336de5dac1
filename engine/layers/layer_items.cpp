/*
 * Keeps the items of a layer shape: creates, links and walks them, edits their heads and region
 * bit, and appends items made from stored items, elements, loops or text. The adders end in one
 * common step that moves a filled stored item into a newly linked record and widens the shape's
 * box. Ownership of the data moves with the stored item, so the source is emptied once the record
 * has it. Region adders also set the region bit, and those that encode a loop choose its direction
 * from its orientation. Items flagged deleted stay linked, and the live walks step over them.
 */
#include "engine/layers/layer_items.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_new.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_loops.h"
#include "engine/items/gitem_outline.h"
#include "engine/items/lpoint.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/layer_shapes.h"
#include "engine/text/item_helpers.h"

#include <algorithm>

namespace {

// Returns the item itself when it is live, so a caller that wants the successor passes item->next.
litem_t* live_from(litem_t* item) {
    while (item && (item->flags & LITEM_DELETED))
        item = item->next;
    return item;
}

// Follows the raw links, so an item flagged deleted is still found and can be unlinked. The cost
// grows with the length of the shape.
bool in_shape(const lshape_t* shape, const litem_t* item) {
    for (const litem_t* i = shape->head; i; i = i->next)
        if (i == item)
            return true;
    return false;
}

// Widens the shape's box by the item's (`known` when the caller has it already); the first
// item of a shape sets it. A shape measured later (box_later) is left as it is.
void widen_box(lshape_t* shape, litem_t* item, const box_t* known) {
    if (shape->box_later)
        return;
    box_t box{};
    if (known)
        box = *known;
    else
        gitem_box(&item->item, &box);
    // The item is already linked at this point, so a count of 1 means it is the only one. Its box
    // replaces the old value instead of merging with it: with an old xmin of 0, an item spanning 5
    // to 7 would otherwise leave xmin at 0.
    if (shape->count == 1) {
        shape->box = box;
        return;
    }
    shape->box.xmin = std::min(shape->box.xmin, box.xmin);
    shape->box.ymin = std::min(shape->box.ymin, box.ymin);
    shape->box.xmax = std::max(shape->box.xmax, box.xmax);
    shape->box.ymax = std::max(shape->box.ymax, box.ymax);
}

// Appends an item that takes the filled stored item over; on failure the stored item is the
// caller's still. `known` is the stored item's box when the caller has it, else null.
int32_t append_taken(lshape_t* shape, const litem_head_t* head, gitem_t* gitem, litem_t** out,
                     const box_t* known = nullptr) {
    litem_t* item = nullptr;
    // Creating and linking happen together, so a failure here leaves both the shape and the
    // caller's stored item untouched.
    if (int32_t status = litem_new(shape, &item))
        return status;
    item->item = *gitem;
    // After the plain struct copy both records point to the same data. Emptying the source leaves
    // the new item as sole owner and prevents a second release.
    gitem_init(gitem);
    // Without a head the item keeps the flags 0 and D code -1 that litem_new gave it.
    if (head)
        (void)litem_set_head(head->flags, head->dcode, item); // cannot fail: the item is new
    // Has to follow the move, because without a known box the measurement reads the item's own
    // stored data.
    widen_box(shape, item, known);
    if (out)
        *out = item;
    return 0;
}

// Appends an item over a stored item filled by `fill`; what fill made is released on failure.
// When `boxed` is given, fill sets it to tell whether it put the item's box into *box.
template <typename Fill>
int32_t append_filled(lshape_t* shape, const litem_head_t* head, litem_t** out, Fill fill,
                      const box_t* box = nullptr, const bool* boxed = nullptr) {
    if (out)
        *out = nullptr;
    if (!shape)
        return err_raise(ST_BAD_ARG);
    gitem_t gitem;
    gitem_init(&gitem);
    int32_t status = fill(&gitem);
    // `boxed` is read only after fill has run, since fill decides it. When it is false a null box
    // is passed on and widen_box measures the item.
    if (!status)
        status = append_taken(shape, head, &gitem, out, boxed && *boxed ? box : nullptr);
    // On success the local item has been emptied by the move; on failure it may hold partly or
    // fully built data that nothing else owns.
    if (status)
        gitem_clear(&gitem);
    return status;
}

// The 64-bit parameters take signed D codes and unsigned flags alike: flags 0x80000000 compare as
// 2147483648 and not as a negative number. Comparing instead of subtracting also rules out
// overflow.
int32_t compare(int64_t a, int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// With a null shape the record is linked nowhere and the caller must release it with litem_free.
// Zeroed memory covers the flags and links, but the D code needs its own value, since 0 is not the
// same as none (-1).
int32_t litem_new(lshape_t* shape, litem_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<litem_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (*out)->dcode = DCODE_NONE;
    gitem_init(&(*out)->item);
    if (shape)
        dlist_append(shape, *out);
    return 0;
}

void litem_free(litem_t* item) {
    if (!item)
        return;
    // The record holds the pointer to the stored data, so the data has to go before the record.
    gitem_clear(&item->item);
    mem_release(item);
}

// The membership test keeps dlist_unlink from altering the ends and count of a shape the item does
// not hang in. The shape's box is not narrowed and may stay wider than the remaining items.
int32_t litem_unlink(lshape_t* shape, litem_t* item) {
    if (!shape || !item || !in_shape(shape, item))
        return err_raise(ST_BAD_ARG);
    dlist_unlink(shape, item);
    litem_free(item);
    return 0;
}

litem_t* lshape_first(const lshape_t* shape) {
    return shape ? live_from(shape->head) : nullptr;
}

litem_t* litem_next(const litem_t* item) {
    return item ? live_from(item->next) : nullptr;
}

// Walks instead of reading shape->count, which includes items flagged deleted: three linked items
// with one deleted give 2.
int32_t lshape_item_count(const lshape_t* shape) {
    int32_t count = 0;
    for (litem_t* i = lshape_first(shape); i; i = litem_next(i))
        ++count;
    return count;
}

gitem_t* litem_gitem(litem_t* item) {
    return item ? &item->item : nullptr;
}

int32_t litem_dcode(const litem_t* item) {
    return item ? item->dcode : 0;
}

int32_t litem_set_dcode(litem_t* item, int32_t dcode) {
    if (!item)
        return err_raise(ST_BAD_ARG);
    item->dcode = dcode;
    return 0;
}

// Replaces the whole flag word, so deleted and mark bits not present in `flags` are lost.
int32_t litem_set_head(uint32_t flags, int32_t dcode, litem_t* item) {
    if (!item)
        return err_raise(ST_BAD_ARG);
    item->flags = flags;
    item->dcode = dcode;
    return 0;
}

int32_t litem_head_compare(const litem_head_t* a, const litem_head_t* b) {
    // A null counts as 0 and a head as 1: null against a head gives -1, a head against null 1, two
    // nulls 0.
    if (!a || !b)
        return compare(a != nullptr, b != nullptr);
    // The flags matter only between equal D codes: -1 sorts before 10 whatever the flags are.
    if (int32_t by_dcode = compare(a->dcode, b->dcode))
        return by_dcode;
    return compare(a->flags, b->flags);
}

int32_t litem_head_compare_by(const litem_head_t* a, const litem_head_t* b, int32_t mode) {
    // Runs before the mode is looked at, so a null and a head differ even under a mode that
    // otherwise gives 0.
    if (!a || !b)
        return compare(a != nullptr, b != nullptr);
    if (mode == 200)
        return compare(a->flags, b->flags);
    if (mode == 210)
        return compare(a->dcode, b->dcode);
    return 0;
}

int32_t litem_set_region(litem_t* item) {
    if (!item)
        return err_raise(ST_BAD_ARG);
    item->item.code |= GITEM_REGION;
    return 0;
}

int32_t litem_clear_region(litem_t* item) {
    if (!item)
        return err_raise(ST_BAD_ARG);
    item->item.code &= ~GITEM_REGION;
    return 0;
}

// Turns the masked bit into 1 or 0, so callers never see the raw 0x200.
int32_t litem_is_region(const litem_t* item) {
    return item && (item->item.code & GITEM_REGION) ? 1 : 0;
}

// Only ever sets the bit: an open item that is already marked as region stays marked. An item
// without data is left alone, and the status is 0 in each of these cases.
int32_t litem_mark_region_if_closed(litem_t* item) {
    if (!item)
        return err_raise(ST_BAD_ARG);
    if (item->item.data && gitem_is_closed(&item->item))
        item->item.code |= GITEM_REGION;
    return 0;
}

int32_t litem_first_point(litem_t* item, const pt_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    // A null item or one without data is no error; the caller has to test the returned point and
    // not just the status.
    if (item && item->item.data)
        gitem_start_pt(&item->item, out);
    return 0;
}

int32_t litem_last_point(litem_t* item, const pt_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (item && item->item.data)
        gitem_end_pt(&item->item, out);
    return 0;
}

const char* litem_describe(litem_t* item) {
    return elem_describe(item ? &item->item : nullptr);
}

// The chord tolerance of a region's area.
constexpr double REGION_AREA_TOL = 1e-6;

// A status of 0 with area 0 may simply mean that the item is no region, so callers who need the
// difference ask litem_is_region.
int32_t litem_region_area(litem_t* item, double* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (!litem_is_region(item))
        return 0;
    return gitem_region_area(&item->item, REGION_AREA_TOL, out);
}

// An item that is no region gives true with area 0 and never touches the room. Unlike
// litem_region_area, this one needs a non-null `out`.
bool litem_region_area_in(litem_t* item, region_walk_t* room, double* out) {
    *out = 0.0;
    return !litem_is_region(item) || gitem_region_area_in(&item->item, REGION_AREA_TOL, room, out);
}

elem_t* litem_first_prim(gitem_t* gitem, gitem_iter_t* it) {
    return gitem_first_prim(gitem, it);
}

elem_t* litem_next_prim(gitem_iter_t* it) {
    return gitem_next_prim(it);
}

const char* litem_text(const litem_t* item) {
    // The kind has to be tested before the cast below, as only a labelled point's data has the
    // lpoint_t layout. The returned label belongs to the item.
    if (!item || gitem_kind(item->item.code) != GI_NPOINT || !item->item.data)
        return nullptr;
    return static_cast<const lpoint_t*>(item->item.data)->label;
}

int32_t lshape_add_gitem(lshape_t* shape, const litem_head_t* head, const gitem_t* gitem,
                         litem_t** out) {
    if (!gitem)
        return err_raise(ST_BAD_ARG);
    // The copy is made into the local item first, so a failed copy is released without the shape
    // having changed.
    return append_filled(shape, head, out, [&](gitem_t* g) { return gitem_copy(*gitem, g); });
}

int32_t lshape_add_gitem_raw(lshape_t* shape, const litem_head_t* head, gitem_t* gitem,
                             litem_t** out) {
    if (out)
        *out = nullptr;
    if (!shape || !gitem)
        return err_raise(ST_BAD_ARG);
    // Goes past append_filled on purpose of ownership: that function clears the stored item on
    // failure, while here the caller must still have it.
    return append_taken(shape, head, gitem, out);
}

int32_t lshape_add_elem(lshape_t* shape, int32_t dcode, const elem_t* element, litem_t** out) {
    if (!element)
        return err_raise(ST_BAD_ARG);
    // Flags 0 make the new item live and unmarked.
    const litem_head_t head{0, dcode};
    return append_filled(shape, &head, out,
                         [&](gitem_t* g) { return gitem_from_elem_any(g, element); });
}

namespace {

// The loop as a stored path, run forwards or backwards. The encoding knows the contour's box,
// arcs and all: the shape's box needs no second walk.
int32_t add_loop(lshape_t* shape, const litem_head_t* head, const loop_t* loop, bool backwards,
                 litem_t** out) {
    if (!loop)
        return err_raise(ST_BAD_ARG);
    box_t box{};
    bool boxed = false;
    // The box and its flag live in this frame: the encoder writes them through the lambda, and
    // append_filled reads them afterwards through the two pointers.
    return append_filled(
        shape, head, out,
        [&](gitem_t* g) { return gitem_from_loop_boxed(g, loop, backwards, &box, &boxed); }, &box,
        &boxed);
}

} // namespace

int32_t lshape_add_loop(lshape_t* shape, const litem_head_t* head, const loop_t* loop,
                        litem_t** out) {
    return add_loop(shape, head, loop, false, out);
}

int32_t lshape_add_loop_reversed(lshape_t* shape, const litem_head_t* head, const loop_t* loop,
                                 litem_t** out) {
    return add_loop(shape, head, loop, true, out);
}

int32_t lshape_add_text(lshape_t* shape, int32_t dcode, double x, double y, const char* text,
                        litem_t** out) {
    const litem_head_t head{0, dcode};
    const pt_t at{x, y};
    // The temporary point item is only a source for gitem_copy, so the new item ends up with data
    // of its own.
    return append_filled(shape, &head, out,
                         [&](gitem_t* g) { return gitem_copy(*lpoint_tmp_item(&at, text), g); });
}

int32_t lshape_add_marker(lshape_t* shape, int32_t dcode, double x, double y) {
    elem_t point{};
    if (int32_t status = elem_set_point(&point, x, y))
        return status;
    int32_t status = lshape_add_elem(shape, dcode, &point, nullptr);
    // The point was only the model for the stored item, so its data is released whether or not the
    // item was added.
    elem_free_data(point.flags, point.data);
    return status;
}

int32_t lshape_add_marker_9990103(lshape_t* shape, double x, double y) {
    return lshape_add_marker(shape, DCODE_MARK_103, x, y);
}

int32_t lshape_add_marker_9990110(lshape_t* shape, double x, double y) {
    return lshape_add_marker(shape, DCODE_MARK_110, x, y);
}

int32_t lshape_add_marker_9990111(lshape_t* shape, double x, double y) {
    return lshape_add_marker(shape, DCODE_MARK_111, x, y);
}

int32_t lshape_add_marker_9990112(lshape_t* shape, double x, double y) {
    return lshape_add_marker(shape, DCODE_MARK_112, x, y);
}

int32_t lshape_add_marker_9990115(lshape_t* shape, double x, double y) {
    return lshape_add_marker(shape, DCODE_MARK_115, x, y);
}

int32_t lshape_add_marker_9990116(lshape_t* shape, double x, double y) {
    return lshape_add_marker(shape, DCODE_MARK_116, x, y);
}

int32_t lshape_add_loop_region(lshape_t* shape, loop_t* loop, litem_t** out) {
    if (out)
        *out = nullptr;
    // Tested here and not left to the callee, because loop_classify needs the loop before that
    // call is made.
    if (!shape || !loop)
        return err_raise(ST_BAD_ARG);
    return lshape_add_loop_region_as(shape, loop, loop_classify(loop), out);
}

namespace {

// A region item of D code 9990001 filled by `encode(gitem, backwards, box, boxed)`, run
// backwards for a clockwise loop: every stored contour runs counter-clockwise, and the clear
// ones are told by their array. A clockwise loop is encoded from its end, each element run the
// other way, as the loop reversed would encode: no copy of it is made and turned.
template <typename Encode>
int32_t add_region(lshape_t* shape, int32_t orientation, litem_t** out, Encode encode) {
    // Without an orientation there is no way to choose the direction, so the loop is refused
    // before anything is allocated or linked.
    if (orientation == 0)
        return err_raise(ST_RANGE);
    const litem_head_t head{0, DCODE_REGION};
    // A local pointer receives the item because the region bit must be set even when the caller
    // passes a null `out`.
    litem_t* item = nullptr;
    box_t box{};
    bool boxed = false;
    // Orientation -1 encodes backwards and 1 encodes as it stands, so both come out
    // counter-clockwise.
    const int32_t status = append_filled(
        shape, &head, &item, [&](gitem_t* g) { return encode(g, orientation < 0, &box, &boxed); },
        &box, &boxed);
    if (status)
        return status;
    (void)litem_set_region(item); // cannot fail: the item was just added
    if (out)
        *out = item;
    return 0;
}

} // namespace

int32_t lshape_add_loop_region_as(lshape_t* shape, loop_t* loop, int32_t orientation,
                                  litem_t** out) {
    // Cleared here as well, since add_region can refuse orientation 0 before append_filled gets to
    // clear it.
    if (out)
        *out = nullptr;
    if (!shape || !loop)
        return err_raise(ST_BAD_ARG);
    return add_region(shape, orientation, out, [loop](gitem_t* g, bool back, box_t* b, bool* k) {
        return gitem_from_loop_boxed(g, loop, back, b, k);
    });
}

// Once the arguments pass, the encoding is used up either way: moved into the item on success,
// cleared on failure. This differs from lshape_add_gitem_raw, where a failure leaves it with the
// caller. A null shape returns earlier and leaves the encoding untouched.
int32_t lshape_add_encoded_region(lshape_t* shape, gitem_t* encoded, const box_t* box,
                                  litem_t** out) {
    if (out)
        *out = nullptr;
    if (!shape || !encoded)
        return err_raise(ST_BAD_ARG);
    const litem_head_t head{0, DCODE_REGION};
    litem_t* item = nullptr;
    // With a null box the item is measured by widen_box, unless the shape is to be measured later.
    const int32_t status = append_taken(shape, &head, encoded, &item, box);
    if (status) {
        gitem_clear(encoded);
        return status;
    }
    (void)litem_set_region(item); // cannot fail: the item was just added
    if (out)
        *out = item;
    return 0;
}

int32_t lshape_add_packed_region_as(lshape_t* shape, const lpack_t* pack, const lpack_loop_t* rec,
                                    int32_t orientation, litem_t** out) {
    if (out)
        *out = nullptr;
    if (!shape || !pack || !rec)
        return err_raise(ST_BAD_ARG);
    // Only the encoder differs from lshape_add_loop_region_as; the orientation rule, region bit
    // and box handling are shared through add_region.
    return add_region(shape, orientation, out,
                      [pack, rec](gitem_t* g, bool back, box_t* b, bool* k) {
                          return gitem_from_packed_boxed(g, pack, rec, back, b, k);
                      });
}
