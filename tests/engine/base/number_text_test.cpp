#include "engine/base/number_text.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(TxtReal, ShortRuleUpTo2000AndFixedBeyond) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {1.0, "1.0"},
        {0.5, "0.5"},
        {0.25, "0.25"},
        {0.1, "0.1"},
        {1.0000004, "1.0"},
        {1.0000005, "1.000001"},
        {0.000001, "0.000001"},
        {2000.0, "2000.0"},
        {-2000.0, "-2000.0"},
        {1999.9999996, "2000.0"},
        {2000.5, "2000.5"},
        {2000.0000001, "2000.0"},
        {2500.0, "2500.0"},
        {-3000.125, "-3000.125"},
        {-0.0000004, "-0.0"},
        {-0.00000000001, "0.0"},
        {-12.75, "-12.75"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(txt_real(c.value), c.text) << c.value;
    EXPECT_STREQ(txt_real(std::nan("")), "nan");
}

// A record's number reads back to a value that is written the same: what rounds to zero has no
// sign, what does not round to zero is written as txt_real writes it.
TEST(TxtReal, RecordFormWritesWhatRoundsToZeroWithoutSign) {
    const double values[] = {-0.0000004, -0.0, 0.0, 0.0000004, -0.000001, 0.25, -12.75, -3000.125};
    for (const double value : values) {
        const std::string text = txt_real_record(value);
        const bool zero = std::fabs(value) < 0.0000005;
        EXPECT_EQ(text, zero ? std::string("0.0") : std::string(txt_real(value))) << value;
        EXPECT_EQ(text, std::string(txt_real_record(std::atof(text.c_str())))) << value;
    }
}

TEST(TxtReal, FixedFormsTrimTheirZeros) {
    EXPECT_STREQ(txt_real12(0.5), "0.5");
    EXPECT_STREQ(txt_real12(1.0 / 3.0), "0.333333333333");
    EXPECT_STREQ(txt_real6_int(12.0), "12");
    EXPECT_STREQ(txt_real6_int(12.25), "12.25");
    EXPECT_STREQ(txt_real6_point(12.0), "12.");
    EXPECT_STREQ(txt_real_prec_point(1.23456, 2), "1.23");
    EXPECT_STREQ(txt_int(-42), "-42");
}

TEST(TxtScratch, TheRingHasSixtyFourBuffers) {
    char* first = txt_scratch();
    for (int i = 1; i < TXT_SCRATCH_COUNT; ++i)
        EXPECT_NE(txt_scratch(), first);
    EXPECT_EQ(txt_scratch(), first);
}

TEST(TxtSplitNumber, PrefixNumberAndRest) {
    const struct {
        const char* text;
        const char* prefix;
        const char* number;
        const char* rest;
    } cases[] = {
        {"L12-L7", "L", "12", "-L7"},
        {"-5", "", "-5", ""},
        {"X1.5.2", "X", "1.5", ".2"},
        {"abc", "abc", "", ""},
    };
    for (const auto& c : cases) {
        std::string prefix;
        std::string number;
        const char* rest = txt_split_number(c.text, &prefix, &number);
        EXPECT_EQ(prefix, c.prefix) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        ASSERT_NE(rest, nullptr);
        EXPECT_STREQ(rest, c.rest) << c.text;
    }
    EXPECT_EQ(txt_split_number("", nullptr, nullptr), nullptr);
}

