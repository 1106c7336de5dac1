/*
 * Pins the conversions between doubles and text: rounding to decimals, reversing digits, reading
 * coordinates with an implied decimal point, and printing. The digit and coordinate tests run from
 * tables with literal results, while the printing tests take snprintf as the reference and compare
 * whole buffers, cut ones included. printed_values feeds the same stress values to the fixed and
 * the general printer. The generators have fixed seeds, so a failure repeats from run to run.
 */
#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

TEST(RoundDecimals, RoundsThroughTextAndReportsBadDigitCounts) {
    double out = 0;
    EXPECT_EQ(cutils::calc_round_decimals(2.34567, 2, out), 0);
    EXPECT_DOUBLE_EQ(out, 2.35);
    EXPECT_EQ(cutils::calc_round_decimals(-2.34567, 3, out), 0);
    EXPECT_DOUBLE_EQ(out, -2.346);
    // A count of 0 is refused with 1, and 1024 with 2. out last held -2.346, so finding 2.34567 in
    // it shows that a refusal still stores the input, unrounded.
    EXPECT_EQ(cutils::calc_round_decimals(2.34567, 0, out), 1);
    EXPECT_EQ(out, 2.34567);
    EXPECT_EQ(cutils::calc_round_decimals(2.34567, 1024, out), 2);
    EXPECT_EQ(out, 2.34567);
    // The largest digit count still fits, however large the value.
    EXPECT_EQ(cutils::calc_round_decimals(1e300, 1023, out), 0);
    EXPECT_DOUBLE_EQ(out, 1e300);
}

// count is how many digits are taken from the low end, and expected is the number they form when
// read backwards.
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

// The value is rounded before its digits are taken: 1234.6 becomes 1235, whose last two digits 35
// read backwards as 53, where truncation would give 43. A count past the number's length takes
// what there is, so 7 stays 7. Counts of 101, 0 and -2 give 0, and so does 1200, whose two low
// digits are zeros.
INSTANTIATE_TEST_SUITE_P(Values, ReverseDigits,
                         testing::Values(ReverseCase{1234.6, 2, 53}, ReverseCase{7, 3, 7},
                                         ReverseCase{1234, 101, 0}, ReverseCase{1234, 0, 0},
                                         ReverseCase{1234, -2, 0}, ReverseCase{1200, 2, 0},
                                         ReverseCase{98765, 4, 5678}));

// Three characters of -12 reverse to 21-, which is no number. Two characters leave the sign out
// and give 21.
TEST(ReverseDigits, MinusSignAmongTheDigitsIsAConversionError) {
    EXPECT_THROW(cutils::calc_reverse_digits(-12, 3), EConvertError);
    EXPECT_EQ(cutils::calc_reverse_digits(-12, 2), 21);
}

// An empty value means that the text must be rejected. The digit counts describe the layout, and
// form says which end's zeros may be missing.
struct CoordinateCase {
    std::string text;
    int integer_digits, decimal_digits, form;
    std::optional<double> value;
};

class CoordinateText : public testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateText, PlacesTheImpliedDecimalPoint) {
    const CoordinateCase& c = GetParam();
    // A start value that no case expects: the parser has to overwrite it, with 0 when it rejects
    // the text.
    double value = -99.0;
    EXPECT_EQ(cutils::coordinate_text_to_double(c.text, c.integer_digits, c.decimal_digits, c.form,
                                                value),
              c.value.has_value())
        << c.text;
    EXPECT_DOUBLE_EQ(value, c.value.value_or(0.0)) << c.text;
}

constexpr int kLeading = cutils::kLeadingZerosOmitted;
constexpr int kTrailing = cutils::kTrailingZerosOmitted;

// With leading zeros omitted the decimals are counted from the right, so 5 with four decimals is
// 0.0005. With trailing zeros omitted the integer digits are counted from the left, so 12345 with
// two is 12.345 and 3 with three is 300. A sign takes up no digit position, and a written point
// overrides the layout. Digits beyond the layout still count, and empty text is accepted as zero.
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

// print_fixed and print_general against snprintf itself: the same characters, cut the same way
// for small buffers, over values that stress rounding (ties at the last decimal, values that
// round to zero from below, powers of ten), the extremes and random bit patterns.
std::vector<double> printed_values() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  -0.125,
                                  0.0625,
                                  -0.0004,
                                  -0.00049999,
                                  0.00005,
                                  9.9999995,
                                  999999.5,
                                  999999.4999,
                                  99999.95,
                                  0.0000999995,
                                  0.000099999949999,
                                  -0.00001,
                                  1e-5,
                                  1e6,
                                  1e15 + 0.5,
                                  123456789.125,
                                  1e300,
                                  -1.7976931348623157e308,
                                  4.9e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(20270101);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::uniform_int_distribution<int> exponent(-30, 30), decimals(0, 9);
    for (int k = 0; k < 20000; ++k) {
        // Raw 64-bit patterns reach NaNs, subnormals and the far exponents, which a uniform range
        // of values would hardly touch. memcpy reinterprets the bits without breaking the aliasing
        // rules.
        std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        values.push_back(coordinate(random));
        // Spreads the magnitudes over some sixty decades, so that %g meets both its plain and its
        // exponent style.
        values.push_back(coordinate(random) * std::pow(10.0, exponent(random)));
        // A tie at some decimal: an odd count of halves of its unit.
        const double unit = std::pow(10.0, -decimals(random));
        // For example, 12.7 with two decimals gives 25 * 0.01 / 2 = 0.125, halfway between 0.12
        // and 0.13. Many decimal units are inexact in binary, so other values land just beside the
        // tie, where rounding is as easily got wrong.
        values.push_back((std::floor(coordinate(random)) * 2 + 1) * unit / 2);
    }
    return values;
}

