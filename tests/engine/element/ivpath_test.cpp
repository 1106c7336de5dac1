// Integer paths: parts, reversal, closure, boxes, copies and the temporary ring; integer ends,
// unit conversions and scratch arrays.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ielem_new.h"
#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A path owned by the fixture, built from (point, type) vertices.
class IvpathTest : public ::testing::Test {
protected:
    // Runs ivpath_init each time, so a test that builds twice clears the path first; TearDown
    // releases only what path_ holds at the end. An empty list gives an initialised path without
    // vertices.
    ivpath_t* build(std::vector<std::pair<ipt_t, uint32_t>> vertices) {
        EXPECT_EQ(0, ivpath_init(&path_));
        for (const auto& [p, type] : vertices)
            EXPECT_EQ(0, ivpath_vertex(&path_, p, type));
        return &path_;
    }
    std::vector<uint32_t> kinds() {
        std::vector<uint32_t> k;
        // ivpath_next is given only the path, so the position of the walk is kept outside this
        // loop and two walks over one path must not be interleaved.
        for (elem_t* part = ivpath_first(&path_); part; part = ivpath_next(&path_))
            k.push_back(elem_kind(part->flags));
        return k;
    }
    void TearDown() override { EXPECT_EQ(0, ivpath_clear(&path_)); }
    ivpath_t path_{};
};

TEST_F(IvpathTest, LineThenHalfCircle) {
    // Four vertices make two parts: the centre (10, 5) and the end (10, 10) together form one arc
    // that starts at the line's end (10, 0), with radius 5.
    build(
        {{{0, 0}, IV_START}, {{10, 0}, IV_LINE}, {{10, 5}, IV_CCW_CENTRE}, {{10, 10}, IV_CCW_END}});
    EXPECT_EQ(kinds(), (std::vector<uint32_t>{ELEM_LINE, ELEM_ARC}));
    elem_t* last = ivpath_last(&path_);
    ASSERT_NE(last, nullptr);
    auto* arc = static_cast<iarc_t*>(last->data);
    EXPECT_EQ(arc->dir, 1);
    EXPECT_EQ(arc->radius, 5);
    EXPECT_EQ(ivpath_part_count(&path_), 2);
}

TEST_F(IvpathTest, LightWalkAndLength) {
    build({{{0, 0}, IV_START}, {{30, 0}, IV_LINE}, {{30, 40}, IV_LINE}, {{7, 7}, IV_POINT}});
    std::vector<uint32_t> k;
    for (elem_t* part = ivpath_first_ref(&path_); part; part = ivpath_next_ref(&path_))
        k.push_back(elem_kind(part->flags));
    EXPECT_EQ(k, (std::vector<uint32_t>{ELEM_LINE, ELEM_LINE, ELEM_POINT}));
    elem_t* point = nullptr;
    for (elem_t* part = ivpath_first_ref(&path_); part; part = ivpath_next_ref(&path_))
        point = part;
    EXPECT_EQ(point->data, &path_.tail->pt) << "a point part refers to the node itself";
    int32_t len = 0;
    ASSERT_EQ(ivpath_length(&path_, &len), ST_OK);
    // 30 + 40; the lone point adds nothing, nor does the gap to it.
    EXPECT_EQ(len, 70);
    EXPECT_EQ(ivpath_length(nullptr, &len), ST_BAD_ARG);
}

TEST_F(IvpathTest, ElementFormsCheckTheKind) {
    build({});
    elem_t e{ELEM_PATH, &path_};
    EXPECT_EQ(ivpath_elem_add_vertex(&e, IV_START, {0, 0}), ST_OK);
    EXPECT_EQ(ivpath_elem_add_vertex(&e, IV_LINE, {2000000, 0}), ST_OK);
    EXPECT_EQ(ivpath_elem_finish(&e), ST_OK);
    box_t b{};
    EXPECT_EQ(0, ivpath_elem_box(&e, &b));
    // 2000000 millionths are 20000 units of 1e-4; one more makes 20001, which is 2.0001 as a real.
    EXPECT_DOUBLE_EQ(b.xmax, 2.0001) << "grown by one unit of 1e-4";
    elem_t line{ELEM_LINE, &path_};
    EXPECT_EQ(ivpath_elem_add_vertex(&line, IV_LINE, {1, 1}), ST_RANGE);
    EXPECT_EQ(ivpath_elem_set_box(nullptr, 0, 0, 0, 0), ST_BAD_ARG);
}

