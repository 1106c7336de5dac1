#pragma once

// The one-line text of a dimension item (kind 102) in the item text form: head "102:", then
// type, the three points, the drawing style's numbers, its value text and text element, the
// tolerance style's numbers, its two text elements and three texts, and its two gaps.

#include <cstdint>

struct gitem_t;
struct tbuf_t;

// Appends the item's text. Null item: nothing, 0; an item without data: 0xF001.
[[nodiscard]] int32_t dim_to_text(const gitem_t* item, tbuf_t* out);

// Reads a body (the text after the head) into a new record and makes the item a kind-102 item
// holding it; the primitive cache stays empty until the item is walked. Fields missing at the
// end keep their defaults. A body whose type or points do not read is refused with 0xF001 and
// the item is left as it was; no memory for the record: 0xF001. Null item: nothing, 0.
[[nodiscard]] int32_t dim_from_text(const char* body, gitem_t* item);
