#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Owned {
    char* text;
    explicit Owned(char* t) : text(t) {}
    ~Owned() { mem_release(text); }
};

int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(StrCompare, NullEmptyAndCaseRules) {
    struct Case {
        const char* name;
        int (*compare)(const char*, const char*);
        const char* a;
        const char* b;
        int expected;
    };
    const char high[] = "\x82x";
    const Case cases[] = {
        {"null before empty", str_cmp, nullptr, "", -1},
        {"empty after null", str_cmp, "", nullptr, 1},
        {"two nulls", str_cmp, nullptr, nullptr, 0},
        {"bytes unsigned", str_cmp, high, "A", 1},
        {"high byte sorts first without case", str_icmp, high, "A", -1},
        {"case folded", str_icmp, "abc", "ABC", 0},
        {"shorter is less", str_icmp, "ab", "ABC", -1},
        {"empty prefix never matches", str_prefix_cmp, "abc", "", 1},
        {"prefix with case", str_prefix_cmp, "abcdef", "abc", 0},
        {"prefix case differs", str_prefix_cmp, "ABCdef", "abc", -1},
        {"empty prefix always matches", str_iprefix_cmp, "abc", "", 0},
        {"prefix without case", str_iprefix_cmp, "ABCdef", "abc", 0},
        {"natural numbers", str_num_cmp, "sh-2", "sh-10", -1},
        {"natural equal", str_num_cmp, "a10", "a10", 0},
        {"no number before a number", str_num_cmp, "a", "a1", -1},
        {"other stems by bytes", str_num_cmp, "b2", "a10", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign(c.compare(c.a, c.b)), c.expected) << c.name;
    EXPECT_EQ(str_ncmp("abc", "abd", 0), 1);
    EXPECT_EQ(str_incmp("abc", "xyz", 0), 0);
}

TEST(StrCopy, NeverWritesPastTheBufferAndAlwaysTerminates) {
    char buffer[8];
    err_clear();
    EXPECT_EQ(str_copy(nullptr, 8, "x"), ST_NO_DEST);
    EXPECT_EQ(err_last(), ST_NO_DEST);

    EXPECT_EQ(str_copy(buffer, sizeof buffer, "hello"), ST_OK);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(str_cat(buffer, sizeof buffer, "world"), ST_RANGE);
    EXPECT_STREQ(buffer, "hellowo");

    // A bounded copy of a text as long as the bound still ends in a terminator.
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(str_ncopy(buffer, sizeof buffer, "abcdef", 3), ST_OK);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(str_ncopy(buffer, sizeof buffer, nullptr, 3), ST_OK);
    EXPECT_STREQ(buffer, "");

    const char* text = "abcdef";
    EXPECT_EQ(str_copy_span(buffer, sizeof buffer, text, text + 2), ST_OK);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(str_copy_span(buffer, sizeof buffer, text + 2, text), ST_BAD_ARG);

    EXPECT_EQ(str_copy(buffer, sizeof buffer, "ab"), ST_OK);
    EXPECT_EQ(str_ncat(buffer, sizeof buffer, "cdef", 2), ST_OK);
    EXPECT_STREQ(buffer, "abcd");
}

TEST(StrDup, EmptyTextsAreStoredAsNull) {
    EXPECT_EQ(str_dup(""), nullptr);
    EXPECT_EQ(str_dup(nullptr), nullptr);
    Owned copy(str_dup("text"));
    EXPECT_STREQ(copy.text, "text");
    Owned part(str_ndup("abcdef", 3));
    EXPECT_STREQ(part.text, "abc");
    Owned grown(str_append_dup(str_dup("ab"), "cd"));
    EXPECT_STREQ(grown.text, "abcd");
}

TEST(StrSearch, FindsFromBothEndsAndWithoutCase) {
    const char* text = "one.two.one";
    EXPECT_EQ(str_rstr(text, "one"), text + 8);
    EXPECT_EQ(str_istr(text, "TWO"), text + 4);
    EXPECT_EQ(str_istr(text, ""), text);
    EXPECT_EQ(str_istr(text, "three"), nullptr);
    EXPECT_EQ(str_chr(nullptr, 'a'), nullptr);
    const char* empty = "";
    EXPECT_EQ(str_last(empty), empty);
    EXPECT_EQ(*str_last("abc"), 'c');
    EXPECT_EQ(str_count("aaaa", "aa"), 2);
}

// In-place line edits, one row per case.
TEST(StrEdit, LineEditing) {
    struct Case {
        const char* name;
        void (*edit)(char*);
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"squeeze", str_squeeze, "  a \tb  ", "a b"},
        {"squeeze drops high bytes", str_squeeze, "a\xE3x b", "ax b"},
        {"squeeze drops controls", str_squeeze,
         "a\x01"
         "b",
         "ab"},
        {"remove blanks", str_remove_blanks, " a\tb c ", "abc"},
        {"rtrim", str_rtrim, " a \t", " a"},
        {"ltrim", str_ltrim, " \ta ", "a "},
        {"trim zeros", str_trim_zeros, "3.14000", "3.14"},
        {"trim zeros keeps a digit", str_trim_zeros, "2.000", "2.0"},
        {"no point stays", str_trim_zeros, "10", "10"},
        {"point last stays", str_trim_zeros, "10.", "10."},
        {"no point keeps blanks", str_trim_zeros, "100 ", "100 "},
        {"int form", str_trim_zeros_int, "2.000", "2"},
        {"int form with fraction", str_trim_zeros_int, "2.500", "2.5"},
        {"point form", str_trim_zeros_point, "2.000", "2."},
        {"reverse", str_reverse, "abc", "cba"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        c.edit(text.data());
        EXPECT_STREQ(text.c_str(), c.out.c_str()) << c.name;
    }
    char upper[] = "ab\xE3z";
    EXPECT_EQ(str_upper(upper), ST_OK);
    EXPECT_STREQ(upper, "AB\xE3Z");
    EXPECT_EQ(str_upper(nullptr), ST_BAD_ARG);
}

TEST(StrExpandTabs, ExpandsToColumnsOfEightAndRefusesWhatDoesNotFit) {
    char out[16];
    EXPECT_EQ(str_expand_tabs_to(out, sizeof out, "a\tb"), 0);
    EXPECT_STREQ(out, "a       b");
    EXPECT_EQ(str_expand_tabs_to(out, 9, "a\tb"), 1);

    char line[32] = "\tx\t";
    EXPECT_EQ(str_expand_tabs(line, sizeof line), 0);
    EXPECT_STREQ(line, "        x");
    char tight[8] = "ab\tc";
    EXPECT_EQ(str_expand_tabs(tight, sizeof tight), 1);
    EXPECT_STREQ(tight, "ab\tc");
}

TEST(StrNumbers, StemsAndTrailingNumbers) {
    int64_t number = 0;
    EXPECT_EQ(str_num_suffix("layer12", &number), 5u);
    EXPECT_EQ(number, 12);
    char stem[16];
    int32_t value = 0;
    EXPECT_EQ(str_split_num("shape-7", stem, sizeof stem, &value), ST_OK);
    EXPECT_STREQ(stem, "shape");
    EXPECT_EQ(value, -7);
    EXPECT_EQ(u32_swap(0x11223344u), 0x44332211u);
    char list[8] = "";
    EXPECT_EQ(str_cat_sep(list, sizeof list, ",", "a"), 0);
    EXPECT_EQ(str_cat_sep(list, sizeof list, ",", "bc"), 0);
    EXPECT_STREQ(list, "a,bc");
    EXPECT_EQ(str_cat_sep(list, sizeof list, ",", "def"), 1);
}

} // namespace