TEST_F(IvpathTest, IncompleteAndMismatchedArcs) {
    build({{{0, 0}, IV_START}});
    EXPECT_TRUE(kinds().empty()) << "a start alone yields no part";
    EXPECT_EQ(0, ivpath_vertex(&path_, {5, 0}, IV_CW_CENTRE));
    EXPECT_TRUE(kinds().empty()) << "a centre as last vertex ends the walk";
    // The pending centre is clockwise and the end counter-clockwise, so they do not pair up; the
    // walk falls back to one line instead of dropping the part.
    EXPECT_EQ(0, ivpath_vertex(&path_, {9, 9}, IV_CCW_END));
    EXPECT_EQ(kinds(), (std::vector<uint32_t>{ELEM_LINE})) << "wrong end type: a line";
}

TEST_F(IvpathTest, ReversalTurnsArcDirections) {
    // A vertex's type tells how it is reached from the one before, so reversal cannot just turn
    // the order round: the old end becomes the start, the old start becomes the arc's end, and
    // clockwise turns into counter-clockwise.
    build({{{0, 0}, IV_START}, {{5, 0}, IV_CW_CENTRE}, {{10, 0}, IV_CW_END}});
    EXPECT_EQ(0, ivpath_reverse(&path_));
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {10, IV_START}, {5, IV_CCW_CENTRE}, {0, IV_CCW_END}};
    int i = 0;
    for (ivnode_t* v = path_.head; v; v = v->next, ++i) {
        EXPECT_EQ(v->pt.x, expected[i].first);
        EXPECT_EQ(v->flags & IV_TYPE_MASK, expected[i].second);
    }
    EXPECT_EQ(0, ivpath_clear(&path_));
    // The through types carry no turning direction, so after reversal they read the same, each in
    // its old position.
    build({{{0, 0}, IV_START}, {{5, 5}, IV_THROUGH}, {{10, 0}, IV_THROUGH_END}});
    EXPECT_EQ(0, ivpath_reverse(&path_));
    EXPECT_EQ(path_.head->next->flags, uint32_t{IV_THROUGH});
    EXPECT_EQ(path_.tail->flags, uint32_t{IV_THROUGH_END});
}

TEST_F(IvpathTest, ClosedOnlyWhenEveryJoinMeetsExactly) {
    build({{{0, 0}, IV_START}, {{10, 0}, IV_LINE}, {{10, 10}, IV_LINE}, {{0, 0}, IV_LINE}});
    EXPECT_EQ(ivpath_is_closed(&path_), 1);
    // The triangle covers 50 square units, and a unit is 1e-6, so the area is 50 * 1e-12 = 5e-11.
    EXPECT_EQ(ivpath_orientation(&path_), 0) << "an area of 5e-11 counts as none";
    // Scaling by 100000 makes the short sides 1.0 long and the area 0.5, enough for a sign; the
    // largest coordinate, 1000000, stays well inside int32_t.
    for (ivnode_t* v = path_.head; v; v = v->next)
        v->pt = {v->pt.x * 100000, v->pt.y * 100000};
    EXPECT_EQ(ivpath_orientation(&path_), 1);
    EXPECT_EQ(0, ivpath_reverse(&path_));
    EXPECT_EQ(ivpath_orientation(&path_), -1);
    path_.tail->pt.x = 1;
    EXPECT_EQ(ivpath_is_closed(&path_), 0) << "one unit off";
    EXPECT_EQ(0, ivpath_clear(&path_));
    EXPECT_EQ(ivpath_is_closed(&path_), 0) << "no part: open";
}

TEST_F(IvpathTest, BoxesInTenThousandthsGrownByOne) {
    build({});
    // Each value is cut toward zero to whole hundreds and then pushed outwards by one: -150 gives
    // -1 and then -2, 99 gives 0 and then 1. The extra unit makes up for the cut, so the box still
    // covers the values given.
    EXPECT_EQ(0, ivpath_set_box(&path_, -150, 0, 150, 99));
    EXPECT_EQ(path_.box[0], -2);
    EXPECT_EQ(path_.box[1], -1);
    EXPECT_EQ(path_.box[2], 2);
    EXPECT_EQ(path_.box[3], 1);
    EXPECT_EQ(0, ivpath_vertex(&path_, {0, 0}, IV_START));
    EXPECT_EQ(0, ivpath_vertex(&path_, {1000, 500}, IV_LINE));
    ibox_t b{};
    EXPECT_EQ(0, ivpath_exact_box(&path_, &b));
    EXPECT_EQ(b.max.x, 1000);
    elem_t e{ELEM_PATH, &path_};
    ibox_t eb{};
    EXPECT_EQ(0, ielem_box(e.flags, e.data, &eb));
    EXPECT_EQ(eb.max.y, 500);
}

