// Closed shape paths that draw one full circle are stored as round flashes.

#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/element/sflash.h"
#include "engine/kernel/shape.h"

#include "arc_chain.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own empty shape and clears it in the destructor, which runs even when an
// ASSERT has ended the test early.
class ShapeCircle : public ::testing::Test {
protected:
    ~ShapeCircle() override { EXPECT_EQ(0, shape_clear(&shape_)); }

    // Draws a circle of radius 1.5 around (3, 4) as n arcs. Closing is the last step, and the
    // stored item is then the shape's tail. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void add_arc_path(int32_t polarity, int n) {
        EXPECT_EQ(0, shape_begin_path(&shape_, polarity));
        for (const arc_t& a : arc_chain({3, 4}, 1.5, n))
            EXPECT_EQ(0, shape_path_add_arc(&shape_, &a));
        ASSERT_EQ(shape_close_path(&shape_), ST_OK);
    }

    shape_t shape_{};
};

TEST_F(ShapeCircle, ShortCircularPathBecomesRoundFlashKeepingPolarity) {
    struct Case {
        int arcs;
        int32_t polarity;
    };
    // Counts run from 2 up to 16, one short of the 17 that stays a path below.
    const Case cases[] = {{2, SHAPE_DARK}, {7, SHAPE_CLEAR}, {16, SHAPE_DARK}};
    for (const Case& c : cases) {
        add_arc_path(c.polarity, c.arcs);
        const shape_item_t* item = shape_.tail;
        ASSERT_EQ(item->type, SITEM_FLASH) << c.arcs;
        EXPECT_EQ(item->polarity, c.polarity);
        const auto* flash = static_cast<const sflash_t*>(item->data);
        EXPECT_EQ(flash->apt.type, APT_ROUND);
        // The flash size is a diameter: 2 * 1.5 = 3.
        EXPECT_NEAR(flash->apt.size[0], 3.0, 1e-9);
        // The element must be a plain point before its data may be read as a pt_t.
        ASSERT_EQ(flash->elem.flags, ELEM_POINT);
        const auto* at = static_cast<const pt_t*>(flash->elem.data);
        EXPECT_NEAR(at->x, 3.0, 1e-9);
        EXPECT_NEAR(at->y, 4.0, 1e-9);
    }
    // The shape is not cleared between cases, so three items mean each flash took its path's place
    // rather than joining it.
    EXPECT_EQ(shape_.count, 3);
}

TEST_F(ShapeCircle, LongPathsAndPolygonsStayPaths) {
    add_arc_path(SHAPE_DARK, 17);
    ASSERT_EQ(shape_.tail->type, SITEM_PATH) << "17 segments are never tested";
    EXPECT_EQ(static_cast<loop_t*>(shape_.tail->data)->count, 17);

    // An octagon is round only within a coarse tolerance, not within the closing one.
    std::vector<pt_t> octagon;
    // Nine points for eight corners: the last repeats the first to close the outline. Corners are
    // 1 from the centre, side middles only cos(22.5°), about 0.924.
    for (int i = 0; i <= 8; ++i)
        octagon.push_back({std::cos(i * M_PI / 4), std::sin(i * M_PI / 4)});
    EXPECT_EQ(0, shape_add_polygon(&shape_, SHAPE_DARK, 9, octagon.data()));
    EXPECT_EQ(shape_.tail->type, SITEM_PATH);
}

} // namespace
