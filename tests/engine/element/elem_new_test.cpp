// Record constructors, setters and list appenders of both element forms.

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_new.h"
#include "engine/element/elist.h"
#include "engine/element/group.h"
#include "engine/element/ielem_new.h"

#include <gtest/gtest.h>

namespace {

// One integer rectangle to build and its expected record. The lambdas capture nothing, so they
// convert to a plain function pointer. In irect_t the height comes before the width, which matters
// when reading the expected values.
struct IRectCase {
    const char* what;
    irect_t* (*build)();
    irect_t expected;
};

// The halves are truncated, not the centre: corner (-5, -5) with size 5 by 3 gives -5 + 2 = -3 and
// -5 + 1 = -4. In the span case 7 / 2 gives 3. The far corners are 4000000000 apart, more than an
// int32_t holds, but their centre is still 0.
TEST(IRectNew, CornerAndSpanFormsTruncateTowardZero) {
    const IRectCase cases[] = {
        {"corner", [] { return irect_new_corner(1, -5, -5, 5, 3, 0); }, {1, {-3, -4}, 3, 5, 0}},
        {"span", [] { return irect_new_span(1, 10, 0, 0, 7); }, {1, {5, 3}, 7, 10, 0}},
        {"span of far corners",
         [] { return irect_new_span(2, -2000000000, -1, 2000000000, 1); },
         {2, {0, 0}, 2, -1, 0}}, // the width does not fit: only the centre is checked
    };
    for (const auto& c : cases) {
        irect_t* r = c.build();
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(r->code, c.expected.code) << c.what;
        EXPECT_EQ(r->centre.x, c.expected.centre.x) << c.what;
        EXPECT_EQ(r->centre.y, c.expected.centre.y) << c.what;
        // An expected width of -1 marks the case whose size is not compared.
        if (c.expected.width >= 0) {
            EXPECT_EQ(r->height, c.expected.height) << c.what;
            EXPECT_EQ(r->width, c.expected.width) << c.what;
        }
        ielem_free_data(ELEM_RECT, r);
    }
}

TEST(RectNew, SpanFormCentresBetweenEitherOrderOfCorners) {
    // The corners come in falling order, yet the sizes must be positive: 4 - 0 and 6 - 2 are both
    // 4. The second rectangle describes the same area from its lower corner, so both centres
    // agree.
    rect_t* a = rect_new_span(1, 4, 6, 0, 2);
    rect_t* b = rect_new_corner(1, 0, 2, 4, 4, 0.25);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->centre.x, 2);
    EXPECT_EQ(a->centre.y, 4);
    EXPECT_EQ(a->width, 4);
    EXPECT_EQ(a->height, 4);
    EXPECT_EQ(b->centre.x, 2);
    EXPECT_EQ(b->centre.y, 4);
    EXPECT_EQ(b->angle, 0.25);
    elem_free_data(ELEM_RECT, a);
    elem_free_data(ELEM_RECT, b);
}

TEST(Constructors, BadCodeWordsAndEmptyPointBlocksAreRefused) {
    ipt_t ip[1] = {{0, 0}};
    pt_t p[1] = {{0, 0}};
    // The results are cast to void* so that constructors of different record types fit one table.
    struct {
        const char* what;
        void* (*build)();
        int32_t status;
    } cases[] = {
        {"icircle code 0", [] { return (void*)icircle_new(0, 0, 0, 1); }, ST_BAD_ARG},
        {"icircle code 4", [] { return (void*)icircle_new(4, 0, 0, 1); }, ST_BAD_ARG},
        {"circle code 0", [] { return (void*)circle_new(0, 0, 0, 1); }, ST_BAD_ARG},
        {"rect code 4", [] { return (void*)rect_new(4, 0, 0, 1, 1, 0); }, ST_BAD_ARG},
        {"irect7 code 0", [] { return (void*)irect7_new(0, 0, 0, 1, 1, 0); }, ST_BAD_ARG},
        {"igroup mode 5", [] { return (void*)igroup_new(5); }, ST_BAD_ARG},
        {"iparray count 0", [] { return (void*)iparray_new(1, 0, nullptr); }, ST_BAD_ARG},
        {"parray count 0", [] { return (void*)parray_new(1, 0, nullptr); }, ST_BAD_ARG},
        {"plist count 0", [] { return (void*)plist_new(0, nullptr); }, ST_BAD_ARG},
        {"iplist count 0", [] { return (void*)iplist_new(0, nullptr); }, ST_BAD_ARG},
    };
    (void)ip;
    (void)p;
    for (const auto& c : cases) {
        // The cancel signal and the last error outlive a call, so both are reset for every case.
        // Otherwise a status left by the previous case could pass for this one.
        sig_reset();
        err_clear();
        EXPECT_EQ(c.build(), nullptr) << c.what;
        EXPECT_EQ(err_last(), c.status) << c.what;
        // A bad argument must only set the error and not raise a cancel.
        EXPECT_EQ(sig_is_cancel(), 0) << c.what;
    }
}

