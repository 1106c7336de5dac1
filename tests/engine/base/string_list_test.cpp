#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> texts(const slist_t& list) {
    std::vector<std::string> out;
    for (const snode_t* node = list.head; node; node = node->next)
        out.emplace_back(node->text ? node->text : "(null)");
    return out;
}

class StringList : public ::testing::Test {
protected:
    void SetUp() override { slist_init(&list); }
    void TearDown() override { slist_clear(&list); }
    slist_t list{};
};

TEST_F(StringList, EmptyTextsAreNullNodesThatNoSearchFinds) {
    EXPECT_EQ(slist_append(&list, ""), ST_OK);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.head->text, nullptr);
    EXPECT_EQ(slist_find(&list, ""), nullptr);
    EXPECT_EQ(slist_append_n(&list, "abcdef", 3), ST_OK);
    EXPECT_STREQ(list.tail->text, "abc");
    EXPECT_NE(slist_find_nocase(&list, "ABC"), nullptr);
    EXPECT_EQ(slist_find(&list, "ABC"), nullptr);
    slist_remove(&list, "abc");
    EXPECT_EQ(list.count, 1);
}

TEST_F(StringList, JoinSplitSortCopy) {
    EXPECT_EQ(slist_append(&list, "a"), ST_OK);
    EXPECT_EQ(slist_append(&list, "b"), ST_OK);
    EXPECT_EQ(slist_joined_length(&list), 5);
    char* joined = slist_join(&list);
    EXPECT_STREQ(joined, "a\r\nb");
    mem_release(joined);

    slist_t pieces{};
    slist_split(&pieces, "one");
    EXPECT_EQ(texts(pieces), (std::vector<std::string>{"one"}));
    slist_clear(&pieces);
    slist_split(&pieces, "x\r\ny\r\n");
    EXPECT_EQ(texts(pieces), (std::vector<std::string>{"x", "y", "(null)"}));
    slist_clear(&pieces);

    slist_reset(&list);
    for (const char* name : {"layer10", "layer2", "top", "layer1"})
        EXPECT_EQ(slist_append(&list, name), ST_OK);
    slist_sort(&list);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"layer1", "layer2", "layer10", "top"}));
    EXPECT_EQ(list.tail->next, nullptr);

    slist_t copy{};
    EXPECT_EQ(slist_copy_from(list, &copy), ST_OK);
    EXPECT_EQ(slist_equal(&list, &copy), 1);
    slist_remove(&copy, "top");
    EXPECT_EQ(slist_equal(&list, &copy), 0);
    EXPECT_EQ(slist_equal(nullptr, nullptr), 1);
    slist_clear(&copy);
}

TEST(StringListIndex, UniqueTextsAndNaturalIndex) {
    slist_ix_t list{};
    slist_ix_init(&list);
    for (const char* name : {"d10", "d9", "d10", "d1"})
        EXPECT_EQ(slist_ix_add_unique(&list, name), ST_OK);
    EXPECT_EQ(list.count, 3);
    slist_ix_build_index(&list);
    ASSERT_NE(list.index, nullptr);
    EXPECT_STREQ(list.index[0]->text, "d1");
    EXPECT_STREQ(list.index[2]->text, "d10");
    slist_ix_remove(&list, "d1");
    EXPECT_STREQ(list.index[0]->text, "d9");
    slist_ix_free(&list);
}

TEST(Selection, NumbersRangesAndPrefixes) {
    const struct {
        const char* text;
        std::vector<int32_t> in;
        std::vector<int32_t> out;
    } cases[] = {
        {"*", {-5, 0, 999}, {}},
        {"", {}, {0, 1}},
        {"2,4 6-8", {2, 4, 6, 7, 8}, {5, 9, 3}},
        {"1-3,7 10", {1, 2, 3, 7, 10}, {4, 8}},
        {"L2-L5", {2, 5}, {1, 6}},
        {"5-3", {3, 4, 5}, {2}},
        {"-4", {-4}, {-3, 4}},
        {"3-", {0, 3}, {4}},
        {"abc", {0}, {1}},
    };
    for (const auto& c : cases) {
        for (int32_t n : c.in)
            EXPECT_EQ(sel_contains(c.text, n), 1) << c.text << " " << n;
        for (int32_t n : c.out)
            EXPECT_EQ(sel_contains(c.text, n), 0) << c.text << " " << n;
    }
    EXPECT_EQ(sel_contains(nullptr, 1), ST_BAD_ARG);
    int32_t lo = 9;
    int32_t hi = 9;
    EXPECT_EQ(sel_item_range("", &lo, &hi), ST_BAD_ARG);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
}

TEST(TextChoice, PickAndMap) {
    EXPECT_STREQ(txt_pick_equal("EIA", {"ASCII", "EBCDIC", "EIA", "ISO"}), "EIA");
    EXPECT_EQ(txt_pick_equal("eia", {"ASCII", "EIA"}), nullptr);
    EXPECT_STREQ(txt_pick_prefix("%Code ASCII", {"%Mode", "%Code"}), "%Code");
    EXPECT_STREQ(txt_pick_contained("x=ISO;", {"EIA", "ISO"}), "ISO");
    EXPECT_EQ(txt_map_equal("ISO", -1, {{"ASCII", 1}, {"EBCDIC", 2}, {"ISO", 3}}), 3);
    EXPECT_EQ(txt_map_equal("UTF", -1, {{"ASCII", 1}}), -1);
    EXPECT_EQ(txt_map_equal(nullptr, -1, {{"ASCII", 1}}), 0);
    EXPECT_EQ(txt_map_nocase("ebcdic", -1, {{"ASCII", 1}, {"EBCDIC", 2}}), 2);
    EXPECT_EQ(txt_map_prefix("EIA-274", -1, {{"EIA", 4}}), 4);
}

} // namespace
