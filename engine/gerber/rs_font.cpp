/*
 * Turns a text into lines and arcs in integer units and hands each to a callback as it is made, so
 * nothing is stored. font_draw_text checks its arguments, fills one placement_t from the settings
 * and walks the characters; draw_stroke sends the cell points of each stroke through
 * placement_t::place. Only the placement's origin changes between characters: it starts at the
 * text's point and moves along the base line after each glyph.
 */
#include "engine/gerber/rs_font.h"

#include "engine/base/status.h"
#include "engine/element/ielem_edit.h"
#include "engine/gerber/rs_font_table.h"

#include <cmath>

namespace {

// Halves go away from zero (2.5 to 3, -2.5 to -3), so mirrored coordinates round to mirrored
// results.
int32_t round_away(double v) {
    return static_cast<int32_t>(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
}

// What turns a glyph's cell points into the text's points: slant, scale, turn and move, in
// this order.
struct placement_t {
    double slant_tan = 0; // 0 when the slant is too small to matter
    int32_t size = 0;
    bool turned = false;
    double cos_a = 1, sin_a = 0;
    ipt_t origin{};

    ipt_t place(int32_t x, int32_t y) const {
        // The shift is rounded to whole cell units before scaling: with a tangent of 0.2, a point
        // at y = 67 moves by 13.
        if (slant_tan != 0)
            x += round_away(y * slant_tan);
        int32_t sx = round_away(static_cast<double>(x) * size / FONT_CELL);
        int32_t sy = round_away(static_cast<double>(y) * size / FONT_CELL);
        if (turned) {
            // Both results need the unturned sx and sy, so neither may be overwritten before the
            // other is computed.
            const int32_t tx = round_away(sx * cos_a - sy * sin_a);
            const int32_t ty = round_away(sx * sin_a + sy * cos_a);
            sx = tx, sy = ty;
        }
        return {sx + origin.x, sy + origin.y};
    }
};

// A stroke as a line or, for an arc stroke, as the arc through its three placed points (a line
// from start to end when scaling has made the three points collinear).
void draw_stroke(const font_stroke_t& s, const placement_t& at, rs_outline_fn callback,
                 void* user) {
    const ipt_t start = at.place(s.v[0], s.v[1]);
    if (s.type == FONT_STROKE_ARC) {
        const ipt_t middle = at.place(s.v[2], s.v[3]);
        const ipt_t end = at.place(s.v[4], s.v[5]);
        iarc_t arc{};
        // The arc is fitted after placing because each point is rounded on its own; centre, radius
        // and direction must match the placed points.
        if (iarc_from_3pts(start.x, start.y, middle.x, middle.y, end.x, end.y, &arc) == 0 &&
            arc.radius > 0) {
            const rs_outline_part_t part{3, start, end, arc.centre, arc.radius, arc.dir};
            callback(user, &part);
            return;
        }
        const rs_outline_part_t part{2, start, end, {}, 0, 0};
        callback(user, &part);
        return;
    }
    const rs_outline_part_t part{2, start, at.place(s.v[2], s.v[3]), {}, 0, 0};
    callback(user, &part);
}

} // namespace

void font_settings_init(font_settings_t* settings) {
    if (settings)
        *settings = font_settings_t{10000, 0.0, 0.0, 10, 1};
}

int32_t font_draw_text(const char* text, int32_t x, int32_t y, const font_settings_t* settings,
                       rs_outline_fn callback, void* user) {
    if (!text || !settings || !callback)
        return err_raise(ST_BAD_ARG);
    placement_t at;
    at.size = settings->size;
    if (std::fabs(settings->slant) >= 1e-6)
        at.slant_tan = std::tan(settings->slant);
    at.turned = std::fabs(settings->angle) >= 1e-6;
    at.cos_a = std::cos(settings->angle);
    at.sin_a = std::sin(settings->angle);
    at.origin = {x, y};
    const int32_t unit = settings->size / FONT_CELL;
    for (const char* p = text; *p; ++p) {
        // Where char is signed, a byte from 0x80 up would be negative, pass the test below and
        // index before the table.
        const auto code = static_cast<unsigned char>(*p);
        if (code > 127)
            continue;
        const font_glyph_t& glyph = kFontGlyphs[code];
        // A glyph with no strokes draws nothing but still advances the origin.
        for (int32_t k = 0; k < glyph.count; ++k)
            draw_stroke(kFontStrokes[glyph.first + k], at, callback, user);
        const int32_t w = unit * glyph.advance;
        // At size 10000 unit is 142; an advance of 50 gives w = 7100, and 10 percent spacing makes
        // the step 7810.
        const int32_t step = w + settings->spacing * w / 100;
        at.origin.x += round_away(step * at.cos_a);
        at.origin.y += round_away(step * at.sin_a);
    }
    return 0;
}

int32_t font_glyph_metrics(int32_t code, int32_t* width, int32_t* height) {
    if (!width || !height)
        return err_raise(ST_BAD_ARG);
    *width = *height = 0;
    // Both outputs are already zero when this fails.
    if (code < 0 || code > 127)
        return err_raise(ST_RANGE);
    *width = kFontGlyphs[code].advance;
    *height = kFontGlyphs[code].height;
    return 0;
}
