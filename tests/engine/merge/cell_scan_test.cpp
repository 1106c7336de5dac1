// The cell scan against the graph merge: the coverage of a shape's items painted in order
// and the coverage of its merged loops agree cell by cell.

#include "engine/element/apt_record.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/loop_outline.h"
#include "engine/kernel/shape.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/shape_merge.h"
#include "engine/merge/cell_scan.h"

#include "tests/engine/merge/shape_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

TEST(CellScan, AreaOfASquareAndAHole) {
    cscan_t w{};
    box_t win{0, 0, 4, 4};
    ASSERT_EQ(cscan_init(&w, &win, 0.01), 0);
    shape_t s;
    EXPECT_EQ(0, shape_init(&s));
    shape_box(&s, SHAPE_DARK, 1, 1, 3, 3);
    shape_box(&s, SHAPE_CLEAR, 1.5, 1.5, 2.5, 2.0);
    ASSERT_EQ(cscan_paint_shape(&w, &s), 0);
    EXPECT_NEAR(cscan_area(&w), 4.0 - 0.5, 1e-9);
    EXPECT_EQ(0, shape_clear(&s));
    cscan_term(&w);
    box_t empty{0, 0, 0, 0};
    EXPECT_EQ(cscan_init(&w, &empty, 0.01), 0xF003);
    cscan_term(&w);
}

// Fixtures of overlapping dark and clear parts.
struct fixture_t {
    const char* name;
    std::function<void(shape_t*)> build;
};

TEST(CellScan, AgreesWithTheShapeMerge) {
    const fixture_t fixtures[] = {
        {"nested holes",
         [](shape_t* s) {
             shape_box(s, SHAPE_DARK, 0, 0, 6, 6);
             shape_box(s, SHAPE_CLEAR, 1, 1, 5, 5);
             shape_box(s, SHAPE_DARK, 2, 2, 4, 4);
             shape_box(s, SHAPE_CLEAR, 2.5, 2.5, 3.5, 3.5);
         }},
        {"touching edges",
         [](shape_t* s) {
             shape_box(s, SHAPE_DARK, 0, 0, 2, 2);
             shape_box(s, SHAPE_DARK, 2, 0, 4, 2);
             shape_box(s, SHAPE_CLEAR, 1, 0.5, 3, 1.5);
         }},
        {"shared vertices",
         [](shape_t* s) {
             shape_box(s, SHAPE_DARK, 0, 0, 2, 2);
             shape_box(s, SHAPE_DARK, 2, 2, 4, 4);
             shape_box(s, SHAPE_CLEAR, 1, 1, 3, 3);
         }},
        {"collinear overlaps",
         [](shape_t* s) {
             shape_box(s, SHAPE_DARK, 0, 0, 4, 1);
             shape_box(s, SHAPE_DARK, 1, 0, 5, 2);
             shape_box(s, SHAPE_CLEAR, 2, 0, 3, 0.5);
         }},
        {"arc against line",
         [](shape_t* s) {
             shape_round_flash(s, SHAPE_DARK, 2, 2, 3);
             shape_box(s, SHAPE_DARK, 2, 0, 5, 4);
             shape_round_flash(s, SHAPE_CLEAR, 2, 2, 1);
         }},
        {"macro aperture",
         [](shape_t* s) {
             // A thermal made of parts, as an aperture macro draws one: a ring with four gaps.
             shape_round_flash(s, SHAPE_DARK, 0, 0, 2);
             shape_round_flash(s, SHAPE_CLEAR, 0, 0, 1.4);
             shape_box(s, SHAPE_CLEAR, -0.1, -1.1, 0.1, 1.1);
             shape_box(s, SHAPE_CLEAR, -1.1, -0.1, 1.1, 0.1);
             shape_round_flash(s, SHAPE_DARK, 0, 0, 0.5);
         }},
    };
    for (const fixture_t& f : fixtures) {
        SCOPED_TRACE(f.name);
        shape_t s;
        EXPECT_EQ(0, shape_init(&s));
        f.build(&s);
        box_t b;
        EXPECT_EQ(0, shape_box(&s, &b));
        b = {b.xmin - 0.1, b.ymin - 0.1, b.xmax + 0.1, b.ymax + 0.1};
        loops_t* merged = nullptr;
        ASSERT_EQ(merge_shape_loops_always(&s, &merged), 0);
        ASSERT_NE(merged, nullptr);
        cscan_t items{}, loops{};
        ASSERT_EQ(cscan_init(&items, &b, 0.005), 0);
        ASSERT_EQ(cscan_init(&loops, &b, 0.005), 0);
        ASSERT_EQ(cscan_paint_shape(&items, &s), 0);
        ASSERT_EQ(cscan_paint_loops(&loops, merged), 0);
        // Only cells whose centre lies within the flattening tolerance (1e-4) of a boundary may
        // differ: a band of twice that width along the merged outline.
        double length = 0;
        for (loop_t* l = merged->head; l; l = l->next) {
            double part = 0;
            EXPECT_EQ(0, loop_length(l, &part));
            length += part;
        }
        double band = 2 * length * 1e-4 / (0.005 * 0.005);
        EXPECT_LE(cscan_difference(&items, &loops), static_cast<int64_t>(band) + 4);
        EXPECT_GT(cscan_cells(&items), 0);
        EXPECT_NEAR(mrg2_loops_area(merged), cscan_area(&items), 0.01);
        cscan_term(&items);
        cscan_term(&loops);
        merge_shape_loops_free(merged);
        EXPECT_EQ(0, shape_clear(&s));
    }
}

} // namespace

namespace {

// Three traces of a real board (0.381 mm round pen): a diagonal one from the top of one vertical
// trace to the foot of another; their round ends overlap on common circles.
TEST(CellScan, AgreesWithTheGraphMergeOnMeetingTraces) {
    const line_t traces[] = {{{161.63471, -87.04943}, {161.63471, -85.52543}},
                             {{162.50557, -87.04943}, {162.50557, -85.52543}},
                             {{161.63471, -85.52543}, {162.50557, -87.04943}}};
    apt_t pen;
    apt_init(&pen);
    pen.type = APT_ROUND;
    pen.size[0] = 0.381;
    mrg2_t g{};
    ASSERT_EQ(mrg2_init(&g), 0);
    box_t b{161.0123, -87.5071, 163.0, -85.0};
    cscan_t items{}, merged{};
    ASSERT_EQ(cscan_init(&items, &b, 0.01), 0);
    ASSERT_EQ(cscan_init(&merged, &b, 0.01), 0);
    items.chord_tol = merged.chord_tol = 1e-6;
    for (const line_t& t : traces) {
        loop_t outline;
        EXPECT_EQ(0, loop_init(&outline));
        elem_t e{ELEM_LINE, const_cast<line_t*>(&t)};
        ASSERT_EQ(loop_add_outline(&outline, &e, &pen, nullptr), 0);
        ASSERT_EQ(mrg2_add_loop(&g, &outline, mrg2_loop_area(&outline) < 0), 0);
        ASSERT_EQ(cscan_paint_loop(&items, &outline, 0), 0);
        EXPECT_EQ(0, loop_clear(&outline));
    }
    ASSERT_EQ(mrg2_run(&g), 0);
    EXPECT_EQ(g.results.count, 1);
    ASSERT_EQ(cscan_paint_loops(&merged, &g.results), 0);
    EXPECT_EQ(cscan_difference(&items, &merged), 0);
    cscan_term(&items);
    cscan_term(&merged);
    mrg2_term(&g);
}

} // namespace
