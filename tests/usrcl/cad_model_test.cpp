#include "cad_model_fixture.h"

#include "usrcl/geometric2/closure2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cad_test;
using group = dcomposite2::group_type;
const double pi = 3.141592653589793;

dpolyarc2 zigzag() {
    dpolyarc2 c(corner(dpoint2(0, 0)), false, false, false);
    c.arcs.push_back(corner(dpoint2(4, 2)));
    c.arcs.push_back(corner(dpoint2(8, 0)));
    return c;
}

// One board with the pens [round r = 0.5, rectangle 2 x 1, figure 4 x 6] and one layer.
model one_board() {
    model m;
    m.boards().resize(1);
    board& b = m.boards()[0];
    b.pens().push_back(pen(dcircle2(dpoint2(0, 0), 0.5, true, false), pen_prop{}));
    b.pens().push_back(pen(drect2(-1, -0.5, 1, 0.5), pen_prop{}));
    const std::vector<dpoint2> diagonal = {{0, 0}, {4, 6}};
    b.pens().push_back(pen(
        dcomposite2(dpolygon2(diagonal.begin(), diagonal.end(), true, true, false)), pen_prop{}));
    b.layers().push_back(layer());
    return m;
}

pattern& add(model& m, const pattern& p) {
    auto& pats = m.boards()[0].layers()[0].patterns();
    pats.push_back(p);
    return pats.back();
}

void expect_box(const drect2& actual, const drect2& expected) {
    EXPECT_NEAR(actual.corner0().x(), expected.corner0().x(), 1e-12);
    EXPECT_NEAR(actual.corner0().y(), expected.corner0().y(), 1e-12);
    EXPECT_NEAR(actual.corner1().x(), expected.corner1().x(), 1e-12);
    EXPECT_NEAR(actual.corner1().y(), expected.corner1().y(), 1e-12);
}

TEST(CadPattern, ConstructorsAndDefaults) {
    const struct {
        const char* name;
        pattern p;
        std::uint32_t pen_index;
        bool without_pen;
        int story;
    } cases[] = {
        {"default", pattern(), 0, true, 0},
        {"figure", pattern(dcomposite2(), pattern_prop{1}), 0, true, 0},
        {"figure and pen", pattern(dcomposite2(), 3, pattern_prop{1}), 3, false, 0},
        {"story", pattern(-1, dcomposite2(), 2, pattern_prop{1}), 2, false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.p.pen_index(), c.pen_index) << c.name;
        EXPECT_EQ(c.p.without_pen(), c.without_pen) << c.name;
        EXPECT_EQ(c.p.story(), c.story) << c.name;
        EXPECT_TRUE(c.p.stale()) << c.name;
        EXPECT_TRUE(c.p.closure().empty()) << c.name;
    }
}

TEST(CadPattern, CacheWithoutPen) {
    model m = one_board();
    const pattern& empty = add(m, pattern());
    drect2 box(7, 7, 7, 7);
    EXPECT_FALSE(empty.get_rect_hull(box));
    EXPECT_EQ(box, drect2(7, 7, 7, 7));
    EXPECT_TRUE(empty.edges().empty());
    EXPECT_TRUE(empty.rects().empty());
    EXPECT_FALSE(empty.stale());

    pattern& p = add(m, pattern(dcomposite2(zigzag()), pattern_prop{}));
    ASSERT_TRUE(p.get_rect_hull(box));
    EXPECT_EQ(box, drect2(0, 0, 8, 2));
    ASSERT_EQ(p.edges().size(), 2u);
    ASSERT_EQ(p.rects().size(), 2u);
    EXPECT_EQ(p.rects()[1], drect2(4, 0, 8, 2));

    // A change through the accessor for change shows on the next read; a copy keeps the cache.
    const pattern fresh_copy(p);
    EXPECT_FALSE(fresh_copy.stale());
    p.figure_for_change() = dcomposite2(dcircle2(dpoint2(0, 0), 3, false, false));
    EXPECT_TRUE(p.stale());
    const pattern stale_copy(p);
    EXPECT_TRUE(stale_copy.stale());
    ASSERT_TRUE(p.get_rect_hull(box));
    EXPECT_EQ(box, drect2(-3, -3, 3, 3));
    EXPECT_TRUE(p.edges().empty());
}

