#pragma once

// Defining-point items in working units: a point, a line or an arc as a kind code and up to
// three points, with no derived values (no radius, no angles). They are the double twin of the
// micro-unit items (`iitem_t`, micro_items.h) and use the same kind codes:
//
//   IITEM_POINT    1  p
//   IITEM_LINE     2  start, end
//   IITEM_CW_ARC   3  start, end, centre
//   IITEM_CCW_ARC  4  start, end, centre
//   IITEM_ARC_3PTS 5  start, end, a point on the arc between them (for far-away centres)
//
// Results live in static storage: defpts_from_elem fills one item that the next call
// overwrites; defpts_copy hands out the slots of a ring of 256 items in turn.

#include "engine/element/kernel_base.h"
#include "engine/element/micro_items.h"

#include <cstdint>

struct defpts_t {
    uint32_t flags; // the kind in bits 0-3 (IITEM_KIND_MASK); other bits belong to the owner
    pt_t* pts;      // 1, 2 or 3 points by kind
};

constexpr int DEFPTS_RING = 256;

// 1 for a point, 2 for a line, 3 otherwise; 0 for a null item.
int32_t defpts_count(const defpts_t* item);
// The next ring slot holding the whole flag word and the item's points; null for a null item.
defpts_t* defpts_copy(const defpts_t* item);
// A temporary element: a point, a line or an arc (kind 3, clockwise for IITEM_CW_ARC); null for
// a null item or another kind.
elem_t* defpts_to_elem(const defpts_t* item);
// The static item of a point, a line, an arc or a circle (a full turn from (cx + r, cy)); an arc
// whose centre lies beyond ITEM_RANGE_MM in x or y is kept by its middle point instead of its
// centre. Null for a null element or another kind.
defpts_t* defpts_from_elem(const elem_t* elem);
// In place: start and end exchanged and the two arc directions swapped; a point stays.
void defpts_reverse(defpts_t* item);
// Static box of the item's start and end (of its one point for a point item); a zero box for a
// null item.
box_t* defpts_box(const defpts_t* item);
// The address of the first / second point; null for a null item (and for the end of a point).
void defpts_start_ptr(defpts_t* item, pt_t** out);
void defpts_end_ptr(defpts_t* item, pt_t** out);

// Mask bits of an owner's flag word: set, cleared, tested (1 when any mask bit is set). A null
// word does nothing and tests 0.
void bits_set(int32_t* word, int32_t mask);
void bits_clear(int32_t* word, int32_t mask);
int32_t bits_test(const int32_t* word, int32_t mask);
