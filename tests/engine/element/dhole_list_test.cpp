/*
 * Checks the linked list of holes and its single nodes: adding copies, unlinking, searching by id,
 * size or whole hole, and choosing the nearest size within a tolerance. The fixture owns one list,
 * and the nodes its helper returns belong to that list, so a pointer to a node is good only until
 * the node is unlinked or the list is cleared. The same list object is also passed to the
 * ctab_list functions, which set it up, sort it and clear it. Standalone nodes are filled and
 * destroyed by hand in the last test.
 */
#include "engine/element/dhole_list.h"

#include "engine/base/status.h"
#include "engine/element/ctab.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DholeList : public ::testing::Test {
protected:
    void SetUp() override { ctab_list_init(&list_); }
    void TearDown() override { ctab_list_clear(&list_); }

    // A function that returns a value cannot use ASSERT_EQ, so a failed add is recorded and the
    // null node is returned to the caller.
    dhole_node_t* add_round(int32_t id, double size) {
        dhole_t h;
        dhole_init(&h);
        h.size_x = size;
        dhole_node_t* node = nullptr;
        EXPECT_EQ(dhole_list_add(&list_, id, &h, &node), ST_OK);
        return node;
    }

    // Walks the next links from the head, so it shows the real order of the chain independently of
    // the stored count.
    std::vector<int32_t> ids() const {
        std::vector<int32_t> out;
        for (const dhole_node_t* n = list_.head; n; n = n->next)
            out.push_back(n->id);
        return out;
    }

    dhole_list_t list_;
};

TEST_F(DholeList, AddCopiesTheHoleAndItsText) {
    dhole_t h;
    ASSERT_EQ(dhole_set(0, DHOLE_SLOT_ROUND, 1, 1, 3, 0, "T1", -1, 1, -1, -1, &h), ST_OK);
    dhole_node_t* node = nullptr;
    ASSERT_EQ(dhole_list_add(&list_, 4, &h, &node), ST_OK);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->id, 4);
    // The node must hold its own string, as the caller's record is terminated while the list lives
    // on.
    EXPECT_NE(node->hole.text, h.text);
    EXPECT_STREQ(node->hole.text, "T1");
    EXPECT_EQ(dhole_node_hole(node), &node->hole);
    EXPECT_EQ(dhole_node_hole(nullptr), nullptr);
    dhole_term(&h);
    // A null hole is accepted and stands for the default record, whose count_a is 1; a null out
    // means the caller does not want the node.
    ASSERT_EQ(dhole_list_add(&list_, 5, nullptr, nullptr), ST_OK); // defaults
    EXPECT_EQ(list_.count, 2);
    EXPECT_EQ(list_.tail->hole.count_a, 1);
}

TEST_F(DholeList, AppendUnlinkAndNullArguments) {
    dhole_node_t* a = add_round(1, 0.8);
    add_round(2, 1.0);
    dhole_node_t* c = add_round(3, 1.2);
    // Unlinking the first and then the last of three nodes covers both ends of the chain. The
    // calls free the nodes, so a and c must not be used afterwards.
    dhole_list_unlink(&list_, a);
    dhole_list_unlink(&list_, c);
    EXPECT_EQ(ids(), std::vector<int32_t>{2});
    EXPECT_EQ(list_.count, 1);
    // Any non-null value will do as a start, since it is never followed; it makes visible that a
    // refused append still clears out.
    dhole_node_t* node = reinterpret_cast<dhole_node_t*>(&node);
    EXPECT_EQ(dhole_list_append(nullptr, &node), ST_BAD_ARG);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(dhole_list_append(&list_, nullptr), ST_BAD_ARG);
    dhole_list_unlink(nullptr, list_.head); // nothing
    EXPECT_EQ(list_.count, 1);
}

TEST_F(DholeList, UnlinkDropsTheSortedView) {
    add_round(2, 1.0);
    dhole_node_t* b = add_round(1, 0.8);
    // The view exists only after a sort, so without this step the null check below would prove
    // nothing.
    ASSERT_EQ(ctab_list_sort(&list_), ST_OK);
    ASSERT_NE(list_.index, nullptr);
    dhole_list_unlink(&list_, b);
    EXPECT_EQ(list_.index, nullptr); // it would point at the freed node
}

