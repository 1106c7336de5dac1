// The hit tests of selection and picking, and the window selection of a model.

#include "database_fixture.h"

#include "mware/hit_tests.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1, bottom = 2;

pattern loose(const figure& f) {
    return pattern(f, mware::Prop_Pattern());
}

figure arc_chain(double cx, double cy, double r, double a0, double a1) {
    return figure(chain(geo::darc2(point(cx, cy), r, a0, a1), false, false, false));
}

TEST(HitTests, WindowTestsIncludeTheirBounds) {
    const pattern square = loose(corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true));
    EXPECT_TRUE(mware::pattern_inside_window(square, 0, 0, 10, 10));
    EXPECT_FALSE(mware::pattern_inside_window(square, 0.001, 0, 10, 10));
    EXPECT_TRUE(mware::pattern_covers_window(square, 4.5, 4.5, 5.5, 5.5));
    EXPECT_FALSE(mware::pattern_inside_window(square, 4.5, 4.5, 5.5, 5.5));
    EXPECT_TRUE(mware::pattern_near_point(square, 10.5, 5, 0.5));
    EXPECT_FALSE(mware::pattern_near_point(square, 10.6, 5, 0.5));
    // A group without members has no extent: every box test fails.
    const pattern empty = loose(figure(figure::group_type()));
    EXPECT_FALSE(mware::pattern_covers_window(empty, 0, 0, 0, 0));
    EXPECT_FALSE(mware::pattern_near_point(empty, 0, 0, 1));
}

struct edge_case {
    const char* name;
    figure shape;
    double x, y, tolerance;
    bool lines_only;
    int count;
    std::vector<int> listed;
    std::vector<double> distances;
};

class EdgeHits : public ::testing::TestWithParam<edge_case> {};

TEST_P(EdgeHits, ListsTheElementsNearThePoint) {
    const edge_case& c = GetParam();
    int count = -1;
    std::vector<double> distances{-1};
    std::vector<int> indexes{-1};
    const bool any = mware::hit_test_edges(loose(c.shape), c.x, c.y, c.tolerance, c.lines_only,
                                           count, distances, indexes);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(any, !c.listed.empty());
    // The lists are appended to, never emptied.
    ASSERT_EQ(indexes.size(), c.listed.size() + 1);
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
        EXPECT_EQ(indexes[i + 1], c.listed[i]);
        EXPECT_NEAR(distances[i + 1], c.distances[i], 1e-9);
    }
}

