#include "engine/text/tol_set.h"

#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TolValues {
    double v[7];
};

TolValues values_of(const tol_t& t) {
    return {{t.line_tol, t.arc_tol, t.circle_tol, t.arc_piece_max, t.flat_arc_max, t.step_max,
             t.short_max}};
}

void expect_values(const tol_t& t, const TolValues& expected) {
    const TolValues got = values_of(t);
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(got.v[i], expected.v[i]) << "field " << i;
}

const TolValues kDefaults{{0.0001, 0.005, 0.001, 0.0, 0.0, 0.0, 0.0}};

TEST(TolInit, FillsDefaultsAndRefusesNull) {
    tol_t t{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(tol_init(&t), ST_OK);
    expect_values(t, kDefaults);
    EXPECT_EQ(tol_init(nullptr), ST_BAD_ARG);
}

struct ParseCase {
    const char* text;
    TolValues expected;
};

class TolParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TolParse, ResetsThenReadsTheFirstFourItems) {
    const ParseCase& c = GetParam();
    tol_t t{9, 9, 9, 9, 9, 9, 9}; // every field must be reset, the last three too
    tol_parse(c.text, &t);
    expect_values(t, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TolParse,
    ::testing::Values(ParseCase{"", kDefaults}, ParseCase{nullptr, kDefaults},
                      ParseCase{"0.0002,,0.003", {{0.0002, 0.005, 0.003, 0, 0, 0, 0}}},
                      ParseCase{"0.1,0.2,0.3,0.4,0.5,0.6,0.7", {{0.1, 0.2, 0.3, 0.4, 0, 0, 0}}},
                      ParseCase{"\"0.02\",abc,0.004", {{0.02, 0.005, 0.004, 0, 0, 0, 0}}},
                      // No distance is negative or infinite: such items keep the default.
                      ParseCase{"-0.5,inf,nan,-1", kDefaults}));

TEST(TolParse, NullRecordIsIgnored) {
    tol_parse("0.1", nullptr);
}

TEST(TolFormat, WritesTheFirstFourFieldsAndReadsBack) {
    char buffer[TOL_TEXT_SIZE];
    tol_format(nullptr, buffer);
    EXPECT_STREQ(buffer, "0.0001,0.005,0.001,0.0");

    const tol_t t{0.00012345678, 0.25, 1.5, 2.0, 0.3, 0.4, 0.5};
    tol_format(&t, buffer);
    EXPECT_STREQ(buffer, "0.000123,0.25,1.5,2.0");

    tol_t back;
    tol_parse(buffer, &back);
    expect_values(back, {{0.000123, 0.25, 1.5, 2.0, 0, 0, 0}});

    tol_format(&t, nullptr);
}

} // namespace
