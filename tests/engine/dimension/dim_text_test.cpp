#include "engine/dimension/dim_text.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const double kPi = 3.141592653589793;

pt_t polar(double r, double degrees) {
    return {r * std::cos(degrees * kPi / 180), r * std::sin(degrees * kPi / 180)};
}

struct ValueCase {
    const char* name;
    int32_t type;
    pt_t p0, p1, p2;
    int32_t unit;
    int32_t decimals;
    int32_t keep_zeros;
    const char* expected;
};

class DimValueText : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DimValueText, MeasuredValueInTheStylesUnitAndFormat) {
    const ValueCase& c = GetParam();
    dim_style_t style;
    EXPECT_EQ(0, dim_style_init(&style));
    style.unit = c.unit;
    style.decimals = c.decimals;
    style.keep_zeros = c.keep_zeros;
    char out[DIM_VALUE_TEXT_SIZE];
    ASSERT_EQ(dim_value_text(c.type, c.p0, c.p1, c.p2, style, out), ST_OK);
    EXPECT_STREQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DimValueText,
    ::testing::Values(
        ValueCase{"horizontal", DIM_HORIZONTAL, {0, 0}, {12.7, 0}, {5, 5}, 0, 4, 0, "12.7"},
        ValueCase{"keep_zeros", DIM_HORIZONTAL, {0, 0}, {12.7, 0}, {5, 5}, 0, 4, 1, "12.7000"},
        ValueCase{"inch", DIM_HORIZONTAL, {0, 0}, {12.7, 0}, {5, 5}, 1, 4, 0, "0.5"},
        ValueCase{"mil", DIM_HORIZONTAL, {0, 0}, {0.0254, 0}, {0, 1}, 2, 4, 0, "1.0"},
        ValueCase{"cm", DIM_VERTICAL, {0, 1}, {0, 26}, {1, 0}, 3, 4, 0, "2.5"},
        ValueCase{"micrometre", DIM_HORIZONTAL, {0, 0}, {0.0015, 0}, {0, 1}, 4, 4, 0, "1.5"},
        ValueCase{"unknown_unit", DIM_HORIZONTAL, {0, 0}, {3, 0}, {0, 1}, 9, 2, 0, "0.0"},
        ValueCase{"two_decimals", DIM_ALIGNED, {0, 0}, {1, 1}, {0, 1}, 0, 2, 0, "1.41"},
        ValueCase{"whole", DIM_ALIGNED, {0, 0}, {3, 4}, {0, 1}, 0, 4, 0, "5.0"},
        ValueCase{"no_decimals", DIM_ALIGNED, {0, 0}, {3, 4}, {0, 1}, 0, 0, 0, "5"},
        ValueCase{"negative_decimals", DIM_ALIGNED, {0, 0}, {3, 4}, {0, 1}, 0, -3, 0, "5"},
        ValueCase{"diameter", DIM_DIAMETER, {1, 1}, {6, 1}, {9, 9}, 0, 4, 0, "10.0"},
        ValueCase{"radius", DIM_RADIUS, {1, 1}, {6, 1}, {9, 9}, 0, 4, 0, "5.0"},
        ValueCase{
            "angle_through_zero", DIM_ANGLE, {0, 0}, polar(2, 350), polar(3, 10), 1, 4, 0, "20.0"},
        ValueCase{
            "angle_same_direction", DIM_ANGLE, {0, 0}, polar(2, 30), polar(3, 30), 0, 4, 0, "0.0"},
        ValueCase{"angle_reflex", DIM_ANGLE, {0, 0}, polar(2, 90), polar(3, 0), 0, 2, 0, "270.0"},
        ValueCase{"leader", DIM_LEADER, {0, 0}, {1, 1}, {2, 1}, 0, 4, 0, ""},
        ValueCase{"no_type", 0, {0, 0}, {1, 1}, {2, 1}, 0, 4, 0, ""},
        ValueCase{"unknown_type", 8, {0, 0}, {1, 1}, {2, 1}, 0, 4, 0, "0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DimValueTextLimits, HugeDigitCountsFillTheBufferAtMost) {
    dim_style_t style;
    EXPECT_EQ(0, dim_style_init(&style));
    style.decimals = 2000000000;
    style.keep_zeros = 1;
    char out[DIM_VALUE_TEXT_SIZE];
    ASSERT_EQ(dim_value_text(DIM_RADIUS, {0, 0}, {5, 0}, {0, 0}, style, out), ST_OK);
    EXPECT_EQ(std::string(out).size(), DIM_VALUE_TEXT_SIZE - 1);
    EXPECT_EQ(std::string(out).substr(0, 6), "5.0000");
}

class DimTextWork : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, dim_work_init(&work_));
        EXPECT_EQ(0, etext_init(&value_));
        value_.height = 2.0;
        value_.width = 1.0;
        value_.pitch = 0.25;
        EXPECT_EQ(0, etext_set_name(&value_, "font"));
        EXPECT_EQ(0, etext_set_text(&value_, "12.7"));
    }
    void TearDown() override {
        EXPECT_EQ(0, dim_work_free(&work_));
        etext_clear(&value_);
        EXPECT_EQ(0, elist_clear(&list_));
    }

    dim_work_t work_{};
    etext_t value_{};
    elist_t list_{};
};

