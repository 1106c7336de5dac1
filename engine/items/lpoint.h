#pragma once

// Labelled points: the data of stored items of kind 101, a position in drawing units with a
// label of its own, and their one-line text form
//
//   101:x,y $0"label"
//
// (head and numbers as item_text.h writes them; the label in a strings block).

#include "engine/element/elem_records.h"

#include <cstdint>

struct gitem_t;
struct tbuf_t;

// `pos` comes first, so the record is also seen as a point.
struct lpoint_t {
    pt_t pos;
    char* label; // own copy, null when none
};

void lpoint_init(lpoint_t* rec);
// A new initialised record; null with 0x1001 recorded when out of memory.
lpoint_t* lpoint_new();
// The position and a copy of the label (none for a null or empty label); null record: nothing.
void lpoint_set(double x, double y, const char* label, lpoint_t* rec);
// Releases the label and the record (null is accepted).
void lpoint_free(lpoint_t* rec);
// The box (x, y, x, y); nothing for a null record or box.
void lpoint_box(const lpoint_t* rec, box_t* out);

// One module item of kind 101 over one module record: a copy of the point ((0, 0) for null) and
// the label pointer itself, not copied. The next call overwrites both.
gitem_t* lpoint_tmp_item(const pt_t* p, const char* label);

// Appends the item's text; items of other kinds or without data write nothing (0xF001).
[[nodiscard]] int32_t lpoint_to_text(const gitem_t* item, tbuf_t* out);
// Reads the body after the head into a new record and sets the item to kind 101 over it (the
// item is taken as empty). Null item: nothing; a null body gives 0xF001.
[[nodiscard]] int32_t lpoint_from_text(const char* body, gitem_t* item);
