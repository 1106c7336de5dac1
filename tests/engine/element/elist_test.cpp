// Element lists: appending copies, inserting, assigning, reversing, finding used nodes, moving
// and transforming, and the range checks of elements.

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elist.h"
#include "engine/element/xform.h"

#include <gtest/gtest.h>

namespace {

class ElistTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(0, elist_clear(&list_));
        EXPECT_EQ(0, elist_clear(&other_));
    }
    elist_t list_{};
    elist_t other_{};
};

TEST_F(ElistTest, AppendCopiesKeepingMarksAndNullElementsAppendNothing) {
    line_t l{{0, 0}, {1, 0}};
    ASSERT_EQ(elist_append(&list_, ELEM_LINE | 0x100000, &l), ST_OK);
    EXPECT_EQ(list_.head->elem.flags, ELEM_LINE | 0x100000);
    EXPECT_NE(list_.head->elem.data, &l);
    EXPECT_EQ(elist_append_elem(&list_, nullptr), ST_OK);
    EXPECT_EQ(list_.count, 1);
    EXPECT_EQ(elist_append(nullptr, ELEM_LINE, &l), ST_BAD_ARG);
}

TEST_F(ElistTest, InsertBeforeTheHeadAndAssignCopies) {
    pt_t a{1, 1}, b{2, 2};
    EXPECT_EQ(0, elist_append(&list_, ELEM_POINT, &a));
    ASSERT_EQ(elist_insert(&list_, list_.head, ELEM_POINT, &b), ST_OK);
    EXPECT_EQ(static_cast<pt_t*>(list_.head->elem.data)->x, 2);
    EXPECT_EQ(list_.head->next, list_.tail);
    EXPECT_EQ(list_.count, 2);
    EXPECT_EQ(0, elist_append(&other_, ELEM_POINT, &a));
    ASSERT_EQ(elist_assign(list_, &other_), ST_OK);
    EXPECT_EQ(other_.count, 2);
    EXPECT_NE(other_.head->elem.data, list_.head->elem.data);
}

TEST_F(ElistTest, ReverseTurnsElementsAndOrder) {
    line_t a{{0, 0}, {1, 0}}, b{{1, 0}, {1, 1}};
    EXPECT_EQ(0, elist_append(&list_, ELEM_LINE, &a));
    EXPECT_EQ(0, elist_append(&list_, ELEM_LINE, &b));
    elist_reverse(&list_);
    auto* first = static_cast<line_t*>(list_.head->elem.data);
    EXPECT_EQ(first->start.y, 1);
    EXPECT_EQ(first->end.y, 0);
    EXPECT_EQ(list_.head->prev, nullptr);
    EXPECT_EQ(list_.tail->next, nullptr);
}

TEST_F(ElistTest, UsedNodesSkipEmptyElements) {
    enode_t* n = nullptr;
    EXPECT_EQ(0, elist_new_node(&list_, &n));
    EXPECT_EQ(elist_first_used(&list_), nullptr);
    pt_t p{1, 1};
    EXPECT_EQ(0, elist_append(&list_, ELEM_POINT, &p));
    enode_t* used = list_.tail;
    EXPECT_EQ(0, elist_new_node(&list_, &n));
    EXPECT_EQ(elist_first_used(&list_), used);
    EXPECT_EQ(elist_last_used(&list_), used);
}

TEST_F(ElistTest, TransformIgnoresPivotAndShift) {
    pt_t p{1, 0};
    EXPECT_EQ(0, elist_append(&list_, ELEM_POINT, &p));
    xform_t t = xform_identity();
    xform_set_rotation(&t, 1);
    xform_set_shift(&t, 100, 100);
    elist_transform(&list_, t);
    auto* q = static_cast<pt_t*>(list_.head->elem.data);
    EXPECT_NEAR(q->x, 0, 1e-12);
    EXPECT_NEAR(q->y, 1, 1e-12);
    elist_move(&list_, 1, 1);
    EXPECT_NEAR(q->x, 1, 1e-12);
    elist_rotate(&list_, 0, 0, 3.141592653589793);
    EXPECT_NEAR(q->x, -1, 1e-12);
    elist_mirror(&list_, 0, 0, 1);
    EXPECT_NEAR(q->x, 1, 1e-12);
}

TEST(ElemRange, BoundsAreInside) {
    pt_t in{1070, -1070}, out{1070.000001, 0};
    EXPECT_EQ(pt_out_of_range(&in), 0);
    EXPECT_EQ(pt_out_of_range(&out), 1);
    arc_t far_centre{{0, 0}, {0, 0}, {1, 0}, {2000, 0}, 2000, 1, 3.14, 3.14};
    elem_t e{ELEM_ARC, &far_centre};
    EXPECT_EQ(elem_out_of_range(&e), 1) << "an arc's centre counts";
    EXPECT_EQ(elem_out_of_range(nullptr), 0);
}

// A line is out of range when either end is, whichever way it runs.
TEST(ElemRange, LinesCountByBothEnds) {
    struct case_t {
        line_t line;
        int32_t out;
    };
    const case_t cases[] = {
        {{{-1070, 1070}, {1070, -1070}}, 0},
        {{{0, 0}, {1070.000001, 0}}, 1},
        {{{0, -1070.5}, {0, 0}}, 1},
        {{{5, 5}, {-2000, 3}}, 1},
        {{{3, 3}, {3, 3}}, 0},
    };
    for (const case_t& c : cases) {
        line_t l = c.line;
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(elem_out_of_range(&e), c.out)
            << l.start.x << "," << l.start.y << " " << l.end.x << "," << l.end.y;
    }
}

TEST(ElemReplace, ResetAndReplaceOwnTheirData) {
    elem_t e{};
    line_t l{{0, 0}, {1, 1}};
    elem_t src{ELEM_LINE, &l};
    elem_replace(&e, &src);
    EXPECT_EQ(e.flags, ELEM_LINE);
    pt_t p{3, 3};
    elem_t other{ELEM_POINT, &p};
    elem_replace(&e, &other);
    EXPECT_EQ(e.flags, ELEM_POINT);
    elem_reset(&e);
    EXPECT_EQ(e.flags, 0u);
    EXPECT_EQ(e.data, nullptr);
    EXPECT_EQ(elem_zero(nullptr), ST_BAD_ARG);
}

} // namespace
