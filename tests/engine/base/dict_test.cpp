#include "engine/base/dict.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> visited;
void remember(const char* key) {
    visited.emplace_back(key ? key : "(null)");
}

class Dict : public ::testing::Test {
protected:
    void TearDown() override { dict_free(&root); }
    dict_node_t* root = nullptr;
};

TEST_F(Dict, FirstValueWins) {
    int first = 1;
    int second = 2;
    EXPECT_EQ(dict_put(&root, "key", &first), 0);
    EXPECT_EQ(dict_put(&root, "key", &second), 1);
    EXPECT_EQ(dict_get(root, "key"), &first);
    EXPECT_EQ(dict_has(root, "KEY"), 0);
    EXPECT_EQ(dict_get(root, "other"), nullptr);
    EXPECT_STREQ(dict_key_of(root, &first), "key");
}

TEST_F(Dict, UpperAndIntegerKeys) {
    int value = 3;
    dict_put_upper(&root, "Gerber", &value);
    EXPECT_EQ(dict_get_upper(root, "GERBER"), &value);
    EXPECT_EQ(dict_has(root, "GERBER"), 1);
    dict_add_int(&root, 42);
    EXPECT_EQ(dict_has_int(root, 42), 1);
    EXPECT_EQ(dict_has(root, "42"), 1);
}

TEST_F(Dict, EmptyKeysAreNeverFound) {
    EXPECT_EQ(dict_add(&root, ""), 0);
    EXPECT_EQ(dict_has(root, ""), 0);
    EXPECT_EQ(dict_add(&root, ""), 0); // a further node
}

TEST_F(Dict, SortedKeysMakeADeepTreeThatStillWorksAndFrees) {
    for (int i = 0; i < 20000; ++i)
        dict_add_int(&root, 100000 + i);
    EXPECT_EQ(dict_has_int(root, 119999), 1);
    visited.clear();
    dict_walk(root, remember);
    EXPECT_EQ(visited.size(), 20000u);
}

TEST_F(Dict, SortedWalkInTheGivenOrder) {
    for (const char* key : {"b", "c", "a"})
        dict_add(&root, key);
    visited.clear();
    EXPECT_EQ(dict_walk_sorted(root, remember, nullptr), 0);
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_STREQ(dict_intern(&root, "b"), dict_intern(&root, "b"));
}

TEST_F(Dict, KeysIntoAStringListInNaturalOrder) {
    for (const char* key : {"d10", "d9", "top"})
        dict_add(&root, key);
    slist_t list{};
    ASSERT_EQ(slist_append(&list, "stale"), ST_OK);
    EXPECT_EQ(dict_to_slist(root, &list), 0);
    std::vector<std::string> keys;
    for (const snode_t* node = list.head; node; node = node->next)
        keys.emplace_back(node->text);
    EXPECT_EQ(keys, (std::vector<std::string>{"d9", "d10", "top"}));
    slist_clear(&list);
    EXPECT_EQ(dict_to_slist(nullptr, &list), ST_BAD_ARG);
}

} // namespace
