// The shape painter: a shape's flashes and paths painted through one facade and traced back.

#include "engine/element/elem_area.h"
#include "engine/kernel/shape.h"
#include "engine/merge/shape_painter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Holes count negative.
double loops_area(loops_t* loops) {
    double total = 0.0;
    loops_area_signed(loops, 1e-6, &total);
    return total;
}

class ShapePainter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(spaint_init(&p_), 0);
        EXPECT_EQ(0, shape_init(&shape_));
        const pt_t outer[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        const pt_t hole[] = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
        ASSERT_EQ(shape_add_polygon(&shape_, 1, 4, outer), 0);
        ASSERT_EQ(shape_add_polygon(&shape_, 2, 4, hole), 0);
        pt_t at{20, 5};
        ASSERT_EQ(shape_add_round_flash(&shape_, 1, &at, 2), 0);
    }
    void TearDown() override {
        EXPECT_EQ(0, shape_clear(&shape_));
        spaint_term(&p_);
    }
    const double area_ = 100 - 16 + M_PI * 4;
    const box_t window_{-1, -1, 23, 11};
    spaint_t p_;
    shape_t shape_{};
};

// Two passes over the items, then the trace rebuilds the outline, the hole and the flash.
TEST_F(ShapePainter, TheRasterGivesTracedLoopsOfTheShapesArea) {
    ASSERT_EQ(spaint_set_window(&p_, &window_, 0.01, 1), 0);
    ASSERT_EQ(spaint_begin(&p_, 1), 0);
    ASSERT_EQ(spaint_items(&p_, &shape_), 0);
    ASSERT_EQ(spaint_next_pass(&p_), 0);
    ASSERT_EQ(spaint_items(&p_, &shape_), 0);
    loops_t out;
    EXPECT_EQ(0, loops_init(&out));
    ASSERT_EQ(spaint_trace(&p_, &out), 0);
    ASSERT_EQ(out.count, 3);
    // The outline, the hole cleared from the plane and the flash come back as their own lines
    // and circle: the hole's rows run through its top and bottom sides.
    double outline = 0, hole = 0, flash = 0;
    EXPECT_EQ(0, loop_area(out.head, 1e-6, &outline));
    EXPECT_EQ(0, loop_area(out.head->next, 1e-6, &hole));
    EXPECT_EQ(0, loop_area(out.tail, 1e-6, &flash));
    EXPECT_NEAR(outline, 100, 1e-9);
    EXPECT_NEAR(hole, 16, 1e-9);
    EXPECT_NEAR(flash, M_PI * 4, 1e-4); // arcs measured by chords within 1e-6
    EXPECT_EQ(out.tail->count, 1);
    EXPECT_NEAR(loops_area(&out), area_, 1e-4);
    EXPECT_EQ(0, loops_clear(&out));
}

TEST_F(ShapePainter, TheWindowScanMeasuresTheSameArea) {
    p_.mode = SPAINT_SCAN;
    ASSERT_EQ(spaint_set_window(&p_, &window_, 0.01, 1), 0);
    EXPECT_EQ(spaint_is_scan(&p_), 1);
    ASSERT_EQ(spaint_begin(&p_, 1), 0);
    ASSERT_EQ(spaint_items(&p_, &shape_), 0);
    spaint_flush(&p_);
    EXPECT_NEAR(cscan_area(&p_.scan), area_, 0.05);
    loops_t out;
    EXPECT_EQ(0, loops_init(&out));
    EXPECT_EQ(spaint_trace(&p_, &out), 0);
    EXPECT_EQ(out.count, 0); // the cell scan measures, it does not trace
}

TEST_F(ShapePainter, AWindowNeedsExtentAwayFromZero) {
    const struct {
        box_t box;
        int32_t ok;
    } cases[] = {
        {{0, 0, 0, 0}, 0},   {{5e-7, 0, -5e-7, 0}, 0}, {{1, 1, 1, 1}, 0},
        {{1, 1, 1.5, 1}, 1}, {{0, 0, 1e-6, 0}, 1},     {{-2, -2, 2, 2}, 1},
    };
    for (const auto& c : cases) {
        p_.window = c.box;
        EXPECT_EQ(spaint_window_ok(&p_), c.ok) << c.box.xmin << " " << c.box.xmax;
    }
}

TEST_F(ShapePainter, EveryBeginThatPassesTheWindowTestStartsAPlane) {
    EXPECT_EQ(p_.planes_started, 0);
    EXPECT_EQ(spaint_begin(&p_, 1), 1); // no window yet
    EXPECT_EQ(p_.planes_started, 0);
    ASSERT_EQ(spaint_set_window(&p_, &window_, 0.1, 2), 0);
    EXPECT_EQ(spaint_begin(&p_, 1), 0);
    EXPECT_EQ(spaint_begin(&p_, 2), 0);
    EXPECT_EQ(p_.planes_started, 2);
}

TEST_F(ShapePainter, ACircleRunsByThePathsPolarityInTheTaggingPass) {
    ASSERT_EQ(spaint_set_window(&p_, &window_, 0.1, 1), 0);
    circle_t c{1, {20, 5}, 1};
    elem_t e{ELEM_CIRCLE, &c};
    const struct {
        int32_t polarity;
        bool tagging;
        int32_t code;
    } cases[] = {{2, true, 2}, {1, true, 1}, {2, false, 1}, {1, false, 1}};
    for (const auto& k : cases) {
        if (k.tagging)
            ASSERT_EQ(spaint_next_pass(&p_), 0);
        else
            spaint_set_mark(&p_);
        p_.polarity = k.polarity;
        elem_t* copy = spaint_paint_copy(&p_, &e);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(static_cast<circle_t*>(copy->data)->dir_code, k.code) << k.polarity;
    }
    EXPECT_EQ(c.dir_code, 1); // the caller's circle is left alone
}

TEST_F(ShapePainter, NullElementsAreRefused) {
    EXPECT_EQ(spaint_path_elem(&p_, nullptr), 0xF001);
    EXPECT_EQ(spaint_path_elem(nullptr, nullptr), 0xF001);
}

} // namespace
