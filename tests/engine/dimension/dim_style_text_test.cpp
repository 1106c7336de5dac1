#include "engine/dimension/dim_style_text.h"

#include "engine/base/fields.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr size_t kLine = 2048;

// A drawing style with every field away from its default.
dim_style_t odd_style() {
    dim_style_t s;
    EXPECT_EQ(0, dim_style_init(&s));
    s.flags = DIMF_OUTSIDE | DIMF_UNIT | DIMF_TOLERANCE;
    s.arrow_len = 2.5;
    s.text_gap = 0.75;
    s.ext_gap = 1.125;
    s.ext_over = 0.5;
    s.outside_ext = 6.25;
    s.filled_arrows = 1;
    s.arrow_angle = 15;
    s.unit = DIM_UNIT_MIL;
    s.decimals = 2;
    s.keep_zeros = 1;
    s.text = str_dup("R 5,0 \"mm\"");
    s.text_elem.height = 3;
    s.text_elem.width = 1.5;
    s.text_elem.pitch = 0.25;
    s.text_elem.line_gap = 0.5;
    s.text_elem.angle = 3.141592653589793 / 2;
    s.text_elem.tag = 4;
    s.text_elem.flags = ETEXT_FLAG40;
    EXPECT_EQ(0, etext_set_name(&s.text_elem, "gothic, bold"));
    return s;
}

dim_tol_style_t odd_tol() {
    dim_tol_style_t t;
    EXPECT_EQ(0, dim_tol_style_init(&t));
    t.flags = TOLF_LOWER_PLUS;
    t.mode = TOL_SYMMETRIC;
    t.pair_percent = 70;
    t.sym_percent = 80;
    t.pair_elem.height = 1.25;
    t.sym_elem.width = 0.625;
    EXPECT_EQ(0, etext_set_name(&t.sym_elem, "mono"));
    t.upper = str_dup("0.1");
    t.lower = str_dup("0,05");
    t.sym_text = str_dup("0.2");
    t.gap = 0.3;
    t.line_gap = 0.4;
    return t;
}

TEST(DimStyleText, RoundTripRestoresEveryField) {
    dim_style_t s = odd_style();
    char line[kLine];
    ASSERT_EQ(dim_style_to_text(&s, line, sizeof line), ST_OK);
    EXPECT_EQ(fld_item_count(line, ','), 20) << line;
    dim_style_t back;
    ASSERT_EQ(dim_style_from_text(line, &back), ST_OK);
    EXPECT_EQ(dim_style_equal(&back, &s), 1) << line;
    EXPECT_STREQ(back.text, "R 5,0 \"mm\"");
    EXPECT_STREQ(back.text_elem.name, "gothic, bold");
    EXPECT_EQ(0, dim_style_free(&back));
    EXPECT_EQ(0, dim_style_free(&s));
}

TEST(DimStyleText, DefaultStyleLine) {
    dim_style_t s;
    EXPECT_EQ(0, dim_style_init(&s));
    char line[kLine];
    ASSERT_EQ(dim_style_to_text(&s, line, sizeof line), ST_OK);
    EXPECT_EQ(std::string(line).substr(0, 24), "62,1.27,1.27,2.54,3.81,0");
}

TEST(DimStyleText, MissingTrailingItemsKeepDefaults) {
    dim_style_t s;
    ASSERT_EQ(dim_style_from_text("1,2.5,x", &s), ST_OK);
    EXPECT_EQ(s.flags, 1u);
    EXPECT_DOUBLE_EQ(s.arrow_len, 2.5);
    EXPECT_DOUBLE_EQ(s.text_gap, 1.27); // unreadable
    EXPECT_DOUBLE_EQ(s.ext_gap, 2.54);  // missing
    EXPECT_EQ(s.decimals, 4);
    EXPECT_EQ(s.text, nullptr);
    EXPECT_DOUBLE_EQ(s.text_elem.height, 2.54);
    EXPECT_DOUBLE_EQ(s.arrow_angle, 30.0);
    EXPECT_EQ(0, dim_style_free(&s));

    ASSERT_EQ(dim_style_from_text(nullptr, &s), ST_OK);
    dim_style_t d;
    EXPECT_EQ(0, dim_style_init(&d));
    EXPECT_EQ(dim_style_equal(&s, &d), 1);
    EXPECT_EQ(dim_style_from_text("1", nullptr), ST_BAD_ARG);
}

