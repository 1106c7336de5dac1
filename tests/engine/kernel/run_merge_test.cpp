/*
 * Checks the merging of consecutive loop segments that continue each other, such as collinear
 * lines or arcs of one circle, into single elements. Each test fills the source loop, merges it
 * into the target and inspects the target. The fixture initialises both loops first and clears
 * both afterwards.
 */
#include "engine/kernel/run_merge.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class RunMerge : public testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, loop_init(&source));
        EXPECT_EQ(0, loop_init(&target));
    }
    void TearDown() override {
        EXPECT_EQ(0, loop_clear(&source));
        EXPECT_EQ(0, loop_clear(&target));
    }

    void line(pt_t a, pt_t b, void* tag = nullptr) {
        line_t l{a, b};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&source, &e, tag));
    }
    void arc(const arc_t& a) {
        elem_t e{ELEM_ARC, const_cast<arc_t*>(&a)};
        EXPECT_EQ(0, loop_add_seg(&source, &e, nullptr));
    }
    std::vector<uint32_t> kinds() const {
        std::vector<uint32_t> out;
        for (const seg_t* s = target.head; s; s = s->next)
            out.push_back(elem_kind(s->elem->flags));
        return out;
    }
    // Walks from the head without a bounds check, so the index must be below target.count; the
    // tests assert the count first.
    const line_t* line_at(int i) const {
        const seg_t* s = target.head;
        while (i-- > 0)
            s = s->next;
        return static_cast<const line_t*>(s->elem->data);
    }

    loop_t source;
    loop_t target;
};

TEST_F(RunMerge, CollinearLinesBecomeOne) {
    line({0, 0}, {1, 0});
    line({1, 0}, {2, 0});
    line({2, 0}, {5, 0});
    ASSERT_EQ(loop_merge_runs(&source, &target), 0);
    ASSERT_EQ(target.count, 1);
    EXPECT_EQ(line_at(0)->start.x, 0.0);
    EXPECT_EQ(line_at(0)->end.x, 5.0);
    EXPECT_EQ(source.count, 3); // the source is only read
}

TEST_F(RunMerge, TurningBackOrKinkingEndsTheRun) {
    line({0, 0}, {2, 0});
    // On the same line and touching, but in the opposite direction; merging it would lose the
    // stretch from 1 to 2.
    line({2, 0}, {1, 0}); // back along the same line
    // A rise of 0.001 over a length of 1 is already too much of a kink to merge.
    line({1, 0}, {2, 0.001});
    EXPECT_EQ(0, loop_merge_runs(&source, &target));
    EXPECT_EQ(target.count, 3);
}

TEST_F(RunMerge, QuarterArcsOfOneCircleBecomeAFullCircle) {
    const pt_t pts[5] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        arc_t a;
        EXPECT_EQ(0, arc_make(pts[i], pts[i + 1], {0, 0}, 1, &a));
        arc(a);
    }
    arc_t back;
    // It starts where the full turn ended and lies on the same circle, so the sense alone keeps it
    // apart.
    EXPECT_EQ(0, arc_make({1, 0}, {0, -1}, {0, 0}, -1, &back)); // clockwise: a new run
    arc(back);
    EXPECT_EQ(0, loop_merge_runs(&source, &target));
    ASSERT_EQ(target.count, 2);
    const arc_t* full = static_cast<const arc_t*>(target.head->elem->data);
    // A full circle is recognised by equal ends, hence the exact comparison. Its middle point lies
    // opposite the start, at (-1, 0).
    EXPECT_EQ(full->start.x, full->end.x);
    EXPECT_EQ(full->start.y, full->end.y);
    EXPECT_NEAR(full->mid.x, -1, 1e-12);
}

TEST_F(RunMerge, LongRunsAreCutEvery64) {
    for (int i = 0; i < 65; ++i)
        line({double(i), 0}, {double(i + 1), 0});
    EXPECT_EQ(0, loop_merge_runs(&source, &target));
    // The first 64 lines become one from x = 0 to 64, and the last line starts a new run there.
    ASSERT_EQ(target.count, 2);
    EXPECT_EQ(line_at(0)->end.x, 64.0);
    EXPECT_EQ(line_at(1)->start.x, 64.0);
}

TEST_F(RunMerge, OtherKindsPassThroughAndSplitRuns) {
    line({0, 0}, {1, 0});
    pt_t p{1, 0};
    elem_t point{ELEM_POINT, &p};
    // The lines on either side are collinear and touch, so the point between them is what splits
    // the run.
    EXPECT_EQ(0, loop_add_seg(&source, &point, nullptr));
    line({1, 0}, {2, 0});
    EXPECT_EQ(0, loop_merge_runs(&source, &target));
    EXPECT_EQ(kinds(), (std::vector<uint32_t>{ELEM_LINE, ELEM_POINT, ELEM_LINE}));
}

TEST_F(RunMerge, TaggedVariantDropsUntaggedSegments) {
    int tag = 0;
    line({0, 0}, {1, 0}, &tag);
    line({1, 0}, {1, 1}); // untagged
    line({1, 1}, {2, 1}, &tag);
    EXPECT_EQ(0, loop_merge_runs_tagged(source, &target));
    // The untagged middle line is left out, and its neighbours stay separate because (1, 0) and
    // (1, 1) do not meet.
    ASSERT_EQ(target.count, 2);
    EXPECT_EQ(line_at(1)->start.y, 1.0);
    // The tag selects segments but is not carried over to the target.
    EXPECT_EQ(target.head->user, nullptr);
}

} // namespace
