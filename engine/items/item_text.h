#pragma once

// Building blocks of the one-line text form of stored graphic items: the head, the number
// forms, points written relative to the previous point, point lists and the strings block, each
// with its reader. The item text form and the kinds with text forms of their own (labelled
// points, coded paths, dimension items) share them.
//
//   head     kind [",%x" code >> 9 when the code is 512 or more] then "=" (integer form) or ":"
//   fixed    millionths as a decimal: 0 "0", 1500000 "1.5", 2000000 "2.", -500000 "-.5"
//   real     "%.9f" of the magnitude (+1e-12) with trailing zeros removed: 2.0 "2."
//   point    "x,y"; a coordinate equal to the previous point's is left out, the comma stays
//   strings  ' $0"name"text"font"' (as they stand) or ' $1"..."' (text-field encoded)
//
// Writers into a character position return the position after what they wrote; the caller
// gives room for GTXT_NUMBER_SIZE characters per number. Readers return the position after
// what they read, or null when the text does not hold what was asked for.

#include "engine/element/etext.h"
#include "engine/element/ielem_records.h"

#include <cstdint>

struct gitem_t;
struct tbuf_t;

// Room for any one number with its terminator ("%.9f" of the largest double).
constexpr int32_t GTXT_NUMBER_SIZE = 330;
constexpr int32_t GTXT_POINT_SIZE = 2 * GTXT_NUMBER_SIZE;
// The longest kind and flag fields of a head that still read.
constexpr int32_t GTXT_KIND_FIELD_MAX = 7;
constexpr int32_t GTXT_FLAG_FIELD_MAX = 28;
// The longest name a strings block reader takes (longer names are cut).
constexpr int32_t GTXT_NAME_MAX = 255;

// Appends the head of the item's code with the given separator ('=' or ':'), then the body.
[[nodiscard]] int32_t gtxt_head(int32_t kind, char separator, const gitem_t* item, const char* body,
                                tbuf_t* out);

char* gtxt_fixed(int32_t value, char* out);
char* gtxt_real(double value, char* out);
char* gtxt_int(int32_t value, char* out);
// A point; prev null for the first point of an item.
char* gtxt_ipoint(const ipt_t* p, const ipt_t* prev, char* out);
char* gtxt_rpoint(const pt_t* p, const pt_t* prev, char* out);

// Strings blocks of one and of three strings; a null string is written empty.
[[nodiscard]] int32_t gtxt_string1(tbuf_t* out, const char* s);
[[nodiscard]] int32_t gtxt_strings3(tbuf_t* out, const char* name, const char* text,
                                    const char* font);

// Point lists: blank-separated, each point relative to the one before, the first in full.
[[nodiscard]] int32_t gtxt_ipoints(const ipt_t* pts, int32_t count, tbuf_t* out);
[[nodiscard]] int32_t gtxt_rpoints(const pt_t* pts, int32_t count, tbuf_t* out);

// Room for the measures of a text element.
constexpr int32_t GTXT_ETEXT_SIZE = 12 * GTXT_NUMBER_SIZE;

// The measures of a text element, blank-separated: position, width, height, pitch, line gap,
// the outline measure (`extra`), angle in degrees, tag and flags.
char* gtxt_etext_measures(const etext_t* t, char* out);

// The real-form body of a text element without head: position, width, height, pitch, line
// gap, the outline measure (`extra`), angle in degrees, tag, flags, then two blanks and the
// strings block of name, text and font (the font is the record's `alt_text`).
[[nodiscard]] int32_t gtxt_etext(tbuf_t* out, const etext_t* t);

// The head: kind, flags (the flag field shifted left by 9) and whether the body is real
// (':'). Returns the body, or null for a text without separator or with an over-long field.
const char* gtxt_read_head(const char* text, int32_t* kind, uint32_t* flags, int32_t* real);

// The first character above a space.
const char* gtxt_skip_blanks(const char* text);

// Numbers skip blanks first and take every character up to a comma, a blank, a control
// character or an upper-case letter. At the end of the text a real or fixed value keeps the
// target and returns the end; an integer there fails.
const char* gtxt_read_fixed(const char* text, int32_t* value);
const char* gtxt_read_int(const char* text, int32_t* value);
const char* gtxt_read_real(const char* text, double* value);
// A point starting from the previous point (0, 0 when prev is null); a coordinate left out
// keeps the previous value. A text that ends right after x fails in the integer form and gives
// the end in the real form.
const char* gtxt_read_ipoint(const char* text, const ipt_t* prev, ipt_t* p);
const char* gtxt_read_rpoint(const char* text, const pt_t* prev, pt_t* p);

// Strings blocks: the block starts at the next "$". New heap strings (mem_release), null for
// an empty string; the name is cut to GTXT_NAME_MAX characters of the text. Null when the text
// holds no strings block (the targets are then null).
const char* gtxt_read_string1(const char* text, char** s);
const char* gtxt_read_strings3(const char* text, char** name, char** str, char** font);

// Point lists as gtxt_ipoints writes them: at most `count` points into a new array (pts,
// mem_release), stopping at the end of the text, at a strings block ("$") or at a point that
// does not read; count becomes the number read. Returns the position after the last point read.
const char* gtxt_read_ipoints(const char* text, iparray_t* array);
const char* gtxt_read_rpoints(const char* text, parray_t* array);

// A name copied into a text record's name field, cut to 31 bytes without splitting a Shift-JIS
// character.
void gtxt_copy_name(const char* name, char (&field)[ETEXT_NAME_SIZE]);

// The body gtxt_etext writes, into an initialised record (its texts are replaced). A name of
// more than 31 bytes is cut at a character boundary.
const char* gtxt_read_etext(const char* text, etext_t* t);
