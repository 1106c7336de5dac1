// The pieces the machine and condition settings files share: numbered keys in printf's "%03d"
// form, and values cut into their fields.
#include "mware/numbered_key.h"
#include "mware/settings_fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

TEST(NumberedKey, WritesTheNumberAsPrintfThreeDigitsDoes) {
    for (const int number : {0, 7, 42, 299, 999, 1000, 123456, -1, -5, -42, -100, INT_MAX, INT_MIN}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "HOLENO%03d", number);
        EXPECT_EQ(mware::numbered_key("HOLENO", number), expected) << number;
    }
}

TEST(SplitFields, CutsAtSeparatorsAndTheLastFieldTakesTheRest) {
    struct Case {
        const char* text;
        std::size_t count;
        bool semicolons;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"", 3, false, {"", "", ""}},
        {"1,2", 3, false, {"1", "2", ""}},
        {"1,2,a comment, with commas", 3, false, {"1", "2", "a comment, with commas"}},
        {"1;2,3", 3, false, {"1;2", "3", ""}},
        {"1;2,3", 3, true, {"1", "2", "3"}},
        {",,", 2, true, {"", ","}},
        {"whole", 1, false, {"whole"}},
        {"a,b", 0, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mware::split_fields(c.text, c.count, c.semicolons), c.fields) << c.text;
}

} // namespace
