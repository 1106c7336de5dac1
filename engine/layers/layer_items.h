#pragma once
// Layer items: one stored graphic item of a layer shape with the aperture number (D code) it is
// drawn with. Items hang in their shape in drawing order; the shape owns them and each item owns
// its stored item's data.
#include "engine/items/gitem.h"
#include "engine/text/item_helpers.h"

#include <cstdint>

struct lpack_t;
struct lpack_loop_t;
struct gitem_iter_t;
struct loop_t;
struct lshape_t;

enum : uint32_t {
    LITEM_DELETED = 0x1, // skipped by every walk, removed by lshape_purge
    LITEM_MARK_2 = 0x2,
    LITEM_MARK_4 = 0x4,
    LITEM_MARK_8 = 0x8,
    LITEM_MARK = 0x20, // set, cleared and tested by the outline and loop commands
    LITEM_MARK_400 = 0x400,
};

// Reserved D codes.
enum : int32_t {
    DCODE_NONE = -1,
    DCODE_REGION = 9990001, // regions and loop results drawn without an aperture
    DCODE_MARK_103 = 9990103,
    DCODE_MARK_110 = 9990110,
    DCODE_MARK_111 = 9990111,
    DCODE_MARK_112 = 9990112, // the two ends of an open chain written by the loop command
    DCODE_MARK_115 = 9990115,
    DCODE_MARK_116 = 9990116,
};

struct litem_t {
    uint32_t flags;
    int32_t dcode; // -1 when none
    gitem_t item;
    litem_t* next;
    litem_t* prev;
};

// The head of an item: what its creators give besides the stored item.
struct litem_head_t {
    uint32_t flags;
    int32_t dcode;
};

// A new item (flags 0, D code -1, empty stored item), appended when a shape is given. Null out:
// 0xF001; out of memory: 0x1001 with nothing appended.
[[nodiscard]] int32_t litem_new(lshape_t* shape, litem_t** out);
// Releases the stored item and the record (null: nothing); the caller has unlinked it.
void litem_free(litem_t* item);
// Unlinks the item from the shape and releases it. An item of another shape: 0xF001.
[[nodiscard]] int32_t litem_unlink(lshape_t* shape, litem_t* item);

// Live items in order; null after the last.
litem_t* lshape_first(const lshape_t* shape);
litem_t* litem_next(const litem_t* item);
int32_t lshape_item_count(const lshape_t* shape);

gitem_t* litem_gitem(litem_t* item);
int32_t litem_dcode(const litem_t* item); // 0 for null
[[nodiscard]] int32_t litem_set_dcode(litem_t* item, int32_t dcode);
[[nodiscard]] int32_t litem_set_head(uint32_t flags, int32_t dcode, litem_t* item);
// Order of two heads: nulls first, then by D code (signed), then by flags (unsigned): -1, 0, 1.
int32_t litem_head_compare(const litem_head_t* a, const litem_head_t* b);
// The same null rule, then mode 200 compares the flags, mode 210 the D codes; other modes: 0.
int32_t litem_head_compare_by(const litem_head_t* a, const litem_head_t* b, int32_t mode);

// The region bit (0x200) of the stored item's code.
[[nodiscard]] int32_t litem_set_region(litem_t* item);
[[nodiscard]] int32_t litem_clear_region(litem_t* item);
int32_t litem_is_region(const litem_t* item);
// Marks the item as region when its stored item is a closed contour.
[[nodiscard]] int32_t litem_mark_region_if_closed(litem_t* item);

// The first and last point of the stored item; *out is null when it has none. The point is kept
// by the element model until its next call.
[[nodiscard]] int32_t litem_first_point(litem_t* item, const pt_t** out);
[[nodiscard]] int32_t litem_last_point(litem_t* item, const pt_t** out);
// The one-line text of the stored item (a buffer the next call overwrites).
const char* litem_describe(litem_t* item);
// The enclosed area of a region item (tolerance 1e-6); 0 for other items. Null out: 0xF001.
[[nodiscard]] int32_t litem_region_area(litem_t* item, double* out);
// The same area where it can be had in the caller's room, so that items may be measured on
// several threads at once (gitem_region_area_in); false (out 0) where only litem_region_area
// measures it.
bool litem_region_area_in(litem_t* item, region_walk_t* room, double* out);
// The primitive elements of a stored item in order (the element model's walk); null after the
// last.
elem_t* litem_first_prim(gitem_t* gitem, gitem_iter_t* it);
elem_t* litem_next_prim(gitem_iter_t* it);
// The label of a labelled point item (kind 101), else null.
const char* litem_text(const litem_t* item);

