// Lists of lists drawn into a debug drawing: every item of every list, in order, and nothing at
// all while no drawing is open.
#include "engine/debug/ire_lists.h"

#include "engine/base/dlist.h"
#include "engine/element/elem_new.h"
#include "engine/items/gitem_view.h"
#include "tests/engine/debug/ire_fixture.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A list of one line item per x, from (x, 0) to (x, 1).
void fill_lines(glist_t* list, std::initializer_list<double> xs) {
    for (double x : xs) {
        gnode_t* node = nullptr;
        ASSERT_EQ(glist_add(list, &node), 0);
        // The item is filled in place inside the node that the list has just added, so it goes
        // with the list when that is released.
        gitem_put_line(&node->item, line_new(x, 0, x, 1));
    }
}

// Asserting the kind first keeps the cast to line_t valid.
void expect_line(const elem_t& got, line_t want, const std::string& what) {
    ASSERT_EQ(elem_kind(got.flags), ELEM_LINE) << what;
    const line_t& g = *static_cast<const line_t*>(got.data);
    expect_pt(g.start, want.start.x, want.start.y, what + " start");
    expect_pt(g.end, want.end.x, want.end.y, what + " end");
}

void release(glist_t* list) {
    // gnode_free is called for the nodes as the list is emptied, so the items go with them.
    dlist_release(list, gnode_free);
}

} // namespace

TEST_F(IreDrawingTest, ItemListsAreDrawnListByListInOrder) {
    // The middle list stays empty. It must be passed over without ending the walk, so that the
    // line at x = 3 still follows those at 1 and 2.
    glist_t lists[3] = {};
    fill_lines(&lists[0], {1, 2});
    fill_lines(&lists[2], {3});
    ire_gitem_lists(3, lists);
    // A count of zero goes with a null pointer, which must then not be read.
    ire_gitem_lists(0, nullptr);
    for (glist_t& list : lists)
        release(&list);
    const std::vector<elem_t>& got = read_back();
    ASSERT_EQ(got.size(), 3u);
    for (size_t k = 0; k < got.size(); ++k) {
        // The x values were filled in as 1, 2 and 3 across the lists, so element k lies at x = k +
        // 1.
        const double x = static_cast<double>(k + 1);
        expect_line(got[k], line_t{{x, 0}, {x, 1}}, "item of the lists");
    }
}

TEST_F(IreDrawingTest, DefiningPointRunsAreDrawnAsTheirElements) {
    // Each array has just the points its kind needs, two for a line and one for a point; reading
    // more would run past the end.
    pt_t line_pts[2] = {{0, 0}, {4, 0}};
    pt_t point_pts[1] = {{5, 5}};
    const defpts_t first[2] = {{IITEM_LINE, line_pts}, {IITEM_POINT, point_pts}};
    // The second run is empty and has no items to point at, so its count has to be looked at
    // first.
    const defpts_run_t runs[2] = {{2, first}, {0, nullptr}};
    ASSERT_EQ(ire_defpts_lists(2, runs), 0);
    // 3000000 micro-units are 3.0, which gives the line from (0, 0) to (0, 3).
    int32_t micro[6] = {0, 0, 0, 3000000, 0, 0};
    const iitem_t segments[1] = {{IITEM_LINE, micro}};
    const iitem_run_t iruns[1] = {{1, segments}};
    ASSERT_EQ(ire_iseg_lists(1, iruns), 0);
    const std::vector<elem_t>& got = read_back();
    ASSERT_EQ(got.size(), 3u);
    expect_line(got[0], line_t{{0, 0}, {4, 0}}, "line item");
    ASSERT_EQ(elem_kind(got[1].flags), ELEM_POINT);
    expect_pt(*static_cast<const pt_t*>(got[1].data), 5, 5, "point item");
    expect_line(got[2], line_t{{0, 0}, {0, 3}}, "micro-unit segment");
}

TEST_F(IreDrawingTest, ListsDrawNothingWithoutADrawing) {
    // SetUp opened a drawing, so it is closed here before anything is drawn.
    EXPECT_EQ(0, ire_close());
    glist_t list{};
    fill_lines(&list, {1});
    pt_t pts[2] = {{0, 0}, {1, 1}};
    const defpts_t item{IITEM_LINE, pts};
    const defpts_run_t run{1, &item};
    ire_gitem_lists(1, &list);
    EXPECT_EQ(ire_defpts_lists(1, &run), 0);
    release(&list);
    // The file still has the header and date lines from SetUp, which commands leaves out; an empty
    // result means that nothing was added after closing.
    EXPECT_TRUE(commands().empty());
}