const edge_case edge_cases[] = {
    {"LineAtExactlyTheToleranceIsNotListed",
     corners({{0, 0}, {10, 0}}, false, false),
     5,
     0.5,
     0.5,
     false,
     1,
     {},
     {}},
    {"LineJustInside", corners({{0, 0}, {10, 0}}, false, false), 5, 0.4, 0.5, false, 1, {0}, {0.4}},
    {"ArcAtExactlyTheToleranceIsListed",
     arc_chain(0, 0, 5, 0, M_PI),
     0,
     5.5,
     0.5,
     false,
     1,
     {0},
     {0.5}},
    {"ArcEndOutsideItsSweepByTheEndTest",
     arc_chain(0, 0, 5, 0, M_PI / 2),
     5,
     0,
     0.1,
     false,
     1,
     {0},
     {0}},
    {"PointAtTheCentreIsNoHit", arc_chain(0, 0, 0.05, 0, M_PI), 0, 0, 0.5, false, 1, {}, {}},
    {"LinesOnlySkipsArcsButCountsThem",
     figure(chain(
         [] {
             chain::arcs_type v;
             v.push_back(geo::darc2(point(0, 0), 0, 0, 0));
             v.push_back(geo::darc2(point(10, 5), 5, -M_PI / 2, M_PI / 2));
             v.push_back(geo::darc2(point(0, 10), 0, 0, 0));
             return v;
         }(),
         false, false, false)),
     10,
     0.2,
     0.5,
     true,
     3,
     {0},
     {0.2}},
    {"ZeroLengthElementKeepsTheOthersIndexes",
     corners({{0, 0}, {5, 0}, {5.00001, 0}, {5.00001, 5}}, false, false),
     5,
     0.1,
     0.5,
     false,
     2,
     {0, 2},
     {0.1, 0.00001}},
    {"FlashHasNoElements", flash(0, 0), 0, 0, 1, false, 0, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EdgeHits, ::testing::ValuesIn(edge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HitTests, FigureRelationTellsInsideOutsideAndCrossing) {
    const pattern square = loose(corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, false));
    const pattern small = loose(arc_chain(5, 5, 1, 0, 2 * M_PI));
    const pattern far = loose(corners({{20, 0}, {30, 0}, {30, 10}}, true, false));
    const pattern across = loose(corners({{5, 5}, {15, 5}, {15, 6}}, true, false));
    EXPECT_EQ(mware::figure_relation(square, small), mware::relation_inside);
    EXPECT_EQ(mware::figure_relation(square, far), mware::relation_outside);
    EXPECT_EQ(mware::figure_relation(square, across), mware::relation_crossing);
    EXPECT_EQ(mware::figure_relation(square, loose(flash(5, 5))), mware::relation_outside);
}

class WindowSelection : public database_fixture {
public:
    // Top: a line (1), a 10 x 10 pad flash with pen 1 (2), a flash with pen 0 (3);
    // Bottom: a line (1).
    void SetUp() override {
        database_fixture::SetUp();
        add(artwork, top, corners({point(0, 0), point(2, 0)}, false, false));
        add(artwork, top,
            corners({point(20, 0), point(30, 0), point(30, 10), point(20, 10)}, true, true));
        add(artwork, top, flash(40, 0), 0);
        add(artwork, bottom, corners({point(0, 5), point(2, 5)}, false, false));
    }
    std::vector<int> selected() const {
        std::vector<int> ids;
        for (const auto& e : db.selected_geoms)
            ids.push_back(e.layer_handle * 10 + e.pattern_handle);
        return ids;
    }
};

TEST_F(WindowSelection, TheWindowTogglesWhatLiesInIt) {
    ASSERT_TRUE(db.SelectModelInWindow(db.main_model, 3, 6, -1, -1)); // corners in any order
    EXPECT_EQ(selected(), (std::vector<int>{11, 21}));
    EXPECT_EQ(db.selected_geoms[0].kind, 0);
    EXPECT_EQ(db.selected_geoms[0].element_index, -1);
    EXPECT_TRUE(db.candidate_geoms.empty());
    db.SelectModelInWindow(db.main_model, -1, -1, 3, 6);
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_EQ(db.unselected_geoms.size(), 2u);

    // One selected and one not: the new one first, the old one leaves.
    db.unselected_geoms.clear();
    db.SelectModelInWindow(db.main_model, -1, -1, 3, 1);
    db.SelectModelInWindow(db.main_model, -1, -1, 3, 6);
    EXPECT_EQ(selected(), (std::vector<int>{21}));
}

TEST_F(WindowSelection, AWindowInsideAPadSelectsIt) {
    // The flash at (40, 0) with the 0.4 circle pen has no outline elements.
    db.SelectModelInWindow(db.main_model, 40.01, -0.01, 40.02, 0.01);
    EXPECT_EQ(selected(), (std::vector<int>{13}));
}

TEST_F(WindowSelection, HiddenMaskedAndDeletedAreNeverSelected) {
    layer(artwork, bottom).prop().visible = false;
    layer(artwork, top).prop().pick_mode = 2; // only pens marked 'm'
    db.main_model.boards()[0].prop().pen_marks = {'m', 'n'};
    db.SelectModelInWindow(db.main_model, -100, -100, 100, 100);
    EXPECT_EQ(selected(), (std::vector<int>{13})); // the line has no pen
    db.ClearSelectedGeoms();
    layer(artwork, top).prop().pick_mode = 1;
    db.SelectModelInWindow(db.main_model, -100, -100, 100, 100);
    EXPECT_TRUE(db.selected_geoms.empty());
}

TEST_F(WindowSelection, ElementEntriesOutsideTheWindowStay) {
    db.SelectAllGeoms(artwork, top);
    db.selected_geoms.resize(1);
    for (std::size_t i : {1, 2})
        layer(artwork, top).patterns()[i].prop().state &= ~mware::psPicked;
    db.selected_geoms[0].element_index = 0;
    mware::selected_geom second = db.selected_geoms[0];
    second.element_index = 1;
    db.selected_geoms.push_back(second);
    db.SelectModelInWindow(db.main_model, 39, -1, 41, 1);
    ASSERT_EQ(db.selected_geoms.size(), 3u);
    EXPECT_EQ(db.selected_geoms[0].pattern_handle, 3);
    EXPECT_EQ(db.selected_geoms[1].element_index, 0);
    EXPECT_EQ(db.selected_geoms[2].element_index, 1);
}

TEST_F(WindowSelection, AddingKeepsTheSelectionAndTogglingMarksOnlyItsHits) {
    using mode = mware::mware_basis::window_mode;
    EXPECT_TRUE(db.SelectModelInWindow(db.main_model, -1, -1, 3, 1, mode::add));
    EXPECT_TRUE(db.SelectModelInWindow(db.main_model, -1, -1, 3, 6, mode::add));
    EXPECT_EQ(selected(), (std::vector<int>{11, 21})); // the old entry first, nothing toggled
    EXPECT_FALSE(db.SelectModelInWindow(db.main_model, -1, -1, 3, 6, mode::add));
    EXPECT_EQ(db.selected_geoms.size(), 2u);
    // The adding window takes only what lies wholly in it: a window on a pad selects nothing.
    EXPECT_FALSE(db.SelectModelInWindow(db.main_model, 40.01, -0.01, 40.02, 0.01, mode::add));
    EXPECT_EQ(db.selected_geoms.size(), 2u);

    db.ClearSelectedGeoms();
    double x1 = -1, y1 = -1, x2 = 3, y2 = 1;
    EXPECT_TRUE(db.SelectInWindow(x1, y1, x2, y2));
    EXPECT_EQ(selected(), (std::vector<int>{11}));
    const auto window_marked = [&](int l, std::size_t i) {
        return (layer(artwork, l).patterns()[i].prop().state & mware::psMarked) != 0;
    };
    EXPECT_TRUE(window_marked(top, 0));
    EXPECT_FALSE(window_marked(top, 1)); // new patterns carry the mark until a window
    EXPECT_FALSE(window_marked(bottom, 0));
    db.SelectInWindow(x1, y1, x2, y2); // out again: the mark goes with it
    EXPECT_FALSE(window_marked(top, 0));
}

} // namespace
