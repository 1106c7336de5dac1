// The engine-wide value pool, integer lists and the integer comparisons.

#include "engine/base/status.h"
#include "engine/base/system.h"
#include "engine/element/value_pool.h"

#include <gtest/gtest.h>

namespace {

// The pool outlives a single test, so it is emptied before and after each one; otherwise block
// counts would include what earlier tests took.
class GPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ival_gpool_free(); }
    void TearDown() override { ival_gpool_free(); }
};

TEST_F(GPoolTest, RequestsThatDoNotFitOpenANewBlock) {
    int32_t* a = ival_gpool_take(60000);
    // A block holds 100000 values, so after 60000 this request does not fit and starts the second.
    int32_t* b = ival_gpool_take(50000);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ival_gpool_blocks(), 2) << "the 40000 left in the first block stay unused";
    int32_t* c = ival_gpool_take(50000);
    EXPECT_EQ(c, b + 50000) << "the second block still has room";
    // The last value of b and the first of c are neighbours; writing both shows that the two
    // ranges do not overlap.
    b[49999] = 7;
    c[0] = 8;
    EXPECT_EQ(b[49999], 7);
    EXPECT_EQ(ival_gpool_blocks(), 2);
}

TEST_F(GPoolTest, LargeRequestsGetABlockOfTheirOwnSize) {
    int32_t* big = ival_gpool_take(150000);
    ASSERT_NE(big, nullptr);
    big[149999] = 1; // the sanitizer build checks the block really holds 150000 values
    EXPECT_NE(ival_gpool_take(1), nullptr);
    EXPECT_EQ(ival_gpool_blocks(), 2) << "the own-size block is full";
    // Asking for nothing yields null, so null alone does not mean that memory ran out.
    EXPECT_EQ(ival_gpool_take(0), nullptr);
}

TEST(IList, AddAppendsAZeroedNode) {
    ilist_t list;
    ilist_init(&list);
    // A first value makes the add below append to a list that is not empty.
    EXPECT_EQ(ilist_push(&list, 5), ST_OK);
    inode_t* n = nullptr;
    EXPECT_EQ(ilist_add(&list, &n), ST_OK);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->value, 0);
    EXPECT_EQ(list.tail, n);
    EXPECT_EQ(list.count, 2);
    ilist_free(&list);
}

TEST(IntCmp, AscendingAndDescendingForTheCheckedSort) {
    int32_t v[3] = {3, 1, 2};
    sys_sort(v, 3, sizeof v[0], int_cmp_desc);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 1);
    // The input is now 3, 2, 1, so the ascending order has to reverse it.
    sys_sort(v, 3, sizeof v[0], int_cmp_asc);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[2], 3);
}

} // namespace
