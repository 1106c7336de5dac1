// The shape visitor (groups of a shape's items with their code, flag and moved elements) and the
// custom shape turned into macro elements through it: closed point arrays on the 2*pi/32 grid,
// open outlines as chords, the thermal group of kind 5, and rectangles as primitive 21.

#include "engine/element/apt_record.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elist.h"
#include "engine/gerber/rs_macro.h"
#include "engine/gerber/shape_visit.h"
#include "engine/kernel/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds a shape from flashes and paths and reads it back in two ways: through visitor callbacks
// that copy what they get into a recorder, and through a conversion whose results are the nodes of
// an element list. The fixture sets up the shape and the list before a test and clears both after
// it. A test first adds its items, then visits or converts, then checks kinds, codes and
// coordinates. The last test leaves the shape aside and takes a rectangle from the list into a
// macro and, by evaluating that, back to corner points.
constexpr double kPi = 3.14159265358979323846;

// One group as the callbacks report it. Starts grow only for lines and circles while kinds grow
// for every element, so the two can be indexed alike only in a group that holds nothing else, such
// as the four sides of a rectangle.
struct group_t {
    int32_t code = 0;
    int32_t flag = 0;
    std::vector<uint32_t> kinds;
    std::vector<pt_t> starts; // lines' starts, circles' centres
    bool ended = false;
};

struct recorder_t {
    std::vector<group_t> groups;
    int32_t plain_begins = 0;
};

// Only counts and opens no group. Comparing the count with the number of groups shows that the
// visitor makes both begin calls for a group.
void rec_begin(void* user, int32_t) {
    ++static_cast<recorder_t*>(user)->plain_begins;
}

// Opens the group that the element and end callbacks reach by back(), so it has to run before
// either of them: back() on an empty vector is undefined.
void rec_begin_flag(void* user, int32_t code, int32_t flag) {
    group_t g;
    g.code = code;
    g.flag = flag;
    static_cast<recorder_t*>(user)->groups.push_back(g);
}

// Copies the point out of the element's record and keeps no pointer to it, so the recorder can
// still be read once the visit has returned.
void rec_element(void* user, const elem_t* e) {
    group_t& g = static_cast<recorder_t*>(user)->groups.back();
    g.kinds.push_back(elem_kind(e->flags));
    if (elem_kind(e->flags) == ELEM_LINE)
        g.starts.push_back(static_cast<const line_t*>(e->data)->start);
    else if (elem_kind(e->flags) == ELEM_CIRCLE)
        g.starts.push_back(static_cast<const circle_t*>(e->data)->centre);
}

void rec_end(void* user) {
    static_cast<recorder_t*>(user)->groups.back().ended = true;
}

class ShapeVisit : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, shape_init(&shape));
        EXPECT_EQ(0, elist_init(&elements));
    }
    void TearDown() override {
        EXPECT_EQ(0, shape_clear(&shape));
        EXPECT_EQ(0, elist_clear(&elements));
    }
    // The callbacks reach the local recorder through the user pointer, which is needed only during
    // the call; the caller gets the recorder by value. The check is an EXPECT because a fatal
    // ASSERT can't be used in a function that returns a value.
    recorder_t visit(double dx, double dy) {
        recorder_t rec;
        shape_visit_t cb;
        shape_visit_init(&cb);
        cb.user = &rec;
        cb.begin = rec_begin;
        cb.begin_flag = rec_begin_flag;
        cb.element = rec_element;
        cb.end = rec_end;
        EXPECT_EQ(shape_visit(&shape, dx, dy, &cb), 0);
        return rec;
    }
    // A path item of the given elements, closed and oriented by its polarity.
    void add_path(int32_t polarity, const std::vector<elem_t>& parts, bool close = true) {
        // A failed ASSERT in this helper returns from the helper alone; the test that called it
        // goes on with the shape as it then stands.
        ASSERT_EQ(shape_begin_path(&shape, polarity), 0);
        for (const elem_t& e : parts)
            ASSERT_EQ(shape_path_add(&shape, &e), 0);
        if (close) {
            ASSERT_EQ(shape_close_path(&shape), 0);
        }
    }
    // The pointers lead into the list's own nodes, so they hold only until the list is cleared;
    // after that the nodes have to be gathered again.
    std::vector<const enode_t*> nodes() const {
        std::vector<const enode_t*> out;
        for (const enode_t* n = elements.head; n; n = n->next)
            out.push_back(n);
        return out;
    }
    shape_t shape{};
    elist_t elements{};
};

