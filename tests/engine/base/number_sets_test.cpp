/*
 * Checks the small integer containers and helpers: sets, merged labels, range texts, permutations,
 * factorials and linked lists. Most calls return a status and hand their result back through a
 * pointer, so the tests check both. Each container is initialised or created before use and
 * cleared or freed by the test that made it.
 */
#include "engine/base/number_sets.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The answer is the smallest number from start upwards that the set lacks. Order, duplicates and
// values below start do not matter: from 5, the set 1, 2, 3, 5 gives 6, and from 1, the set -4, 7
// gives 1.
TEST(NumberSet, LowestFreeNumber) {
    const struct {
        std::vector<int32_t> values;
        int32_t start;
        int32_t lowest;
    } cases[] = {
        {{1, 2, 3, 5}, 1, 4},
        {{1, 2, 3, 5}, 5, 6},
        {{}, 1, 1},
        {{3, 1, 1, 2, 2}, 1, 4},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}, 0, 12},
        {{-4, 7}, 1, 1},
    };
    for (const auto& c : cases) {
        iset_t* set = nullptr;
        ASSERT_EQ(iset_new(&set), ST_OK);
        for (int32_t v : c.values)
            EXPECT_EQ(iset_add(set, v), ST_OK);
        // No case expects -1, so a result that was never written shows up.
        int32_t lowest = -1;
        EXPECT_EQ(iset_lowest_free(set, c.start, &lowest), ST_OK);
        EXPECT_EQ(lowest, c.lowest) << c.start;
        EXPECT_EQ(iset_free(set), ST_OK);
    }
}

TEST(Labels, UnionKeepsTheSmallerId) {
    label_set_t set;
    label_set_init(&set);
    label_t* a = nullptr;
    label_t* b = nullptr;
    // Merging two null labels makes one new label, and both pointers then name it.
    ASSERT_EQ(label_merge(&set, &a, &b), ST_OK);
    EXPECT_EQ(a, b);
    EXPECT_EQ(label_id(a), 0);

    label_t* one = label_for_id(&set, 1);
    label_t* three = label_for_id(&set, 3);
    // Asking for id 3 moves the next free id past it.
    EXPECT_EQ(set.next_id, 4);
    // The larger id is passed first and still ends up below the smaller one, so the order of the
    // arguments does not choose the root.
    ASSERT_EQ(label_merge(&set, &three, &one), ST_OK);
    EXPECT_EQ(three->parent, one);
    EXPECT_EQ(label_id(three), 1);
    EXPECT_EQ(label_id(one), 1);
    EXPECT_EQ(label_id(nullptr), -1);
    label_t* empty = nullptr;
    // A null label takes on the other one; no new label is made.
    EXPECT_EQ(label_merge(&set, &empty, &three), ST_OK);
    EXPECT_EQ(empty, three);

    label_mark(three);
    // The mark was set through three and is seen through one, as both belong to the same root.
    EXPECT_EQ(label_is_marked(one), 1);
    label_set_compact(&set);
    EXPECT_EQ(set.next_id, 2); // roots 0 and 1 remain
    EXPECT_EQ(three->id, 1);
    label_set_clear(&set);
    EXPECT_EQ(set.count, 0);
}

TEST(RangeTexts, JoinAndParse) {
    // The texts are compared exactly. Joining 1,5-6 with 2-4,9 merges the touching ranges 2-4 and
    // 5-6 into 2-6, while the single 1 stays an item of its own.
    const struct {
        const char* a;
        const char* b;
        const char* joined;
    } cases[] = {{"1-3", "4,7", "1-4,7"}, {"5", "9", "5-5,9-9"}, {"1,5-6", "2-4,9", "1,2-6,9"},
                 {"", "3", "3"},          {"3", "", "3"},        {"8-9", "6-8", "6-9"}};
    for (const auto& c : cases) {
        std::string a = c.a;
        range_text_join(&a, c.b);
        EXPECT_EQ(a, c.joined) << c.a << " + " << c.b;
    }
    std::string ranges;
    EXPECT_EQ(range_text_from_list("3,1,,2,7", 64, &ranges), ST_OK);
    // The empty item between the two commas counts as 0, which is why the range starts there.
    EXPECT_EQ(ranges, "0-3,7");

    ilist_t values;
    ilist_init(&values);
    // A sign starts the next number, so the minus here makes -3 and does not mean a range.
    EXPECT_EQ(int_list_parse_signed("10-3+4", &values), ST_OK);
    std::vector<int32_t> read;
    for (const inode_t* n = values.head; n; n = n->next)
        read.push_back(n->value);
    EXPECT_EQ(read, (std::vector<int32_t>{10, -3, 4}));
    ilist_free(&values);
}

TEST(IntegerHelpers, PermutationsAndFactorials) {
    int32_t permutation[3];
    ASSERT_EQ(int_permutation(3, 3, permutation), ST_OK);
    // Counted from 0, the orders of 0, 1, 2 run 012, 021, 102, 120, so number 3 is 1, 2, 0.
    EXPECT_EQ(std::vector<int32_t>(permutation, permutation + 3), (std::vector<int32_t>{1, 2, 0}));
    int32_t f = 0;
    EXPECT_EQ(int_factorial(5, &f), ST_OK);
    EXPECT_EQ(f, 120);
    EXPECT_EQ(int_factorial(0, &f), ST_OK);
    EXPECT_EQ(f, 1);
    // 12! is 479001600 and still fits 32 signed bits; 13! is 6227020800 and does not.
    EXPECT_EQ(int_factorial(13, &f), ST_RANGE);
}

TEST(Lists, KeyedRecordsPairsAndIntegers) {
    keyrec_list_t records;
    keyrec_list_init(&records);
    // keyrec_get adds a record when the key is new and otherwise returns the one there, so key 5
    // is asked for twice but counted once. keyrec_find only looks.
    keyrec_get(&records, 5)->values[0] = 50;
    keyrec_get(&records, 2);
    EXPECT_EQ(keyrec_get(&records, 5)->values[0], 50);
    EXPECT_EQ(records.count, 2);
    keyrec_list_sort(&records);
    EXPECT_EQ(records.head->key, 2);
    EXPECT_EQ(keyrec_find(&records, 9), nullptr);
    keyrec_list_clear(&records);

    ipair_list_t pairs;
    EXPECT_EQ(ipair_list_init(&pairs), ST_OK);
    EXPECT_EQ(ipair_list_add(&pairs, 1, 2), ST_OK);
    ipair_list_t copy;
    EXPECT_EQ(ipair_list_init(&copy), ST_OK);
    EXPECT_EQ(ipair_list_assign(&copy, pairs), ST_OK);
    EXPECT_EQ(copy.count, 1);
    EXPECT_EQ(copy.head->b, 2);
    EXPECT_EQ(ipair_list_clear(&pairs), ST_OK);
    EXPECT_EQ(ipair_list_clear(&copy), ST_OK);

    ilist_t list;
    ilist_init(&list);
    for (int32_t v : {3, 1, 3, 2})
        EXPECT_EQ(ilist_add_unique(&list, v), ST_OK);
    ilist_sort(&list);
    // The second 3 was accepted with ST_OK but not stored.
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.head->value, 1);
    // The sort has to move the tail as well as the head.
    EXPECT_EQ(list.tail->value, 3);
    ilist_free(&list);
}

} // namespace
