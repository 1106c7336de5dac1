/*
 * Checks the two-list hole table and the operations on its lists: searching by code or size,
 * taking the lowest free code, sorting, comparing and copying. Most tests fill lists through
 * add_codes, which ties each entry's size to its code, so one set of codes serves both kinds of
 * search. A search that finds nothing still returns ST_OK and reports the miss through a null
 * entry. Each table is initialised before use and terminated after it, and its two lists are
 * searched and compared separately.
 */
#include "engine/element/ctab.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The size is a tenth of the code, so code 12 can also be found as size 1.2. ASSERT_EQ needs a
// void function and leaves only this helper when it fails, not the calling test.
void add_codes(ctab_list_t* list, const std::vector<int32_t>& codes) {
    for (int32_t code : codes) {
        dhole_t h;
        dhole_init(&h);
        h.size_x = code * 0.1;
        ASSERT_EQ(dhole_list_add(list, code, &h, nullptr), ST_OK);
    }
}

// The name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores.
struct FreeCodeCase {
    const char* name;
    std::vector<int32_t> codes;
    int32_t expected;
};

class CtabFreeCode : public ::testing::TestWithParam<FreeCodeCase> {};

// The answer depends on which codes are present, not on their order or number: {0, 1, 1, 2} gives
// 3, since zero, negative codes and repeats take no place in the count from 1.
TEST_P(CtabFreeCode, LowestUnusedCodeFromOne) {
    ctab_list_t list;
    ctab_list_init(&list);
    add_codes(&list, GetParam().codes);
    int32_t code = -1;
    ASSERT_EQ(ctab_list_free_code(&list, &code), ST_OK);
    EXPECT_EQ(code, GetParam().expected);
    ctab_list_clear(&list);
}