TEST_F(ShapeVisit, EachItemKindIsOneGroupOfMovedElements) {
    // A dark round flash, an outline circle, a clear closed triangle and an open polyline.
    const pt_t at{1, 2};
    ASSERT_EQ(shape_add_round_flash(&shape, SHAPE_DARK, &at, 0.5), 0);
    ASSERT_EQ(shape_add_round_flash(&shape, SHAPE_CIRCLE_FLASH, &at, 0.25), 0);
    // As given, the corners (0,0), (4,0), (0,3) run counter-clockwise, with a signed area of +6.
    // The -1 expected below therefore shows that closing a clear path turns it round. Its first
    // start is (0,0) in either direction, so only the flag tells the sense.
    line_t t[3] = {{{0, 0}, {4, 0}}, {{4, 0}, {0, 3}}, {{0, 3}, {0, 0}}};
    add_path(SHAPE_CLEAR, {{ELEM_LINE, &t[0]}, {ELEM_LINE, &t[1]}, {ELEM_LINE, &t[2]}});
    line_t open[2] = {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}};
    add_path(SHAPE_DARK, {{ELEM_LINE, &open[0]}, {ELEM_LINE, &open[1]}}, false);

    // The offset differs in x and y, so swapped axes would show: the flash at (1,2) has to arrive
    // at (11,22).
    const recorder_t rec = visit(10, 20);
    ASSERT_EQ(rec.groups.size(), 4u);
    EXPECT_EQ(rec.plain_begins, 4);
    for (const group_t& g : rec.groups)
        EXPECT_TRUE(g.ended);

    // The round flash: the outline its aperture sweeps, a circle about the moved point.
    EXPECT_EQ(rec.groups[0].code, SHAPE_DARK);
    EXPECT_EQ(rec.groups[0].flag, 1);
    ASSERT_EQ(rec.groups[0].kinds, std::vector<uint32_t>{ELEM_CIRCLE});
    EXPECT_DOUBLE_EQ(rec.groups[0].starts[0].x, 11);
    EXPECT_DOUBLE_EQ(rec.groups[0].starts[0].y, 22);
    // A flash without aperture size: an open outline with its element whole.
    EXPECT_EQ(rec.groups[1].code, SHAPE_GROUP_OPEN);
    EXPECT_EQ(rec.groups[1].kinds, std::vector<uint32_t>{ELEM_CIRCLE});
    // The clear path runs clockwise: its flag is the orientation -1.
    EXPECT_EQ(rec.groups[2].code, SHAPE_CLEAR);
    EXPECT_EQ(rec.groups[2].flag, -1);
    EXPECT_EQ(rec.groups[2].kinds.size(), 3u);
    EXPECT_DOUBLE_EQ(rec.groups[2].starts[0].x, 10);
    EXPECT_DOUBLE_EQ(rec.groups[2].starts[0].y, 20);
    // A path that does not close is an open outline, whatever its polarity.
    EXPECT_EQ(rec.groups[3].code, SHAPE_GROUP_OPEN);
    EXPECT_EQ(rec.groups[3].kinds.size(), 2u);
}

TEST_F(ShapeVisit, RectangleIsHandedOverAsItsFourSides) {
    // Centred away from the origin and turned by 30 degrees, so a move that lost the turn, or
    // turned about the origin, would miss the corners. The visit's offset (1,-1) takes the centre
    // (2,3) to (3,2).
    rect_t rect{1, {2, 3}, 4, 2, kPi / 6};
    const elem_t e{ELEM_RECT, &rect};
    ASSERT_EQ(shape_add_flash(&shape, SHAPE_DARK, nullptr, &e), 0);
    const recorder_t rec = visit(1, -1);
    ASSERT_EQ(rec.groups.size(), 1u);
    EXPECT_EQ(rec.groups[0].code, SHAPE_GROUP_OPEN);
    // Round brackets make four copies of the line kind; braces would make a list of two numbers.
    // Four lines also mean four starts, which the loop below relies on for its index.
    ASSERT_EQ(rec.groups[0].kinds, std::vector<uint32_t>(4, ELEM_LINE));
    pt_t corners[4];
    rect_t moved = rect;
    moved.centre = {3, 2};
    rect_corners(moved, corners);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(rec.groups[0].starts[k].x, corners[k].x, 1e-12) << k;
        EXPECT_NEAR(rec.groups[0].starts[k].y, corners[k].y, 1e-12) << k;
    }
}

