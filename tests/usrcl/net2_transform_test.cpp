// Building a net from tagged figures.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace net2_fixtures;
using Figure = Net::composite_type;
using usrcl::geometric::corner;

// Takes the vertices as they stand. For a closed chain it only sets the flag and adds no repeat of
// the first vertex, so a closing line seen in a test comes from the transform.
Net::polyarc_type chain(const std::vector<darc2>& vertices, bool closed) {
    Net::polyarc_type c(vertices.begin(), vertices.end(), closed, false, false);
    return c;
}

// One vertex per point, in the given order and with repeats kept: the case that ends on its own
// first corner depends on the repeat reaching the transform.
std::vector<darc2> corners(const std::vector<dpoint2>& points) {
    std::vector<darc2> out;
    for (const dpoint2& p : points)
        out.push_back(corner(p));
    return out;
}

// The two outputs of one transform: the edges, and the figures handed back because they gave none.
struct Built {
    Net net;
    Net::figure_list others;
};

// Both outputs are given stale content first, a line from (9, 9) to (8, 8) and an empty figure
// with tag 99. No expected result contains either, so a test that checks the full size of an
// output also checks that the transform replaces old content instead of adding to it.
Built build(const Net::figure_list& figures) {
    Built b;
    b.net = net_of({line(9, 9, 8, 8)});
    b.others = {{Figure(), 99}};
    Net::transform(figures, b.net, b.others);
    return b;
}

// With no figures to convert, the seeded line and figure must still be gone: clearing may not
// depend on there being input.
TEST(Net2Transform, EmptyListGivesAnEmptyNet) {
    const Built b = build({});
    EXPECT_TRUE(b.net.edges().empty());
    EXPECT_TRUE(b.others.empty());
}

// The cases bracket two limits on the distance between corners. Gaps of 0.0005 and 0.0008 give no
// edge, a closing gap of 0.005 gives an auxiliary edge, and one of 0.02 an ordinary edge. After a
// skipped corner the next line starts at the last kept one: with 1, 1.0008 and 2 along x, the
// second edge runs from 1 to 2, so the chain stays joined.
TEST(Net2Transform, ChainsBecomeLineEdges) {
    struct Case {
        const char* name;
        std::vector<dpoint2> points;
        bool closed;
        std::vector<std::pair<dpoint2, dpoint2>> lines;
        // Runs parallel to the expected lines, one flag per edge, and must have the same length.
        std::vector<bool> aux;
    } cases[] = {
        {"closed square: the closing line runs from the first to the last corner",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         true,
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 0}, {0, 1}}},
         {false, false, false, false}},
        {"first corner repeated at the end: no closing line",
         {{0, 0}, {1, 0}, {1, 1}, {0, 0}},
         true,
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}},
         {false, false, false}},
        {"closing gap of 0.005 is auxiliary",
         {{0, 0}, {1, 0}, {1, 1}, {0.005, 0}},
         true,
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0.005, 0}}, {{0, 0}, {0.005, 0}}},
         {false, false, false, true}},
        {"closing gap of 0.02 is a real line",
         {{0, 0}, {1, 0}, {1, 1}, {0.02, 0}},
         true,
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0.02, 0}}, {{0, 0}, {0.02, 0}}},
         {false, false, false, false}},
        {"closing gap of 0.0005 is left to the point merging",
         {{0, 0}, {1, 0}, {1, 1}, {0.0005, 0}},
         true,
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0.0005, 0}}},
         {false, false, false}},
        {"corners closer than 0.001 make no edge",
         {{0, 0}, {1, 0}, {1.0008, 0}, {2, 0}},
         false,
         {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}},
         {false, false}},
        {"open chain gets no closing line",
         {{0, 0}, {1, 0}, {1, 1}},
         false,
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}},
         {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build({{Figure(chain(corners(c.points), c.closed)), 3}});
        const Edges& edges = b.net.edges();
        // Must stop the case on a mismatch: the loop indexes the expected lines and flags by the
        // edge count and would read past their ends if there were more edges.
        ASSERT_EQ(edges.size(), c.lines.size());
        for (std::size_t k = 0; k < edges.size(); ++k) {
            ASSERT_TRUE(edges[k].line());
            // Point equality is exact, so the corners have to arrive in the edges unrounded and in
            // the stated direction.
            EXPECT_EQ(edges[k].point0(), c.lines[k].first);
            EXPECT_EQ(edges[k].point1(), c.lines[k].second);
            EXPECT_EQ(edges[k].aux(), c.aux[k]);
            EXPECT_FALSE(edges[k].mark());
            EXPECT_EQ(edges[k].data(), 3);
        }
        EXPECT_TRUE(b.others.empty());
    }
}

// Three vertices give two edges. The corner at (0, 0) meets the start of the arc to within
// rounding, so no line lies between them, while the arc's end at (2, 0) and the last corner are 1
// apart and get one.
TEST(Net2Transform, ArcVerticesBecomeArcEdges) {
    const darc2 half(dpoint2(1, 0), 1, pi, 0); // from (0, 0) to (2, 0), clockwise
    const Built b =
        build({{Figure(chain({corner(dpoint2(0, 0)), half, corner(dpoint2(2, -1))}, false)), 1}});
    const Edges& edges = b.net.edges();
    ASSERT_EQ(edges.size(), 2u);
    ASSERT_TRUE(edges[0].arc());
    EXPECT_EQ(*edges[0].arc(), half);
    // Going clockwise from pi to 0 passes over the top of the circle, so the box reaches up to y =
    // 1. The other way round it would reach down to -1.
    EXPECT_EQ(edges[0].rect(), usrcl::geometric::drect2(0, 0, 2, 1));
    ASSERT_TRUE(edges[1].line());
    // Compared with the arc's own computed end, not with a typed (2, 0): line and arc must share
    // that point exactly.
    EXPECT_EQ(edges[1].point0(), half.point1());
    EXPECT_EQ(edges[1].point1(), dpoint2(2, -1));
}

// The group holds a circle, a two-point chain and a further group with a text. Chains turn into
// edges at whatever depth they lie, the circle and the text are handed back one by one, and all of
// them carry the tag 7 of the outermost figure.
TEST(Net2Transform, ShapesWithoutAnOutlineComeBackWithTheirTag) {
    using usrcl::geometric::dcircle2;
    const dcircle2 circle(dpoint2(5, 5), 1, false, false);
    const Net::composite_type::text_type text(dpoint2(0, 0), "A", 1.0, 1.0, 0, 0.0, 0, 0, 0,
                                              dpoint2(0, 0), 0);
    Figure group;
    group.push_back(Figure(circle));
    group.push_back(Figure(chain(corners({{0, 0}, {1, 0}}), false)));
    Figure nested;
    nested.push_back(Figure(text));
    group.push_back(nested);
    const Built b = build({{group, 7}, {Figure(chain(corners({{3, 3}, {4, 4}}), false)), 8}});
    ASSERT_EQ(b.net.edges().size(), 2u);
    EXPECT_EQ(b.net.edges()[0].data(), 7);
    EXPECT_EQ(b.net.edges()[1].data(), 8);
    ASSERT_EQ(b.others.size(), 2u);
    // Figures come back in the order in which the group lists them, the circle before the text
    // nested one level deeper. The seeded figure with tag 99 is no longer in front of them.
    EXPECT_EQ(b.others[0].first.variant.which(), Figure::circle_kind);
    EXPECT_EQ(b.others[0].second, 7);
    EXPECT_EQ(b.others[1].first.variant.which(), Figure::text_kind);
    EXPECT_EQ(b.others[1].second, 7);
}

} // namespace
