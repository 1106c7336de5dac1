#pragma once

// The body of a compact path item (kind 9) in the item text form:
//
//   record count, total value count, "$", then every record as its letter (cpath_segments.h)
//   followed at once by its values in millionths (item_text.h), separated by commas:
//
//   9=4 6 $U0,0D1.,0V1.H0

#include <cstdint>

struct gitem_t;
struct ipath_t;
struct tbuf_t;

// Appends the body; records whose code has no letter are left out (and out of both counts).
[[nodiscard]] int32_t cpath_to_text(const ipath_t* path, tbuf_t* out);
// Reads a body into a new path stored in the item (taken as empty). A count or total that is
// missing or not above 0, or a body from which no record is read, stores nothing. Reading ends at the count, at a character that is no
// letter, or at a record whose values would go beyond the total; the path keeps the records
// read. A null item does nothing.
[[nodiscard]] int32_t cpath_from_text(const char* body, gitem_t* item);
