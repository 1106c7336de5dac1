// Text elements: defaults, lines, frames, the comma forms, equality and glyph ownership.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/etext.h"
#include "engine/element/loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double PI = 3.141592653589793;

// A text record that releases what it owns.
struct Text {
    // Value-initialising first means the record holds no stray pointers, even before etext_init
    // writes the defaults.
    etext_t t{};
    Text() { EXPECT_EQ(0, etext_init(&t)); }
    // etext_clear releases the strings and glyphs set through the etext calls, so a test that
    // gives such a part away must detach it first.
    ~Text() { etext_clear(&t); }
};

TEST(EtextDefaults, BothForms) {
    Text e;
    EXPECT_EQ(e.t.height, 2.54);
    EXPECT_EQ(e.t.width, 1.27);
    itext_t i;
    EXPECT_EQ(0, itext_init(&i));
    EXPECT_EQ(i.height, 25400);
    // The integer form starts with a width equal to its height, while the other form starts at
    // half the height, 1.27 against 2.54.
    EXPECT_EQ(i.width, 25400);
    EXPECT_EQ(etext_init(nullptr), ST_BAD_ARG);
}

// A closing line break ends the last line and does not open another, so "AB\r\nCDE\r\n" has two
// lines, just as it has without the final break. Lengths leave out the break characters. Empty and
// null texts both count as one line of length 0, so a line count is not a test for content.
TEST(EtextLines, CountAndLengths) {
    struct {
        const char* text;
        int32_t lines;
        std::vector<int32_t> lengths;
    } cases[] = {
        {"AB\r\nCDE\r\n", 2, {2, 3}},
        {"AB\r\nCDE", 2, {2, 3}},
        {"single", 1, {6}},
        {"", 1, {0}},
        {nullptr, 1, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(etext_line_count(c.text), c.lines) << (c.text ? c.text : "null");
        for (size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_EQ(etext_line_length(c.text, int32_t(i)), c.lengths[i]);
        // Indexes run from 0 to lines - 1, so c.lines is the first one past the text.
        EXPECT_EQ(etext_line_length(c.text, c.lines), 0) << "beyond the last line";
    }
}

// The longest line sets the width: three characters of 1 and two gaps of 0.5 give 4. Two lines of
// 2 and one gap of 1 give the height 5. The first line stands on y = 0 and reaches 2, the second
// goes down to -3, hence the centre at -0.5.
TEST(EtextFrame, LinesGoDownwardsFromTheFirst) {
    Text e;
    e.t.height = 2;
    e.t.line_gap = 1;
    e.t.width = 1;
    e.t.pitch = 0.5;
    EXPECT_EQ(0, etext_set_text(&e.t, "AB\r\nCDE\r\n"));
    rect_t f{};
    EXPECT_EQ(0, etext_frame(e.t, &f));
    EXPECT_DOUBLE_EQ(f.centre.x, 2);
    EXPECT_DOUBLE_EQ(f.centre.y, -0.5);
    EXPECT_DOUBLE_EQ(f.width, 4);
    EXPECT_DOUBLE_EQ(f.height, 5);
    EXPECT_EQ(f.code, 1);
}

// For two characters of height 2 a zero width counts as 1 each, giving 2, and with the outline
// flag as 2 each, giving 4.
TEST(EtextFrame, ZeroWidthIsHalfTheHeightOrTheHeightWithTheOutlineFlag) {
    Text e;
    e.t.height = 2;
    e.t.width = 0;
    EXPECT_EQ(0, etext_set_text(&e.t, "AB"));
    rect_t f{};
    EXPECT_EQ(0, etext_frame(e.t, &f));
    EXPECT_DOUBLE_EQ(f.width, 2);
    etext_set_outline_flag(&e.t);
    EXPECT_EQ(0, etext_frame(e.t, &f));
    EXPECT_DOUBLE_EQ(f.width, 4);
}

// Unturned, the frame of "AB" is 2 by 2 with its centre at (2, 2), an offset of (1, 1) from the
// position. The mirror takes x = 2 to 0. A quarter turn makes the offset (-1, 1), so the centre is
// (0, 2) and the box reaches from x = -1 up to y = 3.
TEST(EtextFrame, MirrorAndTurnAboutThePosition) {
    Text e;
    e.t.pos = {1, 1};
    e.t.height = 2;
    e.t.width = 1;
    EXPECT_EQ(0, etext_set_text(&e.t, "AB"));
    e.t.flags = ETEXT_MIRROR_X;
    rect_t f{};
    EXPECT_EQ(0, etext_frame(e.t, &f));
    EXPECT_DOUBLE_EQ(f.centre.x, 0) << "mirrored about x = 1";
    e.t.flags = 0;
    e.t.angle = PI / 2;
    EXPECT_EQ(0, etext_frame(e.t, &f));
    EXPECT_NEAR(f.centre.x, 0, 1e-12);
    EXPECT_NEAR(f.centre.y, 2, 1e-12);
    box_t b{};
    EXPECT_EQ(0, elem_box(ELEM_TEXT, &e.t, &b));
    EXPECT_NEAR(b.xmin, -1, 1e-12);
    EXPECT_NEAR(b.ymax, 3, 1e-12);
}

TEST(EtextForms, ShortFormOfTheDefaultsAndRoundTrips) {
    Text e;
    char buf[256];
    ASSERT_EQ(etext_style_text(&e.t, buf, sizeof buf), ST_OK);
    EXPECT_STREQ(buf, "2.54,1.27,0.0,0.0,0.0,0,0,");

    Text f;
    f.t.pos = {12.5, -3};
    f.t.height = 1.5;
    f.t.angle = PI / 4;
    f.t.tag = 7;
    f.t.flags = ETEXT_MIRROR_Y | ETEXT_OUTLINE;
    // The name holds both the separator of the form and quotes, so a reader that merely split at
    // commas would cut it.
    EXPECT_EQ(0, etext_set_name(&f.t, "pad, \"big\""));
    ASSERT_EQ(etext_full_text(&f.t, buf, sizeof buf), ST_OK);
    Text back;
    ASSERT_EQ(etext_parse_full(buf, &back.t), ST_OK);
    EXPECT_EQ(back.t.pos.x, 12.5);
    EXPECT_EQ(back.t.height, 1.5);
    // PI / 4 has no short decimal form and is compared within a tolerance, while 12.5 and 1.5 come
    // back exactly.
    EXPECT_NEAR(back.t.angle, PI / 4, 1e-7);
    EXPECT_EQ(back.t.tag, 7);
    EXPECT_EQ(back.t.flags, f.t.flags);
    EXPECT_STREQ(back.t.name, "pad, \"big\"") << "the name survives commas and quotes";

    Text partial;
    EXPECT_EQ(etext_parse_style("3.0,,", &partial.t), 8) << "8 whatever the text held";
    EXPECT_EQ(partial.t.height, 3);
    EXPECT_EQ(partial.t.width, 1.27) << "missing items keep their defaults";
    EXPECT_EQ(etext_parse_style(nullptr, &partial.t), ST_BAD_ARG);
}

TEST(EtextEqual, StyleTextAndNameNotTheAlternativeText) {
    Text a, b;
    EXPECT_EQ(0, etext_set_text(&a.t, "X"));
    EXPECT_EQ(0, etext_set_text(&b.t, "X"));
    etext_set_alt(&b.t, "other");
    // A height difference of 5e-7 still counts as equal, and so does the alternative text,
    // although that is what gets shown.
    b.t.height += 5e-7;
    EXPECT_EQ(etext_equal(&a.t, &b.t), 1);
    EXPECT_STREQ(etext_shown_text(&b.t), "other");
    EXPECT_EQ(0, etext_set_name(&b.t, "n"));
    EXPECT_EQ(etext_equal(&a.t, &b.t), 0);
    EXPECT_EQ(etext_equal(&a.t, nullptr), ST_BAD_ARG);
}

TEST(EtextGlyphs, CopiesOwnTheirGlyphsAndTheCopyTextFormHasNone) {
    Text a;
    loops_t source{};
    loop_t* glyph = nullptr;
    EXPECT_EQ(0, loops_add(&source, &glyph));
    line_t l{{0, 0}, {1, 0}};
    elem_t le{ELEM_LINE, &l};
    EXPECT_EQ(0, loop_add_seg(glyph, &le, nullptr));
    ASSERT_EQ(etext_set_glyphs(&a.t, &source), ST_OK);
    // Clearing the source before reading the glyphs proves that the text took a copy of them.
    EXPECT_EQ(0, loops_clear(&source));
    ASSERT_NE(etext_glyphs(&a.t), nullptr);
    EXPECT_EQ(etext_glyphs(&a.t)->count, 1);

    Text b;
    etext_clear(&b.t);
    EXPECT_EQ(0, etext_copy_text(a.t, &b.t));
    EXPECT_EQ(b.t.glyphs, nullptr);
    // Ownership is handed over in a fixed order: fetch the pointer, make the text forget it, then
    // free it. Without the forget step the destructor would free the same loops again.
    loops_t* handed = etext_glyphs(&a.t);
    etext_forget_glyphs(&a.t);
    EXPECT_EQ(a.t.glyphs, nullptr);
    loops_free(handed);

    etext_set_extra(&a.t, 3);
    EXPECT_EQ(etext_extra(&a.t), 0) << "extra needs the outline flag";
    etext_set_outline_flag(&a.t);
    etext_set_extra(&a.t, 3);
    EXPECT_EQ(etext_extra(&a.t), 3);
}

TEST(ItextFrame, ZeroWidthCountsAsTheFullHeight) {
    itext_t t;
    EXPECT_EQ(0, itext_init(&t));
    t.height = 200;
    t.width = 0;
    // The text is a literal, so this record is not put under an owner that would release it.
    t.text = const_cast<char*>("AB");
    irect_t f{};
    EXPECT_EQ(0, itext_frame(t, &f));
    // Two characters of 200 give 400, and the centre is half of each size from the origin.
    EXPECT_EQ(f.width, 400);
    EXPECT_EQ(f.height, 200);
    EXPECT_EQ(f.centre.x, 200);
    EXPECT_EQ(f.centre.y, 100);
}

} // namespace
