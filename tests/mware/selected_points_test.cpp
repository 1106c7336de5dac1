// Points of the selection: crossings, end points, the far end of a pick, the cursor snap to
// the grid and the marks, and the summaries of the selection.

#include "database_fixture.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, drill = 2, top = 1, holes = 1;

figure arc_figure(double cx, double cy, double r, double a0, double a1) {
    return figure(chain(geo::darc2(point(cx, cy), r, a0, a1), false, false, false));
}

class points : public database_fixture {
public:
    // Adds the figures to Top and selects each (whole).
    void select_all_of(const std::vector<figure>& figures) {
        for (const figure& f : figures)
            add(artwork, top, f);
        for (std::size_t i = 0; i < figures.size(); ++i)
            select(artwork, top, i);
    }
};

struct crossing_case {
    const char* name;
    std::vector<figure> figures;
    int code;
    std::vector<double> expected; // x1, y1 (and x2, y2)
};

class crossings : public points, public ::testing::WithParamInterface<crossing_case> {};

TEST_P(crossings, OfTwoSelectedElements) {
    const crossing_case& c = GetParam();
    select_all_of(c.figures);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(db.GetSelectedObjectsCPoints(x1, y1, x2, y2), c.code);
    const double got[] = {x1, y1, x2, y2};
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(got[i], c.expected[i], 1e-9) << i;
}

const crossing_case crossing_cases[] = {
    {"OnlyWhenExtended",
     {corners({{0, 0}, {1, 0}}, false, false), corners({{2, -1}, {2, 1}}, false, false)},
     0,
     {}},
    {"SegmentsCrossing",
     {corners({{0, 0}, {2, 2}}, false, false), corners({{0, 2}, {2, 0}}, false, false)},
     1,
     {1, 1}},
    {"SegmentThroughAnArcTwice",
     {corners({{-5, 0.5}, {5, 0.5}}, false, false), arc_figure(0, 0, 1, 0, M_PI)},
     3,
     {-std::sqrt(0.75), 0.5, std::sqrt(0.75), 0.5}},
    {"OneSelectedOnly", {corners({{0, 0}, {2, 2}}, false, false)}, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, crossings, ::testing::ValuesIn(crossing_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(points, EndPointsOfOneElementAndListsChecked) {
    select_all_of({arc_figure(0, 0, 2, 0, M_PI / 2)});
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(db.GetSelectedObjectsEPoints(x1, y1, x2, y2), 1);
    EXPECT_NEAR(x1, 2, 1e-12);
    EXPECT_NEAR(y2, 2, 1e-12);
    EXPECT_EQ(db.GetSelectedObjectsEPoints1(0, 1, x1, y1, x2, y2), 0);  // index = size
    EXPECT_EQ(db.GetSelectedObjectsEPoints1(0, -1, x1, y1, x2, y2), 0); // negative
    EXPECT_EQ(db.GetSelectedObjectsEPoints1(5, 0, x1, y1, x2, y2), 0);  // no such list
    // A full circle gives both (equal) end points but result 0.
    db.ClearSelectedGeoms();
    add(artwork, top, arc_figure(0, 0, 2, 0, 6.283185307179586));
    select(artwork, top, 1);
    EXPECT_EQ(db.GetSelectedObjectsEPoints(x1, y1, x2, y2), 0);
    EXPECT_NEAR(x1, x2, 1e-12);
}

TEST_F(points, SnapToGridFreeAndMarks) {
    db.SetGridInfo(0.3, 0, 2.54, 2.54, 5, 5);
    std::vector<std::pair<double, double>> found;
    std::vector<int> kinds;
    db.SetSnapMode(0);
    ASSERT_TRUE(db.GetSnapPoints(3.0, 1.0, 0.1, found, kinds));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].first, 2.84, 1e-12);
    EXPECT_EQ(kinds[0], 20);
    db.SetSnapMode(2);
    ASSERT_TRUE(db.GetSnapPoints(3.0, 1.0, 0.1, found, kinds));
    EXPECT_EQ(found[0], std::make_pair(3.0, 1.0));
    EXPECT_EQ(kinds[0], -1);

    for (int i = 0; i < 7; ++i)
        db.AddMarkPoint("M" + std::to_string(i), 0, 10.0 * i, 0, 1);
    db.show_mark_points = true;
    db.SetSnapMode(1);
    ASSERT_TRUE(db.GetSnapPoints(0.05, 0, 0.1, found, kinds));
    EXPECT_EQ(kinds, std::vector<int>{22});
    ASSERT_TRUE(db.GetSnapPoints(60, 0.05, 0.1, found, kinds));
    EXPECT_EQ(kinds, std::vector<int>{28});
    EXPECT_TRUE(db.snap_points.empty()); // the work lists are emptied
}

TEST_F(points, GeometrySnapOfThePointAutoAndOnLineModes) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false));
    add(artwork, top, corners({{0, 30}, {10, 30}}, false, false)); // far from every cursor
    struct snap_case {
        int mode;
        double x, y;
        bool found;
        std::vector<int> kinds;
        std::pair<double, double> first;
    };
    const snap_case cases[] = {
        {1, 0.05, 0.02, true, {8}, {0, 0}},     // the start point
        {1, 5, 5, false, {}, {}},               // nothing near, marks not shown
        {3, 5.02, 0.03, true, {9, 20}, {5, 0}}, // the mid point, then the grid point
        {3, 5, 5, true, {20}, {5.08, 5.08}},    // auto falls back on the grid
        {4, 3, 0.05, true, {10}, {3, 0}},       // on the line
        {4, 3, 0.5, false, {}, {}},
    };
    db.SetGridInfo(0, 0, 2.54, 2.54, 5, 5);
    for (const snap_case& c : cases) {
        db.SetSnapMode(c.mode);
        std::vector<std::pair<double, double>> found;
        std::vector<int> kinds;
        EXPECT_EQ(db.GetSnapPoints(c.x, c.y, 0.1, found, kinds), c.found) << c.mode << c.x;
        EXPECT_EQ(kinds, c.kinds) << c.mode << " " << c.x;
        if (!found.empty()) {
            EXPECT_NEAR(found[0].first, c.first.first, 1e-9) << c.mode << c.x;
            EXPECT_NEAR(found[0].second, c.first.second, 1e-9) << c.mode << c.x;
        }
    }
    // The candidate of the chosen point stays for the view to highlight its element.
    db.SetSnapMode(1);
    std::vector<std::pair<double, double>> found;
    std::vector<int> kinds;
    db.GetSnapPoints(10, 0.05, 0.1, found, kinds);
    ASSERT_EQ(db.candidate_geoms.size(), 1u);
    EXPECT_EQ(db.candidate_geoms[0].pattern, &layer(artwork, top).patterns()[0]);
    layer(artwork, top).prop().visible = false;
    EXPECT_FALSE(db.GetSnapPoints(10, 0.05, 0.1, found, kinds));
}

