#include "cad_model_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cad_test;

// One board "B" with a circle pen, a rectangle pen, and one layer holding a pattern with pen,
// a hatching pattern and an auxiliary mark.
model sample() {
    model m;
    m.boards().resize(1);
    board& b = m.boards()[0];
    b.prop().name = "B";
    b.pens().push_back(pen(dcircle2(dpoint2(0, 0), 0.5, true, false), pen_prop{7}));
    b.pens().push_back(pen(drect2(-1, -1, 1, 1), pen_prop{8}));
    b.layers().push_back(layer());
    layer& l = b.layers()[0];
    l.prop().handle = 42;
    l.extra_int() = 3;
    l.patterns().push_back(
        pattern(dcomposite2(dcircle2(dpoint2(1, 1), 1, true, false)), 1, pattern_prop{11}));
    l.patterns().push_back(pattern(dcomposite2(daux2()), pattern_prop{12}));
    l.patterns().push_back(
        pattern(-1, dcomposite2(dflush2(dpoint2(2, 2), 0, false)), 0, pattern_prop{13}));
    return m;
}

std::vector<token> written(const model& m) {
    writer w;
    io::write(w, m);
    return w.tokens;
}

TEST(CadModelIo, RoundTripLeavesAuxiliaryMarksOut) {
    const model original = sample();
    model read_back;
    reader r(written(original));
    ASSERT_TRUE(io::read(r, read_back));
    EXPECT_EQ(r.next, r.tokens.size());

    ASSERT_EQ(read_back.boards().size(), 1u);
    const board& b = read_back.boards()[0];
    EXPECT_EQ(b.prop().name, "B");
    ASSERT_EQ(b.pens().size(), 2u);
    EXPECT_EQ(b.pens()[1].figure().which(), 1);
    EXPECT_EQ(b.pens()[1].prop().reserved, 8);
    const layer& l = b.layers()[0];
    EXPECT_EQ(l.prop().handle, 42);
    EXPECT_EQ(l.extra_int(), 3);
    ASSERT_EQ(l.patterns().size(), 2u);
    EXPECT_EQ(l.patterns()[0].pen_index(), 1u);
    EXPECT_FALSE(l.patterns()[0].without_pen());
    EXPECT_EQ(l.patterns()[1].story(), -1);
    EXPECT_EQ(l.patterns()[1].prop().id, 13);

    // The rebuilt patterns find their board and measure with its pens.
    drect2 box;
    ASSERT_TRUE(l.patterns()[0].get_rect_hull(box));
    EXPECT_EQ(box, drect2(-1, -1, 3, 3));
    EXPECT_EQ(&l.patterns()[0].board(), &b);
}

TEST(CadModelIo, StoryMeansAPatternWithPen) {
    model m = sample();
    layer& l = m.boards()[0].layers()[0];
    l.patterns()[2].without_pen() = true; // stored with story -1 and without_pen 1
    model read_back;
    reader r(written(m));
    ASSERT_TRUE(io::read(r, read_back));
    const pattern& p = read_back.boards()[0].layers()[0].patterns()[1];
    EXPECT_FALSE(p.without_pen());
    EXPECT_EQ(p.story(), -1);
}

// Each damage is applied to the written tokens of the sample; the read must fail and leave the
// target model as it was.
TEST(CadModelIo, DamagedDocumentsFailWithoutChangingTheTarget) {
    const std::vector<token> good = written(sample());
    // Position of the first token holding a V.
    auto first_of = [&good](auto typed) {
        using V = decltype(typed);
        for (std::size_t i = 0; i < good.size(); ++i) {
            if (boost::get<V>(&good[i]))
                return i;
        }
        return good.size();
    };
    const std::size_t pen_circle = first_of(dcircle2());               // after the pen's shape tag
    const std::size_t first_figure = first_of(dcomposite2());          // before its pen index
    ASSERT_EQ(boost::get<std::int64_t>(good.at(pen_circle - 1)), 0);   // circle shape tag
    ASSERT_EQ(boost::get<std::int64_t>(good.at(first_figure + 1)), 1); // pen index 1
    const struct {
        const char* name;
        std::function<void(std::vector<token>&)> damage;
    } cases[] = {
        {"truncated", [](std::vector<token>& t) { t.resize(t.size() / 2); }},
        {"negative board count", [](std::vector<token>& t) { t[1] = std::int64_t(-1); }},
        {"unknown version", [](std::vector<token>& t) { t[0] = std::int64_t(1); }},
        {"unknown pen shape", [&](std::vector<token>& t) { t[pen_circle - 1] = std::int64_t(7); }},
        {"pen index past the board's pens",
         [&](std::vector<token>& t) { t[first_figure + 1] = std::int64_t(5); }},
        {"count beyond the data", [](std::vector<token>& t) { t[1] = std::int64_t(0x7fffffff); }},
    };
    for (const auto& c : cases) {
        std::vector<token> tokens = good;
        c.damage(tokens);
        model target = sample();
        target.boards()[0].prop().name = "untouched";
        reader r(tokens);
        EXPECT_FALSE(io::read(r, target)) << c.name;
        EXPECT_FALSE(r.good()) << c.name;
        ASSERT_EQ(target.boards().size(), 1u) << c.name;
        EXPECT_EQ(target.boards()[0].prop().name, "untouched") << c.name;
        EXPECT_EQ(target.boards()[0].layers()[0].patterns().size(), 3u) << c.name;
    }
}

} // namespace