INSTANTIATE_TEST_SUITE_P(Cases, CtabFreeCode,
                         ::testing::Values(FreeCodeCase{"Gap", {1, 2, 4}, 3},
                                           FreeCodeCase{"OneMissing", {2, 3}, 1},
                                           FreeCodeCase{"ZeroAndRepeats", {0, 1, 1, 2}, 3},
                                           FreeCodeCase{"Empty", {}, 1},
                                           FreeCodeCase{"Unordered", {3, 1, 2}, 4},
                                           FreeCodeCase{"Negatives", {-5, 1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two tables are kept so that comparing and copying have a second side; both start empty for each
// test.
class CtabTable : public ::testing::Test {
protected:
    void SetUp() override {
        ctab_init(&a_);
        ctab_init(&b_);
    }
    void TearDown() override {
        ctab_term(&a_);
        ctab_term(&b_);
    }
    ctab_t a_;
    ctab_t b_;
};

TEST_F(CtabTable, ListAccessorsAndCodeSearch) {
    EXPECT_EQ(ctab_list0(&a_), &a_.list0);
    EXPECT_EQ(ctab_list1(&a_), &a_.list1);
    EXPECT_EQ(ctab_list(&a_, 0), &a_.list0);
    // Any index other than 0 shown here, even 7, selects list1.
    EXPECT_EQ(ctab_list(&a_, 7), &a_.list1);
    EXPECT_EQ(ctab_list(nullptr, 1), nullptr);
    EXPECT_EQ(ctab_list0(nullptr), nullptr);

    add_codes(&a_.list1, {10, 12, 14});
    add_codes(&a_.list0, {12});
    ctab_entry_t* out = nullptr;
    ASSERT_EQ(ctab_find_code1(&a_, 12, &out), ST_OK);
    ASSERT_NE(out, nullptr);
    // Code 12 is in both lists, so comparing node addresses proves which list was searched.
    EXPECT_EQ(out, a_.list1.head->next);
    ASSERT_EQ(ctab_find_code0(&a_, 12, &out), ST_OK);
    EXPECT_EQ(out, a_.list0.head);
    ASSERT_EQ(ctab_find_code(&a_, 1, 13, &out), ST_OK);
    EXPECT_EQ(out, nullptr);

    // A non-null marker is needed here, since a null out could not show whether the call had
    // written to it.
    ctab_entry_t sentinel{};
    out = &sentinel;
    ASSERT_EQ(ctab_find_code1(nullptr, 12, &out), ST_OK);
    EXPECT_EQ(out, &sentinel); // a null table leaves out as it was
    EXPECT_EQ(ctab_find_code1(&a_, 12, nullptr), ST_BAD_ARG);
}

TEST_F(CtabTable, ValueSearchesNeverAdd) {
    add_codes(&a_.list1, {10, 12});
    ctab_entry_t* out = nullptr;
    // 12 * 0.1 is not exactly 1.2 in binary, so the size search has to work with a tolerance; the
    // offset of 5e-7 lies within it.
    ASSERT_EQ(ctab_find_value1(&a_, 1.2 + 5e-7, &out), ST_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->id, 12);
    ASSERT_EQ(ctab_find_value0(&a_, 1.2, &out), ST_OK);
    EXPECT_EQ(out, nullptr);
    // Despite its name this call adds nothing on a miss: out is null and the count stays at 2.
    ASSERT_EQ(ctab_find_value_new(&a_, 1, 3.3, &out), ST_OK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(a_.list1.count, 2);
    EXPECT_EQ(ctab_find_value(&a_, 1, 1.0, nullptr), ST_BAD_ARG);
}

TEST_F(CtabTable, GetFindsOrAppends) {
    add_codes(&a_.list1, {3});
    ctab_entry_t* out = nullptr;
    ASSERT_EQ(ctab_get(&a_, 1, 3, &out), ST_OK);
    EXPECT_EQ(out, a_.list1.head);
    // A missing code is appended with default hole values, so the list grows from {3} to {3, 8};
    // the lowest free code is then still 1.
    ASSERT_EQ(ctab_list_get(&a_.list1, 8, &out), ST_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->id, 8);
    EXPECT_EQ(out->hole.count_a, 1); // the entry's defaults
    EXPECT_EQ(out->hole.value_b, DHOLE_NOT_SET);
    EXPECT_EQ(a_.list1.count, 2);
    int32_t code = 0;
    ASSERT_EQ(ctab_free_code(&a_, 1, &code), ST_OK);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ctab_list_get(nullptr, 8, &out), ST_BAD_ARG);
    EXPECT_EQ(ctab_list_free_code(nullptr, &code), ST_BAD_ARG);
    EXPECT_EQ(ctab_list_free_code(&a_.list1, nullptr), ST_BAD_ARG);
}

TEST_F(CtabTable, SortOrdersTheViewByCode) {
    ASSERT_EQ(ctab_list_sort(&a_.list1), ST_OK); // empty: left as it is
    EXPECT_EQ(a_.list1.index, nullptr);
    add_codes(&a_.list1, {5, -2, 9, 0});
    ASSERT_EQ(ctab_list_sort(&a_.list1), ST_OK);
    ASSERT_NE(a_.list1.index, nullptr);
    // index is an array of count node pointers ordered by id. Sorting builds this view and leaves
    // the links between nodes alone.
    std::vector<int32_t> sorted;
    for (int32_t i = 0; i < a_.list1.count; ++i)
        sorted.push_back(a_.list1.index[i]->id);
    EXPECT_EQ(sorted, (std::vector<int32_t>{-2, 0, 5, 9}));
    EXPECT_EQ(a_.list1.head->id, 5); // the list keeps its order
    EXPECT_EQ(ctab_list_sort(nullptr), ST_OK);
}

TEST_F(CtabTable, ListsEqualWhateverTheirOrder) {
    add_codes(&a_.list1, {1, 2, 3});
    add_codes(&b_.list1, {3, 1, 2});
    EXPECT_EQ(ctab_list_equal(&a_.list1, &b_.list1), 1);
    EXPECT_EQ(ctab_list_equal(&a_.list0, &b_.list0), 1); // both empty
    // The first node of b_ holds code 3, so its size goes from 0.3 to 1.3 while the codes still
    // match; equal codes alone are not enough.
    b_.list1.head->hole.size_x += 1.0;
    EXPECT_EQ(ctab_list_equal(&a_.list1, &b_.list1), 0);
    add_codes(&b_.list0, {1});
    EXPECT_EQ(ctab_list_equal(&a_.list0, &b_.list0), 0); // counts differ
}

TEST_F(CtabTable, TablesCompareNameAndBothLists) {
    add_codes(&a_.list1, {1, 2});
    add_codes(&b_.list1, {2, 1});
    a_.name = str_dup("drills");
    b_.name = str_dup("drills");
    EXPECT_EQ(ctab_equal(&a_, &b_), 1);
    // One extra entry in list0 is enough to make the tables differ, and adding the same entry to
    // a_ makes them equal again.
    add_codes(&b_.list0, {4});
    EXPECT_EQ(ctab_equal(&a_, &b_), 0);
    add_codes(&a_.list0, {4});
    EXPECT_EQ(ctab_equal(&a_, &b_), 1);
    // Assigning a new pointer frees nothing, so the old name is released first.
    mem_release(b_.name);
    b_.name = str_dup("routes");
    EXPECT_EQ(ctab_equal(&a_, &b_), 0);
}

TEST_F(CtabTable, FillCopiesAChainOfEntries) {
    dhole_t h;
    ASSERT_EQ(dhole_set(0, DHOLE_SLOT_SQUARE, 2, 1, 3, 0.5, "T", 1, 3, 2, 4, &h), ST_OK);
    ASSERT_EQ(dhole_list_add(&a_.list1, 6, &h, nullptr), ST_OK);
    add_codes(&a_.list1, {7});
    // The source record is released before the copy is made, which shows that the list entry does
    // not lean on its text.
    dhole_term(&h);
    // The source is given as a first node, not as a list, and the copy follows the chain from
    // there; a null node is an empty chain and adds nothing.
    ASSERT_EQ(ctab_list_fill(a_.list1.head, &b_.list1), ST_OK);
    ASSERT_EQ(b_.list1.count, 2);
    EXPECT_EQ(ctab_list_equal(&a_.list1, &b_.list1), 1);
    EXPECT_NE(b_.list1.head->hole.text, a_.list1.head->hole.text); // own copies
    EXPECT_STREQ(b_.list1.head->hole.text, "T");
    EXPECT_EQ(ctab_list_fill(nullptr, &b_.list0), ST_OK);
    EXPECT_EQ(b_.list0.count, 0);
}

} // namespace
