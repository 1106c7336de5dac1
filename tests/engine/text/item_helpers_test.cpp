/*
 * Checks helpers that answer questions about compact paths and items: which way a closed path
 * turns, where its primitives begin and end, and what area a region covers, along with the
 * clearing of a small record. The paths are built from literal lists, each holding a code followed
 * by its values, and are released with the object that holds them.
 */
#include "engine/text/item_helpers.h"

#include "engine/base/status.h"
#include "engine/element/elem_new.h"
#include "engine/element/ipath.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t MM = 1000000;

// A compact path owning copies of the given steps.
class Steps {
public:
    explicit Steps(std::vector<std::vector<int32_t>> records) {
        std::vector<ipath_step_t> steps;
        // The steps point into the argument's own vectors, so the loop has to take each record by
        // reference, and the path must be copied before the constructor returns.
        for (auto& r : records)
            steps.push_back({static_cast<uint32_t>(r[0]), r.data() + 1});
        ipath_init(&path_);
        EXPECT_EQ(0, ipath_copy(static_cast<int32_t>(steps.size()), steps.data(), &path_));
    }
    ~Steps() { ipath_clear(&path_); }
    const ipath_t* get() const { return &path_; }

private:
    ipath_t path_{};
};

// Moves to (0, 0), then lines around the unit square.
Steps square(bool counter_clockwise, int32_t closing_gap = 0) {
    // Code 2 sets x and code 1 sets y, so starting with x goes round counter-clockwise. The last
    // value is where the path ends on the y axis; 0 closes it.
    if (counter_clockwise)
        return Steps({{11, 0, 0}, {2, MM}, {1, MM}, {2, 0}, {1, closing_gap}});
    return Steps({{11, 0, 0}, {1, MM}, {2, MM}, {1, 0}, {2, closing_gap}});
}

TEST(CpathOrientation, ClosedSquaresTellTheirTurn) {
    EXPECT_EQ(cpath_orientation(square(true).get()), 1);
    EXPECT_EQ(cpath_orientation(square(false).get()), -1);
}

TEST(CpathOrientation, OpenOrBrokenPathsHaveNone) {
    // A gap of one millionth is already enough to leave the path open.
    EXPECT_EQ(cpath_orientation(square(true, 1).get()), 0);
    // A move inside the chain breaks it even when the pieces would close.
    const Steps broken({{11, 0, 0}, {2, MM}, {11, MM, 1}, {1, MM}, {2, 0}, {1, 0}});
    EXPECT_EQ(cpath_orientation(broken.get()), 0);
    const Steps empty({});
    EXPECT_EQ(cpath_orientation(empty.get()), 0);
    EXPECT_EQ(cpath_orientation(nullptr), 0);
}

TEST(CpathOrientation, FullCircleArcsCount) {
    // A counter-clockwise full circle about (1, 0) from the origin.
    const Steps circle({{11, 0, 0}, {31, MM, 0, 0, 0}});
    EXPECT_EQ(cpath_orientation(circle.get()), 1);
}

TEST(Elem18Ends, FirstStartAndLastEnd) {
    // The horizontal changes only x, so the last primitive ends at (9, 8). The move after it draws
    // nothing and must not count as the end.
    const Steps path({{11, 5, 6}, {12, 7, 8}, {2, 9}, {11, 100, 100}});
    const ipt_t* start = nullptr;
    const ipt_t* end = nullptr;
    ASSERT_EQ(elem18_start_micro(path.get(), &start), ST_OK);
    ASSERT_EQ(elem18_end_micro(path.get(), &end), ST_OK);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->x, 5);
    EXPECT_EQ(start->y, 6);
    EXPECT_EQ(end->x, 9);
    EXPECT_EQ(end->y, 8);
}

TEST(Elem18Ends, PathsWithoutPrimitivesHaveNone) {
    const Steps moves({{11, 5, 6}});
    // Any non-null address will do, as it is never read; it shows that the call itself sets the
    // pointer to null.
    const ipt_t* p = reinterpret_cast<const ipt_t*>(&moves);
    EXPECT_EQ(elem18_start_micro(moves.get(), &p), ST_OK);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(elem18_end_micro(nullptr, &p), ST_BAD_ARG);
    EXPECT_EQ(p, nullptr);
}

TEST(GitemRegionArea, OnlyRegionsHaveAnArea) {
    rect_t* rect = rect_new(1, 0.0, 0.0, 2.0, 3.0, 0.0);
    ASSERT_NE(rect, nullptr);
    gitem_t item{};
    gitem_put_rect(&item, rect);
    // The start value of -1 proves that the area is written even when the item is no region.
    double area = -1;
    EXPECT_EQ(gitem_region_area(&item, 0.001, &area), ST_OK);
    EXPECT_EQ(area, 0.0);
    item.code |= GITEM_REGION;
    EXPECT_EQ(gitem_region_area(&item, 0.001, &area), ST_OK);
    EXPECT_DOUBLE_EQ(area, 6.0);
    gitem_clear(&item);
    // A null item counts as having no area and is no error, while a missing result pointer is
    // refused.
    EXPECT_EQ(gitem_region_area(nullptr, 0.001, &area), ST_OK);
    EXPECT_EQ(area, 0.0);
    EXPECT_EQ(gitem_region_area(&item, 0.001, nullptr), ST_BAD_ARG);
}

TEST(RecClear6i1b, ZeroesEveryField) {
    // Every field starts non-zero, so one that was left out of the clearing would show.
    rec_6i1b_t rec{{1, 2, 3, 4, 5, 6}, 7};
    rec_clear_6i1b(&rec);
    for (const int32_t v : rec.values)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(rec.flag, 0);
    rec_clear_6i1b(nullptr);
}

} // namespace