TEST_F(IvpathTest, AppendedRectangleClosesWithFiveVertices) {
    build({});
    irect_t r{1, {0, 0}, 4, 6, 0};
    EXPECT_EQ(0, ivpath_append(&path_, ELEM_RECT, &r));
    EXPECT_EQ(path_.count, 5);
    EXPECT_EQ(path_.head->flags, uint32_t{IV_START});
    EXPECT_EQ(path_.tail->pt.x, path_.head->pt.x);
    iline_t l{{3, -2}, {9, 9}}; // continues from the closing corner? no: a new start
    EXPECT_EQ(0, ivpath_append(&path_, ELEM_LINE, &l));
    // Two more vertices, since the line begins away from the path's last point and needs a start
    // of its own.
    EXPECT_EQ(path_.count, 7);
    iline_t cont{{9, 9}, {0, 9}};
    EXPECT_EQ(0, ivpath_append(&path_, ELEM_LINE, &cont));
    EXPECT_EQ(path_.count, 8) << "a continuing line adds only its end";
}

TEST(IvpathElements, IntegerCopiesAndFreesOfPaths) {
    elem_t e{};
    ASSERT_EQ(ivpath_elem_new(&e), ST_OK);
    auto* p = static_cast<ivpath_t*>(e.data);
    EXPECT_EQ(0, ivpath_vertex(p, {0, 0}, IV_START));
    EXPECT_EQ(0, ivpath_vertex(p, {5, 5}, IV_LINE | IV_HIDDEN));
    EXPECT_EQ(0, ivpath_vertex(p, {9, 0}, IV_LINE));
    elem_t copy{};
    // elem_make gives the copy nodes of its own, so each path can be changed alone and each needs
    // its own ielem_free_data.
    ASSERT_EQ(elem_make(ELEM_PATH, p, &copy), ST_OK);
    auto* c = static_cast<ivpath_t*>(copy.data);
    EXPECT_EQ(c->count, 3) << "hidden vertices are copied too";
    EXPECT_NE(c->head, p->head);
    EXPECT_EQ(0, ielem_reverse(copy.flags, copy.data));
    EXPECT_EQ(c->head->pt.x, 9);
    ielem_free_data(copy.flags, copy.data);
    ielem_free_data(e.flags, e.data);
}

TEST(IvpathTmp, TheSeventeenthCallReturnsTheFirstSlot) {
    ivpath_t* first = ivpath_tmp(3);
    ASSERT_EQ(first->count, 3);
    EXPECT_EQ(first->head->next->next, first->tail);
    // Calls 2 to 16 use up the other slots. The next one hands out the first again, now with 2
    // vertices, so a temporary path is good only until the sixteenth call after it.
    for (int i = 0; i < 15; ++i)
        ivpath_tmp(1);
    EXPECT_EQ(ivpath_tmp(2), first);
    EXPECT_EQ(ivpath_tmp(0), nullptr);
}

TEST(IElemEnds, EndsByKind) {
    // The ends are two opposite corners taken before the turn: halves 2 and 1 give (-2, -1) and
    // (2, 1). Turned by 0.3, the first corner would round to (-2, -2).
    irect_t r{1, {0, 0}, 3, 5, 0.3};
    icircle_t c{1, {4, 4}, 9};
    iparray_t empty{1, 0, nullptr};
    group_t g{1, {}};
    struct {
        const char* what;
        uint32_t kind;
        const void* data;
        ipt_t s, e;
    } cases[] = {
        {"rectangle", ELEM_RECT, &r, {-2, -1}, {2, 1}},
        {"circle: the centre twice", ELEM_CIRCLE, &c, {4, 4}, {4, 4}},
        {"empty point array", ELEM_PARRAY, &empty, {0, 0}, {0, 0}},
        {"empty group", ELEM_GROUP, &g, {0, 0}, {0, 0}},
    };
    for (const auto& k : cases) {
        ipt_t s{9, 9}, e{9, 9};
        EXPECT_EQ(ielem_ends(k.kind, k.data, &s, &e), ST_OK) << k.what;
        EXPECT_EQ(s.x, k.s.x) << k.what;
        EXPECT_EQ(s.y, k.s.y) << k.what;
        EXPECT_EQ(e.x, k.e.x) << k.what;
        EXPECT_EQ(e.y, k.e.y) << k.what;
    }
    group_t* lines = igroup_new(1);
    EXPECT_EQ(0, elist_add_iline(&lines->members, 0, 0, 5, 0, nullptr));
    EXPECT_EQ(0, elist_add_iline(&lines->members, 5, 0, 5, 7, nullptr));
    ipt_t s{}, e{};
    EXPECT_EQ(0, ielem_ends(ELEM_GROUP, lines, &s, &e));
    EXPECT_EQ(e.y, 7);
    ielem_free_data(ELEM_GROUP, lines);
    ellarc_t el{};
    EXPECT_EQ(ielem_ends(ELEM_ELLARC, &el, &s, &e), ST_BAD_ARG);
}

