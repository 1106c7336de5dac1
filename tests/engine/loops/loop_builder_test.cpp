// The loop builder on loose lines and arcs.

#include "engine/element/loop_geom.h"
#include "engine/loops/loop_builder.h"
#include "engine/loops/loop_nesting.h"
#include "tests/engine/loops/loop_builder_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The square's sides in a scrambled order and direction, with small gaps.
void scrambled_square(lbld_t* b, double x0, double y0, double s, double gap) {
    add_line(b, x0 + s, y0 + s + gap, x0 + s, y0); // right side, downwards
    add_line(b, x0, y0, x0 + s - gap, y0);         // bottom
    add_line(b, x0, y0 + s, x0 + s, y0 + s);       // top, rightwards
    add_line(b, x0, y0 + gap, x0, y0 + s);         // left, upwards
}

class LoopBuilder : public LoopBuilderFixture {};

TEST_F(LoopBuilder, ScrambledSidesCloseIntoOneLoop) {
    scrambled_square(b_, 0, 0, 10, 0.01);
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 1);
    EXPECT_EQ(lbld_open_count(b_), 0);
    const lbld_loop_t* l = lbld_loop_at(b_, 0);
    EXPECT_EQ(l->loop.count, 4);
    EXPECT_EQ(l->cls, 1);
    loop_t copy;
    EXPECT_EQ(0, loop_init(&copy));
    EXPECT_EQ(0, loop_append_copy(&l->loop, &copy));
    EXPECT_FALSE(loop_is_open(&copy));
    EXPECT_EQ(loop_orient(&copy), 1);
    EXPECT_EQ(0, loop_clear(&copy));
}

TEST_F(LoopBuilder, GapBeyondTheToleranceStaysOpen) {
    scrambled_square(b_, 0, 0, 10, 0.2);
    ASSERT_EQ(run(0.05), 0);
    EXPECT_EQ(lbld_loop_count(b_), 0);
    EXPECT_GE(lbld_open_count(b_), 1);
}

TEST_F(LoopBuilder, NestedSquaresGetClassesByDepth) {
    scrambled_square(b_, 0, 0, 10, 0);
    scrambled_square(b_, 2, 2, 4, 0);
    add_line(b_, 5, 5, 5, 5.5); // a loose line
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 2);
    int32_t dark = 0, clear = 0;
    for (int32_t i = 0; i < 2; ++i)
        (lbld_loop_at(b_, i)->cls == 1 ? dark : clear)++;
    EXPECT_EQ(dark, 1);
    EXPECT_EQ(clear, 1);
    EXPECT_EQ(lbld_open_count(b_), 1);
}

TEST_F(LoopBuilder, DuplicatesAndCirclesAndAmbiguousEnds) {
    add_line(b_, 0, 0, 1, 0);
    add_line(b_, 1, 0, 0, 0); // the same line backwards: used once
    add_line(b_, 1, 0, 0.5, 1);
    add_line(b_, 0.5, 1, 0, 0);
    circle_t c{1, {5, 5}, 1};
    elem_t ce{ELEM_CIRCLE, &c};
    ASSERT_EQ(lbld_add_elem(b_, &ce, nullptr), 0);
    ASSERT_EQ(run(0.05), 0);
    EXPECT_EQ(lbld_loop_count(b_), 2);
    EXPECT_EQ(lbld_open_count(b_), 0);
}

TEST_F(LoopBuilder, OverlappingPiecesOfOneSideBecomeOne) {
    add_line(b_, 0, 0, 6, 0);
    add_line(b_, 4, 0, 10, 0); // overlaps the first piece of the bottom side
    add_line(b_, 10, 0, 10, 10);
    add_line(b_, 10, 10, 0, 10);
    add_line(b_, 0, 10, 0, 0);
    add_line(b_, 0, 10, 5, 10); // covered by the top side
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 1);
    EXPECT_EQ(lbld_open_count(b_), 0);
    EXPECT_EQ(lbld_loop_at(b_, 0)->loop.count, 4);
}

TEST_F(LoopBuilder, ThreeEndsAtOnePointAreNeverLinked) {
    add_line(b_, 0, 0, 1, 0);
    add_line(b_, 1, 0, 2, 0.5);
    add_line(b_, 1, 0, 1, 1);
    ASSERT_EQ(run(0.05), 0);
    EXPECT_EQ(lbld_loop_count(b_), 0);
    EXPECT_EQ(lbld_open_count(b_), 3);
}

// Ends far beyond the index range of the micrometre grids (a damaged file's stray coordinate)
// share the outermost cells instead of overflowing the index; they are still linked by their
// exact positions, and a square of ordinary size beside them closes as before.
TEST_F(LoopBuilder, FarEndsShareTheOutermostCells) {
    scrambled_square(b_, 1e14, -1e14, 1e12, 0);
    scrambled_square(b_, 0, 0, 10, 0.01);
    ASSERT_EQ(run(0.05), 0);
    EXPECT_EQ(lbld_loop_count(b_), 2);
    EXPECT_EQ(lbld_open_count(b_), 0);
}

TEST(LoopNesting, NestedAndDisjointSquares) {
    lnest_t* c = nullptr;
    ASSERT_EQ(lnest_create(&c), 0);
    c->cfg.tol = 1e-6;
    auto square = [&](double x0, double y0, double s, double gap, void* tag) {
        EXPECT_EQ(0, lnest_begin_tag(c, tag));
        const pt_t p[] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
        for (int i = 0; i < 4; ++i) {
            pt_t end = p[(i + 1) % 4];
            if (i == 3)
                end.y += gap;
            line_t l{p[i], end};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, lnest_add(c, &e));
        }
        EXPECT_EQ(0, lnest_end(c));
    };
    int tags[4];
    square(0, 0, 10, 0, &tags[0]);
    square(2, 2, 2, 0, &tags[1]);
    square(20, 0, 1, 0, &tags[2]);
    square(30, 0, 1, 2e-6, &tags[3]); // dropped
    ASSERT_EQ(lnest_run(c), 0);
    EXPECT_EQ(c->cfg.open_loops, 1);
    ASSERT_EQ(lnest_count(c), 4);
    EXPECT_EQ(lnest_at(c, 0)->depth, LNEST_DROPPED);
    lnest_loop_t* inner = lnest_at(c, 3);
    EXPECT_EQ(inner->tag, &tags[1]);
    EXPECT_EQ(inner->depth, 1);
    EXPECT_EQ(inner->parent->tag, &tags[0]);
    EXPECT_EQ(loop_orientation(&inner->loop), -1);
    EXPECT_EQ(lnest_at(c, 1)->depth, 0);
    EXPECT_EQ(lnest_at(c, 1)->parent, nullptr);
    EXPECT_EQ(0, lnest_destroy(c));
}

} // namespace
