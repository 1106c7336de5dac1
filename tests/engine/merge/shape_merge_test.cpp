// Shape merge of dark and clear flashes and paths, applied in item order.

#include "engine/element/apt_record.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/shape.h"
#include "engine/merge/hole_slits.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/shape_merge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ShapeMerge : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, shape_init(&shape_)); }
    void TearDown() override { EXPECT_EQ(0, shape_clear(&shape_)); }

    void round_flash(int32_t polarity, double x, double y, double d) {
        apt_t apt;
        apt_init(&apt);
        apt.type = APT_ROUND;
        apt.size[0] = d;
        elem_t p{ELEM_POINT, nullptr};
        pt_t at{x, y};
        p.data = &at;
        ASSERT_EQ(shape_add_flash(&shape_, polarity, &apt, &p), 0);
    }
    void box(int32_t polarity, double x0, double y0, double x1, double y1) {
        const pt_t p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        ASSERT_EQ(shape_add_polygon(&shape_, polarity, 4, p), 0);
    }
    // The merged area and the loop count; every loop closed.
    double merged_area(int32_t* count, int32_t always = 1) {
        loops_t* out = nullptr;
        EXPECT_EQ(mrg_shape_loops(&shape_, always, &out), 0);
        if (!out) {
            *count = -1;
            return 0;
        }
        for (loop_t* l = out->head; l; l = l->next)
            EXPECT_FALSE(loop_is_open(l));
        *count = out->count;
        double a = mrg2_loops_area(out);
        merge_shape_loops_free(out);
        return a;
    }
    shape_t shape_{};
};

TEST_F(ShapeMerge, DarkOnlyIsMergedOnlyWhenAskedAlways) {
    round_flash(SHAPE_DARK, 0, 0, 2);
    round_flash(SHAPE_DARK, 1, 0, 2);
    loops_t* out = nullptr;
    EXPECT_EQ(merge_shape_loops(&shape_, &out), 0);
    EXPECT_EQ(out, nullptr);
    int32_t count = 0;
    double lens = 2 * std::acos(0.5) - 0.5 * std::sqrt(3.0);
    EXPECT_NEAR(merged_area(&count), 2 * M_PI - lens, 1e-6);
    EXPECT_EQ(count, 1);
}

TEST_F(ShapeMerge, ClearFirstIsNotMerged) {
    round_flash(SHAPE_CLEAR, 0, 0, 1);
    round_flash(SHAPE_DARK, 0, 0, 2);
    EXPECT_EQ(mrg_has_clear_after_dark(&shape_), 0);
    int32_t count = 0;
    merged_area(&count, 0);
    EXPECT_EQ(count, -1);
}

TEST_F(ShapeMerge, ConcentricClearFlashMakesARing) {
    round_flash(SHAPE_DARK, 0, 0, 2);
    round_flash(SHAPE_CLEAR, 0, 0, 1);
    int32_t count = 0;
    EXPECT_NEAR(merged_area(&count, 0), M_PI * (1 - 0.25), 1e-6);
    EXPECT_EQ(count, 1); // the outline with its hole entered through a slit
    loops_t* out = nullptr;
    ASSERT_EQ(merge_shape_loops(&shape_, &out), 0);
    ASSERT_NE(out, nullptr);
    int32_t cuts = 0;
    for (seg_t* sg = out->head->head; sg; sg = sg->next)
        if (sg->user == MRG_SLIT_TAG) {
            ++cuts;
            pt_t a, b;
            EXPECT_EQ(0, seg_start(sg, &a));
            EXPECT_EQ(0, seg_end(sg, &b));
            EXPECT_EQ(a.x, b.x); // straight up or down
            EXPECT_NEAR(std::fabs(a.y - b.y), 0.5, 1e-9);
        }
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(loop_orientation(out->head), 1);
    merge_shape_loops_free(out);
}

TEST_F(ShapeMerge, ItemOrderDecides) {
    // A macro-like custom aperture: a dark box, a clear box cut out of it, then a dark box
    // inside the cut that covers part of it again, touching its edge.
    box(SHAPE_DARK, 0, 0, 4, 4);
    box(SHAPE_CLEAR, 1, 1, 3, 3);
    box(SHAPE_DARK, 1, 1, 2, 2);
    round_flash(SHAPE_CLEAR, 4, 4, 1); // a quarter of it bites the corner
    int32_t count = 0;
    double expected = 16 - 4 + 1 - M_PI * 0.25 / 4;
    EXPECT_NEAR(merged_area(&count, 0), expected, 1e-6);
}

TEST_F(ShapeMerge, EmptyShapeGivesAnEmptyList) {
    int32_t count = 0;
    EXPECT_EQ(merged_area(&count), 0.0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(mrg_shape_loops(&shape_, 1, nullptr), 0xF001);
}

} // namespace

namespace {

// Holes above one another: the lower hole's cut ends on the upper hole, which is already part
// of the outline; islands inside holes stay loops of their own.
TEST(HoleSlits, HolesJoinTopDownAndIslandsStayApart) {
    mrg2_t g{};
    ASSERT_EQ(mrg2_init(&g), 0);
    auto box = [&](double x0, double y0, double x1, double y1, bool ccw) {
        pt_t p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        loop_t l;
        EXPECT_EQ(0, loop_init(&l));
        for (int i = 0; i < 4; ++i) {
            line_t ln{p[i], p[(i + 1) % 4]};
            elem_t e{ELEM_LINE, &ln};
            EXPECT_EQ(0, loop_add_seg(&l, &e, nullptr));
        }
        EXPECT_EQ(0, mrg2_add_loop(&g, &l, !ccw));
        EXPECT_EQ(0, loop_clear(&l));
    };
    box(0, 0, 10, 10, true);
    box(2, 6, 8, 8, false);    // upper hole
    box(4, 2, 6, 4, false);    // lower hole, below the upper one
    box(3, 6.5, 4, 7.5, true); // an island in the upper hole
    ASSERT_EQ(mrg2_run(&g), 0);
    double area = mrg2_loops_area(&g.results);
    ASSERT_EQ(mrg_join_holes(&g.results), 0);
    EXPECT_EQ(g.results.count, 2);
    EXPECT_NEAR(mrg2_loops_area(&g.results), area, 1e-9);
    EXPECT_NEAR(area, 100 - 12 - 4 + 1, 1e-9);
    for (loop_t* l = g.results.head; l; l = l->next) {
        EXPECT_FALSE(loop_is_open(l));
        EXPECT_EQ(loop_orientation(l), 1);
    }
    mrg2_term(&g);
}

} // namespace
