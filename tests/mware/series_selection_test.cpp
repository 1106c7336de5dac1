// Series selection from a picked element, its growth from a selected element, the corner
// partner, the snap onto the one selected element, and the snap of a picked point onto a
// selection entry's edge.

#include "database_fixture.h"

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1;

class Series : public database_fixture {
public:
    // Top: a track of three separate lines (1, 2, 3) from (0, 0) to (30, 0) with a bend at
    // (20, 0) up to (20, 10); a closed filled square (4); a two-line pattern (5); an open
    // square of four lines in one pattern (6).
    void SetUp() override {
        database_fixture::SetUp();
        add(artwork, top, corners({{0, 0}, {10, 0}}, false, false));
        add(artwork, top, corners({{10, 0}, {20, 0}}, false, false));
        add(artwork, top, corners({{20, 0}, {20, 10}}, false, false));
        add(artwork, top, corners({{50, 0}, {60, 0}, {60, 10}, {50, 10}}, true, true));
        add(artwork, top, corners({{0, 30}, {10, 30}, {10, 40}}, false, false));
        add(artwork, top, corners({{80, 0}, {90, 0}, {90, 10}, {80, 10}, {80, 0}}, false, false));
    }
    std::vector<int> selected() const {
        std::vector<int> out;
        for (const auto& e : db.selected_geoms)
            out.push_back(e.pattern_handle * 10 + e.element_index + 1);
        return out;
    }
    int series(int pattern_id, int element, double x, double y, bool reverse = false) {
        int b = artwork, l = top, p = pattern_id;
        closed = filled = true;
        return db.SelectSeriesByHandle(b, l, p, element, reverse, x, y, closed, filled);
    }
    bool closed = false, filled = false;
};

TEST_F(Series, FollowsTheTrackAcrossPatterns) {
    EXPECT_EQ(series(1, -1, 1, 0), 3); // picked near its start: on through its end
    EXPECT_EQ(selected(), (std::vector<int>{10, 20, 30}));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(filled);
    EXPECT_EQ(db.selected_geoms[2].position, 2);
    db.ClearSelectedGeoms();
    EXPECT_EQ(series(1, -1, 1, 0, true), 1); // reversed: from its end back, nothing beyond
    EXPECT_EQ(selected(), (std::vector<int>{10}));
}

TEST_F(Series, RefusesOrTogglesByThePattern) {
    EXPECT_EQ(series(5, -1, 0, 30), -1); // a whole pattern of two elements
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_EQ(series(9, -1, 0, 0), 0); // no such pattern
    EXPECT_EQ(series(4, 0, 55, 0), 1); // a closed filled square toggles whole
    EXPECT_TRUE(filled);
    EXPECT_EQ(selected(), (std::vector<int>{40}));
    EXPECT_EQ(series(4, 0, 55, 0), 1);
    EXPECT_TRUE(db.selected_geoms.empty());
}

TEST_F(Series, AClosedChainFromOneElementSelectsItsPatternWhole) {
    int b = artwork, l = top, p = 6;
    db.ToggleSelectionByHandle(b, l, p, 1);
    double x = 90, y = 1;
    bool closed_chain = false;
    EXPECT_EQ(db.ExtendSelectionToSeries(x, y, closed_chain), 4);
    EXPECT_TRUE(closed_chain);
    EXPECT_EQ(selected(), (std::vector<int>{60}));
    // Two selected entries are not a series to grow.
    db.ToggleSelectionByHandle(b, l, p, 0);
    EXPECT_EQ(db.ExtendSelectionToSeries(x, y, closed_chain), 0);
    EXPECT_EQ(db.selected_geoms.size(), 2u);
}

TEST_F(Series, OneSelectedLineGrowsIntoItsTrack) {
    int b = artwork, l = top, p = 2;
    db.ToggleSelectionByHandle(b, l, p, -1);
    double x = 19, y = 0;
    bool closed_chain = true;
    // Picked near its end at (20, 0): the track runs back through its start and on.
    EXPECT_EQ(db.ExtendSelectionToSeries(x, y, closed_chain), 2);
    EXPECT_FALSE(closed_chain);
    EXPECT_EQ(selected(), (std::vector<int>{20, 10}));
}

TEST_F(Series, CornerPartnerMeetsThePickedCorner) {
    double x = 20, y = 0, t = 0.1;
    db.PickCandidates(x, y, t, 3, false);
    ASSERT_EQ(db.candidate_geoms.size(), 2u); // lines 2 and 3 meet at (20, 0)
    db.PickCornerPartner(0, x, y, t);
    EXPECT_EQ(db.target_geoms.size(), 2u);
    double far_x = 20.5;
    db.PickCornerPartner(0, far_x, y, t); // the corner is not where the pick was
    EXPECT_EQ(db.target_geoms.size(), 1u);
}

