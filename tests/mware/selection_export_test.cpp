// The selection exported as exchange paths, the handles of the lists, and the window marks and
// element lists of an element selection.

#include "database_fixture.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1;

class Export : public database_fixture {
public:
    // Top: a closed chain of three lines and a half circle (1), a line (2).
    void SetUp() override {
        database_fixture::SetUp();
        chain::arcs_type vertices;
        for (const point& p : {point(0, 0), point(10, 0), point(10, 10)})
            vertices.push_back(geo::arc2<double>(p, 0.0, 0.0, 0.0));
        vertices.push_back(geo::arc2<double>(point(5, 10), 5.0, 0.0, M_PI));
        add(artwork, top, figure(chain(vertices, true, false, false)), 0);
        add(artwork, top, corners({{0, 20}, {10, 20}}, false, false));
    }
    std::vector<cutils::TGeomStructure1> out;
};

TEST_F(Export, WholePatternsAndElements) {
    const auto& edges = layer(artwork, top).patterns()[0].edges();
    ASSERT_GE(edges.size(), 3u);
    ASSERT_NE(boost::get<geo::darc2>(&edges[2]), nullptr);
    select(artwork, top, 0, 2); // the arc
    ASSERT_TRUE(db.GetSelectedPaths(0, false, out, false));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].third.kind, 16);
    ASSERT_EQ(out[0].third.vertices.size(), 1u);
    EXPECT_EQ(out[0].third.vertices[0].x, 5);
    EXPECT_EQ(out[0].third.vertices[0].radius, 5);
    EXPECT_FALSE(out[0].second);
    EXPECT_FALSE(out[0].third.closed);
    EXPECT_EQ(out[0].first, 0);
    EXPECT_EQ(out[0].third.pattern_handle, 1);

    out.clear();
    ASSERT_TRUE(db.GetSelectedPaths(0, true, out, false)); // all: the whole chain
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].second);
    EXPECT_TRUE(out[0].third.closed);
    EXPECT_NE(out[0].third.kind, 16);

    out.clear();
    ASSERT_TRUE(db.GetSelectedElementPaths(0, true, out, false)); // all, yet the element
    EXPECT_EQ(out[0].third.kind, 16);
    EXPECT_TRUE(out[0].second);

    // Twice without emptying: twice the records.
    ASSERT_TRUE(db.GetSelectedElementPaths(0, true, out, false));
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(Export, IndexesAndLists) {
    select(artwork, top, 0);
    select(artwork, top, 1);
    out.resize(3);
    EXPECT_FALSE(db.GetSelectedPaths(2, false, out, false)); // one entry past the end
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(db.GetSelectedPaths(2, true, out, false));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].third.pattern_handle, 2);
    EXPECT_FALSE(db.GetSelectedPaths(0, true, out, true)); // no targets
    mware::mware_basis::object_list pairs;
    EXPECT_TRUE(db.GetSelectedPathPairs(1, false, pairs, false));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, -1);
    EXPECT_EQ(pairs[0].second.pattern_handle, 2);

    std::vector<int> boards, layers, patterns;
    EXPECT_TRUE(db.GetListHandles(0, boards, layers, patterns, 0));
    EXPECT_EQ(patterns, (std::vector<int>{1, 2}));
    EXPECT_TRUE(db.GetListHandles(1, boards, layers, patterns, 0));
    EXPECT_EQ(patterns, (std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(db.GetListHandles(2, boards, layers, patterns, 0));
    EXPECT_FALSE(db.GetListHandles(0, boards, layers, patterns, 5));
    EXPECT_FALSE(db.GetListHandles(0, boards, layers, patterns, 1));
    EXPECT_EQ(boards.size(), 3u);
}

TEST_F(Export, ElementSelectionLeavesWindowMarksAndElementLists) {
    double x = 10.05, y = 5, t = 0.1;
    db.PickCandidates(x, y, t, 0, false);
    ASSERT_FALSE(db.candidate_geoms.empty());
    ASSERT_EQ(db.candidate_geoms[0].element_index, 1);
    db.SelectCandidateElements(0);
    const auto& patterns = layer(artwork, top).patterns();
    EXPECT_NE(patterns[0].prop().state & mware::psMarked, 0u);
    EXPECT_NE(patterns[0].prop().state & mware::psElementMarks, 0u);
    EXPECT_EQ(patterns[0].prop().element_marks, std::vector<std::int32_t>{1});
    EXPECT_EQ(patterns[1].prop().state & mware::psMarked, 0u); // not selected
    db.SetAllWindowMarks();
    for (const pattern& p : patterns) {
        EXPECT_NE(p.prop().state & mware::psMarked, 0u);
        EXPECT_EQ(p.prop().state & mware::psElementMarks, 0u);
        EXPECT_TRUE(p.prop().element_marks.empty());
    }
    db.ClearAllWindowMarks();
    for (const pattern& p : patterns)
        EXPECT_EQ(p.prop().state & mware::psMarked, 0u);
}

} // namespace