TEST(CadPattern, CacheWithPen) {
    const struct {
        const char* name;
        dcomposite2 figure;
        std::uint32_t pen;
        drect2 bounds;
        drect2 first_edge;
    } cases[] = {
        {"chain with a round pen", zigzag(), 0, {-0.5, -0.5, 8.5, 2.5}, {-0.5, -0.5, 4.5, 2.5}},
        {"chain with a rectangular pen", zigzag(), 1, {-1, -0.5, 9, 2.5}, {-1, -0.5, 5, 2.5}},
        {"flash at angle 0, rectangular pen",
         dflush2(dpoint2(5, 5), 0, false),
         1,
         {4, 4.5, 6, 5.5},
         {}},
        {"flash at pi/2, rectangular pen",
         dflush2(dpoint2(5, 5), pi / 2, false),
         1,
         {4.5, 4, 5.5, 6},
         {}},
        {"chain with a figure pen", zigzag(), 2, {-2, -3, 10, 5}, {-2, -3, 6, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model m = one_board();
        const pattern& p = add(m, pattern(c.figure, c.pen, pattern_prop{}));
        drect2 box;
        ASSERT_TRUE(p.get_rect_hull(box));
        expect_box(box, c.bounds);
        if (!p.rects().empty())
            expect_box(p.rects()[0], c.first_edge);
    }
}

TEST(CadPattern, ChangingTheBoardsPensRefreshesTheCaches) {
    model m = one_board();
    const pattern& p = add(m, pattern(dcomposite2(zigzag()), 0, pattern_prop{}));
    drect2 box;
    ASSERT_TRUE(p.get_rect_hull(box));
    EXPECT_EQ(box, drect2(-0.5, -0.5, 8.5, 2.5));
    m.boards()[0].pens()[0] = pen(dcircle2(dpoint2(0, 0), 2, true, false), pen_prop{});
    ASSERT_TRUE(p.get_rect_hull(box));
    EXPECT_EQ(box, drect2(-2, -2, 10, 4));
}

TEST(CadPattern, PenIndexBeyondThePensMeasuresWithoutPen) {
    model m = one_board();
    const pattern& p = add(m, pattern(dcomposite2(zigzag()), 9, pattern_prop{}));
    drect2 box;
    ASSERT_TRUE(p.get_rect_hull(box));
    EXPECT_EQ(box, drect2(0, 0, 8, 2));
    std::size_t l = 99, i = 99;
    ASSERT_TRUE(m.boards()[0].find_invalid_pen_index(l, i));
    EXPECT_EQ(l, 0u);
    EXPECT_EQ(i, 0u);
}

TEST(InverseReference, FindsTheContainerThatHoldsAnElement) {
    model m = one_board();
    board& b = m.boards()[0];
    b.layers().push_back(layer());
    auto& first = b.layers()[0].patterns();
    auto& second = b.layers()[1].patterns();
    first.push_back(pattern());
    second.push_back(pattern());
    second.push_back(pattern());

    const model::patterns_type* found = nullptr;
    ASSERT_TRUE(usrcl::container::inverse_reference(second[1], found));
    EXPECT_EQ(found, &second);
    EXPECT_EQ(&second[1].board(), &b);

    // After exchanging the two layers' contents each pattern is found in its new container.
    first.swap(second);
    ASSERT_TRUE(usrcl::container::inverse_reference(first[1], found));
    EXPECT_EQ(found, &first);
    EXPECT_EQ(found->owner(), &b.layers()[0]);

    const pattern loose;
    EXPECT_FALSE(usrcl::container::inverse_reference(loose, found));
}

TEST(InverseReference, GrowingVectorsKeepEveryContainerRegisteredOnce) {
    const std::size_t before = model::patterns_type::registry().size();
    {
        model m = one_board();
        for (int i = 0; i < 20; ++i) {
            m.boards()[0].layers().push_back(layer());
            m.boards()[0].layers().back().patterns().push_back(pattern());
        }
        m.boards().resize(3); // copies or moves the first board
        auto& registry = model::patterns_type::registry();
        EXPECT_EQ(registry.size(), before + 21);
        for (const layer& l : m.boards()[0].layers()) {
            EXPECT_EQ(std::count(registry.begin(), registry.end(), &l.patterns()), 1);
            EXPECT_EQ(l.patterns().owner(), &l);
        }
        const pattern& last = m.boards()[0].layers()[20].patterns()[0];
        EXPECT_EQ(&last.board(), &m.boards()[0]);
    }
    EXPECT_EQ(model::patterns_type::registry().size(), before);
}

TEST(Closure2, EmptyThroughCopiesAndExchanges) {
    dclosure2 a;
    dclosure2 b(a);
    a.swap(b);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
}

} // namespace
