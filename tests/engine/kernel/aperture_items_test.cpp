/*
 * Exercises the containers that hold elements with apertures, and the step that breaks an
 * aperture's outline into simple pieces. The container tests add, change and remove entries, then
 * look at links, counts and copied data. The piece tests run either with a stub shape maker, whose
 * output is known, or with the installed one, which they remove and restore. Both use the same
 * shared maker setting, so each has to leave it as found.
 */
#include "engine/kernel/aperture_items.h"

#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/aperture_pieces.h"
#include "tests/engine/layers/apt_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(AptGroups, ItemsOwnCopiesOfElementAndAperture) {
    // Zero initialisation is all an empty agroups_t needs before its first group is added.
    agroups_t groups{};
    agroup_t* group = nullptr;
    ASSERT_EQ(agroups_add_group(&groups, &group), 0);
    ASSERT_NE(group, nullptr);

    line_t line{{0, 0}, {10, 0}};
    const elem_t e{ELEM_LINE, &line};
    apt_t apt = test_aperture(APT_RECTANGLE, 1, 2);
    char name[] = "d10";
    // The aperture name points into a writable local buffer, so the later change to name[0] would
    // show through if the item had kept the pointer.
    apt.name = name;
    EXPECT_EQ(agroup_add_tagged(group, &e, 7, &apt), 0);
    EXPECT_EQ(agroup_add(group, &e, nullptr), 0);
    // A refused add must not leave a half-made item behind, which the count of 2 confirms.
    EXPECT_EQ(agroup_add(group, nullptr, &apt), ST_BAD_ARG);
    ASSERT_EQ(group->count, 2);

    line.end.x = 99; // the items keep their own copies
    name[0] = 'x';
    const aitem_t* first = group->head;
    EXPECT_EQ(first->tag, 7);
    EXPECT_NE(first->elem.data, &line);
    EXPECT_STREQ(first->apt.name, "d10");

    box_t b{};
    EXPECT_EQ(0, aitem_box(first, &b));
    // The line ends at x = 10 and half the width of 1 makes 10.5; half the height of 2 makes the
    // lower edge -1.
    EXPECT_DOUBLE_EQ(b.xmax, 10.5);
    EXPECT_DOUBLE_EQ(b.ymin, -1);
    EXPECT_EQ(0, aitem_box(group->tail, &b)); // no aperture: the plain box
    EXPECT_DOUBLE_EQ(b.xmax, 10);
    EXPECT_DOUBLE_EQ(b.ymin, 0);
    agroups_free(&groups);
    EXPECT_EQ(groups.count, 0);
    EXPECT_EQ(groups.head, nullptr);
}

TEST(TaggedElemList, AddAndRemoveKeepLinksAndCount) {
    telist_t list{};
    pt_t p{1, 2};
    const elem_t e{ELEM_POINT, &p};
    EXPECT_EQ(0, telist_add(&list, 1, 2, &e, 3));
    // An entry may carry tags without an element.
    EXPECT_EQ(0, telist_add(&list, 4, 5, nullptr, 6));
    EXPECT_EQ(0, telist_add(&list, 7, 8, &e, 9));
    ASSERT_EQ(list.count, 3);
    // Removing the middle entry has to rejoin its neighbours in both directions, hence the checks
    // on next and prev.
    telist_remove(&list, list.head->next);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.head->next, list.tail);
    EXPECT_EQ(list.tail->prev, list.head);
    EXPECT_EQ(list.tail->a, 7);
    EXPECT_EQ(static_cast<pt_t*>(list.tail->elem.data)->y, 2);
    // With two entries left, this covers removal at the head and then removal of the sole entry,
    // which must clear both head and tail.
    telist_remove(&list, list.head);
    telist_remove(&list, list.tail);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

// A general maker standing in for the element text module's: a rectangle and a circle.
struct PiecesWithMaker : ::testing::Test {
    static int32_t maker(uint32_t, const void*, const apt_t*, int32_t cap, int32_t* count,
                         elem_t* out) {
        // The returned elements only point at their geometry, so it is static to outlive the call.
        static rect_t rect{3, {0, 0}, 2, 2, 0};
        static circle_t circle{1, {5, 0}, 1};
        out[0] = elem_t{ELEM_RECT, &rect};
        *count = 1;
        // The circle is offered only if there is room, as a maker must not write past cap.
        if (cap > 1)
            out[(*count)++] = elem_t{ELEM_CIRCLE, &circle};
        return 0;
    }
    PiecesWithMaker() { apt_outline_set_shape_maker(&maker); }
    ~PiecesWithMaker() override { apt_outline_set_shape_maker(installed_); }
    // Member initialisers run before the constructor body, so this captures the earlier maker
    // before the stub replaces it.
    apt_shape_maker_fn installed_ = apt_outline_shape_maker();
};