TEST(TxtNumberTests, ShapesOfNumbers) {
    const struct {
        const char* text;
        int32_t is_int;
        int32_t with_point;
        int32_t is_number;
    } cases[] = {
        {"12", 1, 0, 1},    {" -12 ", 1, 0, 1}, {"1.5", 0, 1, 1}, {"+.5", 0, 1, 1},
        {"1.2.3", 0, 0, 0}, {"1-2", 0, 0, 0},   {"", 0, 0, 0},    {"-", 0, 0, 0},
        {".", 0, 0, 0},     {"12a", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(txt_is_int(c.text), c.is_int) << c.text;
        EXPECT_EQ(txt_is_real_with_point(c.text), c.with_point) << c.text;
        EXPECT_EQ(txt_is_number(c.text), c.is_number) << c.text;
    }
}

TEST(TxtIntRanges, RunsOfConsecutiveValues) {
    char out[64];
    const int32_t mixed[] = {3, 1, 2, 7, 9, 8, 12};
    EXPECT_EQ(txt_int_ranges(mixed, 7, sizeof out, out), ST_OK);
    EXPECT_STREQ(out, "1-3,7-9,12");
    const int32_t repeated[] = {5, 5, 6};
    EXPECT_EQ(txt_int_ranges(repeated, 3, sizeof out, out), ST_OK);
    EXPECT_STREQ(out, "5-6");
    const int32_t single[] = {4};
    EXPECT_EQ(txt_int_ranges(single, 1, sizeof out, out), ST_OK);
    EXPECT_STREQ(out, "4");
    // A piece that would not fit stops the text after the last whole piece.
    EXPECT_EQ(txt_int_ranges(mixed, 7, 8, out), ST_RANGE);
    EXPECT_STREQ(out, "1-3,7-9");
    EXPECT_EQ(txt_int_ranges(mixed, 7, 8, nullptr), ST_BAD_ARG);
}

TEST(TxtFileFilter, ExtensionOrNamePrefix) {
    EXPECT_STREQ(txt_file_filter("Gerber", ".gbr"), "Gerber (*.gbr)|*.gbr|All files (*.*)|*.*||");
    EXPECT_STREQ(txt_file_filter("Gerber", "gbr"), "Gerber (gbr*)|gbr*|All files (*.*)|*.*||");
    txt_filter_list_begin();
    EXPECT_EQ(txt_filter_list_add("Drill", ".drl"), ST_OK);
    EXPECT_EQ(txt_filter_list_add("All", nullptr), ST_OK);
    const char* list = txt_filter_list_end();
    const char expected[] = "Drill (*.drl)\0*.drl\0All\0*.*\0"; // and the literal's own NUL
    EXPECT_EQ(std::string(list, sizeof expected), std::string(expected, sizeof expected));
}

TEST(TxtBytes, LeastSignificantByteFirst) {
    unsigned char bytes[4];
    txt_int_to_bytes(0x01020304, bytes);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[3], 1);
    txt_int_to_bytes(-2, bytes);
    EXPECT_EQ(txt_int_from_bytes(bytes), -2);
}

// The fixed form is printf's "%.*f" text: halves that round either way in binary, negative
// zero, the largest values, infinities and NaN; a text that does not fit is refused. The length
// given is the text's.
TEST(TxtFixed, WritesWhatPrintfWrites) {
    const double values[] = {0.0,     -0.0,         0.5,       2.5e-7,         -1.0000005,
                             0.125e-6, 123.4567895, 1e-300,    -5e-324,        1e20,
                             1e308,   -1.7976931348623157e308, INFINITY, -INFINITY, NAN};
    for (const double v : values)
        for (const int32_t decimals : {0, 6, 8}) {
            char printed[512];
            std::snprintf(printed, sizeof printed, "%.*f", decimals, v);
            char fixed[512];
            ASSERT_TRUE(txt_fixed(fixed, sizeof fixed, v, decimals)) << printed;
            EXPECT_STREQ(fixed, printed);
            const size_t n = std::strlen(printed);
            char tight[512];
            EXPECT_TRUE(txt_fixed(tight, n + 1, v, decimals)) << printed;
            EXPECT_FALSE(txt_fixed(tight, n, v, decimals)) << printed;
            EXPECT_EQ(txt_fixed_length(tight, n + 1, v, decimals), n) << printed;
            EXPECT_STREQ(tight, printed);
            EXPECT_EQ(txt_fixed_length(tight, n, v, decimals), 0u) << printed;
        }
}

} // namespace