TEST(Constructors, FailedSetterLeavesTheElementAsItWas) {
    pt_t keep{1, 1};
    elem_t e{ELEM_POINT, &keep};
    // Code 0 is refused, and the element must keep both its kind and its pointer. keep is a local,
    // so a setter that freed the old data here would free memory that was never allocated.
    EXPECT_EQ(elem_set_circle(&e, 0, 0, 0, 1), ST_BAD_ARG);
    EXPECT_EQ(e.flags, ELEM_POINT);
    EXPECT_EQ(e.data, &keep);
    EXPECT_EQ(elem_set_point(nullptr, 0, 0), ST_BAD_ARG);
}

TEST(Constructors, SimpleTextsCopyTheirText) {
    char text[] = "J1";
    mark_t* m = mark_new(1, 2, 0.5, 0, text);
    imark_t* im = imark_new(1, 2, 500, 0, text);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(im, nullptr);
    // Changing the caller's buffer afterwards shows that both forms hold their own copy and do not
    // point into it.
    text[0] = 'X';
    EXPECT_STREQ(m->text, "J1");
    EXPECT_STREQ(im->text, "J1");
    elem_free_data(ELEM_MARK, m);
    ielem_free_data(ELEM_MARK, im);
}

TEST(Constructors, TextNameIsCutTo31Characters) {
    etext_t* t =
        etext_new(0, 0, 1, 2, 0, 0, 0, "T", "0123456789012345678901234567890123456789", 3, 0x4);
    ASSERT_NE(t, nullptr);
    // 40 characters go in and 31 remain. The tag and flags passed after the name must still arrive
    // whole.
    EXPECT_EQ(std::string(t->name).size(), 31u);
    EXPECT_EQ(t->tag, 3);
    EXPECT_EQ(t->flags, 0x4u);
    elem_free_data(ELEM_TEXT, t);
}

