// Encoding loops and paths into compact paths: the step codes, and round trips through the
// decoder.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ivpath.h"
#include "engine/element/loop.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/ipath_encode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Step = std::pair<uint32_t, std::vector<int32_t>>;

std::vector<Step> steps_of(const ipath_t& p) {
    std::vector<Step> out;
    for (int32_t i = 0; i < p.count; ++i) {
        const int32_t n = ipath_step_nvalues(&p.steps[i]);
        out.push_back(
            {p.steps[i].code, std::vector<int32_t>(p.steps[i].values, p.steps[i].values + n)});
    }
    return out;
}

// A loop of the given elements, released with the fixture.
class EncodeTest : public ::testing::Test {
protected:
    loop_t* loop_of(std::initializer_list<elem_t> elems) {
        loop_t* l = nullptr;
        EXPECT_EQ(0, loops_add(&list_, &l));
        for (const elem_t& e : elems)
            EXPECT_EQ(0, loop_add_seg(l, &e, nullptr));
        return l;
    }
    void TearDown() override {
        EXPECT_EQ(0, loops_clear(&list_));
        ipath_clear(&path_);
    }
    loops_t list_{};
    ipath_t path_{};
};

TEST_F(EncodeTest, AxisLinesNeedOneValueAndContinuingElementsNoMove) {
    line_t a{{0, 0}, {1, 0}}, b{{1, 0}, {1, 2}}, c{{3, 3}, {4, 5}};
    loop_t* l = loop_of({{ELEM_LINE, &a}, {ELEM_LINE, &b}, {ELEM_LINE, &c}});
    ASSERT_EQ(ipath_from_loop(l, &path_), ST_OK);
    const std::vector<Step> expected = {{11, {0, 0}},
                                        {2, {1000000}},
                                        {1, {2000000}},
                                        {11, {3000000, 3000000}},
                                        {12, {4000000, 5000000}}};
    EXPECT_EQ(steps_of(path_), expected);
    EXPECT_EQ(path_.steps[1].values, path_.pool + 2) << "one value block, in step order";
}

TEST_F(EncodeTest, ArcCodesFollowTheCentre) {
    circle_t c{1, {0, 0}, 1};
    pt_t p{5, 5};
    loop_t* l = loop_of({{ELEM_CIRCLE, &c}, {ELEM_POINT, &p}});
    EXPECT_EQ(0, ipath_from_loop(l, &path_));
    const std::vector<Step> expected = {
        {11, {1000000, 0}}, {23, {0, 1000000, 0}}, {10, {5000000, 5000000}}};
    EXPECT_EQ(steps_of(path_), expected);

    uint32_t code = 0;
    int32_t v[4];
    EXPECT_EQ(ipath_arc_values({0, 5}, {0, 0}, {5, 0}, -1, &code, v), 3);
    EXPECT_EQ(code, 20u);
    EXPECT_EQ(ipath_arc_values({1, 5}, {0, 0}, {5, 0}, 1, &code, v), 4);
    EXPECT_EQ(code, 31u);
}

TEST_F(EncodeTest, IntegerPathsRoundTripThroughTheDecoder) {
    ivpath_t src{};
    EXPECT_EQ(0, ivpath_vertex(&src, {0, 0}, IV_START));
    EXPECT_EQ(0, ivpath_vertex(&src, {10, 0}, IV_LINE));
    EXPECT_EQ(0, ivpath_vertex(&src, {10, 5}, IV_CCW_CENTRE));
    EXPECT_EQ(0, ivpath_vertex(&src, {10, 10}, IV_CCW_END));
    EXPECT_EQ(0, ivpath_vertex(&src, {5, 15}, IV_THROUGH));
    EXPECT_EQ(0, ivpath_vertex(&src, {0, 10}, IV_THROUGH_END));
    EXPECT_EQ(0, ivpath_vertex(&src, {7, 7}, IV_POINT));
    ASSERT_EQ(ipath_from_intpath(&src, &path_), ST_OK);
    ivpath_t* back = nullptr;
    ipath_to_ivpath(&path_, &back);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->count, src.count);
    for (ivnode_t *a = src.head, *b = back->head; a && b; a = a->next, b = b->next) {
        EXPECT_EQ(a->flags, b->flags);
        EXPECT_EQ(a->pt.x, b->pt.x);
        EXPECT_EQ(a->pt.y, b->pt.y);
    }
    EXPECT_EQ(0, ivpath_clear(&src));
}

TEST_F(EncodeTest, ReversedCompactPathRunsBack) {
    line_t a{{0, 0}, {1, 0}}, b{{1, 0}, {1, 2}};
    loop_t* l = loop_of({{ELEM_LINE, &a}, {ELEM_LINE, &b}});
    EXPECT_EQ(0, ipath_from_loop(l, &path_));
    ipath_t reversed{};
    EXPECT_EQ(0, ipath_reverse(&path_, &reversed));
    const std::vector<Step> expected = {{11, {1000000, 2000000}}, {1, {0}}, {2, {0}}};
    EXPECT_EQ(steps_of(reversed), expected);
    ipath_clear(&reversed);
}

TEST_F(EncodeTest, EmptySourcesGiveEmptyPaths) {
    EXPECT_EQ(ipath_from_loop(nullptr, &path_), ST_OK);
    EXPECT_EQ(path_.count, 0);
    EXPECT_EQ(path_.steps, nullptr);
    iline_t il{{0, 0}, {0, 9}};
    elem_t ie{ELEM_LINE, &il};
    EXPECT_EQ(0, ipath_from_ielem(&ie, &path_));
    const std::vector<Step> expected = {{11, {0, 0}}, {1, {9}}};
    EXPECT_EQ(steps_of(path_), expected);
}

} // namespace

