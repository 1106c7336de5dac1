// The built-in stroke font: glyph metrics, the hand-drawn glyphs, scaling, advancing, slant and
// rotation of the reported lines and arcs.

#include "engine/base/status.h"
#include "engine/gerber/rs_font.h"
#include "engine/gerber/rs_font_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<rs_outline_part_t> draw(const std::string& text, const font_settings_t& settings,
                                    int32_t x = 0, int32_t y = 0) {
    std::vector<rs_outline_part_t> parts;
    EXPECT_EQ(font_draw_text(
                  text.c_str(), x, y, &settings,
                  [](void* user, const rs_outline_part_t* part) {
                      static_cast<std::vector<rs_outline_part_t>*>(user)->push_back(*part);
                  },
                  &parts),
              0);
    return parts;
}

font_settings_t at_size(int32_t size) {
    font_settings_t s;
    font_settings_init(&s);
    s.size = size;
    return s;
}

TEST(StrokeFont, TableCoversThePrintableCharactersWithinTheCell) {
    for (int32_t code = 0; code < 128; ++code) {
        const font_glyph_t& g = kFontGlyphs[code];
        if (code < 32 || code == 127) {
            EXPECT_EQ(g.count, 0) << code;
            EXPECT_EQ(g.advance, 0) << code;
            continue;
        }
        EXPECT_GE(g.first, 0) << code;
        EXPECT_LE(g.first + g.count, kFontStrokeCount) << code;
        if (code == 32) {
            EXPECT_EQ(g.count, 0);
            EXPECT_EQ(g.advance, 24);
            continue;
        }
        EXPECT_GE(g.count, 1) << char(code);
        EXPECT_LE(g.count, 17) << char(code);
        EXPECT_GE(g.advance, 12) << char(code);
        EXPECT_LE(g.advance, 78) << char(code);
        const int32_t height = code >= '0' && code <= '9'   ? 68
                               : code >= 'a' && code <= 'z' ? 49
                                                            : 70;
        EXPECT_EQ(g.height, height) << char(code);
    }
}

TEST(StrokeFont, MetricsByCode) {
    struct Case {
        int32_t code, status, width, height;
    };
    const Case cases[] = {
        {'T', 0, 51, 70}, {' ', 0, 24, 70},      {'1', 0, kFontGlyphs['1'].advance, 68},
        {10, 0, 0, 0},    {128, ST_RANGE, 0, 0}, {-1, ST_RANGE, 0, 0}};
    for (const Case& c : cases) {
        int32_t width = -5, height = -5;
        EXPECT_EQ(font_glyph_metrics(c.code, &width, &height), c.status) << c.code;
        EXPECT_EQ(width, c.width) << c.code;
        EXPECT_EQ(height, c.height) << c.code;
    }
}

TEST(StrokeFont, HandDrawnGlyphsAtScaleOne) {
    const auto one = draw("1", at_size(70));
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].kind, 2);
    EXPECT_EQ(one[0].start.x, 7);
    EXPECT_EQ(one[0].start.y, 55);
    EXPECT_EQ(one[1].end.x, 22);
    EXPECT_EQ(one[1].end.y, 1);
    const auto minus = draw("-", at_size(70));
    ASSERT_EQ(minus.size(), 1u);
    EXPECT_EQ(minus[0].end.x, 45);
    EXPECT_EQ(minus[0].end.y, 35);
    // "O" is four arcs through the given points, each starting where the last one ended.
    const auto o = draw("O", at_size(7000));
    ASSERT_EQ(o.size(), 4u);
    for (size_t k = 0; k < o.size(); ++k) {
        EXPECT_EQ(o[k].kind, 3);
        EXPECT_GT(o[k].radius, 0);
        EXPECT_EQ(o[k].end.x, o[(k + 1) % 4].start.x);
        EXPECT_EQ(o[k].end.y, o[(k + 1) % 4].start.y);
    }
    EXPECT_EQ(o[0].start.x, 500);
    EXPECT_EQ(o[0].start.y, 5300);
}

TEST(StrokeFont, SecondCapitalStartsOneAdvanceAndSpacingOn) {
    const auto parts = draw("TT", at_size(7000), 1000, 2000);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].start.x, 1000 + 400);
    EXPECT_EQ(parts[0].start.y, 2000 + 6700);
    EXPECT_EQ(parts[2].start.x - parts[0].start.x, 5610);
    EXPECT_EQ(parts[2].start.y, parts[0].start.y);
}

TEST(StrokeFont, CharactersAbove127DrawNothingAndDoNotAdvance) {
    const auto plain = draw("TT", at_size(7000));
    const auto mixed = draw("T\xC3\xA9T", at_size(7000));
    ASSERT_EQ(mixed.size(), plain.size());
    EXPECT_EQ(mixed[2].start.x, plain[2].start.x);
}

TEST(StrokeFont, RotationTurnsGlyphsAndTheBaseLine) {
    font_settings_t s = at_size(7000);
    s.angle = std::acos(-1.0) / 2;
    const auto parts = draw("TT", s);
    ASSERT_EQ(parts.size(), 4u);
    // The T's bar (4, 67)-(48, 67) at scale 100, turned a quarter: x = -6700, y from 400 up.
    EXPECT_EQ(parts[0].start.x, -6700);
    EXPECT_EQ(parts[0].start.y, 400);
    EXPECT_EQ(parts[2].start.x, -6700);
    EXPECT_EQ(parts[2].start.y, 400 + 5610);
}

TEST(StrokeFont, SlantShiftsByHeightBeforeScaling) {
    font_settings_t s = at_size(7000);
    s.slant = std::acos(-1.0) / 4;
    const auto parts = draw("1", s);
    ASSERT_EQ(parts.size(), 2u);
    // x grows by y in the cell, then everything scales by 100: (22, 67) leans to (89, 67).
    EXPECT_EQ(parts[1].start.x, 8900);
    EXPECT_EQ(parts[1].start.y, 6700);
    EXPECT_EQ(parts[1].end.x, 2300);
    EXPECT_EQ(parts[1].end.y, 100);
}

TEST(StrokeFont, RefusesMissingArguments) {
    font_settings_t s = at_size(7000);
    EXPECT_EQ(font_draw_text(
                  nullptr, 0, 0, &s, [](void*, const rs_outline_part_t*) {}, nullptr),
              ST_BAD_ARG);
    EXPECT_EQ(font_draw_text("T", 0, 0, &s, nullptr, nullptr), ST_BAD_ARG);
}

} // namespace