TEST(ListAppenders, NodesAreLinkedInOrderWithTheirKinds) {
    // A zeroed list is a valid empty one; no setup call is needed before appending.
    elist_t list{};
    ipt_t ip[2] = {{0, 0}, {1, 1}};
    pt_t p[2] = {{0, 0}, {1, 1}};
    enode_t* last = nullptr;
    ASSERT_EQ(elist_add_line(&list, 0, 0, 1, 1, nullptr), ST_OK);
    ASSERT_EQ(elist_add_plist(&list, 2, p, nullptr), ST_OK);
    ASSERT_EQ(elist_add_parray(&list, 1, 2, p, nullptr), ST_OK);
    // The last argument may be null. If given, it receives the new node, here the fourth, which
    // the check on tail->prev relies on once the text has been added as the fifth.
    ASSERT_EQ(elist_add_box(&list, 0, 0, 1, 1, &last), ST_OK);
    ASSERT_EQ(elist_add_etext(&list, 0, 0, 1, 1, 0, 0, 0, "T", "n", 0, 0, nullptr), ST_OK);
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.head->elem.flags, ELEM_LINE);
    EXPECT_EQ(list.head->next->elem.flags, ELEM_PLIST);
    EXPECT_EQ(last->elem.flags, ELEM_BOX);
    EXPECT_EQ(list.tail->prev, last);
    EXPECT_EQ(list.tail->elem.flags, ELEM_TEXT);
    // Code 9 is refused and the count stays at 5, so a failed append leaves no half-made node
    // behind.
    EXPECT_EQ(elist_add_parray(&list, 9, 2, p, nullptr), ST_BAD_ARG);
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(0, elist_clear(&list));
    EXPECT_EQ(list.head, nullptr);

    // Integer records go into a list of their own because the list has to be cleared by the
    // function for its form: elist_clear above, elist_clear_int here.
    elist_t ilist{};
    ASSERT_EQ(elist_add_ipoint(&ilist, 1, 2, nullptr), ST_OK);
    ASSERT_EQ(elist_add_iline(&ilist, 0, 0, 5, 5, nullptr), ST_OK);
    ASSERT_EQ(elist_add_icircle(&ilist, 2, 0, 0, 5, nullptr), ST_OK);
    ASSERT_EQ(elist_add_irect(&ilist, 1, 0, 0, 5, 5, 0, nullptr), ST_OK);
    ASSERT_EQ(elist_add_irect7(&ilist, 1, 0, 0, 5, 5, 0, nullptr), ST_OK);
    ASSERT_EQ(elist_add_iparray(&ilist, 1, 2, ip, nullptr), ST_OK);
    ASSERT_EQ(elist_add_iplist(&ilist, 2, ip, nullptr), ST_OK);
    ASSERT_EQ(elist_add_imark(&ilist, 0, 0, 5, 0, "M", nullptr), ST_OK);
    ASSERT_EQ(elist_add_ibox(&ilist, 0, 0, 5, 5, nullptr), ST_OK);
    ASSERT_EQ(elist_add_igroup(&ilist, 2, nullptr), ST_OK);
    // The tail is the group just appended. A line is put into its member list, which does not
    // count in the outer list: that stays at 10.
    auto* g = static_cast<group_t*>(ilist.tail->elem.data);
    ASSERT_EQ(elist_add_iline(&g->members, 0, 0, 1, 1, nullptr), ST_OK);
    EXPECT_EQ(ilist.count, 10);
    EXPECT_EQ(0, elist_clear_int(&ilist)); // frees the integer group's members too
}

TEST(Groups, ClearAndFreeReleaseMembersAndHoldersCreateTheirGroup) {
    group_holder_t holder{0, nullptr};
    line_t l{{0, 0}, {2, 0}};
    // The holder starts without a group; the first add creates one, in mode 1, before storing the
    // line.
    ASSERT_EQ(holder_group_add(&holder, ELEM_LINE, &l), ST_OK);
    ASSERT_NE(holder.group, nullptr);
    EXPECT_EQ(holder.group->mode, 1);
    EXPECT_EQ(holder.group->members.count, 1);
    elem_t e{ELEM_GROUP, holder.group};
    ASSERT_EQ(group_clear(&e), ST_OK);
    EXPECT_EQ(holder.group->members.count, 0);
    // Freeing clears the pointer in e only. holder.group is a separate copy of it and must not be
    // used from here on.
    ASSERT_EQ(group_free(&e), ST_OK);
    EXPECT_EQ(e.data, nullptr);
    EXPECT_EQ(group_clear(nullptr), ST_BAD_ARG);
    // Adding to a null group is accepted and does nothing, whereas clearing a null element is
    // refused.
    EXPECT_EQ(group_add(nullptr, ELEM_LINE, &l), ST_OK);
    elem_t out{ELEM_LINE, &l};
    // With no source the copy succeeds and sets out.data to null, overwriting the pointer to l
    // that it held.
    EXPECT_EQ(group_copy(ELEM_LINE, nullptr, &out), ST_OK);
    EXPECT_EQ(out.data, nullptr);
}

} // namespace
