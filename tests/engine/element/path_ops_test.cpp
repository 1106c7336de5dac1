/*
 * Builds small vertex paths and checks the operations that act on a path as a whole: reversing,
 * mirroring, transforming, measuring, querying parts and moving the ends. A test fills the
 * fixture's path_ through add() or by appending elements, calls an operation that changes it in
 * place, then reads the node list directly or through kinds(). A vertex's kind tells how the path
 * arrives at it, which is why reversal has to reassign kinds as well as points. The pool test
 * stands outside the fixture because its paths come from a shared ring of slots.
 */
#include "engine/element/path_ops.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PathOps : public ::testing::Test {
protected:
    // Only the nodes are freed, as path_ itself is a member of the fixture. This also runs when an
    // ASSERT has left the test body early.
    void TearDown() override { epath_free_nodes(&path_); }

    void add(pt_t p, uint32_t kind) { epath_add_vertex(&path_, p, kind); }

    // Follows the raw next links, so removed vertices are listed too, with the bits above the kind
    // masked off.
    std::vector<uint32_t> kinds() const {
        std::vector<uint32_t> out;
        for (const vnode_t* v = path_.head; v != nullptr; v = v->next)
            out.push_back(v->flags & VTX_KIND_MASK);
        return out;
    }

    // A unit square traced counter-clockwise from (0, 0).
    void square() {
        add({0, 0}, VTX_START);
        add({1, 0}, VTX_LINE);
        add({1, 1}, VTX_LINE);
        add({0, 1}, VTX_LINE);
        // The last vertex repeats the first point, which closes the outline: five vertices, four
        // line parts.
        add({0, 0}, VTX_LINE);
    }

    epath_t path_{};
};

// The points run backwards, but the kinds move along by one vertex, since the part that led into a
// vertex now leads out of it. The clockwise arc from (1, 0) to (2, 1) becomes counter-clockwise
// from (2, 1) to (1, 0) about the same centre, and the old last vertex becomes the start.
TEST_F(PathOps, ReverseTurnsLinesAndArcsAround) {
    add({0, 0}, VTX_START);
    add({1, 0}, VTX_LINE);
    add({1, 1}, VTX_CW_CENTRE);
    add({2, 1}, VTX_CW_END);
    add({3, 1}, VTX_LINE | 0x4000);
    epath_reverse(&path_);
    EXPECT_EQ(kinds(),
              (std::vector<uint32_t>{VTX_START, VTX_LINE, VTX_CCW_CENTRE, VTX_CCW_END, VTX_LINE}));
    EXPECT_EQ(path_.head->pt.x, 3.0);
    EXPECT_EQ(path_.head->flags, VTX_START | 0x4000u); // the bits above the kind stay
    EXPECT_EQ(path_.tail->pt.x, 0.0);
}

// The points become (3, 0), (2, 0), (5, 5), (1, 0), (0, 0). The kinds read the same both ways
// here, so what is tested is that the lone point splits the runs and a new start follows it. Line,
// point and line make three parts.
TEST_F(PathOps, ReverseKeepsLonePointsAndRestartsAfterThem) {
    add({0, 0}, VTX_START);
    add({1, 0}, VTX_LINE);
    add({5, 5}, VTX_POINT);
    add({2, 0}, VTX_START);
    add({3, 0}, VTX_LINE);
    epath_reverse(&path_);
    EXPECT_EQ(kinds(),
              (std::vector<uint32_t>{VTX_START, VTX_LINE, VTX_POINT, VTX_START, VTX_LINE}));
    EXPECT_EQ(epath_part_count(&path_), 3);
}

TEST_F(PathOps, MirrorTurnsArcDirectionsAndTwiceRestores) {
    add({1, 0}, VTX_START);
    add({0, 0}, VTX_CW_CENTRE);
    add({0, 1}, VTX_CW_END);
    // Mirroring about x = 0 sends (1, 0) to (-1, 0) and swaps the sense of turning, so both the
    // centre and the end vertex of the arc must change kind together.
    epath_mirror_x(&path_, 0.0);
    EXPECT_EQ(kinds(), (std::vector<uint32_t>{VTX_START, VTX_CCW_CENTRE, VTX_CCW_END}));
    EXPECT_EQ(path_.head->pt.x, -1.0);
    epath_mirror_x(&path_, 0.0);
    EXPECT_EQ(kinds(), (std::vector<uint32_t>{VTX_START, VTX_CW_CENTRE, VTX_CW_END}));
    EXPECT_EQ(path_.head->pt.x, 1.0);
    // Only arc kinds have an opposite; a line keeps its kind and its extra bit.
    EXPECT_EQ(epath_vflag_reverse(VTX_LINE | 0x100), VTX_LINE | 0x100u);
}

TEST_F(PathOps, ClosureOrientationAndBox) {
    square();
    EXPECT_EQ(epath_is_closed(&path_), 1);
    EXPECT_EQ(epath_orientation(&path_), 1);
    box_t b{};
    EXPECT_EQ(0, epath_box(&path_, &b));
    EXPECT_EQ(b.xmax, 1.0);
    EXPECT_EQ(b.ymin, 0.0);
    path_.tail->pt = {0, 1e-6 * 1.5}; // a gap of 1.5e-6 before the first start
    EXPECT_EQ(epath_is_closed(&path_), 0);
    // A path without vertices is not closed, while a null path is an argument error for the box.
    epath_t empty{};
    EXPECT_EQ(epath_is_closed(&empty), 0);
    EXPECT_EQ(epath_box(nullptr, &b), ST_BAD_ARG);
}

