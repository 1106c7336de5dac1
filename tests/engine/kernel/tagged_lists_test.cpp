/*
 * Keeps elements in linked lists whose nodes own a copy of the element and carry a caller's tag,
 * and gathers such lists into groups. A list must be initialised before use and cleared
 * afterwards, which releases its nodes. Whether a list is open, and which way it turns, depends on
 * the order of the nodes and the direction of their elements, so reversing must change both
 * together.
 */
#include "engine/kernel/tagged_lists.h"

#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

class TaggedList : public testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, uelist_init(&list)); }
    void TearDown() override { EXPECT_EQ(0, uelist_clear(&list)); }

    // Makes one line per pair of neighbouring points, so fewer than two points add nothing. The
    // line is a local that is gone after its pass, which works only because appending copies the
    // element.
    void polyline(const std::vector<pt_t>& pts, void* tag = nullptr) {
        for (size_t i = 1; i < pts.size(); ++i) {
            line_t l{pts[i - 1], pts[i]};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, uelist_append(&list, &e, tag, nullptr));
        }
    }
    // There is no bounds check: the index must be below the list's count and the node must hold a
    // line.
    const line_t* line_at(int i) const {
        const uenode_t* n = list.head;
        while (i-- > 0)
            n = n->next;
        return static_cast<const line_t*>(n->elem.data);
    }

    uelist_t list;
};

TEST_F(TaggedList, NodesOwnCopiesAndCarryTags) {
    int tag = 0;
    line_t l{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE | 0x100000, &l};
    uenode_t* node = nullptr;
    ASSERT_EQ(uelist_append(&list, &e, &tag, &node), 0);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->elem.data, &l);
    EXPECT_EQ(node->elem.flags, ELEM_LINE | 0x100000u);
    // The tag is stored as the bare pointer, so what it points to stays the caller's and must
    // outlive its use through the node.
    EXPECT_EQ(node->user, &tag);
    // A null element is accepted and still makes a counted node, so code that walks a list must
    // expect null data. A null list, in contrast, is refused.
    EXPECT_EQ(0, uelist_append(&list, nullptr, nullptr, &node));
    EXPECT_EQ(node->elem.data, nullptr);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(uelist_append(nullptr, &e, nullptr, &node), ST_BAD_ARG);
}

// Every append links a node of the list's own: the count always follows the nodes.
TEST_F(TaggedList, StaticAppendCountsItsNodes) {
    line_t l{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &l};
    uenode_t* a = nullptr;
    uenode_t* b = nullptr;
    EXPECT_EQ(0, uelist_append_static(&list, &e, nullptr, &a));
    EXPECT_EQ(0, uelist_append_static(&list, &e, nullptr, &b));
    EXPECT_EQ(list.count, 2);
    EXPECT_NE(a, b);
    EXPECT_NE(a->elem.data, &l);
}

struct OpenCase {
    const char* name;
    std::vector<pt_t> pts;
    bool reverse_one;
    int32_t open;
};

class TaggedListOpen : public testing::TestWithParam<OpenCase> {};

TEST_P(TaggedListOpen, ClosedOnlyWhenEveryJointMeets) {
    uelist_t list;
    EXPECT_EQ(0, uelist_init(&list));
    const OpenCase& c = GetParam();
    for (size_t i = 1; i < c.pts.size(); ++i) {
        line_t l{c.pts[i - 1], c.pts[i]};
        // Only the second line is turned, to run from (1, 1) to (1, 0). The outline still covers
        // the same square, but the first line's end no longer meets the next start, so the list
        // counts as open.
        if (c.reverse_one && i == 2)
            std::swap(l.start, l.end);
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, uelist_append(&list, &e, nullptr, nullptr));
    }
    int32_t open = -1;
    EXPECT_EQ(0, uelist_is_open(&list, &open));
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(0, uelist_clear(&list));
}

// A gap of 1e-5 is already too wide to count as closed, and a list without elements is open. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaggedListOpen,
    testing::Values(OpenCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, false, 0},
                    OpenCase{"OneLineReversed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true, 1},
                    OpenCase{"EndsApart", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1e-5}}, false, 1},
                    OpenCase{"Empty", {}, false, 1}),
    [](const testing::TestParamInfo<OpenCase>& i) { return i.param.name; });