// Adding to a shape: each appends one item and widens the shape's box by the item's box. Out of
// memory: 0x1001 with nothing appended. `out` is optional. A null shape: 0xF001.

// A deep copy of the stored item, with flags and D code from the head (null head: 0 and -1).
[[nodiscard]] int32_t lshape_add_gitem(lshape_t* shape, const litem_head_t* head, const gitem_t* gitem,
                         litem_t** out);
// Takes the stored item's data over without copying; the caller's item is left empty. On failure
// the caller keeps it.
[[nodiscard]] int32_t lshape_add_gitem_raw(lshape_t* shape, const litem_head_t* head, gitem_t* gitem,
                             litem_t** out);
// A stored item made from a drawing element.
[[nodiscard]] int32_t lshape_add_elem(lshape_t* shape, int32_t dcode, const elem_t* element, litem_t** out);
// A stored item holding the loop as a compact path.
[[nodiscard]] int32_t lshape_add_loop(lshape_t* shape, const litem_head_t* head, const loop_t* loop,
                        litem_t** out);
// The same for the loop run the other way, as loop_reverse_classified would turn it; the loop
// itself is left as it is.
[[nodiscard]] int32_t lshape_add_loop_reversed(lshape_t* shape, const litem_head_t* head,
                                               const loop_t* loop, litem_t** out);
// A labelled point (kind 101) with a copy of the text.
[[nodiscard]] int32_t lshape_add_text(lshape_t* shape, int32_t dcode, double x, double y, const char* text,
                        litem_t** out);
// A point item drawn with the D code; the named forms use the reserved marker codes.
[[nodiscard]] int32_t lshape_add_marker(lshape_t* shape, int32_t dcode, double x, double y);
[[nodiscard]] int32_t lshape_add_marker_9990103(lshape_t* shape, double x, double y);
[[nodiscard]] int32_t lshape_add_marker_9990110(lshape_t* shape, double x, double y);
[[nodiscard]] int32_t lshape_add_marker_9990111(lshape_t* shape, double x, double y);
[[nodiscard]] int32_t lshape_add_marker_9990112(lshape_t* shape, double x, double y);
[[nodiscard]] int32_t lshape_add_marker_9990115(lshape_t* shape, double x, double y);
[[nodiscard]] int32_t lshape_add_marker_9990116(lshape_t* shape, double x, double y);
// One closed loop as a region item with D code 9990001, always stored counter-clockwise (a
// clockwise loop is stored reversed; the caller's loop is not changed beyond its orientation
// flags). A loop of no orientation (enclosing no area): 0xF003, nothing added.
[[nodiscard]] int32_t lshape_add_loop_region(lshape_t* shape, loop_t* loop, litem_t** out);
// The same for a loop whose orientation loop_classify has just given (1 or -1), for a caller
// that needed it first: the classification walks every element, which is most of a store.
[[nodiscard]] int32_t lshape_add_loop_region_as(lshape_t* shape, loop_t* loop, int32_t orientation,
                                                litem_t** out);
// lshape_add_loop_region_as of a loop held packed (lpack_peek_packed), encoded from the pack's
// vertices: the same item as the loop unpacked would give, without its path rebuilt.
[[nodiscard]] int32_t lshape_add_packed_region_as(lshape_t* shape, const lpack_t* pack,
                                                  const lpack_loop_t* rec, int32_t orientation,
                                                  litem_t** out);
// The item lshape_add_packed_region_as makes, from the loop's encoding made beforehand
// (gitem_from_packed_boxed, run backwards for a clockwise loop), which the item takes over (the
// record left empty); `box` is the encoding's box when it knew it, or null. The encodings of a
// large pack are made on several threads at once, and their items added in the pack's order.
[[nodiscard]] int32_t lshape_add_encoded_region(lshape_t* shape, gitem_t* encoded, const box_t* box,
                                                litem_t** out);