TEST_F(ShapeVisit, NullArgumentsAreRefused) {
    // Shape and list are initialised by the fixture, so the null is the one thing wrong in each
    // call.
    shape_visit_t cb;
    shape_visit_init(&cb);
    EXPECT_NE(shape_visit(nullptr, 0, 0, &cb), 0);
    EXPECT_NE(shape_visit(&shape, 0, 0, nullptr), 0);
    EXPECT_NE(rs_shape_to_elements(nullptr, &shape, 9), 0);
    EXPECT_NE(rs_shape_to_elements(&elements, nullptr, 9), 0);
}

TEST_F(ShapeVisit, FlashesBecomeCirclesAndPointArraysOfTheirPolarity) {
    const pt_t at{0, 0};
    ASSERT_EQ(shape_add_round_flash(&shape, SHAPE_CLEAR, &at, 0.5), 0);
    apt_t square{};
    square.type = APT_SQUARE;
    // A side of 2 about the point (5,5) puts every corner at 5 - 1 or 5 + 1 on both axes. The
    // checks below take the absolute distance, so they accept the corners in any order.
    square.size[0] = 2;
    pt_t p{5, 5};
    const elem_t point{ELEM_POINT, &p};
    ASSERT_EQ(shape_add_flash(&shape, SHAPE_DARK, &square, &point), 0);
    ASSERT_EQ(rs_shape_to_elements(&elements, &shape, 9), 0);

    const auto n = nodes();
    ASSERT_EQ(n.size(), 2u);
    ASSERT_EQ(elem_kind(n[0]->elem.flags), ELEM_CIRCLE);
    const auto* c = static_cast<const circle_t*>(n[0]->elem.data);
    // The direction field of the circle carries the polarity of its item here.
    EXPECT_EQ(c->dir_code, SHAPE_CLEAR);
    EXPECT_DOUBLE_EQ(c->radius, 0.5);
    ASSERT_EQ(elem_kind(n[1]->elem.flags), ELEM_PARRAY);
    const auto* a = static_cast<const parray_t*>(n[1]->elem.data);
    EXPECT_EQ(a->code, SHAPE_DARK);
    ASSERT_EQ(a->count, 4);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(std::fabs(a->pts[k].x - 5), 1, 1e-12);
        EXPECT_NEAR(std::fabs(a->pts[k].y - 5), 1, 1e-12);
    }
}

TEST_F(ShapeVisit, ClosedArcsGiveTheirGridPointsWithoutTheirEnd) {
    // A quarter disc: the arc from angle 0 to pi/2 about the origin, back by two lines.
    arc_t arc{};
    ASSERT_EQ(arc_make({1, 0}, {0, 1}, {0, 0}, 1, &arc), 0);
    line_t down{{0, 1}, {0, 0}};
    line_t right{{0, 0}, {1, 0}};
    add_path(SHAPE_DARK, {{ELEM_ARC, &arc}, {ELEM_LINE, &down}, {ELEM_LINE, &right}});
    ASSERT_EQ(rs_shape_to_elements(&elements, &shape, 9), 0);

    const auto n = nodes();
    ASSERT_EQ(n.size(), 1u);
    ASSERT_EQ(elem_kind(n[0]->elem.flags), ELEM_PARRAY);
    const auto* a = static_cast<const parray_t*>(n[0]->elem.data);
    EXPECT_EQ(a->code, SHAPE_DARK);
    // Eight grid steps of the arc (its end left to the line that starts there), then the two
    // lines' starts.
    ASSERT_EQ(a->count, 10);
    for (int32_t k = 0; k < 8; ++k) {
        // A step is 11.25 degrees, so the quarter takes 8. The last point checked here, k = 7,
        // lies at 78.75 degrees; the one at 90 degrees comes from the start of the line down, as
        // point 8.
        const double t = k * 2 * kPi / 32;
        EXPECT_NEAR(a->pts[k].x, std::cos(t), 1e-9) << k;
        EXPECT_NEAR(a->pts[k].y, std::sin(t), 1e-9) << k;
    }
    EXPECT_NEAR(a->pts[8].x, 0, 1e-12);
    EXPECT_NEAR(a->pts[8].y, 1, 1e-12);
    EXPECT_NEAR(a->pts[9].x, 0, 1e-12);
    EXPECT_NEAR(a->pts[9].y, 0, 1e-12);
}