TEST_F(TaggedList, ReversalKeepsTheChainClosedAndFlipsItsOrientation) {
    polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    int32_t orient = 0, open = -1;
    EXPECT_EQ(0, uelist_orientation(&list, &orient));
    EXPECT_EQ(orient, 1);
    EXPECT_EQ(0, uelist_reverse(&list));
    EXPECT_EQ(0, uelist_is_open(&list, &open));
    EXPECT_EQ(open, 0);
    EXPECT_EQ(0, uelist_orientation(&list, &orient));
    EXPECT_EQ(orient, -1);
    // The last line, from (0, 1) to (0, 0), now comes first and runs from (0, 0) to (0, 1). The
    // outer links are checked too, because swapping the links of the nodes must leave null at both
    // ends.
    EXPECT_EQ(line_at(0)->start.y, 0.0);
    EXPECT_EQ(line_at(0)->end.y, 1.0);
    EXPECT_EQ(list.head->prev, nullptr);
    EXPECT_EQ(list.tail->next, nullptr);
}

TEST_F(TaggedList, PlaceThenUnplaceRestores) {
    polyline({{1, 2}, {3, 5}});
    EXPECT_EQ(0, uelist_place(&list, 10, -4, 0.8));
    // Without this check the test would also pass if placing and unplacing both did nothing.
    EXPECT_GT(std::abs(line_at(0)->start.x - 1), 1.0);
    EXPECT_EQ(0, uelist_unplace(&list, 10, -4, 0.8));
    EXPECT_NEAR(line_at(0)->start.x, 1, 1e-12);
    EXPECT_NEAR(line_at(0)->end.y, 5, 1e-12);
    EXPECT_EQ(0, uelist_mirror_x(&list, 0));
    EXPECT_NEAR(line_at(0)->start.x, -1, 1e-12);
}

TEST_F(TaggedList, ClearOfAnEmptyListChangesNothing) {
    uelist_t empty{0, nullptr, nullptr, nullptr};
    EXPECT_EQ(uelist_clear(&empty), 0);
    EXPECT_EQ(empty.count, 0);
}

TEST(TaggedGroup, ListAtAppendsMembersUpToTheIndex) {
    uegroup_t group;
    EXPECT_EQ(0, uegroup_init(&group));
    uelist_t* l = nullptr;
    EXPECT_EQ(0, uegroup_add_list(&group, &l));
    EXPECT_EQ(0, uegroup_add_list(&group, &l));
    uelist_t* second = l;
    uelist_t* at = nullptr;
    EXPECT_EQ(0, uegroup_list_at(&group, 1, &at));
    EXPECT_EQ(at, second);
    EXPECT_EQ(group.count, 2);
    // Indexes count from zero. The group has two members, so asking for index 4 appends three
    // empty lists and returns the last, for a count of 5.
    EXPECT_EQ(0, uegroup_list_at(&group, 4, &at));
    EXPECT_EQ(group.count, 5);
    EXPECT_EQ(at, &group.tail->list);

    line_t line{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &line};
    int tag = 0;
    // The pointer taken before the group grew is still used here, so adding members must not move
    // the existing ones.
    EXPECT_EQ(0, uelist_append(second, &e, &tag, nullptr));
    EXPECT_EQ(0, uegroup_add_copy(&group, second));
    EXPECT_EQ(group.count, 6);
    // A copied list gets elements of its own but shares the tags with its source.
    EXPECT_EQ(group.tail->list.head->user, &tag);
    EXPECT_NE(group.tail->list.head->elem.data, second->head->elem.data);
    EXPECT_EQ(0, uegroup_move(&group, 1, 1));
    // Moving the group shifts the elements of its member lists in place: this line's start goes
    // from x = 0 to x = 1.
    EXPECT_EQ(static_cast<line_t*>(second->head->elem.data)->start.x, 1.0);
    EXPECT_EQ(0, uegroup_clear(&group));
    EXPECT_EQ(group.count, 0);
}

} // namespace
