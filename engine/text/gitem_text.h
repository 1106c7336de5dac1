#pragma once

// The one-line text of a stored graphic item: a head (kind, flag bits, "=" for the integer
// form or ":" for the real form) and a body by kind, in the forms of item_text.h:
//
//   1 point       P
//   2 line        start, end (relative to start)
//   3 arc         start, end (relative to start), centre (relative to end), direction
//   4 circle      centre, radius, direction code
//   5 rectangle   centre, width, height, angle in degrees, code
//   6 text        position, width, height, pitch, line gap, outline measure, angle, tag,
//                 flags, then the strings block of name, text and font
//   7 points      count, first word, "$", the points each relative to the one before
//   8 path        vertex count, "$", every visible vertex as its letter and its point in full
//   9 compact     cpath_text.h
//   100, 101, 102 ipoints_text.h, lpoint.h, dim_item_text.h
//
// Vertex letters by the lowest type bit of a vertex: P U D A I B J C K (bits 0 to 8).

#include <cstdint>

struct gitem_t;
struct tbuf_t;

// Empties the buffer and writes the item's text; a null item, one without data or a kind
// without text form leaves it empty. A null buffer gives 0xF001.
[[nodiscard]] int32_t gitem_to_text(gitem_t* item, tbuf_t* out);
// Reads a text into the item (taken as empty): its record, stored without a coarse box, and
// the head's flag bits. A null text, one without head or with an over-long head field leaves
// the item zeroed; a kind without text form leaves only the flag bits. Out of memory gives
// 0x1001 with what was read so far kept. A null item does nothing.
[[nodiscard]] int32_t gitem_from_text(const char* text, gitem_t* item);