TEST_F(DimTextWork, WidthCountsCellsAndGaps) {
    EXPECT_DOUBLE_EQ(dim_text_width(&work_, &value_), 4 * 1.0 + 3 * 0.25);
    value_.width = 0;
    EXPECT_DOUBLE_EQ(dim_text_width(&work_, &value_), 4 * 2.0 + 3 * 0.25);
    EXPECT_EQ(0, etext_set_text(&value_, nullptr));
    EXPECT_DOUBLE_EQ(dim_text_width(&work_, &value_), -0.25);
    EXPECT_DOUBLE_EQ(dim_text_width(nullptr, &value_), 0.0);
}

TEST_F(DimTextWork, DeviationPairScaledFromTheValueText) {
    work_.tol.upper = str_dup("0.1");
    work_.tol.lower = str_dup("0.05");
    work_.tol.line_gap = 0.3;
    const double width = dim_tol_text(&work_, &value_);
    const etext_t& pair = work_.tol.pair_elem;
    EXPECT_STREQ(pair.text, "+0.1\r\n-0.05");
    EXPECT_DOUBLE_EQ(pair.height, 1.0);
    EXPECT_DOUBLE_EQ(pair.width, 0.5);
    EXPECT_DOUBLE_EQ(pair.line_gap, 0.3);
    EXPECT_STREQ(pair.name, "") << "the scaled copy has no font name";
    // Measured on the longer second line: 5 cells of 0.5 and 4 gaps of 0.25.
    EXPECT_DOUBLE_EQ(width, 5 * 0.5 + 4 * 0.25);
}

TEST_F(DimTextWork, DeviationSignsFollowTheFlagsAndMissingDigitsAreEmpty) {
    work_.tol.flags = TOLF_LOWER_PLUS; // unscaled: the pair element keeps its own sizes
    work_.tol.upper = str_dup("0.25");
    const double width = dim_tol_text(&work_, &value_);
    EXPECT_STREQ(work_.tol.pair_elem.text, "-0.25\r\n+");
    EXPECT_DOUBLE_EQ(work_.tol.pair_elem.height, 2.54);
    EXPECT_DOUBLE_EQ(width, 5 * 1.27); // the first line, pitch 0
}

TEST_F(DimTextWork, SymmetricToleranceWithoutTextKeepsThePlusMinusSign) {
    work_.tol.mode = TOL_SYMMETRIC;
    const double width = dim_tol_text(&work_, &value_);
    EXPECT_STREQ(work_.tol.sym_elem.text, "\x81\x7D");
    EXPECT_DOUBLE_EQ(work_.tol.sym_elem.height, 2.0); // sym_percent 100
    EXPECT_DOUBLE_EQ(width, 2 * 1.0 + 0.25);

    work_.tol.mode = 5;
    EXPECT_DOUBLE_EQ(dim_tol_text(&work_, &value_), 0.0);
    EXPECT_EQ(dim_emit_tolerance(&list_, &work_.tol), ST_OK);
    EXPECT_EQ(list_.count, 0);
}

TEST_F(DimTextWork, DeviationLinesAreEmittedOneBelowTheOther) {
    work_.tol.upper = str_dup("0.1");
    work_.tol.lower = str_dup("0.05");
    work_.tol.line_gap = 0.5;
    dim_tol_text(&work_, &value_);
    etext_t& pair = work_.tol.pair_elem;
    pair.pos = {1, 1};
    pair.angle = kPi / 2;
    ASSERT_EQ(dim_emit_tolerance(&list_, &work_.tol), ST_OK);
    ASSERT_EQ(list_.count, 2);
    const auto* first = static_cast<const etext_t*>(list_.head->elem.data);
    const auto* second = static_cast<const etext_t*>(list_.tail->elem.data);
    EXPECT_EQ(list_.head->elem.flags, ELEM_TEXT);
    EXPECT_STREQ(first->text, "+0.1");
    EXPECT_STREQ(second->text, "-0.05");
    EXPECT_NEAR(first->pos.x, 1, 1e-12);
    EXPECT_NEAR(first->pos.y, 1, 1e-12);
    // One line lower in the text's own frame: turned a quarter, that is to the right.
    EXPECT_NEAR(second->pos.x, 1 + 1.0 + 0.5, 1e-12);
    EXPECT_NEAR(second->pos.y, 1, 1e-12);
    EXPECT_EQ(pair.text, nullptr);
    EXPECT_NEAR(pair.pos.x, 1, 1e-12);
}

TEST_F(DimTextWork, UnitElementCopiesTheValueTextWithoutFontOrText) {
    work_.style.flags |= DIMF_UNIT;
    work_.style.unit = DIM_UNIT_INCH;
    work_.type = DIM_HORIZONTAL;
    ASSERT_EQ(dim_fill_unit_element(&work_, &value_), ST_OK);
    etext_t* unit = dim_unit_element(&work_);
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->text, "inch");
    EXPECT_STREQ(unit->name, "");
    EXPECT_DOUBLE_EQ(unit->height, 2.0);
    work_.type = DIM_ANGLE;
    EXPECT_EQ(0, dim_fill_unit_element(&work_, &value_));
    EXPECT_STREQ(unit->text, "\x81\x8B");
    // The degree sign takes one cell.
    EXPECT_DOUBLE_EQ(dim_text_width(&work_, unit), 1.0);
    work_.style.flags &= ~DIMF_UNIT;
    EXPECT_EQ(dim_unit_element(&work_), nullptr);
}

TEST(DimUnitName, KnownAndUnknownCodes) {
    EXPECT_STREQ(dim_unit_name(-1), "mm");
    EXPECT_STREQ(dim_unit_name(2), "mil");
    EXPECT_STREQ(dim_unit_name(4), "um");
    EXPECT_STREQ(dim_unit_name(6), "mm");
}

} // namespace