TEST(PrintNumbers, FixedTextsAreThoseOfSnprintf) {
    // snprintf treats a precision of -1 as not given and prints six decimals. The largest
    // capacity, 400, holds even the largest double with 40 decimals.
    const std::vector<int> precisions = {-1, 0, 1, 2, 3, 4, 5, 6, 9, 12, 17, 40};
    const std::vector<std::size_t> capacities = {0, 1, 2, 5, 12, 64, 400};
    std::mt19937 pick(5);
    std::size_t checked = 0;
    for (const double value : printed_values()) {
        // One random pair per value replaces a full run over all 84 combinations.
        const int precision = precisions[pick() % precisions.size()];
        const std::size_t capacity = capacities[pick() % capacities.size()];
        char expected[512], printed[512];
        // Both buffers start with the same filler, so comparing the whole capacity also catches
        // bytes written after the terminator.
        std::memset(expected, 'x', sizeof expected);
        std::memset(printed, 'x', sizeof printed);
        const int full = std::snprintf(expected, capacity, "%.*f", precision, value);
        const std::size_t length = cutils::print_fixed(value, precision, printed, capacity);
        ASSERT_EQ(std::memcmp(expected, printed, capacity), 0)
            << value << " " << precision << " " << capacity;
        // snprintf returns the length of the full text, while print_fixed returns what it stored
        // without the terminator: 8 characters into 5 bytes gives 4.
        ASSERT_EQ(length, capacity == 0 ? 0 : std::min<std::size_t>(full, capacity - 1));
        ++checked;
    }
    // The random rounds alone give 20000 * 4 values and the fixed list adds to them, so a list
    // that shrank to the rounds or less fails here.
    EXPECT_GT(checked, 80000u);
}

TEST(PrintNumbers, ExactTiesRoundAsSnprintfRoundsThem) {
    // An odd count of 2^-(d+1) lies exactly halfway between two texts of d decimals.
    std::mt19937_64 random(9);
    std::uniform_int_distribution<std::int64_t> odd(-(std::int64_t{1} << 40),
                                                    std::int64_t{1} << 40);
    for (int decimals = 0; decimals <= 12; ++decimals) {
        for (int k = 0; k < 500; ++k) {
            // The odd count needs far fewer than the 53 bits of a double, and ldexp changes only
            // the exponent, so the tie is exact. With no decimals, the counts 1, 3 and 5 give 0.5,
            // 1.5 and 2.5.
            const double tie =
                std::ldexp(static_cast<double>(odd(random) * 2 + 1), -(decimals + 1));
            char expected[128], printed[128];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, tie);
            cutils::print_fixed(tie, decimals, printed, sizeof printed);
            ASSERT_STREQ(printed, expected) << decimals;
            std::snprintf(expected, sizeof expected, "%g", tie);
            cutils::print_general(tie, printed, sizeof printed);
            ASSERT_STREQ(printed, expected);
        }
    }
}

TEST(PrintNumbers, GeneralTextsAreThoseOfSnprintf) {
    for (const double value : printed_values()) {
        // Forty bytes hold the longest %g text with room to spare; six bytes cut the longer ones.
        for (const std::size_t capacity : {std::size_t{40}, std::size_t{6}}) {
            char expected[64], printed[64];
            std::memset(expected, 'x', sizeof expected);
            std::memset(printed, 'x', sizeof printed);
            std::snprintf(expected, capacity, "%g", value);
            cutils::print_general(value, printed, capacity);
            ASSERT_EQ(std::memcmp(expected, printed, capacity), 0) << value << " " << capacity;
        }
        // Zeros are left out because snprintf keeps the sign of -0.0, while double_to_string gives
        // 0 for both.
        if (value != 0.0) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%g", value);
            ASSERT_EQ(cutils::double_to_string(value), expected);
        }
    }
    EXPECT_EQ(cutils::double_to_string(-0.0), "0");
    EXPECT_EQ(cutils::double_to_string(0.0), "0");
    // print_short is double_to_string into a buffer, cut as snprintf cuts.
    for (const double value : {0.0, -0.0, 12.5, -1e-7}) {
        const std::string whole = cutils::double_to_string(value);
        // The longest of these texts, -1e-07, needs seven bytes with its terminator, so the
        // capacities give both cut and whole results.
        for (std::size_t capacity = 0; capacity < 8; ++capacity) {
            char printed[16];
            std::memset(printed, 'x', sizeof printed);
            const std::size_t length = cutils::print_short(value, printed, capacity);
            // One byte goes to the terminator: capacity 3 keeps -1 of -1e-07.
            const std::size_t kept = capacity == 0 ? 0 : std::min(whole.size(), capacity - 1);
            EXPECT_EQ(length, kept) << value << " " << capacity;
            if (capacity > 0) {
                EXPECT_EQ(std::string(printed, length), whole.substr(0, kept));
                EXPECT_EQ(printed[length], '\0');
            }
        }
    }
}

TEST(PrintNumbers, RoundingKeepsThePrintedDecimals) {
    // calc_round_decimals goes through the same fixed text, however long.
    double out = 0;
    // 0.125 is exact in binary and so a true tie, which goes to the even digit: 0.12, not 0.13.
    EXPECT_EQ(cutils::calc_round_decimals(0.125, 2, out), 0);
    EXPECT_EQ(out, 0.12);
    // The text has 301 integer digits and 600 decimals, and must still read back to the same
    // double.
    EXPECT_EQ(cutils::calc_round_decimals(-1e300, 600, out), 0);
    EXPECT_EQ(out, -1e300);
}

} // namespace
