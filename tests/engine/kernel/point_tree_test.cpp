#include "engine/kernel/point_tree.h"

#include <gtest/gtest.h>

namespace {

class PointTree : public ::testing::Test {
protected:
    void TearDown() override { pttree_free(&root_); }
    pttree_node_t* root_ = nullptr;
};

TEST_F(PointTree, CoincidingPointsAreFoundNotAdded) {
    const pt_t a{1, 1};
    const pt_t b{1 + 5e-11, 1 - 5e-11};
    int tag = 0;
    EXPECT_EQ(pttree_add(&root_, &a, &tag), 0);
    EXPECT_EQ(pttree_add(&root_, &b, nullptr), 1);
    EXPECT_EQ(root_->above, nullptr);
    EXPECT_EQ(root_->below, nullptr);
    pttree_node_t* found = pttree_find(root_, &b);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->user, &tag);
    EXPECT_EQ(found->key, &a);
}

TEST_F(PointTree, OrderedByXThenY) {
    const pt_t pts[] = {{0, 0}, {1, 5}, {1, -5}, {2, 0}};
    for (const pt_t& p : pts)
        EXPECT_EQ(0, pttree_add0(&root_, &p));
    // (1, 5) and (1, -5) agree in x and are ordered by y alone.
    ASSERT_NE(root_->above, nullptr);
    EXPECT_EQ(root_->above->key, &pts[1]);
    EXPECT_EQ(root_->above->below->key, &pts[2]);
    EXPECT_EQ(root_->above->above->key, &pts[3]);
    const pt_t missing{1, 0};
    EXPECT_EQ(pttree_find(root_, &missing), nullptr);
}

TEST_F(PointTree, IncreasingInsertsFormAChain) {
    const pt_t pts[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    for (const pt_t& p : pts)
        ASSERT_EQ(pttree_add0(&root_, &p), 0);
    int depth = 0;
    for (pttree_node_t* n = root_; n != nullptr; n = n->above)
        ++depth;
    EXPECT_EQ(depth, 4); // not balanced: one chain of `above` links
}

TEST_F(PointTree, DeepChainsAreFreedWithoutRecursion) {
    // A chain far deeper than a recursive release could follow on the stack, linked by hand
    // (adding that many points in order would take quadratic time).
    static pt_t key{0, 0};
    pttree_node_t** place = &root_;
    for (int i = 0; i < 1000000; ++i) {
        *place = pttree_node_new(&key, nullptr);
        ASSERT_NE(*place, nullptr);
        place = (i % 2 == 0) ? &(*place)->below : &(*place)->above;
    }
    pttree_free(&root_);
    EXPECT_EQ(root_, nullptr);
}

TEST_F(PointTree, EmptyTree) {
    const pt_t p{0, 0};
    EXPECT_EQ(pttree_find(nullptr, &p), nullptr);
    pttree_free(&root_);
    EXPECT_EQ(ptkey_cmp(&p, &p), 0);
}

} // namespace