TEST_F(ShapeVisit, OpenOutlinesBecomeChordsOnTheGrid) {
    // An outline circle and an open path of a line and a half circle.
    const pt_t centre{2, 0};
    ASSERT_EQ(shape_add_round_flash(&shape, SHAPE_CIRCLE_FLASH, &centre, 1), 0);
    line_t lead{{-3, 0}, {-1, 0}};
    arc_t half{};
    // Sense -1 runs clockwise, from (-1,0) over (0,1) to (1,0).
    ASSERT_EQ(arc_make({-1, 0}, {1, 0}, {0, 0}, -1, &half), 0);
    add_path(SHAPE_DARK, {{ELEM_LINE, &lead}, {ELEM_ARC, &half}}, false);
    ASSERT_EQ(rs_shape_to_elements(&elements, &shape, 9), 0);

    const auto n = nodes();
    // A full turn has 32 steps and a half turn 16, with the straight line kept as one element
    // between them: 49 in all.
    ASSERT_EQ(n.size(), 32u + 1u + 16u);
    for (const enode_t* node : n)
        ASSERT_EQ(elem_kind(node->elem.flags), ELEM_LINE);
    // The circle once round from angle 0, every chord end on it.
    const auto* first = static_cast<const line_t*>(n[0]->elem.data);
    EXPECT_NEAR(first->start.x, 3, 1e-12);
    EXPECT_NEAR(first->start.y, 0, 1e-12);
    for (int32_t k = 0; k < 32; ++k) {
        const auto* l = static_cast<const line_t*>(n[static_cast<size_t>(k)]->elem.data);
        // Chord k ends one step further on than it starts, hence k + 1; the last, k = 31, ends at
        // a full turn, back at (3,0).
        const double t = (k + 1) * 2 * kPi / 32;
        EXPECT_NEAR(l->end.x, 2 + std::cos(t), 1e-9) << k;
        EXPECT_NEAR(l->end.y, std::sin(t), 1e-9) << k;
    }
    // The line as it is, then the half circle over the top in sixteen chords.
    const auto* kept = static_cast<const line_t*>(n[32]->elem.data);
    EXPECT_DOUBLE_EQ(kept->start.x, -3);
    EXPECT_DOUBLE_EQ(kept->end.x, -1);
    const auto* last = static_cast<const line_t*>(n.back()->elem.data);
    EXPECT_NEAR(last->end.x, 1, 1e-12);
    EXPECT_NEAR(last->end.y, 0, 1e-12);
    // Node 32 is the line and node 33 the first chord, so node 40 is the eighth: 8 steps of 11.25
    // degrees are the quarter turn that ends at the top.
    const auto* mid = static_cast<const line_t*>(n[32 + 8]->elem.data);
    EXPECT_NEAR(mid->end.x, 0, 1e-12);
    EXPECT_NEAR(mid->end.y, 1, 1e-12);
}

TEST_F(ShapeVisit, PointsInAClosedPathBecomeCirclesOfRadiusZero) {
    line_t ab{{0, 0}, {2, 0}};
    pt_t b{2, 0};
    line_t bc{{2, 0}, {0, 2}};
    // The side from (0,2) back to (0,0) isn't given, yet the array has three points. The point
    // between the lines adds none to it and comes out as a circle ahead of the array.
    add_path(SHAPE_DARK, {{ELEM_LINE, &ab}, {ELEM_POINT, &b}, {ELEM_LINE, &bc}});
    ASSERT_EQ(rs_shape_to_elements(&elements, &shape, 9), 0);

    const auto n = nodes();
    ASSERT_EQ(n.size(), 2u);
    ASSERT_EQ(elem_kind(n[0]->elem.flags), ELEM_CIRCLE);
    const auto* dot = static_cast<const circle_t*>(n[0]->elem.data);
    EXPECT_EQ(dot->dir_code, SHAPE_DARK);
    EXPECT_DOUBLE_EQ(dot->radius, 0);
    EXPECT_DOUBLE_EQ(dot->centre.x, 2);
    ASSERT_EQ(elem_kind(n[1]->elem.flags), ELEM_PARRAY);
    EXPECT_EQ(static_cast<const parray_t*>(n[1]->elem.data)->count, 3);
}

