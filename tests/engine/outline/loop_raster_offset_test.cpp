/*
 * Offsets a unit square and a circle and compares the results with areas, box limits and a radius
 * worked out by hand. Input loops are built element by element, and the output list is initialised
 * before the first offset call. A side of 1 shrinks the square, while -1 grows either shape.
 */
#include "engine/outline/loop_raster_offset.h"

#include "engine/element/loop_geom.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

struct Square {
    loop_t loop{};
    Square() {
        EXPECT_EQ(0, loop_init(&loop));
        pt_t p[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int32_t i = 0; i < 4; ++i) {
            // The modulo closes the ring: the last edge runs from (0, 1) back to (0, 0).
            line_t l{p[i], p[(i + 1) % 4]};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
        }
    }
    ~Square() { EXPECT_EQ(0, loop_clear(&loop)); }
};

double total_area(loops_t* out) {
    double sum = 0;
    for (loop_t* l = out->head; l; l = l->next)
        sum += signed_area(l);
    return sum;
}

TEST(LoopRasterOffset, SquareInsetAndOutsetWithARoundPen) {
    Square sq;
    loops_t out{};
    EXPECT_EQ(0, loops_init(&out));
    double d = 0.1, cell = 0.002;
    ASSERT_EQ(roff_loop(&sq.loop, ROFF_ROUND, d, 0, 1, cell, &out), 0);
    ASSERT_EQ(out.count, 1);
    EXPECT_NEAR(total_area(&out), -(0.8 * 0.8), 4 * 0.8 * cell * 0.1); // clockwise inset
    // The list still holds the inset loop; the count of 1 below requires this call to replace it,
    // not append.
    ASSERT_EQ(roff_loop(&sq.loop, ROFF_ROUND, d, 0, -1, cell, &out), 0);
    ASSERT_EQ(out.count, 1);
    // Four side strips of 1 x 0.1 and four quarter discs add up to about 1.4314; fabs leaves the
    // winding open.
    EXPECT_NEAR(std::fabs(total_area(&out)), 1 + 4 * d + PI * d * d, 4 * 1.2 * cell * 0.1);
    expect_sound_loops(&out);
    EXPECT_EQ(0, loops_clear(&out));
}

TEST(LoopRasterOffset, RectanglePenWithoutHeightMovesOnlyInX) {
    Square sq;
    loops_t out{};
    EXPECT_EQ(0, loops_init(&out));
    ASSERT_EQ(roff_loop_rect(&sq.loop, 0.1, 0.0, -1, 0.002, &out), 0);
    ASSERT_GE(out.count, 1);
    box_t box{};
    EXPECT_EQ(0, loops_box(&out, &box));
    EXPECT_NEAR(box.xmin, -0.1, 1e-3);
    EXPECT_NEAR(box.xmax, 1.1, 1e-3);
    EXPECT_NEAR(box.ymin, 0.0, 1e-3);
    EXPECT_NEAR(box.ymax, 1.0, 1e-3);
    EXPECT_EQ(0, loops_clear(&out));
}

TEST(LoopRasterOffset, CircleIsOffsetWithoutARaster) {
    loop_t loop{};
    EXPECT_EQ(0, loop_init(&loop));
    circle_t c{1, {2, 3}, 0.5};
    elem_t e{ELEM_CIRCLE, &c};
    EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    loops_t out{};
    EXPECT_EQ(0, loops_init(&out));
    ASSERT_EQ(roff_loop(&loop, ROFF_ROUND, 0.1, 0, -1, 0.001, &out), 0);
    ASSERT_EQ(out.count, 1);
    ASSERT_EQ(elem_kind(out.head->head->elem->flags), ELEM_CIRCLE);
    // The tolerance is far finer than the 0.001 cell, so a radius measured on the grid would not
    // pass.
    EXPECT_NEAR(static_cast<circle_t*>(out.head->head->elem->data)->radius, 0.6, 1e-12);
    EXPECT_EQ(0, loops_clear(&out));
    EXPECT_EQ(0, loop_clear(&loop));
    EXPECT_EQ(roff_loop(nullptr, ROFF_ROUND, 0.1, 0, 1, 0.001, &out), 0xF001);
}

} // namespace
