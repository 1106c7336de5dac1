// The kernel's own debug drawers: point views and lists, paths, and the aperture item groups.

#include "engine/debug/ire_kernel.h"
#include "engine/element/loop.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"
#include "engine/kernel/aperture_items.h"
#include "engine/kernel/point_list.h"
#include "engine/kernel/point_pools.h"
#include "tests/engine/debug/ire_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lines_t = std::vector<std::string>;

TEST_F(IreDrawingTest, PointViewIsDrawnOpenOrClosed) {
    pt_t pts[] = {{0, 0}, {1, 0}, {1, 1}};
    const pvec_t view{3, pts};
    pvec_draw(&view, 0);
    // The closed form repeats the first point as a last stroke, which is the extra "d 0.0,0.0" in
    // the expected lines.
    pvec_draw(&view, 1);
    // Neither an empty nor a null view draws anything, not even a move, although closing is asked
    // for.
    const pvec_t empty{0, nullptr};
    pvec_draw(&empty, 1);
    pvec_draw(nullptr, 1);
    EXPECT_EQ(commands(), (lines_t{"u 0.0,0.0", "d 1.0,0.0", "d 1.0,1.0", "u 0.0,0.0", "d 1.0,0.0",
                                   "d 1.0,1.0", "d 0.0,0.0"}));
}

TEST_F(IreDrawingTest, PointListIsDrawnWithItsRemovedNodes) {
    ptlist_t list{};
    ptlist_init(&list);
    EXPECT_EQ(0, ptlist_add(&list, 0, 0));
    EXPECT_EQ(0, ptlist_add(&list, 2, 0));
    EXPECT_EQ(0, ptlist_add(&list, 2, 2));
    // The middle node, (2, 0), is marked removed but stays linked. The dump is expected to show it
    // like the others, as "d 2.0,0.0".
    list.head->next->removed = 1;
    ptlist_ire(&list, 1);
    ptlist_ire(nullptr, 1);
    ptlist_free(&list);
    ptlist_ire(&list, 1); // empty: nothing, not even the closing stroke
    EXPECT_EQ(commands(), (lines_t{"u 0.0,0.0", "d 2.0,0.0", "d 2.0,2.0", "d 0.0,0.0"}));
}

TEST_F(IreDrawingTest, PathPartsAreDrawnInOrder) {
    epath_t path{};
    // The start vertex only sets where the first line begins, so three vertices give two parts.
    // Each is written as an "l" line with both its ends, not as a move and strokes.
    epath_add_vertex(&path, {0, 0}, VTX_START);
    epath_add_vertex(&path, {1, 0}, VTX_LINE);
    epath_add_vertex(&path, {1, 1}, VTX_LINE);
    epath_ire(&path);
    epath_ire(nullptr);
    epath_free_nodes(&path);
    EXPECT_EQ(commands(), (lines_t{"l 0.0,0.0 1.0,0.0", "l 1.0,0.0 1.0,1.0"}));
}

TEST_F(IreDrawingTest, ApertureGroupsFromLoopsAreDumpedTagByTag) {
    loops_t loops{};
    EXPECT_EQ(0, loops_init(&loops));
    loop_t* loop = nullptr;
    EXPECT_EQ(0, loops_add(&loops, &loop));
    line_t first{{0, 0}, {1, 0}};
    line_t second{{1, 0}, {0, 0}};
    const elem_t a{ELEM_LINE, &first};
    const elem_t b{ELEM_LINE, &second};
    EXPECT_EQ(0, loop_add_seg(loop, &a, nullptr));
    EXPECT_EQ(0, loop_add_seg(loop, &b, nullptr));

    agroups_t groups{};
    agroups_init(&groups);
    ASSERT_EQ(agroups_add_loop(&groups, loop, 0), ST_OK);
    // Clearing the loops before the dump proves the point: the strokes expected below can then
    // come only from the group.
    EXPECT_EQ(0, loops_clear(&loops)); // the group holds copies of its own
    ASSERT_EQ(groups.count, 1);
    EXPECT_EQ(groups.head->count, 2);
    EXPECT_EQ(groups.head->head->apt.type, APT_NONE);
    agroup_t* tagged = nullptr;
    EXPECT_EQ(0, agroups_add_group(&groups, &tagged));
    pt_t p{5, 5};
    const elem_t point{ELEM_POINT, &p};
    // The loop's segments went in under tag 0; this point carries 42 so that the two groups can be
    // told apart in the dump.
    EXPECT_EQ(0, agroup_add_tagged(tagged, &point, 42, nullptr));
    agroups_dump(&groups);
    agroups_free(&groups);

    // A null argument on either side is refused with ST_BAD_ARG.
    EXPECT_EQ(agroups_add_loop(nullptr, loop, 0), ST_BAD_ARG);
    EXPECT_EQ(agroups_add_loop(&groups, nullptr, 0), ST_BAD_ARG);
    // The tag line comes before each element, not once per group, so "t 0" appears twice for the
    // two segments of the loop.
    EXPECT_EQ(commands(), (lines_t{"t 0", "l 0.0,0.0 1.0,0.0", "t 0", "l 1.0,0.0 0.0,0.0", "t 42",
                                   "p 5.0,5.0"}));
}

} // namespace
