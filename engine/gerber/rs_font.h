#pragma once
// Texts drawn with the built-in stroke font in integer units (the writer's 1/10000 mm): every
// stroke of every glyph becomes a line or an arc, slanted, scaled, turned and moved onto the
// text's start point, and is reported to a callback as it is made.

#include "engine/gerber/rs_markers.h"

#include <cstdint>

struct font_settings_t {
    int32_t size;    // the cell height in integer units
    double angle;    // of the text's base line, radians
    double slant;    // of the glyphs' upright strokes, radians
    int32_t spacing; // between glyphs, in percent of the advance
    int32_t style;   // kept for the callers that set it; the drawing does not use it
};

// Size 10000, angle and slant 0, spacing 10, style 1.
void font_settings_init(font_settings_t* settings);

// Draws the text's characters from the point (x, y) on: lines (kind 2) and arcs (kind 3) go
// to the callback. A character above 127 draws nothing and does not advance. 0, or 0xF001
// without text, settings or callback.
[[nodiscard]] int32_t font_draw_text(const char* text, int32_t x, int32_t y,
                                     const font_settings_t* settings, rs_outline_fn callback,
                                     void* user);

// The glyph's advance width and height in cell units: 0, or 0xF003 for a code outside 0..127
// (both then 0).
[[nodiscard]] int32_t font_glyph_metrics(int32_t code, int32_t* width, int32_t* height);