TEST_F(points, FarEndOfAPickedSegmentOrArc) {
    select_all_of({corners({{0, 0}, {10, 0}}, false, false)});
    int kind = 9;
    double x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_TRUE(db.GetFarEndOfSelected(1, 0, kind, x, y, cx, cy));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(x, 10);
    db.ClearSelectedGeoms();
    add(artwork, top, arc_figure(0, 0, 5, 0, M_PI));
    select(artwork, top, 1);
    ASSERT_TRUE(db.GetFarEndOfSelected(5, 1, kind, x, y, cx, cy)); // near the start
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(x, -5, 1e-12);
    db.ClearSelectedGeoms();
    add(artwork, top, corners({{0, 0}, {1, 0}, {1, 1}}, true, false));
    select(artwork, top, 2, 0);
    EXPECT_FALSE(db.GetFarEndOfSelected(0, 0, kind, x, y, cx, cy));
    EXPECT_EQ(kind, -1);
}

TEST_F(points, BoardsPensAndKindsOfTheSelection) {
    add(artwork, top, flash(0, 0), 0);
    add(artwork, top, flash(1, 0), 0);
    add(drill, holes, flash(2, 0));
    select(artwork, top, 0);
    select(artwork, top, 1);
    select(drill, holes, 0);
    bool boards = false, pens = false, without = false;
    int board = 0;
    ASSERT_EQ(db.GetSelectionBoardsAndPens(boards, board, pens, without), 1);
    EXPECT_TRUE(boards && pens && without);
    int kind = 0;
    ASSERT_TRUE(db.GetSelectedKind(0, kind));
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(db.GetSelectedKind(3, kind));
    db.ClearSelectedGeoms();
    EXPECT_EQ(db.GetSelectionBoardsAndPens(boards, board, pens, without), 0);
}

} // namespace
