/*
 * Checks when a collection of arcs, lines or circles is recognised as one full circle, and the
 * helpers that convert between circles, arcs and loops. A set is initialised, filled with
 * circfit_add, asked for a result and cleared; a null result with status 0 means that no circle
 * was found. circfit_result needs the elements in running order, while circfit_result_linked also
 * accepts them shuffled or reversed. The box tests compare a cheap early refusal with the full
 * fit, and the last tests cover halves, closed arcs, rectangles and the replacement of a whole
 * loop.
 */
#include "engine/kernel/circle_fit.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A recognition set on the stack, cleared when the test ends.
class CircleFit : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, circfit_init(&set_)); }
    void TearDown() override { EXPECT_EQ(0, circfit_clear(&set_)); }

    // Takes angles in radians on the circle of radius 5 about (3, -2). A dir of 1 runs
    // counter-clockwise and -1 clockwise, so the same two angles can name either side of the
    // circle.
    void add_arc(double from, double to, int32_t dir = 1) {
        arc_t a;
        EXPECT_EQ(0, arc_make(at(from), at(to), kCentre, dir, &a));
        EXPECT_EQ(0, circfit_add(&set_, ELEM_ARC, &a, nullptr));
    }

    static pt_t at(double angle) {
        return {kCentre.x + kR * std::cos(angle), kCentre.y + kR * std::sin(angle)};
    }

    static constexpr pt_t kCentre{3, -2};
    static constexpr double kR = 5.0;
    circfit_t set_{};
};

TEST_F(CircleFit, SingleElements) {
    circle_t c{2, {1, 1}, 4};
    EXPECT_EQ(0, circfit_add(&set_, ELEM_CIRCLE, &c, nullptr));
    circle_t* out = nullptr;
    EXPECT_EQ(0, circfit_result(&set_, &out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->radius, 4.0);
    // The input has dir_code 2 but the result 3, so the direction of a lone circle is not carried
    // over.
    EXPECT_EQ(out->dir_code, 3);
    // Empties the fixture's set for the second half of the test. TearDown clears it once more, so
    // clearing has to work repeatedly on one set.
    EXPECT_EQ(0, circfit_clear(&set_));
    add_arc(0.0, 1.0);
    EXPECT_EQ(0, circfit_result(&set_, &out));
    EXPECT_EQ(out, nullptr); // an open arc is no circle
}

TEST_F(CircleFit, QuartersInOrderAndOutOfOrder) {
    add_arc(0, K_PI_2);
    add_arc(K_PI_2, K_PI);
    add_arc(K_PI, K_3PI_2);
    // The last quarter ends at angle 0, where the first one starts, which closes the chain without
    // using 2 pi.
    add_arc(K_3PI_2, 0);
    circle_t* out = nullptr;
    EXPECT_EQ(0, circfit_result(&set_, &out));
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->centre.x, kCentre.x, 1e-9);
    EXPECT_NEAR(out->radius, kR, 1e-9);

    circfit_t shuffled;
    EXPECT_EQ(0, circfit_init(&shuffled));
    // In this order no arc starts where the one before it ended: pi to 3 pi / 2 is followed by 0
    // to pi / 2, and so on. The plain result therefore finds nothing, and the linked one has to
    // put the chain together.
    for (const auto& [from, to] : std::vector<std::pair<double, double>>{
             {K_PI, K_3PI_2}, {0, K_PI_2}, {K_3PI_2, 0}, {K_PI_2, K_PI}}) {
        arc_t a;
        EXPECT_EQ(0, arc_make(at(from), at(to), kCentre, 1, &a));
        EXPECT_EQ(0, circfit_add(&shuffled, ELEM_ARC, &a, nullptr));
    }
    EXPECT_EQ(0, circfit_result(&shuffled, &out));
    // The pointer still held the first set's circle, so null here shows that a failed fit
    // overwrites the output.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(0, circfit_result_linked(&shuffled, &out));
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->centre.y, kCentre.y, 1e-9);
    EXPECT_EQ(0, circfit_clear(&shuffled));
}

TEST_F(CircleFit, LinkedModeTurnsAReversedHalfAround) {
    add_arc(0, K_PI);
    add_arc(0, K_PI, -1); // the lower half, given from right to left
    circle_t* out = nullptr;
    // Both halves start at (8, -2) and end at (-2, -2), so neither starts at the other's end until
    // one of them is turned around.
    EXPECT_EQ(0, circfit_result(&set_, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(0, circfit_result_linked(&set_, &out));
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->radius, kR, 1e-9);
}

struct PolygonCase {
    int sides;
    bool circle;
};

class PolygonFit : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonFit, SidesMustStayWithinTheTolerance) {
    circfit_t set;
    EXPECT_EQ(0, circfit_init(&set));
    const int n = GetParam().sides;
    auto vertex = [n](int i) {
        return pt_t{10 * std::cos(i * K_2PI / n), 10 * std::sin(i * K_2PI / n)};
    };
    for (int i = 0; i < n; ++i) {
        // The modulo makes the last side end on vertex 0 itself. Computing the vertex at a full
        // turn instead would leave a rounding gap, since sin(2 pi) is not exactly 0 in doubles.
        line_t l{vertex(i), vertex((i + 1) % n)};
        EXPECT_EQ(0, circfit_add(&set, ELEM_LINE, &l, nullptr));
    }
    circle_t* out = nullptr;
    EXPECT_EQ(0, circfit_result(&set, &out));
    EXPECT_EQ(out != nullptr, GetParam().circle);
    EXPECT_EQ(0, circfit_clear(&set));
}

