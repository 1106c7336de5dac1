#include "engine/base/string_list.h"
#include "engine/base/wildcards.h"

#include <gtest/gtest.h>

namespace {

TEST(WildMatch, ForwardMatchingWithoutBacktracking) {
    const struct {
        const char* text;
        const char* pattern;
        int32_t match;
    } cases[] = {
        {"abc", "*", 1},      {"", "*", 0},           {"", "", 0},
        {"abc", "", 1},       {"ab", "ab*", 1},       {"abc", "ab*", 1},
        {"abc", "a?c", 1},    {"ac", "a?c", 0},       {"a.b.gbr", "*.gbr", 1},
        {"xaybc", "*a*c", 1}, {"xaxyabc", "*a?c", 0}, {"abc", "*?c", 0},
        {"abc", "abc", 1},    {"abcd", "abc", 0},     {"abc", "abcd", 0},
        {"top-1", "top*", 1}, {"abbb", "*abb", 0},    {"xabb", "*abb", 1},
        {"abc", "**", 0},     {"abc", "a**", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wild_match(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
    EXPECT_EQ(wild_match_nocase("GERBER", "*Ber"), 1);
    EXPECT_EQ(wild_match("GERBER", "*Ber"), 0);
}

TEST(WildMatch, PatternListsAndWords) {
    slist_t patterns{};
    EXPECT_EQ(slist_append(&patterns, "*.drl"), 0);
    EXPECT_EQ(slist_append(&patterns, "TOP*"), 0);
    EXPECT_EQ(wild_list_match(&patterns, 1, "TOP-1"), 1);
    EXPECT_EQ(wild_list_match(&patterns, 1, "top-1"), 0);
    EXPECT_EQ(wild_list_match(&patterns, 0, "top-1"), 1);
    EXPECT_EQ(wild_list_match(&patterns, 0, "bottom"), 0);
    slist_clear(&patterns);

    EXPECT_EQ(wild_match_lines("b.gbr", "*.drl\n*.gbr"), 1);
    EXPECT_EQ(wild_match_lines("b.txt", "*.drl\n*.gbr"), 0);
    EXPECT_EQ(words_contain("top bottom \"inner 1\"", "inner 1"), 1);
    EXPECT_EQ(words_contain("top bottom", "to"), 0);
    EXPECT_EQ(words_match("top* b?t", "bit"), 1);
}

} // namespace
