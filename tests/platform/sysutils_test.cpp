#include "platform/sysutils.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Sysutils, FloatToStrUsesFifteenDigitsAndTheGeneralForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {0.5, "0.5"},
        {-3.0, "-3"},
        {1.0 / 3.0, "0.333333333333333"},
        {(1.0 / 3.0) * 3.0, "1"},
        {0.333333333333333 * 3, "0.999999999999999"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.5e-10, "1.5E-10"},
        {25.39998628, "25.39998628"},
        {100.0, "100"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(Sysutils, StrToFloatAcceptsDecimalFormsOnly) {
    const struct {
        const char* text;
        double value;
    } good[] = {{"1.5", 1.5}, {" -2e3 ", -2000.0}, {".5", 0.5}, {"5.", 5.0}, {"+7", 7.0}};
    for (const auto& c : good)
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;

    for (const char* bad :
         {"", " ", "abc", "1,5", "1.5x", "0x10", "inf", "nan", "1e", "e5", "1e999"}) {
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
        double untouched = 42.0;
        EXPECT_FALSE(TryStrToFloat(bad, untouched));
        EXPECT_EQ(untouched, 42.0);
    }
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", -1.0), -1.0);
}

TEST(Sysutils, StrToIntAcceptsDecimalAndHexAndRejectsTrailingText) {
    const struct {
        const char* text;
        int value;
    } good[] = {{"12", 12},
                {" -5", -5},
                {"$ff", 255},
                {"0x1A", 26},
                {"+3", 3},
                {"2147483647", 2147483647},
                {"-2147483648", -2147483647 - 1}};
    for (const auto& c : good)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    for (const char* bad : {"", "12 ", "1.0", "abc", "$", "0x", "2147483648", "-2147483649"})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    EXPECT_EQ(StrToIntDef("nope", 9), 9);
}

TEST(Sysutils, SameTextIgnoresAsciiCaseOnly) {
    EXPECT_TRUE(SameText("WindowInfo", "WINDOWINFO"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("Study", "Studies"));
    EXPECT_FALSE(SameText("Ä", "ä")) << "non-ASCII letters compare exactly";
    EXPECT_FALSE(SameText("[", "{"));
}

TEST(Sysutils, ExceptionsCarryTheirMessageAndHierarchy) {
    try {
        StrToInt("x1");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
    }
    EXPECT_THROW(throw EZeroDivide("z"), EMathError);
}

} // namespace
