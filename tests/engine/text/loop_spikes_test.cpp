/*
 * Tests the finding and removal of spikes, places where a line or arc of a loop turns back over
 * the one before it. A test chains segments, asks for the spike code of one pair or of the whole
 * loop, then repairs the loop and compares what is left. A query leaves the loop as it was while a
 * repair shortens or unlinks segments, so their order within a test matters. The fixture's loop
 * holds copies that its teardown releases; one test links its own elements into a second loop,
 * which is cleared by a different call.
 */
#include "engine/text/loop_spikes.h"

#include "../geometry_expectations.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/kernel/point_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class LoopSpikes : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, loop_init(&loop_)); }
    void TearDown() override { EXPECT_EQ(0, loop_clear(&loop_)); }

    void polyline(const std::vector<pt_t>& pts) {
        for (size_t i = 1; i < pts.size(); ++i) {
            // The line and its element die with this iteration, so the loop must keep its own copy
            // for lines() to read later.
            line_t l{pts[i - 1], pts[i]};
            const elem_t e{ELEM_LINE, &l};
            ASSERT_EQ(loop_add_seg(&loop_, &e, nullptr), ST_OK);
        }
    }

    void arc(pt_t a, pt_t b, int32_t dir) {
        arc_t rec;
        ASSERT_EQ(arc_make(a, b, {0, 0}, dir, &rec), ST_OK);
        const elem_t e{ELEM_ARC, &rec};
        ASSERT_EQ(loop_add_seg(&loop_, &e, nullptr), ST_OK);
    }

    // The loop's lines as (start, end) pairs.
    std::vector<line_t> lines() const {
        // Casts without checking the kind, so it may be called only while the loop holds nothing
        // but lines.
        std::vector<line_t> out;
        for (const seg_t* s = loop_.head; s; s = s->next)
            out.push_back(*static_cast<const line_t*>(s->elem->data));
        return out;
    }

    loop_t loop_;
};

// Three points make two lines that share the middle point. `point` is compared only when a spike
// is expected, so the cases without one leave it empty.
struct PairCase {
    const char* name;
    std::vector<pt_t> pts; // two lines
    int32_t code;
    pt_t point;
    std::vector<line_t> left; // after the repair
};

class SpikePairs : public LoopSpikes, public ::testing::WithParamInterface<PairCase> {};

TEST_P(SpikePairs, CodeAndRepair) {
    const PairCase& c = GetParam();
    polyline(c.pts);
    // Starts at a place no case expects, so a spike reported without its point being written fails
    // the comparison.
    pt_t point{-9, -9};
    EXPECT_EQ(loop_spike_pair(loop_.head, loop_.head->next, SPIKE_TOL, &point), c.code);
    if (c.code != SPIKE_NONE)
        expect_pt(point, c.point.x, c.point.y);
    EXPECT_EQ(loop_has_spike(&loop_), c.code);
    EXPECT_EQ(loop_.count, 2); // the test does not change the loop
    loop_drop_spikes(&loop_, nullptr);
    const auto got = lines();
    // Stops the test on a mismatch, because the loop below indexes c.left by the size of the
    // result.
    ASSERT_EQ(got.size(), c.left.size());
    for (size_t i = 0; i < got.size(); ++i) {
        expect_pt(got[i].start, c.left[i].start.x, c.left[i].start.y, c.name);
        expect_pt(got[i].end, c.left[i].end.x, c.left[i].end.y, c.name);
    }
}

