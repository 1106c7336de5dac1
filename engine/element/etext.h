#pragma once

// Text elements (kind 15): a possibly multi-line text with its style, in the real form and in
// the integer form kept by stored items. A text owns its texts and its rendered glyph loops.

#include "engine/element/ielem_records.h"

#include <cstddef>
#include <cstdint>

enum : uint32_t {
    ETEXT_MIRROR_X = 0x4,
    ETEXT_MIRROR_Y = 0x8,
    ETEXT_OUTLINE = 0x20, // `extra` valid; a zero width means the full height
    ETEXT_FLAG40 = 0x40,
};

constexpr int ETEXT_NAME_SIZE = 32;

struct etext_t {
    pt_t pos; // lower left corner of the first line before mirroring and rotation
    double height;
    double width;
    double pitch;    // gap between neighbouring characters
    double line_gap; // gap between lines
    double angle;
    char* text; // lines separated by "\r\n"
    char* alt_text;
    char name[ETEXT_NAME_SIZE];
    int32_t tag;
    uint32_t flags;
    loops_t* glyphs;
    double extra;
};

// Lengths in millionths of the drawing unit.
struct itext_t {
    int32_t x;
    int32_t y;
    int32_t height;
    int32_t width;
    int32_t pitch;
    int32_t line_gap;
    double angle;
    char* text;
    char* alt_text;
    char name[ETEXT_NAME_SIZE];
    int32_t tag;
    uint32_t flags;
    loops_t* glyphs;
    int32_t extra;
};

[[nodiscard]] int32_t etext_init(etext_t* t);
[[nodiscard]] int32_t itext_init(itext_t* t);
// Frees the texts and the glyph loops; the style stays.
void etext_clear(etext_t* t);
void itext_clear(itext_t* t);
// The target (taken as empty) gets every field and its own texts, name and glyph loops.
[[nodiscard]] int32_t etext_copy(const etext_t& src, etext_t* dst);
[[nodiscard]] int32_t itext_copy(const itext_t& src, itext_t* dst);
// Copies `name` into the record, cut to 31 characters.
[[nodiscard]] int32_t etext_set_name(etext_t* t, const char* name);
// As etext_copy, without the glyph outline.
[[nodiscard]] int32_t etext_copy_text(const etext_t& src, etext_t* dst);
[[nodiscard]] int32_t etext_set_text(etext_t* t, const char* text);
void etext_set_alt(etext_t* t, const char* text);
// The alternative text when set, else the text.
const char* etext_shown_text(const etext_t* t);
// Position, sizes and angle within 1e-6, text and name, tag and flags (and `extra` with the
// outline flag); a null argument gives 0xF001.
[[nodiscard]] int32_t etext_equal(const etext_t* a, const etext_t* b);

// 1 plus the "\r\n" separators that are followed by more text.
int32_t etext_line_count(const char* text);
// Characters of line `index` (0-based); 0 beyond the last line.
int32_t etext_line_length(const char* text, int32_t index);
// The rectangle (kind 6, code 1) a text occupies: the box of its glyphs when it has them,
// otherwise from its lines and character sizes, mirrored by its flags and turned by its angle
// about its position.
[[nodiscard]] int32_t etext_frame(const etext_t& t, rect_t* out);
[[nodiscard]] int32_t itext_frame(const itext_t& t, irect_t* out);

// Text forms, reals as the engine writes them, the angle in degrees, the name encoded:
//   short "height,width,pitch,line gap,angle,tag,flags,name"
//   long  "x,y," + the short form
[[nodiscard]] int32_t etext_style_text(const etext_t* t, char* out, size_t size);
[[nodiscard]] int32_t etext_full_text(const etext_t* t, char* out, size_t size);
// Both start from the defaults; a missing item keeps its default. The short form returns 8, the
// number of items it occupies.
[[nodiscard]] int32_t etext_parse_style(const char* text, etext_t* t);
[[nodiscard]] int32_t etext_parse_full(const char* text, etext_t* t);

int32_t etext_outline_flag(const etext_t* t);
void etext_set_outline_flag(etext_t* t);
void etext_clear_outline_flag(etext_t* t);
int32_t etext_flag40(const etext_t* t);
// `extra` is valid only with the outline flag.
double etext_extra(const etext_t* t);
void etext_set_extra(etext_t* t, double extra);
int32_t itext_outline_flag(const itext_t* t);
void itext_set_outline_flag(itext_t* t);
void itext_clear_outline_flag(itext_t* t);
int32_t itext_extra(const itext_t* t);
void itext_set_extra(itext_t* t, int32_t extra);

loops_t* etext_glyphs(const etext_t* t);
// Forgets the glyph list without freeing it (it has been handed to another owner).
void etext_forget_glyphs(etext_t* t);
void etext_free_glyphs(etext_t* t);
// Replaces the glyph list with copies of the given loops (null stores none).
[[nodiscard]] int32_t etext_set_glyphs(etext_t* t, const loops_t* glyphs);