TEST(IElemEnds, CompactPathEndsWalkTheSteps) {
    // The steps carry two, one and three values, so the walk has to tell from each step's code how
    // many to read; the last two values of the final step, 30 and 50, are the end.
    int32_t move[2] = {10, 20}, up[1] = {50}, arc[3] = {0, 30, 50};
    ipath_step_t steps[3] = {{11, move}, {1, up}, {23, arc}};
    ipath_t path{nullptr, 3, steps};
    ipt_t s{}, e{};
    EXPECT_EQ(0, ielem_ends(ELEM_IPATH, &path, &s, &e));
    EXPECT_EQ(s.x, 10);
    EXPECT_EQ(s.y, 20);
    EXPECT_EQ(e.x, 30);
    EXPECT_EQ(e.y, 50);
    const ipt_t* ref = nullptr;
    ipath_t empty{};
    ielem_end_ref(ELEM_IPATH, &empty, &ref);
    EXPECT_EQ(ref, nullptr);
}

TEST(UnitConversions, MillionthsRoundHalfAwayFromZero) {
    ipt_t ip{};
    pt_to_ipt({0.0000005, -0.0000005}, &ip);
    EXPECT_EQ(ip.x, 1);
    EXPECT_EQ(ip.y, -1);
    int32_t v = 7;
    real_to_ival(0, &v);
    EXPECT_EQ(v, 0);
    pt_t p{};
    ipt_to_pt({1500000, -250000}, &p);
    EXPECT_DOUBLE_EQ(p.x, 1.5);
    EXPECT_DOUBLE_EQ(p.y, -0.25);
}

TEST(ScratchArrays, NineCallsComeRoundAndLargeBuffersAreKept) {
    pt_t* first = pt_scratch(1000);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 7; ++i)
        pt_scratch(1);
    // Eight buffers take turns, so a pointer lasts until the eighth call after it. The small
    // request gets the buffer of 1000 back unshrunk.
    EXPECT_EQ(pt_scratch(10), first) << "the ninth call: the same buffer, big enough";
    first[1255] = {1, 1}; // 1000 + 256 points
    EXPECT_NE(ipt_scratch(5), nullptr);
}

TEST(IElemQueries, MiddlePointsDirectionsAndShift) {
    iline_t l{{0, 0}, {10, 5}};
    ipt_t m{};
    EXPECT_EQ(0, ielem_mid_point(ELEM_LINE, &l, &m));
    EXPECT_EQ(m.x, 5);
    // The middle is cut, not rounded: 5 / 2 gives 2.
    EXPECT_EQ(m.y, 2);
    // The stored point (9, 9) is not used; halving the chord from (0, 0) to (4, 0) gives 2.
    iarc_t degenerate{{0, 0}, {9, 9}, {4, 0}, {0, 0}, -1, 1, 0, 0};
    EXPECT_EQ(0, ielem_mid_point(ELEM_ARC, &degenerate, &m));
    EXPECT_EQ(m.x, 2) << "the chord's middle";
    double d = 1;
    ielem_start_dir(ELEM_LINE, &l, &d);
    EXPECT_GT(d, 0);
    EXPECT_EQ(ielem_shift(ELEM_LINE, &l, 1, 1), ST_OK);
    EXPECT_EQ(l.end.x, 11);
    ellarc_t el{};
    EXPECT_EQ(ielem_shift(ELEM_ELLARC, &el, 1, 1), ST_BAD_ARG);
    EXPECT_EQ(ielem_mid_point(ELEM_TEXT, &el, &m), ST_BAD_ARG);
}

} // namespace
