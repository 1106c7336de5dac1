/*
 * Runs tables of texts through the integer, floating-point and scaled-number conversions and
 * checks the value or the failure for each text. The integer suites share one helper, which takes
 * the conversion as a callable, so the same check serves both modes of StringToInt and CStrToInt.
 * Failure takes two forms: the integer and double conversions raise EConvertError with a fixed
 * message, while ParseScaledNumber returns false.
 */
#include "Utils/stringutils.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// nullopt: the conversion raises its error.
struct IntCase {
    std::string text;
    std::optional<int> value;
};

// The conversion comes as a callable so that it runs inside this function, where the try block can
// catch its error.
void expect_conversion(const std::function<int()>& convert, const std::optional<int>& expected,
                       const std::string& text) {
    // All cases share the checks below, so the trace tells which text failed.
    SCOPED_TRACE("text \"" + text + "\"");
    if (expected) {
        EXPECT_EQ(convert(), *expected);
        return;
    }
    try {
        convert();
        // Reached only when the conversion returned a value although an error was expected.
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "string to int convert error: illegal string");
    }
}

// One empty fixture per conversion, since each value table is bound to a suite by its fixture's
// name.
class StringToIntLoose : public testing::TestWithParam<IntCase> {};
class StringToIntStrict : public testing::TestWithParam<IntCase> {};
class CStrToIntCases : public testing::TestWithParam<IntCase> {};

TEST_P(StringToIntLoose, ReadsDigitsUpToThePoint) {
    const IntCase& c = GetParam();
    expect_conversion([&] { return cutils::StringToInt(c.text, false); }, c.value, c.text);
}

TEST_P(StringToIntStrict, RejectsControlCharacters) {
    const IntCase& c = GetParam();
    expect_conversion([&] { return cutils::StringToInt(c.text, true); }, c.value, c.text);
}

TEST_P(CStrToIntCases, ReadsBlankPaddedDigitFields) {
    const IntCase& c = GetParam();
    expect_conversion([&] { return cutils::CStrToInt(c.text.c_str()); }, c.value, c.text);
}

// Reading stops at the point, so "1024  .x" gives 1024 whatever follows it, and ".5" gives 0. A
// blank inside the number is an error, and so is a value one past the int range. The smallest int
// is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringToIntLoose,
    testing::Values(IntCase{"-12", -12}, IntCase{"12.7", 12}, IntCase{"12a", std::nullopt},
                    IntCase{"7\r", 7}, IntCase{"  42", 42}, IntCase{"--5", 5},
                    IntCase{"12 ", 12}, // a blank ends the number, it is no zero digit
                    IntCase{"1024  .x", 1024}, IntCase{"1 2", std::nullopt},
                    IntCase{"1-2", std::nullopt}, IntCase{"", 0}, IntCase{".5", 0},
                    IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", -2147483647 - 1},
                    IntCase{"2147483648", std::nullopt},
                    IntCase{"99999999999999999999", std::nullopt}));

// "7\r" reads as 7 in the loose mode but raises the error here; a trailing blank is still
// accepted.
INSTANTIATE_TEST_SUITE_P(Texts, StringToIntStrict,
                         testing::Values(IntCase{"7\r", std::nullopt}, IntCase{"\t7", std::nullopt},
                                         IntCase{"-12", -12}, IntCase{"12 ", 12}));

// Signs and points are errors here, unlike in StringToInt, while a field of blanks alone counts as
// 0.
INSTANTIATE_TEST_SUITE_P(Texts, CStrToIntCases,
                         testing::Values(IntCase{"-1", std::nullopt}, IntCase{"", 0},
                                         IntCase{"0012", 12}, IntCase{"  12", 12},
                                         IntCase{"12 ", 12}, IntCase{"1 2", std::nullopt},
                                         IntCase{"   ", 0}, IntCase{"1.0", std::nullopt},
                                         IntCase{"1\r", std::nullopt},
                                         IntCase{"+1", std::nullopt}));

TEST(CStrToInt, NullPointerIsAnEmptyText) {
    EXPECT_EQ(cutils::CStrToInt(nullptr), 0);
}

struct DoubleCase {
    std::string text;
    std::optional<double> value;
};

class StringToDoubleCases : public testing::TestWithParam<DoubleCase> {};

TEST_P(StringToDoubleCases, TakesTheWholeTextAsOneNumber) {
    const DoubleCase& c = GetParam();
    if (c.value) {
        EXPECT_DOUBLE_EQ(cutils::StringToDouble(c.text.c_str()), *c.value);
        return;
    }
    try {
        cutils::StringToDouble(c.text.c_str());
        ADD_FAILURE() << "no conversion error for \"" << c.text << "\"";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "string to double convert error: illegal number");
    }
}

// A leading blank is accepted but a trailing one is not; the empty text gives 0, yet a single
// blank is an error. "1e999" exceeds the range of double.
INSTANTIATE_TEST_SUITE_P(Texts, StringToDoubleCases,
                         testing::Values(DoubleCase{" 1.5", 1.5}, DoubleCase{"1.5 ", std::nullopt},
                                         DoubleCase{"", 0.0}, DoubleCase{"-2e3", -2000.0},
                                         DoubleCase{".25", 0.25}, DoubleCase{"1e", std::nullopt},
                                         DoubleCase{" ", std::nullopt},
                                         DoubleCase{"1,5", std::nullopt},
                                         DoubleCase{"1e999", std::nullopt}));

// Here nullopt means a false return, not an exception.
struct ScaledCase {
    std::string text;
    std::optional<double> value;
};

class ParseScaled : public testing::TestWithParam<ScaledCase> {};

TEST_P(ParseScaled, DropsUnitWordsAndAppliesOneScaleLetter) {
    const ScaledCase& c = GetParam();
    // The preset -1 shows that a failed parse leaves the output untouched; no case expects -1 as
    // its result.
    double out = -1.0;
    EXPECT_EQ(cutils::ParseScaledNumber(c.text, out), c.value.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(out, c.value.value_or(-1.0)) << c.text;
}

// Letter case matters for the scale: "5M" is 5e6, but "1.5mH" is 1.5e-3. Unlike the other
// conversions, an empty text fails instead of giving 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseScaled,
    testing::Values(ScaledCase{"10k", 10000.0}, ScaledCase{"4.7uF", 4.7e-6},
                    ScaledCase{"2 meg", 2e6}, ScaledCase{"5M", 5e6}, ScaledCase{"100 ohm", 100.0},
                    ScaledCase{"1e3e", std::nullopt}, ScaledCase{"NA", std::nullopt},
                    ScaledCase{"", std::nullopt}, ScaledCase{"ohm", std::nullopt},
                    ScaledCase{"3 sec", 3.0}, ScaledCase{"1.5mH", 1.5e-3},
                    ScaledCase{"-1-2-3", std::nullopt}, ScaledCase{"1.2.3", std::nullopt}));

} // namespace