// With radius 10 the sagitta of a side is 10 (1 - cos(pi / n)): about 0.00075 for 256 sides,
// within the tolerance of 0.003; about 0.012 for 64 sides, beyond it.
INSTANTIATE_TEST_SUITE_P(Cases, PolygonFit,
                         ::testing::Values(PolygonCase{256, true}, PolygonCase{64, false}));

TEST_F(CircleFit, ModesAndSquareness) {
    circfit_t lines_only;
    EXPECT_EQ(0, circfit_init(&lines_only));
    // With mode 0 an arc is not accepted: circfit_add still returns 0 but marks the set invalid,
    // so a caller learns of it from valid and not from the status.
    lines_only.mode = 0;
    arc_t a;
    EXPECT_EQ(0, arc_make(at(0), at(K_PI), kCentre, 1, &a));
    EXPECT_EQ(0, circfit_add(&lines_only, ELEM_ARC, &a, nullptr));
    EXPECT_EQ(lines_only.valid, 0);
    EXPECT_EQ(0, circfit_clear(&lines_only));
    EXPECT_EQ(lines_only.valid, 0); // clearing does not make a set valid again
    circle_t c{1, {0, 0}, 1};
    // The invalid set takes nothing more; the add succeeds by its status, yet count stays 0.
    EXPECT_EQ(0, circfit_add(&lines_only, ELEM_CIRCLE, &c, nullptr));
    EXPECT_EQ(lines_only.count, 0);

    // A 10 x 10.01 box fails the squareness test before anything else.
    line_t l1{{0, 0}, {10, 0}};
    line_t l2{{10, 0}, {10, 10.01}};
    // The two sides already span the whole box. Its height exceeds its width by 0.01, more than
    // twice the tolerance of 0.003, which is 0.006.
    EXPECT_EQ(0, circfit_add(&set_, ELEM_LINE, &l1, nullptr));
    EXPECT_EQ(0, circfit_add(&set_, ELEM_LINE, &l2, nullptr));
    circle_t* out = nullptr;
    EXPECT_EQ(0, circfit_result(&set_, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(circfit_result(nullptr, &out), ST_BAD_ARG);
}

struct BoxCase {
    const char* name;
    double squash; // the y of every point scaled by this
    int sides;
    bool circle;
};

class CircleFitBox : public ::testing::TestWithParam<BoxCase> {};

// The box joined element by element is the set's own, the point it holds counting for nothing;
// where that box refuses a fit, the fit finds no circle either, so that a caller may refuse on
// the box alone.
TEST_P(CircleFitBox, TheJoinedBoxDecidesAsTheSetDoes) {
    const BoxCase& c = GetParam();
    circfit_t set;
    EXPECT_EQ(0, circfit_init(&set));
    box_t box{};
    int32_t count = 0;
    auto add = [&](uint32_t flags, const void* data) {
        // Mirrors what the set does inside circfit_add: a kind that is not taken neither joins the
        // box nor raises the count. The join gets the count before the increment, so the first
        // element passes 0 while the box still holds its initial zeros.
        if (circfit_takes_kind(flags))
            circfit_join_box(&box, count++, flags, data);
        EXPECT_EQ(0, circfit_add(&set, flags, data, nullptr));
    };
    // Lies far outside the polygon of radius 10, so joining it by mistake would push xmax and ymax
    // to 50 and fail the comparisons below.
    const pt_t point{50, 50};
    add(ELEM_POINT, &point);
    auto vertex = [&](int i) {
        return pt_t{10 * std::cos(i * K_2PI / c.sides),
                    c.squash * 10 * std::sin(i * K_2PI / c.sides)};
    };
    for (int i = 0; i < c.sides; ++i) {
        const line_t l{vertex(i), vertex((i + 1) % c.sides)};
        add(ELEM_LINE, &l);
    }
    EXPECT_EQ(count, set.count);
    // Exact comparison is intended: both boxes come from the same coordinates and have to match
    // bit for bit, or the early refusal could differ from the set's own.
    EXPECT_EQ(box.xmin, set.box.xmin);
    EXPECT_EQ(box.ymin, set.box.ymin);
    EXPECT_EQ(box.xmax, set.box.xmax);
    EXPECT_EQ(box.ymax, set.box.ymax);
    circle_t* out = nullptr;
    EXPECT_EQ(0, circfit_result(&set, &out));
    EXPECT_EQ(out != nullptr, c.circle);
    // The implication runs one way. A refused box means no circle, but an accepted box promises
    // nothing: the 64-gon passes here and still fails the fit.
    if (!circfit_box_may_fit(box, set.tol)) {
        EXPECT_EQ(out, nullptr);
    }
    // Comparing with 1.0 is exact because squash comes straight from the literals of the cases.
    EXPECT_EQ(circfit_box_may_fit(box, set.tol), c.squash == 1.0);
    EXPECT_EQ(0, circfit_clear(&set));
}

// A 256-gon of radius 10 is a circle within 0.003; squashed by 0.1 % its box is 0.02 less high
// than wide, beyond twice the tolerance; a 64-gon's box is square but its sides too far off.
INSTANTIATE_TEST_SUITE_P(Cases, CircleFitBox,
                         ::testing::Values(BoxCase{"Round", 1.0, 256, true},
                                           BoxCase{"Squashed", 0.999, 256, false},
                                           BoxCase{"SquareBoxFewSides", 1.0, 64, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CircleHalves, DirectionDecidesTheMiddlePoints) {
    const circle_t cw{2, {0, 0}, 2};
    elem_t a{}, b{};
    circle_halves(&cw, &a, &b);
    const arc_t* first = static_cast<arc_t*>(a.data);
    const arc_t* second = static_cast<arc_t*>(b.data);
    EXPECT_EQ(first->mid.y, -2.0);
    EXPECT_EQ(first->dir, -1);
    // The second half ends at 2 pi rather than 0, although both name the same point, so code that
    // compares arc angles has to expect the full-turn value.
    EXPECT_EQ(second->end_angle, K_2PI);
    elem_t* s1 = nullptr;
    elem_t* s2 = nullptr;
    const circle_t ccw{1, {0, 0}, 2};
    EXPECT_EQ(0, circle_halves_static(&ccw, &s1, &s2));
    EXPECT_EQ(static_cast<arc_t*>(s1->data)->mid.y, 2.0);
    EXPECT_EQ(circle_halves_static(&ccw, nullptr, &s2), ST_BAD_ARG);
}

TEST(ElementCircles, ClosedArcsAndCircles) {
    arc_t closed;
    // Equal start and end points make a full turn, not an empty arc. Its dir of -1 becomes
    // dir_code 2 in the circle below, the clockwise code.
    EXPECT_EQ(0, arc_make({2, 0}, {2, 0}, {0, 0}, -1, &closed));
    const elem_t e{ELEM_ARC, &closed};
    EXPECT_EQ(elem_is_circular(&e), 1);
    const circle_t* c = elem_as_circle(&e);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->dir_code, 2);
    EXPECT_EQ(c->radius, 2.0);
    line_t l{{0, 0}, {1, 1}};
    const elem_t le{ELEM_LINE, &l};
    EXPECT_EQ(elem_is_circular(&le), 0);
    EXPECT_EQ(elem_as_circle(&le), nullptr);
}

TEST(RectFromPoints, AxisParallelBoxesOnly) {
    // The corners start at the lower right and run clockwise. The centre is ((0 + 4) / 2, (1 + 3)
    // / 2) = (2, 2), and size[1] is the height, 3 - 1 = 2.
    const pt_t box[4] = {{4, 1}, {0, 1}, {0, 3}, {4, 3}};
    int32_t found = -1;
    pt_t centre{};
    double size[2] = {};
    EXPECT_EQ(0, rect_from_4pts(box, &found, &centre, size));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(centre.x, 2.0);
    EXPECT_EQ(size[1], 2.0);
    // A true square with sides along (2, 1) and (-1, 2), refused for its tilt alone. The status is
    // still 0; the refusal shows in found.
    const pt_t tilted[4] = {{0, 0}, {2, 1}, {1, 3}, {-1, 2}};
    EXPECT_EQ(0, rect_from_4pts(tilted, &found, &centre, size));
    EXPECT_EQ(found, 0);
}

TEST(LoopToCircle, ReplacesTheLoopByOneClosedArc) {
    loop_t loop{};
    EXPECT_EQ(0, loop_init(&loop));
    int tag = 0;
    for (int q = 0; q < 4; ++q) {
        arc_t a;
        const double from = q * K_PI_2;
        EXPECT_EQ(0, arc_make({std::cos(from), std::sin(from)},
                              {std::cos(from + K_PI_2), std::sin(from + K_PI_2)}, {0, 0}, 1, &a));
        const elem_t e{ELEM_ARC, &a};
        // The user pointer goes on the first segment alone, so the check on loop.head->user shows
        // that it passes to the arc replacing all four.
        EXPECT_EQ(0, loop_add_seg(&loop, &e, q == 0 ? &tag : nullptr));
    }
    EXPECT_EQ(0, loop_to_circle(&loop));
    ASSERT_EQ(loop.count, 1);
    const arc_t* whole = static_cast<arc_t*>(loop.head->elem->data);
    EXPECT_NEAR(whole->radius, 1.0, 1e-9);
    EXPECT_EQ(whole->dir, 1);
    EXPECT_EQ(loop.head->user, &tag);
    EXPECT_EQ(0, loop_clear(&loop));
}

} // namespace
