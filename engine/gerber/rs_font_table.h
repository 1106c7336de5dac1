#pragma once
// The built-in stroke font's tables (generated at build time by tools/make_engine_font.py):
// glyphs drawn in a cell 70 units high, the baseline at y = 1 and capitals up to y = 67.

#include <cstdint>

enum : int32_t { FONT_CELL = 70, FONT_STROKE_LINE = 1, FONT_STROKE_ARC = 2 };

// One glyph: its strokes are kFontStrokes[first] to kFontStrokes[first + count - 1].
struct font_glyph_t {
    int32_t count;
    int32_t first;
    int32_t advance; // cell units from this glyph's start to the next one's
    int32_t height;  // 70 capitals and signs, 68 digits, 49 small letters
};

// A line {x1, y1, x2, y2} (the last two values unused) or an arc through {start, middle, end}.
struct font_stroke_t {
    int32_t type; // FONT_STROKE_*
    int32_t v[6];
};

extern const font_glyph_t kFontGlyphs[128]; // by character code
extern const font_stroke_t kFontStrokes[];
extern const int32_t kFontStrokeCount;
