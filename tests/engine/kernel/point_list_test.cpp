/*
 * Checks a doubly linked point list that supports two ways of removal and a sorted index over its
 * nodes. A node can be flagged as removed, which leaves it linked but hidden from traversal and
 * copying, or it can be unlinked outright. The fixture initialises the list before each test and
 * frees it afterwards, even when an assertion ends the test early.
 */
#include "engine/kernel/point_list.h"

#include <gtest/gtest.h>

namespace {

class PointList : public ::testing::Test {
protected:
    void SetUp() override { ptlist_init(&list_); }
    void TearDown() override { ptlist_free(&list_); }
    ptlist_t list_{};
};

TEST_F(PointList, RemovedNodesAreSkippedAndNotCopied) {
    EXPECT_EQ(0, ptlist_add(&list_, 1, 1));
    EXPECT_EQ(0, ptlist_add(&list_, 2, 2));
    EXPECT_EQ(0, ptlist_add(&list_, 3, 3));
    // Sets just the flag; the node stays in the chain, so ptlist_next has to step over it.
    list_.head->next->removed = 1;
    const ptlnode_t* first = ptlist_first(&list_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 1.0);
    EXPECT_EQ(ptlist_next(first)->x, 3.0);
    EXPECT_EQ(ptlist_next(ptlist_next(first)), nullptr);
    ptlist_t copy;
    ptlist_copy(list_, &copy);
    EXPECT_EQ(copy.count, 2);
    EXPECT_EQ(copy.tail->x, 3.0);
    ptlist_free(&copy);
}

TEST_F(PointList, RemoveUnlinksAtEitherEnd) {
    EXPECT_EQ(0, ptlist_add(&list_, 1, 0));
    EXPECT_EQ(0, ptlist_add(&list_, 2, 0));
    EXPECT_EQ(0, ptlist_add(&list_, 3, 0));
    ptlist_remove(&list_, list_.head);
    ptlist_remove(&list_, list_.tail);
    ASSERT_EQ(list_.count, 1);
    // With one node left, head and tail must both name it, and its link to the old head must be
    // gone.
    EXPECT_EQ(list_.head, list_.tail);
    EXPECT_EQ(list_.head->x, 2.0);
    EXPECT_EQ(list_.head->prev, nullptr);
}

TEST_F(PointList, IndexSortsByXThenY) {
    EXPECT_EQ(0, ptlist_add(&list_, 2, 0));
    EXPECT_EQ(0, ptlist_add(&list_, 1, 5));
    EXPECT_EQ(0, ptlist_add(&list_, 1 + 5e-11, -5)); // equal x within 1e-10: ordered by y
    ASSERT_EQ(ptlist_sort_index(&list_), 0);
    EXPECT_EQ(list_.index[0]->y, -5.0);
    EXPECT_EQ(list_.index[1]->y, 5.0);
    EXPECT_EQ(list_.index[2]->x, 2.0);
    int32_t ok = 0;
    ptlist_ok(&ok);
    EXPECT_EQ(ok, 1);
}

TEST(PointListNull, NullListsAreHarmless) {
    // Adding to a null list returns 0, the same status as a successful add.
    EXPECT_EQ(ptlist_add(nullptr, 1, 1), 0);
    EXPECT_EQ(ptlist_first(nullptr), nullptr);
    ptlist_free(nullptr);
    EXPECT_EQ(ptlist_sort_index(nullptr), 0);
}

} // namespace
