// Message texts filled with values: conversions get values of their own type only, so an
// edited message table can neither read a wrong argument nor run past the values given.
#include "Utils/message_format.h"

#include <gtest/gtest.h>

namespace {

using mware::FormatMessageText;
using mware::TMessageArgument;

TEST(MessageFormat, ConversionsTakeValuesOfTheirOwnType) {
    struct Case {
        const char* format;
        std::vector<TMessageArgument> arguments;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"%s is out of range (%d - %d).",
         {std::string("12.5"), 100LL, 30000LL},
         "12.5 is out of range (100 - 30000)."},
        {"%s: %1.3f to %.1f", {std::string("9"), 0.5, -2.25}, "9: 0.500 to -2.2"},
        {"100%% of %ld", {7LL}, "100% of 7"},
        // A conversion of another type than its value: the value as text.
        {"%d and %s", {std::string("abc"), 3LL}, "abc and 3"},
        {"%f", {std::string("x")}, "x"},
        // Conversions beyond the values stay as written; values beyond them are dropped.
        {"%s %s %n", {std::string("a")}, "a %s %n"},
        {"no conversion", {1LL, 2.0}, "no conversion"},
        {"trailing %", {}, "trailing %"},
        {"%-5s|", {std::string("ab")}, "ab   |"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMessageText(c.format, c.arguments), c.expected) << c.format;
}

TEST(MessageFormat, ALongTextIsNotCut) {
    const std::string text(2000, 'x');
    EXPECT_EQ(FormatMessageText("[%s]", {text}), "[" + text + "]");
}

} // namespace
