// Parts of paths near a point, copying runs of parts, polylines and the temporary path ring.

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/path.h"
#include "engine/element/path_parts.h"

#include <gtest/gtest.h>

namespace {

// Three lines (0,0) -> (10,0) -> (10,10) -> (0,10).
class PathPartsTest : public ::testing::Test {
protected:
    // The tests work on a copy held in e_, which TearDown frees; poly is only read and is not
    // freed here.
    void SetUp() override {
        const pt_t pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        elem_t poly{};
        epath_from_points(&poly, 4, pts);
        EXPECT_EQ(0, epath_elem_copy(ELEM_PATH, static_cast<const epath_t*>(poly.data), &e_));
        path_ = static_cast<epath_t*>(e_.data);
    }
    void TearDown() override { elem_free_data(e_.flags, e_.data); }
    elem_t e_{};
    epath_t* path_ = nullptr;
};

TEST_F(PathPartsTest, PartsNearAJointSortedByDistanceThenIndex) {
    epath_near_list_t list;
    EXPECT_EQ(epath_near_parts(path_, 10, 0, 0.5, &list), 3);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.sorted[0]->index, 0) << "equal distances: line 0 first";
    EXPECT_EQ(list.sorted[1]->index, 1);
    EXPECT_EQ(list.head->flags, uint32_t{NEAR_END});
    EXPECT_EQ(list.tail->flags, uint32_t{NEAR_START});
    EXPECT_EQ(list.parts, 3);
    epath_near_free(&list);

    // The path's own first point carries two flags, one for the part's start and one for the
    // path's; the last point does the same with the end flags.
    epath_near_parts(path_, 0, 0, 0.5, &list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.head->flags, uint32_t{NEAR_START | NEAR_PATH_START});
    epath_near_free(&list);
    epath_near_parts(path_, 0, 10, 0.5, &list);
    EXPECT_EQ(list.head->flags, uint32_t{NEAR_END | NEAR_PATH_END});
    epath_near_free(&list);
}

// Indexes count from 0, so asking for 2 to 4 yields part 2 alone. The target's count then grows as
// 1, plus 1 for the first part, plus 2 for parts 1 and 2, which is 4; the line and the arc bring
// it to 6. The return values follow different rules, as the messages say.
TEST_F(PathPartsTest, RunsOfPartsIntoAnotherPath) {
    elem_t target{ELEM_PATH, epath_new()};
    EXPECT_EQ(epath_append_range(&target, path_, 2, 4), 3) << "stops after the last part";
    EXPECT_EQ(epath_part_count(static_cast<epath_t*>(target.data)), 1);
    EXPECT_EQ(epath_append_first(&target, path_, 1), 1) << "the number appended";
    EXPECT_EQ(epath_append_from(&target, path_, 1), 3) << "the source's part count";
    EXPECT_EQ(epath_part_count(static_cast<epath_t*>(target.data)), 4);
    EXPECT_EQ(0, epath_append_line(&target, 0, 10, 0, 0));
    EXPECT_EQ(0, epath_append_arc_3pts(&target, {0, 0}, {-1, 1}, {0, 2}));
    EXPECT_EQ(epath_part_count(static_cast<epath_t*>(target.data)), 6);
    elem_free_data(target.flags, target.data);
}

// One point too many leaves the element with no kind and no data instead of a shortened path. With
// 16 points the x values run from 0 to 15, so an end at 15 shows that none was dropped.
TEST(EpathFromPoints, AtMostSixteenPoints) {
    pt_t pts[17] = {};
    for (int i = 0; i < 17; ++i)
        pts[i] = {double(i), 0};
    elem_t e{};
    epath_from_points(&e, 17, pts);
    EXPECT_EQ(e.flags, 0u);
    EXPECT_EQ(e.data, nullptr);
    epath_from_points(&e, 16, pts);
    ASSERT_EQ(e.flags, ELEM_PATH);
    pt_t s{}, t{};
    EXPECT_EQ(0, elem_ends(e.flags, e.data, &s, &t));
    EXPECT_EQ(t.x, 15);
}

// One call and seven more use up the eight slots, so an element from here is overwritten for its
// holder after eight further calls.
TEST(EpathTmp8, TheNinthCallReturnsTheFirstSlot) {
    elem_t* first = epath_tmp8();
    for (int i = 0; i < 7; ++i)
        epath_tmp8();
    EXPECT_EQ(epath_tmp8(), first);
    EXPECT_EQ(static_cast<epath_t*>(first->data)->count, 0);
}

} // namespace
