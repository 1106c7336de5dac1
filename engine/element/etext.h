#pragma once

// Text elements (kind 15): a possibly multi-line text with its style, in the real form and in
// the integer form kept by stored items. A text owns its texts and its rendered glyph loops.

#include "engine/element/elem_records.h"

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

int32_t etext_init(etext_t* t);
int32_t itext_init(itext_t* t);
// Frees the texts and the glyph loops; the style stays.
void etext_clear(etext_t* t);
void itext_clear(itext_t* t);
// The target (taken as empty) gets every field and its own texts, name and glyph loops.
int32_t etext_copy(const etext_t& src, etext_t* dst);
int32_t itext_copy(const itext_t& src, itext_t* dst);
// Copies `name` into the record, cut to 31 characters.
int32_t etext_set_name(etext_t* t, const char* name);