TEST_F(PathOps, AClosedArcIsAClosedPath) {
    // The circle is stored as one arc whose start and end coincide, so a single part is enough to
    // close the path.
    circle_t c{1, {0, 0}, 2};
    elem_t e{ELEM_CIRCLE, &c};
    epath_append_data(&path_, &e);
    EXPECT_EQ(epath_is_closed(&path_), 1);
}

TEST_F(PathOps, TransformsSkipRemovedVerticesAndRefreshTheBox) {
    square();
    // Flagged only, not unlinked: the vertex stays in the list, so the neighbours are still
    // reached past it.
    path_.head->next->flags |= VTX_REMOVED;
    epath_move(&path_, 10, 0);
    EXPECT_EQ(path_.head->pt.x, 10.0);
    EXPECT_EQ(path_.head->next->pt.x, 1.0); // removed: untouched
    // The box is held in units of 1/10000 and widened by one: 10.0 gives 100000, less 1. Had the
    // removed vertex at x = 1 been counted, the value would be 9999.
    EXPECT_EQ(path_.ibox[0], 100000 - 1);
    // Scaling is about (10, 0) by 2 in x and 3 in y, so the corner now at (10, 1) goes to (10, 3).
    // The half turn about the same point then takes it to y = -3.
    epath_scale(&path_, 10, 0, 2, 3);
    EXPECT_EQ(path_.tail->prev->pt.y, 3.0);
    epath_rotate(&path_, 10, 0, K_PI);
    EXPECT_NEAR(path_.tail->prev->pt.y, -3.0, 1e-12);
}

TEST_F(PathOps, EndsMiddleAndPartQueries) {
    square();
    pt_t s{}, e{};
    epath_ends(&path_, &s, &e);
    EXPECT_EQ(s.x, 0.0);
    EXPECT_EQ(e.y, 0.0);
    pt_t mid{};
    epath_mid_point(&path_, &mid); // part 2 of 4: (1, 1)-(0, 1)
    EXPECT_EQ(mid.x, 0.5);
    EXPECT_EQ(mid.y, 1.0);
    // Parts are numbered from 0: index 1 is the side from (1, 0) to (1, 1), and index 4 is past
    // the last of the four sides.
    elem_t* part = epath_part_at(&path_, 1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(static_cast<line_t*>(part->data)->start.x, 1.0);
    EXPECT_EQ(epath_part_at(&path_, 4), nullptr);
    epath_t empty{};
    epath_ends(&empty, &s, &e);
    EXPECT_EQ(s.x, 0.0);
}

// From (1.5, 0) the first line is about 0.5831 away and the second only some 2.6e-7 farther, so
// the later one wins. Once the second is raised to y = 0.31 it is about 0.005 farther and the
// first wins. From y = 5 both lie beyond the limit of 1.0 and the result is null.
TEST_F(PathOps, PartNearPrefersALaterPartWithinTheTolerance) {
    add({0, 0.3}, VTX_START);
    add({1, 0.3}, VTX_LINE);
    add({2, 0.3000005}, VTX_START);
    add({3, 0.3000005}, VTX_LINE);
    const elem_t* near = epath_part_near(&path_, {1.5, 0.0}, 1.0);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(static_cast<line_t*>(near->data)->start.x, 2.0);
    path_.tail->pt.y = 0.31;
    path_.tail->prev->pt.y = 0.31;
    near = epath_part_near(&path_, {1.5, 0.0}, 1.0);
    EXPECT_EQ(static_cast<line_t*>(near->data)->start.x, 0.0);
    EXPECT_EQ(epath_part_near(&path_, {1.5, 5.0}, 1.0), nullptr);
}

TEST_F(PathOps, MovingTheEndsRefitsArcs) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    // The line starts where the arc ends, so the two share that vertex and form one run.
    line_t l{{0, 1}, {-3, 1}};
    elem_t ea{ELEM_ARC, &a}, el{ELEM_LINE, &l};
    epath_append_data(&path_, &ea);
    epath_append_data(&path_, &el);
    EXPECT_EQ(0, epath_set_end(&path_, -4, 1));
    EXPECT_EQ(path_.tail->pt.x, -4.0);
    EXPECT_EQ(
        0, epath_set_start(&path_, 2, 0)); // off the circle: the arc is bent through a new centre
    EXPECT_EQ(path_.head->pt.x, 2.0);
    const elem_t* first = epath_first(&path_);
    ASSERT_EQ(first->flags, ELEM_ARC);
    const arc_t* refit = static_cast<const arc_t*>(first->data);
    EXPECT_NEAR(refit->start.x, 2.0, 1e-9);
    EXPECT_NEAR(refit->end.y, 1.0, 1e-9);
    // With no vertices there is nothing to move, and that counts as success.
    epath_t empty{};
    EXPECT_EQ(epath_set_start(&empty, 1, 1), 0);
}

// The ring has 16 slots: one take, 15 others that must differ, then the same slot again. A path
// taken from it is therefore good only until 16 more takes. Counting from the test's own first
// take keeps the result independent of earlier users.
TEST(PathPool, SlotsComeRoundAndArePreLinked) {
    epath_t* first = epath_pool_get(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count, 3);
    // Three nodes come already linked in both directions, so the middle one is reached from either
    // end.
    EXPECT_EQ(first->head->next->next, first->tail);
    EXPECT_EQ(first->tail->prev->prev, first->head);
    for (int i = 0; i < 15; ++i)
        EXPECT_NE(epath_pool_get(2), first);
    EXPECT_EQ(epath_pool_get(500), first); // the 17th take is the first slot, grown
    EXPECT_EQ(first->count, 500);
    EXPECT_EQ(epath_pool_get(0), nullptr);
}

} // namespace