namespace {

// A point in millionths as the loop's real coordinate that rounds back onto it.
pt_t micro(int64_t x, int64_t y) {
    return {static_cast<double>(x) / 1e6, static_cast<double>(y) / 1e6};
}

// The integer point at `angle` on the circle of radius r about c, rounded onto the grid.
ipt_t on_circle(ipt_t c, int64_t r, double angle) {
    return {static_cast<int32_t>(c.x + std::llround(r * std::cos(angle))),
            static_cast<int32_t>(c.y + std::llround(r * std::sin(angle)))};
}

// Each side the same double, the sign of a zero included.
void expect_same_box(const box_t& a, const box_t& b, const std::string& what) {
    const double ours[4] = {a.xmin, a.ymin, a.xmax, a.ymax};
    const double walked[4] = {b.xmin, b.ymin, b.xmax, b.ymax};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(std::memcmp(&ours[k], &walked[k], sizeof(double)), 0)
            << what << " side " << k << ": " << ours[k] << " against " << walked[k];
}

// The loop encoded with its box asked for: the box the writer made equals the one walked from
// the written path.
void expect_written_box_walked(const loop_t* loop, bool backwards, const std::string& what) {
    box_t written{-1, -1, -1, -1};
    bool boxed = false;
    ipath_t path{};
    ASSERT_EQ(ipath_from_loop_boxed(loop, backwards, &path, &written, &boxed), ST_OK);
    ASSERT_TRUE(boxed) << what;
    box_t walked{};
    cpath_box(&path, &walked);
    expect_same_box(written, walked, what);
    ipath_clear(&path);
}

} // namespace

TEST_F(EncodeTest, WrittenBoxOfArcsIsTheWalkedBox) {
    // Arcs of both senses from and to every quadrant and every axis through the centre (so
    // through each axis on the way), full circles, ends a grid step apart (which the arc's box
    // may take for a whole turn of the nearer end's radius), a start on the centre, radii of
    // one grid step to a metre about centres on and off the origin, each between a line to its
    // start and one from its end; then all of one radius in one path, joined by moves.
    constexpr double kQuarter = 1.5707963267948966;
    const double angles[] = {0.0,
                             0.35,
                             kQuarter * 0.5,
                             kQuarter,
                             kQuarter + 0.35,
                             kQuarter * 1.5,
                             kQuarter * 2,
                             kQuarter * 2 + 0.35,
                             kQuarter * 2.5,
                             kQuarter * 3,
                             kQuarter * 3 + 1.2,
                             kQuarter * 3.5};
    struct Circle {
        ipt_t centre;
        int64_t radius;
    };
    const Circle circles[] = {{{0, 0}, 1},
                              {{0, 0}, 5},
                              {{-7, 3}, 2},
                              {{123457, -98765}, 1000},
                              {{0, 0}, 1234567},
                              {{-500000000, 300000000}, 999999999},
                              {{1999999999, -1999999999}, 147000000}};
    int32_t arcs_with_lines = 0;
    for (const Circle& circle : circles) {
        loop_t* all = loop_of({});
        std::vector<arc_t> kept;
        kept.reserve(std::size(angles) * std::size(angles) * 2 + 9);
        for (double from : angles)
            for (double to : angles)
                for (int32_t dir : {1, -1}) {
                    const ipt_t s = on_circle(circle.centre, circle.radius, from);
                    const ipt_t e = on_circle(circle.centre, circle.radius, to);
                    kept.push_back({micro(s.x, s.y), {0, 0}, micro(e.x, e.y),
                                    micro(circle.centre.x, circle.centre.y),
                                    static_cast<double>(circle.radius), dir, 0, 0});
                }
        const ipt_t s = on_circle(circle.centre, circle.radius, 0.0);
        for (ipt_t step : {ipt_t{1, 0}, ipt_t{0, 1}, ipt_t{-1, 0}, ipt_t{0, -1}})
            for (int32_t dir : {1, -1})
                kept.push_back({micro(s.x, s.y), {0, 0}, micro(s.x + step.x, s.y + step.y),
                                micro(circle.centre.x, circle.centre.y),
                                static_cast<double>(circle.radius), dir, 0, 0});
        // A start on the centre: no circle to take the extremes of.
        kept.push_back({micro(circle.centre.x, circle.centre.y), {0, 0},
                        micro(circle.centre.x + circle.radius, circle.centre.y),
                        micro(circle.centre.x, circle.centre.y), 0.0, 1, 0, 0});
        for (const arc_t& arc : kept) {
            const elem_t as_elem{ELEM_ARC, const_cast<arc_t*>(&arc)};
            EXPECT_EQ(0, loop_add_seg(all, &as_elem, nullptr));
            // A line to the arc's start and one from its end: the line after an arc takes the
            // arc's end into the straight box, which decides the sides of an arc without a box.
            const pt_t before{arc.start.x - 1e-6, arc.start.y - 1e-6};
            const pt_t after{arc.end.x - 1e-6, arc.end.y + 1e-6};
            const line_t lead{before, arc.start}, tail{arc.end, after};
            loop_t* one = loop_of({{ELEM_LINE, const_cast<line_t*>(&lead)},
                                   as_elem,
                                   {ELEM_LINE, const_cast<line_t*>(&tail)}});
            for (bool backwards : {false, true})
                expect_written_box_walked(one, backwards,
                                          "arc " + std::to_string(arcs_with_lines) + " radius " +
                                              std::to_string(circle.radius) +
                                              (backwards ? " backwards" : ""));
            ++arcs_with_lines;
        }
        expect_written_box_walked(all, false,
                                  "all arcs of radius " + std::to_string(circle.radius));
    }
}