TEST_F(Series, SnapOntoTheSelectedElementByMode) {
    int b = artwork, l = top, p = 1;
    db.ToggleSelectionByHandle(b, l, p, -1);
    db.SetGridInfo(0, 0, 2.54, 2.54, 5, 5);
    struct snap_case {
        int mode;
        double x, y;
        bool found;
        std::vector<int> kinds;
        double first_x;
    };
    const snap_case cases[] = {
        {0, 3.9, 1, true, {10}, 5.08},      // the grid point's foot
        {2, 3.9, 1, true, {10}, 3.9},       // the mouse's foot
        {1, 3.9, 1, false, {}, 0},          // no snap point near the mouse
        {3, 3.9, 1, true, {10}, 3.9},       // auto falls back on the mouse
        {1, 10.02, 0.02, true, {8, 8}, 10}, // the shared end of lines 1 and 2
        {7, 3.9, 1, false, {-1}, 3.9},
    };
    for (const snap_case& c : cases) {
        db.SetSnapMode(c.mode);
        std::vector<std::pair<double, double>> found;
        std::vector<int> kinds;
        double x = c.x, y = c.y, t = 0.1;
        EXPECT_EQ(db.SnapOnSelectedElement(x, y, t, found, kinds), c.found) << c.mode << c.x;
        EXPECT_EQ(kinds, c.kinds) << c.mode << " " << c.x;
        if (!found.empty()) {
            EXPECT_NEAR(found[0].first, c.first_x, 1e-9) << c.mode;
        }
    }
    p = 5; // a whole pattern of two elements gives nothing
    db.ClearSelectedGeoms();
    db.ToggleSelectionByHandle(b, l, p, -1);
    db.SetSnapMode(2);
    std::vector<std::pair<double, double>> found;
    std::vector<int> kinds;
    double x = 1, y = 30, t = 0.1;
    EXPECT_FALSE(db.SnapOnSelectedElement(x, y, t, found, kinds));
}

TEST_F(Series, PickedPointsSnapOntoTheEdgeOfAListEntry) {
    const double pi = std::acos(-1.0);
    // 7: an arc of radius 5 about (0, 50), counter-clockwise from (5, 50) over (0, 55).
    add(artwork, top,
        figure(chain(geo::arc2<double>(point(0, 50), 5, 0, pi), false, false, false)));
    int b = artwork, l = top, p = 1;
    db.ToggleSelectionByHandle(b, l, p, -1); // entry 0: the line (0, 0)-(10, 0), whole
    p = 6;
    db.ToggleSelectionByHandle(b, l, p, 2); // entry 1: edge 2 of the open square, (90, 10)-(80, 10)
    p = 7;
    db.ToggleSelectionByHandle(b, l, p, -1); // entry 2: the arc
    struct snap_case {
        int index;
        double x, y, limit;
        bool found;
        double snapped_x, snapped_y;
    };
    const snap_case cases[] = {
        {0, 4, 3, -1, true, 4, 0},     // the foot of the perpendicular
        {0, 4, 3, 3.5, true, 4, 0},    // within the limit
        {0, 4, 3, 2, false, 0, 0},     // beyond the limit
        {0, 12, 1, -1, false, 0, 0},   // the foot lies past the line's end
        {1, 85, 12, -1, true, 85, 10}, // the entry's own edge, not the first one
        {2, 0, 52, -1, true, 0, 55},   // inside the circle: outward along the ray
        {2, 3, 54, -1, true, 3, 54},   // on the arc itself
        {2, 0, 45, -1, false, 0, 0},   // the ray meets the circle outside the sweep
        {3, 4, 3, -1, false, 0, 0},    // an index equal to the list's size
        {-1, 4, 3, -1, false, 0, 0},
    };
    for (const snap_case& c : cases) {
        double x = c.x, y = c.y, out_x = -7, out_y = -7;
        EXPECT_EQ(db.SnapToSelectedElement(c.index, x, y, c.limit, out_x, out_y, false), c.found)
            << c.index << " " << c.x << " " << c.y;
        if (c.found) {
            EXPECT_NEAR(out_x, c.snapped_x, 1e-9) << c.index << " " << c.x;
            EXPECT_NEAR(out_y, c.snapped_y, 1e-9) << c.index << " " << c.x;
        } else {
            EXPECT_EQ(out_x, -7); // outputs untouched
            EXPECT_EQ(out_y, -7);
        }
        EXPECT_TRUE(db.snap_points.empty());
        EXPECT_TRUE(db.snap_kinds.empty());
    }
    double x = 4, y = 3, out_x = 0, out_y = 0;
    EXPECT_FALSE(db.SnapToSelectedElement(0, x, y, -1, out_x, out_y, true)); // no targets
}

} // namespace
