// Lists of stored items: nodes are appended with empty items and release what their items hold.

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/items/glist.h"

#include <gtest/gtest.h>

namespace {

// Appends nodes to a list, fills their items with a copied line and a name, and checks what
// releasing an item or freeing a node leaves behind. The fixture owns the nodes in its list and
// frees them after the test; a node made without a list must be freed by the test itself.
class GList : public ::testing::Test {
protected:
    ~GList() override {
        // The head is read anew on each pass, and the node is unlinked while its links can still
        // be read.
        while (gnode_t* n = list_.head) {
            dlist_unlink(&list_, n);
            gnode_free(n);
        }
    }

    // Stores a copy of a line and a name in the node's item.
    static void fill(gnode_t* node) {
        line_t line{{0, 0}, {1, 2}};
        const elem_t e{ELEM_LINE, &line};
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(gitem_set_elem(&node->item, &e), ST_OK);
        gitem_set_name(&node->item, "track");
        ASSERT_NE(node->item.data, nullptr);
        ASSERT_NE(node->item.data, &line);
    }

    glist_t list_{};
};

TEST_F(GList, NodesAreAppendedInOrderWithEmptyItems) {
    gnode_t* nodes[3] = {};
    for (gnode_t*& n : nodes) {
        ASSERT_EQ(glist_add(&list_, &n), ST_OK);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->item.code, 0u);
        EXPECT_EQ(n->item.data, nullptr);
        EXPECT_EQ(n->item.name, nullptr);
    }
    EXPECT_EQ(list_.count, 3);
    EXPECT_EQ(list_.head, nodes[0]);
    EXPECT_EQ(list_.tail, nodes[2]);
    EXPECT_EQ(nodes[1]->prev, nodes[0]);
    EXPECT_EQ(nodes[1]->next, nodes[2]);
    fill(nodes[1]); // released by the fixture with its node
}

TEST_F(GList, ReleasedItemIsEmptyAndReusable) {
    gnode_t* node = nullptr;
    ASSERT_EQ(glist_add(&list_, &node), ST_OK);
    fill(node);
    // Empties the item but neither unlinks nor frees the node, so it can be filled again.
    gnode_item_release(node);
    EXPECT_EQ(node->item.data, nullptr);
    EXPECT_EQ(gitem_is_named(&node->item), 0);
    fill(node);
    EXPECT_EQ(list_.count, 1) << "releasing the item keeps the node listed";
}

TEST_F(GList, UnlistedNodesAndNullArguments) {
    gnode_t* loose = nullptr;
    // Without a list the node is made unlinked, out of the fixture's reach.
    ASSERT_EQ(glist_add(nullptr, &loose), ST_OK);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->next, nullptr);
    EXPECT_EQ(loose->prev, nullptr);
    fill(loose);
    gnode_free(loose);

    // With nowhere to return the node, nothing is appended, yet the call succeeds.
    EXPECT_EQ(glist_add(&list_, nullptr), ST_OK);
    EXPECT_EQ(list_.count, 0);
    gnode_item_init(nullptr);
    gnode_item_release(nullptr);
    gnode_free(nullptr);
}

} // namespace