// The shorter line decides the code. Going 0 to 2 and back to 1, the second lies on the first,
// which is cut to end at 1. Going 1 to 2 and back to 0, the first lies on the second, and one line
// from 1 to 0 is left. Equal lengths cancel and leave an empty loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpikePairs,
    ::testing::Values(
        PairCase{
            "BackOverTheFirst", {{0, 0}, {2, 0}, {1, 0}}, SPIKE_B_ON_A, {1, 0}, {{{0, 0}, {1, 0}}}},
        PairCase{
            "BackPastTheStart", {{1, 0}, {2, 0}, {0, 0}}, SPIKE_A_ON_B, {1, 0}, {{{1, 0}, {0, 0}}}},
        PairCase{"BackHome", {{0, 0}, {2, 0}, {0, 0}}, SPIKE_BACK_HOME, {0, 0}, {}},
        PairCase{"StraightOn",
                 {{0, 0}, {1, 0}, {2, 0}},
                 SPIKE_NONE,
                 {},
                 {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}},
        PairCase{"Corner",
                 {{0, 0}, {1, 0}, {1, 1}},
                 SPIKE_NONE,
                 {},
                 {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopSpikes, ArcsFoldOnlyBackOnTheirCircle) {
    arc({1, 0}, {0, 1}, 1);
    // Runs the remaining three quarters of the circle. The two arcs share both end points, so only
    // the direction tells this from a fold.
    arc({0, 1}, {1, 0}, 1); // on round, same direction
    EXPECT_EQ(loop_spike_pair(loop_.head, loop_.tail, SPIKE_TOL, nullptr), SPIKE_NONE);
    EXPECT_EQ(0, loop_clear(&loop_));
    EXPECT_EQ(0, loop_init(&loop_));
    const double c = std::sqrt(0.5);
    arc({1, 0}, {0, 1}, 1);
    // Turns clockwise from 90 to 45 degrees, inside the first arc's 0 to 90, so the repair moves
    // the first arc's end to (c, c).
    arc({0, 1}, {c, c}, -1); // back half way
    pt_t point{};
    EXPECT_EQ(loop_spike_pair(loop_.head, loop_.tail, SPIKE_TOL, &point), SPIKE_B_ON_A);
    expect_pt(point, c, c);
    // The scan ends on the repaired pair, since one arc is left: its code is the result.
    EXPECT_EQ(loop_drop_spikes(&loop_, nullptr), SPIKE_B_ON_A);
    ASSERT_EQ(loop_.count, 1);
    expect_pt(static_cast<const arc_t*>(loop_.head->elem->data)->end, c, c);
}

// Repairs expose new folds. On x = 1 the heights run 0, 1, 0.5, 0.8, 0.2: cutting the turn at 1
// leaves 0, 0.5, 0.8, 0.2, cutting the one at 0.8 leaves 0, 0.5, 0.2, and that folds again at 0.5,
// against the line before. Three repairs take nine lines to six.
TEST_F(LoopSpikes, NestedSpikesCollapseInOneScan) {
    // A square whose bottom side carries a spike that runs out and back twice over itself.
    polyline(
        {{0, 0}, {1, 0}, {1, 1}, {1, 0.5}, {1, 0.8}, {1, 0.2}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    ptlist_t cuts;
    ptlist_init(&cuts);
    // The code belongs to the last pair looked at, so it is SPIKE_NONE despite three repairs; the
    // cut list is what shows that they happened.
    EXPECT_EQ(loop_drop_spikes(&loop_, &cuts), SPIKE_NONE);
    EXPECT_EQ(loop_has_spike(&loop_), SPIKE_NONE);
    EXPECT_EQ(cuts.count, 3); // one cut per repair
    const std::vector<pt_t> left{{0, 0}, {1, 0}, {1, 0.2}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    const auto got = lines();
    ASSERT_EQ(got.size() + 1, left.size());
    for (size_t i = 0; i < got.size(); ++i) {
        expect_pt(got[i].start, left[i].x, left[i].y);
        expect_pt(got[i].end, left[i + 1].x, left[i + 1].y);
    }
    ptlist_free(&cuts);
}

TEST_F(LoopSpikes, CutFormLeavesTheElementsToTheirOwner) {
    line_t a{{0, 0}, {2, 0}};
    line_t b{{2, 0}, {0, 0}};
    elem_t ea{ELEM_LINE, &a};
    elem_t eb{ELEM_LINE, &b};
    loop_t shared;
    EXPECT_EQ(0, loop_init(&shared));
    ASSERT_EQ(loop_add_seg_ref(&shared, &ea, nullptr), ST_OK);
    ASSERT_EQ(loop_add_seg_ref(&shared, &eb, nullptr), ST_OK);
    EXPECT_EQ(loop_cut_spikes(&shared, nullptr), SPIKE_BACK_HOME);
    EXPECT_EQ(shared.count, 0);
    EXPECT_EQ(a.end.x, 2.0); // still the caller's, untouched
    // The elements are locals of this test, so the loop must be cleared without releasing them,
    // unlike the fixture's loop with its copies.
    EXPECT_EQ(0, loop_clear_shared(&shared));
}

TEST_F(LoopSpikes, ToleranceWidensTheOnLineTest) {
    // Measured square to the diagonal, the end is about 7e-8 off: outside the default tolerance,
    // well inside 1e-6.
    polyline({{0, 0}, {2, 2}, {1, 1 + 1e-7}}); // back to 1e-7 beside the first line
    EXPECT_EQ(loop_has_spike(&loop_), SPIKE_NONE);
    EXPECT_EQ(loop_has_spike_tol(&loop_, 1e-6), SPIKE_B_ON_A);
    EXPECT_EQ(loop_drop_spikes_tol(&loop_, 1e-6, nullptr), SPIKE_B_ON_A);
    EXPECT_EQ(loop_.count, 1);
}

TEST_F(LoopSpikes, LoopOfOneAndNullLoops) {
    polyline({{0, 0}, {1, 0}});
    EXPECT_EQ(loop_drop_spikes(&loop_, nullptr), SPIKE_NONE);
    EXPECT_EQ(loop_.count, 1);
    EXPECT_EQ(loop_has_spike(nullptr), SPIKE_NONE);
    // A null loop gives an error status here but plain SPIKE_NONE from the query above, so callers
    // of the repair have to tell statuses from spike codes.
    EXPECT_EQ(loop_drop_spikes(nullptr, nullptr), ST_BAD_ARG);
    EXPECT_EQ(loop_spike_pair(nullptr, loop_.head, SPIKE_TOL, nullptr), SPIKE_NONE);
}

} // namespace
