/*
 * Checks the registry that maps an aperture's name to an outline, and the conversion of element
 * lists to contours behind it. A test registers a list under a name, then looks it up with a point
 * flash and gets the contour elements moved to that point. The registry is shared by the whole
 * process, so the fixture clears it before and after each test. Other tests call the conversion
 * directly to check how each kind of element is turned into contour pieces.
 */
#include "engine/kernel/named_outlines.h"

#include "engine/element/elem_tmp.h"
#include "engine/element/elist.h"
#include "tests/engine/layers/apt_test_support.h"

#include <gtest/gtest.h>

namespace {

// Every test starts and ends with an empty registry.
struct NamedOutlines : ::testing::Test {
    elist_t list{};
    NamedOutlines() { nlist_clear(); }
    ~NamedOutlines() override {
        EXPECT_EQ(0, elist_clear(&list));
        nlist_clear();
    }
    // An unknown name is a success with a count of 0, so callers must look at n before they use
    // the returned elements.
    elem_t* lookup(const char* name, double x, double y, int32_t* n) {
        pt_t at{x, y};
        const elem_t flash{ELEM_POINT, &at};
        apt_t apt = test_aperture(APT_CUSTOM, 0);
        // The name field is not const, hence the cast. String literals are passed in, so the
        // lookup must not write through it.
        apt.name = const_cast<char*>(name);
        elem_t* out = nullptr;
        EXPECT_EQ(apt_outline_at(&flash, &apt, n, &out), 0);
        return out;
    }
};

TEST_F(NamedOutlines, EmptyRegistryGivesNothing) {
    // Starts at -1 so that a count of 0 can only come from the call.
    int32_t n = -1;
    lookup("pad", 0, 0, &n);
    EXPECT_EQ(n, 0);
}

TEST_F(NamedOutlines, ContoursAreShiftedCopiesAtEveryFlash) {
    const pt_t tri[] = {{0, 0}, {2, 0}, {0, 2}};
    parray_t array{1, 3, const_cast<pt_t*>(tri)};
    EXPECT_EQ(0, elist_append(&list, ELEM_PARRAY, &array));
    EXPECT_EQ(0, nlist_add("tri", &list));

    int32_t n = 0;
    const elem_t* first = lookup("tri", 10, 20, &n);
    ASSERT_EQ(n, 3); // the triangle closes
    // The third line joins the last point to the first. With the flash at (10, 20), it runs from
    // (0, 2) moved to (10, 22) back to (10, 20).
    const line_t& closing = *static_cast<line_t*>(first[2].data);
    EXPECT_DOUBLE_EQ(closing.start.x, 10);
    EXPECT_DOUBLE_EQ(closing.start.y, 22);
    EXPECT_DOUBLE_EQ(closing.end.y, 20);
    // The triangle's points run counter-clockwise, so its lines carry no clockwise mark.
    EXPECT_EQ(first[0].flags & NLIST_CW_MARK, 0u);

    // The shift must start from the registered shape: applied to the previous result, it would
    // give x = 9 instead of -1.
    const elem_t* again = lookup("tri", -1, 0, &n); // reused expansion, fresh copies
    ASSERT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(static_cast<line_t*>(again[0].data)->start.x, -1);
}

TEST_F(NamedOutlines, ContourRulesByKind) {
    line_t line{{0, 0}, {1, 0}};
    circle_t cw_circle{2, {0, 0}, 1};
    rect_t cw_rect{2, {0, 0}, 2, 2, 0};
    rect_t oblong{1, {0, 0}, 4, 2, 0};
    EXPECT_EQ(0, elist_append(&list, ELEM_LINE, &line));
    EXPECT_EQ(0, elist_append(&list, ELEM_CIRCLE, &cw_circle));
    EXPECT_EQ(0, elist_append(&list, ELEM_RECT, &cw_rect));
    EXPECT_EQ(0, elist_append(&list, ELEM_RECT2, &oblong));
    elist_t contours{};
    ASSERT_EQ(elist_to_contours(&list, &contours), 0);
    // The line gives 2 pieces, the circle 1, the rectangle 4 sides and the oblong 4. Asserting the
    // sum first keeps the walk below inside the list.
    ASSERT_EQ(contours.count, 2 + 1 + 4 + 4);
    const enode_t* n = contours.head;
    const line_t& back = *static_cast<line_t*>(n->next->elem.data);
    EXPECT_EQ(back.start.x, 1); // a line both ways
    n = n->next->next;
    EXPECT_NE(n->elem.flags & NLIST_CW_MARK, 0u); // the clockwise circle
    n = n->next;
    EXPECT_NE(n->elem.flags & NLIST_CW_MARK, 0u); // the clockwise rectangle's sides
    // Steps over the rectangle's four sides to the first piece of the oblong. Its round end has
    // half the width of 2 as radius, which is 1.
    for (int i = 0; i < 4; ++i)
        n = n->next;
    EXPECT_EQ(elem_kind(n->elem.flags), ELEM_ARC); // the oblong's round end
    EXPECT_DOUBLE_EQ(static_cast<arc_t*>(n->elem.data)->radius, 1);
    EXPECT_EQ(0, elist_clear(&contours));
}

TEST_F(NamedOutlines, SixteenElementsLedByAnArcAreTakenWhole) {
    // The leading arc matters as well as the count of 16. By the line rule of the previous test,
    // the 15 lines would be doubled and the total would be 31.
    EXPECT_EQ(0, elist_append_elem(&list, elem_tmp_arc_cse({0, 0}, {1, 0}, {0, 1}, 1)));
    line_t line{{0, 0}, {1, 0}};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(0, elist_append(&list, ELEM_LINE, &line));
    elist_t contours{};
    EXPECT_EQ(0, elist_to_contours(&list, &contours));
    EXPECT_EQ(contours.count, 16); // lines are not doubled
    EXPECT_EQ(0, elist_clear(&contours));
}

TEST_F(NamedOutlines, AnotherApertureRebuildsTheExpansion) {
    line_t line{{0, 0}, {1, 0}};
    EXPECT_EQ(0, elist_append(&list, ELEM_LINE, &line));
    EXPECT_EQ(0, nlist_add("a", &list));
    circle_t circle{1, {0, 0}, 1};
    elist_t other{};
    EXPECT_EQ(0, elist_append(&other, ELEM_CIRCLE, &circle));
    EXPECT_EQ(0, nlist_add("b", &other));
    // The source list is cleared before the first lookup, so the registry must keep its own copy
    // of the elements.
    EXPECT_EQ(0, elist_clear(&other));
    int32_t n = 0;
    lookup("a", 0, 0, &n);
    EXPECT_EQ(n, 2);
    // The expansion for "a" held two lines. Getting one circle shows that it was not reused for
    // another name.
    const elem_t* out = lookup("b", 0, 0, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(elem_kind(out[0].flags), ELEM_CIRCLE);
    // An unknown name after a successful lookup must not return the contours left from "b".
    lookup("c", 0, 0, &n);
    EXPECT_EQ(n, 0);
}

} // namespace