TEST_F(ShapeVisit, KindFiveKeepsAnArcLineArcLineGroupAsItIs) {
    // A thermal spoke: arc, line, arc, line.
    arc_t outer{};
    arc_t inner{};
    // The ends of each arc lie equally far from the origin, at the root of 4.04 for the outer and
    // of 1.04 for the inner. The inner one runs the other way, so that the four parts join end to
    // end into one closed outline.
    ASSERT_EQ(arc_make({2, 0.2}, {0.2, 2}, {0, 0}, 1, &outer), 0);
    line_t in{{0.2, 2}, {0.2, 1}};
    ASSERT_EQ(arc_make({0.2, 1}, {1, 0.2}, {0, 0}, -1, &inner), 0);
    line_t out{{1, 0.2}, {2, 0.2}};
    add_path(SHAPE_DARK,
             {{ELEM_ARC, &outer}, {ELEM_LINE, &in}, {ELEM_ARC, &inner}, {ELEM_LINE, &out}});

    ASSERT_EQ(rs_shape_to_elements(&elements, &shape, 5), 0);
    const auto thermal = nodes();
    ASSERT_EQ(thermal.size(), 4u);
    const uint32_t expected[4] = {ELEM_ARC, ELEM_LINE, ELEM_ARC, ELEM_LINE};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(elem_kind(thermal[k]->elem.flags), expected[k]) << k;

    // Any other kind, or another sequence, becomes one point array.
    EXPECT_EQ(0, elist_clear(&elements));
    // The same shape is converted a second time with only the kind changed, so the different
    // result is due to the kind. Clearing the list first makes the count below that of this run
    // alone.
    ASSERT_EQ(rs_shape_to_elements(&elements, &shape, 9), 0);
    ASSERT_EQ(nodes().size(), 1u);
    EXPECT_EQ(elem_kind(elements.head->elem.flags), ELEM_PARRAY);
}

TEST_F(ShapeVisit, TurnedRectangleMacroComesBackInPlace) {
    // A macro's rotation turns about the macro's origin, not about the rectangle's centre, so a
    // turned rectangle off the origin tests the centre as well. For 30 degrees, a centre written
    // as about (2.232,-0.134) is the one that turns to (2,1).
    rect_t rect{1, {2, 1}, 3, 1, kPi / 6};
    ASSERT_EQ(elist_append(&elements, ELEM_RECT, &rect), 0);
    rs_macro_t macro{};
    ASSERT_EQ(0, rs_macro_init(&macro));
    ASSERT_EQ(rs_shape_to_macro(&macro, "R", 9, &elements, 0), 0);
    ASSERT_NE(macro.head, nullptr);
    EXPECT_EQ(macro.head->number, 21);

    rs_macro_call_t call;
    rs_macro_call_init(&call);
    int32_t thermal = 0;
    ASSERT_EQ(rs_macro_eval(&macro, &call, &thermal, 1.0), 0);
    ASSERT_NE(call.elements.head, nullptr);
    ASSERT_EQ(elem_kind(call.elements.head->elem.flags), ELEM_PARRAY);
    const auto* a = static_cast<const parray_t*>(call.elements.head->elem.data);
    ASSERT_EQ(a->count, 4);
    pt_t corners[4];
    rect_corners(rect, corners);
    for (int32_t k = 0; k < 4; ++k) {
        // The corners have been through the macro's parameters and its evaluation, so they are
        // held to 1e-5 instead of the 1e-12 used for a direct visit.
        EXPECT_NEAR(a->pts[k].x, corners[k].x, 1e-5) << k;
        EXPECT_NEAR(a->pts[k].y, corners[k].y, 1e-5) << k;
    }
    // The point array read above belongs to the call's element list, so the call is cleared only
    // after the last corner has been compared.
    rs_macro_call_clear(&call);
    EXPECT_EQ(0, rs_macro_clear(&macro));
}

} // namespace
