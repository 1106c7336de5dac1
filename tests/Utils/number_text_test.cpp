#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(RoundDecimals, RoundsThroughTextAndReportsBadDigitCounts) {
    double out = 0;
    EXPECT_EQ(cutils::calc_round_decimals(2.34567, 2, out), 0);
    EXPECT_DOUBLE_EQ(out, 2.35);
    EXPECT_EQ(cutils::calc_round_decimals(-2.34567, 3, out), 0);
    EXPECT_DOUBLE_EQ(out, -2.346);
    EXPECT_EQ(cutils::calc_round_decimals(2.34567, 0, out), 1);
    EXPECT_EQ(out, 2.34567);
    EXPECT_EQ(cutils::calc_round_decimals(2.34567, 1024, out), 2);
    EXPECT_EQ(out, 2.34567);
    // The largest digit count still fits, however large the value.
    EXPECT_EQ(cutils::calc_round_decimals(1e300, 1023, out), 0);
    EXPECT_DOUBLE_EQ(out, 1e300);
}

struct ReverseCase {
    double value;
    int count;
    int expected;
};

class ReverseDigits : public testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseDigits, ReadsTheLowDigitsBackwards) {
    const ReverseCase& c = GetParam();
    EXPECT_EQ(cutils::calc_reverse_digits(c.value, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ReverseDigits,
                         testing::Values(ReverseCase{1234.6, 2, 53}, ReverseCase{7, 3, 7},
                                         ReverseCase{1234, 101, 0}, ReverseCase{1234, 0, 0},
                                         ReverseCase{1234, -2, 0}, ReverseCase{1200, 2, 0},
                                         ReverseCase{98765, 4, 5678}));

TEST(ReverseDigits, MinusSignAmongTheDigitsIsAConversionError) {
    EXPECT_THROW(cutils::calc_reverse_digits(-12, 3), EConvertError);
    EXPECT_EQ(cutils::calc_reverse_digits(-12, 2), 21);
}

struct CoordinateCase {
    std::string text;
    int integer_digits, decimal_digits, form;
    std::optional<double> value;
};

class CoordinateText : public testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateText, PlacesTheImpliedDecimalPoint) {
    const CoordinateCase& c = GetParam();
    double value = -99.0;
    EXPECT_EQ(cutils::coordinate_text_to_double(c.text, c.integer_digits, c.decimal_digits, c.form,
                                                value),
              c.value.has_value())
        << c.text;
    EXPECT_DOUBLE_EQ(value, c.value.value_or(0.0)) << c.text;
}

constexpr int kLeading = cutils::kLeadingZerosOmitted;
constexpr int kTrailing = cutils::kTrailingZerosOmitted;

INSTANTIATE_TEST_SUITE_P(
    Texts, CoordinateText,
    testing::Values(
        CoordinateCase{"12345", 2, 4, kLeading, 1.2345},
        CoordinateCase{"-12345", 2, 4, kLeading, -1.2345},
        CoordinateCase{"+12345", 2, 4, kLeading, 1.2345},
        CoordinateCase{"5", 2, 4, kLeading, 0.0005},
        CoordinateCase{"12345", 2, 4, kTrailing, 12.345},
        CoordinateCase{"-12", 2, 4, kTrailing, -12.0}, CoordinateCase{"3", 3, 3, kTrailing, 300.0},
        CoordinateCase{"1234567890", 2, 4, kTrailing, 12.34567}, // extra digits
        CoordinateCase{"25", 0, 4, kTrailing, 0.25}, CoordinateCase{"1.5", 2, 4, kLeading, 1.5},
        CoordinateCase{"1.5", 2, 4, kTrailing, 1.5}, CoordinateCase{"-0.25", 2, 4, kLeading, -0.25},
        CoordinateCase{"1.5.1", 2, 4, kLeading, std::nullopt},
        CoordinateCase{"12A4", 2, 4, kLeading, std::nullopt},
        CoordinateCase{"12A4", 2, 4, kTrailing, std::nullopt},
        CoordinateCase{"1-2", 2, 4, kLeading, std::nullopt},
        CoordinateCase{"1234567890123", 6, 6, kLeading, 1234567.890123},
        CoordinateCase{"", 2, 4, kLeading, 0.0}));

} // namespace