TEST_F(DholeList, FindsByIdSizeAndHole) {
    add_round(1, 0.8);
    dhole_node_t* second = add_round(2, 1.0);
    add_round(3, 1.0);
    dhole_node_t* out = nullptr;
    ASSERT_EQ(dhole_list_find_id(&list_, 2, &out), ST_OK);
    EXPECT_EQ(out, second);
    ASSERT_EQ(dhole_list_find_id(&list_, 9, &out), ST_OK);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(dhole_list_find_size(&list_, 1.0 + 5e-7, &out), ST_OK);
    EXPECT_EQ(out, second); // the first within 1e-6
    ASSERT_EQ(dhole_list_find_size(&list_, 1.01, &out), ST_OK);
    EXPECT_EQ(out, nullptr);
    // A null list counts as a list without a match, while a null out is an error.
    ASSERT_EQ(dhole_list_find_id(nullptr, 2, &out), ST_OK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(dhole_list_find_id(&list_, 2, nullptr), ST_BAD_ARG);
    EXPECT_EQ(dhole_list_find_size(&list_, 1.0, nullptr), ST_BAD_ARG);

    dhole_t h;
    dhole_init(&h);
    h.size_x = 1.0;
    // The whole record is compared here, so changing count_a alone loses the match. Unlike the
    // searches by id and size, a miss returns ST_NOT_FOUND.
    EXPECT_EQ(dhole_list_find_hole(&list_, &h, &out), ST_OK);
    EXPECT_EQ(out, second);
    h.count_a = 2;
    EXPECT_EQ(dhole_list_find_hole(&list_, &h, &out), ST_NOT_FOUND);
    EXPECT_EQ(out, nullptr);
}

// Ids in the list start at 1, which leaves 0 free to mean that no node was chosen.
struct NearestCase {
    const char* name;
    double size;
    double tolerance;
    int32_t id; // 0: none
};

// TestWithParam brings its own Test base, so WithParamInterface is used to add parameters to a
// fixture that already has one.
class DholeNearest : public DholeList, public ::testing::WithParamInterface<NearestCase> {};

// Sizes 1.0 (id 1), 1.2 (id 2), 1.1 (id 3), 1.3000005 (id 4), 1.3 (id 5).
TEST_P(DholeNearest, PicksTheExactThenTheNearestSize) {
    const NearestCase& c = GetParam();
    add_round(1, 1.0);
    add_round(2, 1.2);
    add_round(3, 1.1);
    add_round(4, 1.3000005);
    add_round(5, 1.3);
    dhole_node_t* out = nullptr;
    ASSERT_EQ(dhole_list_nearest(&list_, c.size, c.tolerance, &out), ST_OK);
    EXPECT_EQ(out ? out->id : 0, c.id);
}

// The exact search runs before the nearest one, and order decides in both. For 1.35, id 4 is
// 0.0499995 away and id 5 is 0.05 away; the gap of 5e-7 counts as a tie, so the later id 5 wins.
// For 1.14, id 3 at 0.04 beats id 2 at 0.06.
INSTANTIATE_TEST_SUITE_P(
    Cases, DholeNearest,
    ::testing::Values(NearestCase{"ExactFirst", 1.2, 0.5, 2},
                      NearestCase{"NearestWithinTolerance", 1.14, 0.1, 3},
                      NearestCase{"ToleranceBoundIncluded", 0.9, 0.1, 1},
                      NearestCase{"NoneWithinTolerance", 0.5, 0.1, 0},
                      // 1.3000005 is within 1e-6 of 1.3: the exact search takes it first
                      NearestCase{"ExactWithinAMillionth", 1.3, 0.0, 4},
                      // ties within 1e-6 go to the later node
                      NearestCase{"LaterNodeWinsATie", 1.35, 0.1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DholeNode, FillInitEqualAndFree) {
    dhole_t h;
    ASSERT_EQ(dhole_set(0, DHOLE_ROUND, 1, 0.8, 0, 0, "x", -999999, 1, -999999, -999999, &h),
              ST_OK);
    dhole_node_t a;
    dhole_node_t b;
    // Each fill takes its own copy of the text, so both nodes and h are released separately.
    ASSERT_EQ(dhole_node_fill(7, &h, &a), ST_OK);
    ASSERT_EQ(dhole_node_fill(7, &h, &b), ST_OK);
    EXPECT_EQ(dhole_node_equal(&a, &b), 1);
    b.id = 8;
    EXPECT_EQ(dhole_node_equal(&a, &b), 0);
    // The result is 1 for equal, and two nulls are equal; dhole_compare on bare records uses 0 for
    // equal instead.
    EXPECT_EQ(dhole_node_equal(nullptr, nullptr), 1);
    EXPECT_EQ(dhole_node_equal(&a, nullptr), 0);
    // The nodes are local variables: destroying one releases what it holds, not the node itself,
    // so it can be initialised again.
    dhole_node_destroy(&a);
    dhole_node_destroy(&b);
    EXPECT_EQ(a.hole.text, nullptr);
    dhole_node_init(&a);
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(dhole_node_fill(1, &h, nullptr), ST_BAD_ARG);
    dhole_term(&h);
}

} // namespace
