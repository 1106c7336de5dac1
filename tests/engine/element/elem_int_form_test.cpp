// The integer form's mark in the kind word: every way of making or viewing an integer record
// sets it, no real record carries it, and it never changes the kind, the operations' row or
// what an operation answers.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_new.h"
#include "engine/element/elist.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ielem_new.h"
#include "engine/element/integer_helpers.h"
#include "engine/element/ivpath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(ElemIntForm, IntegerConstructorsMarkTheirRecordsAndRealOnesNever) {
    elem_t e{};
    ASSERT_EQ(elem_set_iline(&e, 0, 0, 3000000, 4000000), ST_OK);
    EXPECT_EQ(e.flags, elem_int_kind(ELEM_LINE));
    ielem_free_data(e.flags, e.data);
    ASSERT_EQ(elem_set_icircle(&e, 1, 0, 0, 5), ST_OK);
    EXPECT_TRUE(elem_is_int(e.flags));
    EXPECT_EQ(elem_kind(e.flags), ELEM_CIRCLE);
    ielem_free_data(e.flags, e.data);

    elist_t list{};
    ASSERT_EQ(elist_add_ipoint(&list, 1, 2, nullptr), ST_OK);
    ASSERT_EQ(elist_add_ibox(&list, 0, 0, 9, 9, nullptr), ST_OK);
    ASSERT_EQ(elist_add_irect7(&list, 1, 0, 0, 4, 2, 0, nullptr), ST_OK);
    for (const enode_t* n = list.head; n; n = n->next)
        EXPECT_TRUE(elem_is_int(n->elem.flags)) << elem_kind(n->elem.flags);
    EXPECT_EQ(elist_clear_int(&list), ST_OK);

    ASSERT_EQ(elem_set_line(&e, 0, 0, 3, 4), ST_OK);
    EXPECT_EQ(e.flags, ELEM_LINE);
    elem_free_data(e.flags, e.data);
    ASSERT_EQ(elem_set_circle(&e, 1, 0, 0, 5), ST_OK);
    EXPECT_FALSE(elem_is_int(e.flags));
    elem_free_data(e.flags, e.data);
}

TEST(ElemIntForm, TheMarkKeepsTheKindsRowAndEveryAnswer) {
    iline_t line{{-1500000, 2000000}, {4000000, -3000000}};
    iarc_t arc{{3000000, 1000000}, {1000000, 3000000}, {-1000000, 1000000}, {1000000, 1000000},
               2000000, 1, 0, 3.141592653589793};
    icircle_t circle{1, {5000000, -5000000}, 250000};
    struct {
        uint32_t kind;
        void* data;
    } cases[] = {{ELEM_LINE, &line}, {ELEM_ARC, &arc}, {ELEM_CIRCLE, &circle}};
    for (const auto& c : cases) {
        const uint32_t marked = elem_int_kind(c.kind);
        EXPECT_EQ(elem_kind(marked), c.kind);
        EXPECT_EQ(elem_kind_ops(marked), elem_kind_ops(c.kind)) << c.kind;
        ibox_t plain{}, with_mark{};
        ASSERT_EQ(ielem_box(c.kind, c.data, &plain), ST_OK) << c.kind;
        ASSERT_EQ(ielem_box(marked, c.data, &with_mark), ST_OK) << c.kind;
        EXPECT_EQ(std::memcmp(&plain, &with_mark, sizeof plain), 0) << c.kind;
        EXPECT_GT(plain.max.x, plain.min.x) << c.kind;
        int32_t length = 0, marked_length = 0;
        ASSERT_EQ(ielem_length(c.kind, c.data, &length), ST_OK) << c.kind;
        ASSERT_EQ(ielem_length(marked, c.data, &marked_length), ST_OK) << c.kind;
        EXPECT_EQ(length, marked_length) << c.kind;
        // A copy of either word is a marked integer record of the same figure; the real view of
        // a marked record is unmarked.
        elem_t copy{};
        ASSERT_EQ(elem_make(c.kind, c.data, &copy), ST_OK) << c.kind;
        EXPECT_EQ(copy.flags, marked) << c.kind;
        ibox_t copy_box{};
        ASSERT_EQ(ielem_box(copy.flags, copy.data, &copy_box), ST_OK) << c.kind;
        EXPECT_EQ(std::memcmp(&plain, &copy_box, sizeof plain), 0) << c.kind;
        elem_t* real = nullptr;
        ielem_to_elem(&copy, &real);
        ASSERT_NE(real, nullptr) << c.kind;
        EXPECT_EQ(real->flags, c.kind) << c.kind;
        ielem_free_data(copy.flags, copy.data);
    }
}

TEST(ElemIntForm, PathPartsAreMarkedIntegerRecords) {
    elem_t path{};
    ASSERT_EQ(ivpath_elem_new(&path), ST_OK);
    EXPECT_EQ(path.flags, elem_int_kind(ELEM_PATH));
    auto* p = static_cast<ivpath_t*>(path.data);
    ASSERT_EQ(ivpath_vertex(p, {0, 0}, IV_START), ST_OK);
    ASSERT_EQ(ivpath_vertex(p, {1000000, 0}, IV_LINE), ST_OK);
    ASSERT_EQ(ivpath_vertex(p, {1000000, 1000000}, IV_CCW_CENTRE), ST_OK);
    ASSERT_EQ(ivpath_vertex(p, {2000000, 1000000}, IV_CCW_END), ST_OK);
    std::vector<uint32_t> kinds;
    for (elem_t* part = ivpath_first(p); part; part = ivpath_next(p)) {
        EXPECT_TRUE(elem_is_int(part->flags));
        kinds.push_back(elem_kind(part->flags));
    }
    EXPECT_EQ(kinds, (std::vector<uint32_t>{ELEM_LINE, ELEM_ARC}));
    for (elem_t* part = ivpath_first_ref(p); part; part = ivpath_next_ref(p))
        EXPECT_TRUE(elem_is_int(part->flags));
    EXPECT_EQ(ivpath_elem_free(&path), ST_OK);
}

} // namespace
