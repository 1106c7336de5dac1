// Encoding loops and paths into compact paths: the step codes, and round trips through the
// decoder.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ivpath.h"
#include "engine/element/loop.h"
#include "engine/items/ipath_encode.h"

#include <gtest/gtest.h>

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
