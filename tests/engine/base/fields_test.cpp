#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> words_of(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (int32_t i = 0; i < fld_word_count(text); ++i) {
        EXPECT_EQ(fld_word(text, i, &word), ST_OK);
        words.push_back(word);
    }
    return words;
}

TEST(FldWord, BlanksQuotesAndDoubledQuotes) {
    using Words = std::vector<std::string>;
    const struct {
        const char* text;
        Words words;
    } cases[] = {
        {"a  b", {"a", "b"}},       {"   \t ", {}},        {"\"x \"\"y\"\" z\"", {"x \"y\" z"}},
        {"ab\"cd\"", {"ab", "cd"}}, {"\"\" x", {"", "x"}}, {"\"open end", {"\"open end"}},
        {"\"a\"b", {"a", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(words_of(c.text), c.words) << c.text;
        EXPECT_EQ(fld_words(c.text), c.words) << c.text;
    }

    std::string word = "kept";
    EXPECT_EQ(fld_word("   ", 0, &word), ST_BAD_ARG);
    EXPECT_EQ(word, "");
    word = "kept";
    EXPECT_EQ(fld_word_keep("a", 3, &word), ST_BAD_ARG);
    EXPECT_EQ(word, "kept");
    EXPECT_EQ(fld_word_dup("\"\" x", 0), nullptr);
}

TEST(FldWord, TypedReaders) {
    int32_t number = 7;
    EXPECT_EQ(fld_word_int("a 12 x", 1, &number), ST_OK);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(fld_word_int("a 12 x", 2, &number), ST_OK);
    EXPECT_EQ(number, 0);
    number = 7;
    EXPECT_EQ(fld_word_int_keep("a 12 x", 2, &number), ST_OK);
    EXPECT_EQ(number, 7);
    double real = 1.0;
    EXPECT_EQ(fld_word_real("1.5 -2e3", 1, &real), ST_OK);
    EXPECT_EQ(real, -2000.0);
    EXPECT_EQ(fld_word_real("1.5", 4, &real), ST_BAD_ARG);
    EXPECT_EQ(real, 0.0);

    const struct {
        const char* word;
        int32_t value;
    } yesno[] = {{"YES", 0}, {"NO", 1}, {"maybe", -1}};
    for (const auto& c : yesno) {
        int32_t value = 5;
        EXPECT_EQ(fld_word_yesno(c.word, 0, &value), ST_OK);
        EXPECT_EQ(value, c.value) << c.word;
    }
}

TEST(FldItem, SeparatedItems) {
    using Items = std::vector<std::string>;
    const struct {
        const char* text;
        Items items;
    } cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {"", {}},
        {",", {""}},
        {"\"a,b\"", {"\"a", "b\""}},
        {"\"q\",b", {"q", "b"}},
    };
    for (const auto& c : cases) {
        // Counting, reading all at once and reading item by item agree.
        EXPECT_EQ(fld_item_count(c.text, ','), static_cast<int32_t>(c.items.size())) << c.text;
        EXPECT_EQ(fld_items(c.text, ','), c.items) << c.text;
        std::string item;
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(fld_item(c.text, ',', static_cast<int32_t>(i), &item), ST_OK) << c.text;
            EXPECT_EQ(item, c.items[i]) << c.text;
        }
    }
    EXPECT_EQ(fld_item_count(nullptr, ','), 0);
    EXPECT_TRUE(fld_items(nullptr, ',').empty());
    EXPECT_TRUE(fld_words(nullptr).empty());

    std::string item;
    EXPECT_EQ(fld_item("2024|01|31", '|', 1, &item), ST_OK);
    EXPECT_EQ(item, "01");
    EXPECT_EQ(fld_item("2024|01|31", '|', 3, &item), ST_BAD_ARG);
    EXPECT_EQ(item, "");
    EXPECT_EQ(fld_item("x,\"q\"\"r\",y", ',', 1, &item), ST_OK);
    EXPECT_EQ(item, "q\"\"r"); // doubled quotes stay doubled in items

    int32_t value = 9;
    EXPECT_EQ(fld_item_int_keep("1,x", ',', 1, &value), ST_OK);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(fld_item_int("1,x", ',', 1, &value), ST_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(fld_item_total("a,b c d,e,f", ','), 6);

    char* dup = fld_item_dup("a,b  ,c", ',', 1);
    EXPECT_STREQ(dup, "b");
    mem_release(dup);
}

TEST(FldQuote, QuotedTextsReadBackAsOneWord) {
    const char* plain = "plain";
    EXPECT_EQ(fld_quote(plain), plain);
    const char* texts[] = {"two words", "say \"hi\"", "", "tab\there", "\"\""};
    for (const char* text : texts) {
        const char* quoted = fld_quote(text);
        EXPECT_EQ(fld_word_count(quoted), 1) << quoted;
        std::string back;
        EXPECT_EQ(fld_word(quoted, 0, &back), ST_OK);
        EXPECT_EQ(back, text);
    }
    EXPECT_STREQ(fld_quote(nullptr), "\"\"");
    EXPECT_STREQ(fld_quote("a b"), "\"a b\"");
}

TEST(FldQuote, TheSixtyFifthCopyReusesTheFirstSlot) {
    fld_quote_free_all();
    const char* first = fld_quote("slot 0");
    for (int i = 1; i < 64; ++i)
        fld_quote("slot n");
    EXPECT_STREQ(first, "\"slot 0\""); // still alive after 63 further copies
    fld_quote("slot 64");
    fld_quote_free_all();
}

TEST(FldText, ReplaceAndWordPairs) {
    std::string out;
    EXPECT_EQ(txt_replace_all("a-b-c", "-", "+", &out), 5);
    EXPECT_EQ(out, "a+b+c");
    EXPECT_EQ(txt_replace_all_nocase("Layer LAYER", "layer", "L", &out), 3);
    EXPECT_EQ(out, "L L");
    char text[] = "aXbXXc";
    txt_remove_all(text, "X");
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(fld_onoff_parse("ON"), 1);
    EXPECT_EQ(fld_inout_parse("out"), 1);
    EXPECT_EQ(fld_yesno_parse(nullptr), -1);
    EXPECT_STREQ(fld_onoff_text(0), "off");
    EXPECT_STREQ(fld_yesno_text(3), "none");
}

} // namespace