TEST_F(PiecesWithMaker, RectanglesBecomeSidesAndCirclesHalves) {
    pt_t p{0, 0};
    const elem_t flash{ELEM_POINT, &p};
    const apt_t apt = test_aperture(APT_OCTAGON, 2);
    elem_t out[16];
    struct Case {
        int32_t capacity;
        bool whole;
        int32_t count;
        // The rectangle gives 4 sides and the circle 2 half arcs, so 6 pieces, or 5 when circles
        // stay whole. With room for 3, the output stops after the third side and the call still
        // succeeds.
        uint32_t last_kind;
    } cases[] = {{16, false, 6, ELEM_ARC}, {16, true, 5, ELEM_CIRCLE}, {3, false, 3, ELEM_LINE}};
    for (const Case& c : cases) {
        int32_t n = -1;
        const int32_t status = c.whole ? elem_apt_pieces_whole(&flash, &apt, c.capacity, &n, out)
                                       : elem_apt_pieces(&flash, &apt, c.capacity, &n, out);
        EXPECT_EQ(status, 0);
        // This is an ASSERT because out[n - 1] below needs a count of at least 1.
        ASSERT_EQ(n, c.count) << c.capacity << " " << c.whole;
        EXPECT_EQ(elem_kind(out[n - 1].flags), c.last_kind);
    }
    int32_t n = 0;
    EXPECT_EQ(0, elem_apt_pieces(&flash, &apt, 16, &n, out));
    const line_t& first_side = *static_cast<line_t*>(out[0].data);
    const line_t& last_side = *static_cast<line_t*>(out[3].data);
    EXPECT_DOUBLE_EQ(last_side.end.x, first_side.start.x); // the four sides close
    EXPECT_DOUBLE_EQ(last_side.end.y, first_side.start.y);
    const arc_t& upper = *static_cast<arc_t*>(out[4].data);
    EXPECT_DOUBLE_EQ(upper.mid.y, 1); // the first half runs over the top
}

TEST(AptPieces, WithoutMakerTheExactOutlinesServe) {
    line_t line{{0, 0}, {10, 0}};
    const elem_t e{ELEM_LINE, &line};
    const apt_t round = test_aperture(APT_ROUND, 2);
    elem_t out[32];
    int32_t n = 0;
    EXPECT_EQ(elem_apt_pieces(&e, &round, 32, &n, out), 0);
    // A round aperture along a line gives two sides and two half-circle ends.
    EXPECT_EQ(n, 4);
    const apt_t square = test_aperture(APT_SQUARE, 2);
    EXPECT_EQ(elem_apt_pieces(&e, &square, 32, &n, out), 0);
    EXPECT_EQ(n, 4); // the general maker's swept square
    const apt_shape_maker_fn installed = apt_outline_shape_maker();
    apt_outline_set_shape_maker(nullptr);
    EXPECT_EQ(elem_apt_pieces(&e, &round, 32, &n, out), 0);
    EXPECT_EQ(n, 4); // the exact outlines serve without it
    EXPECT_EQ(elem_apt_pieces(&e, &square, 32, &n, out), ST_BAD_STATE); // needs the general maker
    // A failed call resets the count, so the four pieces of the call before are not taken for its
    // result.
    EXPECT_EQ(n, 0);
    apt_outline_set_shape_maker(installed);
}

TEST(AptPieces, NoApertureNoTypeAndNullArguments) {
    pt_t p{1, 1};
    const elem_t e{ELEM_POINT, &p};
    elem_t out[4];
    int32_t n = 0;
    EXPECT_EQ(0, elem_apt_pieces(&e, nullptr, 4, &n, out));
    ASSERT_EQ(n, 1);
    // Without an aperture the piece refers to the caller's own data, not a copy. An aperture of
    // type APT_NONE differs: it succeeds with no pieces at all.
    EXPECT_EQ(out[0].data, &p);
    const apt_t none = test_aperture(APT_NONE, 1);
    EXPECT_EQ(elem_apt_pieces(&e, &none, 4, &n, out), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(elem_apt_pieces(&e, nullptr, 4, nullptr, out), ST_BAD_ARG);
    EXPECT_EQ(elem_apt_pieces(nullptr, nullptr, 4, &n, out), ST_BAD_ARG);
    EXPECT_EQ(elem_apt_pieces(&e, nullptr, 4, &n, nullptr), ST_BAD_ARG);
}

} // namespace