TEST(DimStyleText, ShortReaderStopsAfterTheTextOfLongLines) {
    dim_style_t s = odd_style();
    char line[kLine];
    ASSERT_EQ(dim_style_to_text(&s, line, sizeof line), ST_OK);
    dim_style_t back;
    ASSERT_EQ(dim_style_from_text_short(line, &back), ST_OK);
    EXPECT_DOUBLE_EQ(back.outside_ext, 6.25);
    EXPECT_EQ(back.decimals, 2);
    EXPECT_STREQ(back.text, s.text);
    EXPECT_DOUBLE_EQ(back.text_elem.height, 2.54);
    EXPECT_DOUBLE_EQ(back.ext_over, 1.27);
    EXPECT_EQ(back.keep_zeros, 0);
    EXPECT_EQ(0, dim_style_free(&back));

    // Sixteen items or fewer are read whole.
    const std::string cut = std::string(line).substr(0, std::string(line).rfind(','));
    std::string sixteen = cut;
    for (int i = 0; i < 3; ++i)
        sixteen = sixteen.substr(0, sixteen.rfind(','));
    ASSERT_EQ(fld_item_count(sixteen.c_str(), ','), 16);
    ASSERT_EQ(dim_style_from_text_short(sixteen.c_str(), &back), ST_OK);
    EXPECT_DOUBLE_EQ(back.text_elem.height, 3.0);
    EXPECT_STREQ(back.text_elem.name, "gothic, bold");
    EXPECT_EQ(0, dim_style_free(&back));
    EXPECT_EQ(0, dim_style_free(&s));
}

TEST(DimTolStyleText, RoundTripRestoresEveryField) {
    dim_tol_style_t t = odd_tol();
    char line[kLine];
    ASSERT_EQ(dim_tol_style_to_text(&t, line, sizeof line), ST_OK);
    EXPECT_EQ(fld_item_count(line, ','), 25) << line;
    dim_tol_style_t back;
    ASSERT_EQ(dim_tol_style_from_text(line, &back), ST_OK);
    EXPECT_EQ(dim_tol_style_equal(&back, &t), 1) << line;
    EXPECT_STREQ(back.lower, "0,05");
    EXPECT_EQ(0, dim_tol_style_free(&back));
    EXPECT_EQ(0, dim_tol_style_free(&t));

    ASSERT_EQ(dim_tol_style_from_text("2,1", &back), ST_OK);
    EXPECT_EQ(back.flags, 2u);
    EXPECT_EQ(back.mode, TOL_SYMMETRIC);
    EXPECT_DOUBLE_EQ(back.pair_percent, 50.0);
    EXPECT_EQ(back.upper, nullptr);
    EXPECT_EQ(0, dim_tol_style_free(&back));
}

TEST(DimStyleText, TooSmallBufferIsReportedAndTerminated) {
    dim_style_t s = odd_style();
    char small[16];
    EXPECT_EQ(dim_style_to_text(&s, small, sizeof small), ST_RANGE);
    EXPECT_EQ(std::string(small).size(), sizeof small - 1);
    EXPECT_EQ(dim_style_to_text(&s, nullptr, 0), ST_BAD_ARG);
    EXPECT_EQ(dim_tol_style_to_text(nullptr, small, sizeof small), ST_BAD_ARG);
    EXPECT_EQ(0, dim_style_free(&s));
}

} // namespace
