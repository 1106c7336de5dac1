#pragma once

// The one-line text of a labelled point array (stored items of code 100):
//
//   100=anchor count code $points $0""text1"text2"
//
// The anchor is a point in full; the points follow blank-separated, each relative to the one
// before (item_text.h); the strings block holds an empty first string and the two texts.

#include <cstdint>

struct gitem_t;
struct ipoints_t;
struct tbuf_t;

// Appends the record's line; `code` gives the head's flag bits (its kind byte is ignored).
// A null record or sink gives 0xF001.
[[nodiscard]] int32_t ipoints_write(const ipoints_t* rec, tbuf_t* sink, uint32_t code = 100);
// Reads a whole line into a new record stored in the item (taken as empty; the code's flag
// bits are kept). A text that is not a code-100 line gives 0xF001 and leaves the item alone;
// a count larger than the points present keeps the points present.
[[nodiscard]] int32_t ipoints_read(const char* text, gitem_t* item);
