// The selection lists with the selection mark of the patterns, and the object under the mouse.

#include "database_fixture.h"

namespace {

using db_test::corners;
using db_test::flash;
using db_test::point;

class Selection : public db_test::database_fixture {
public:
    // Board 1 "Top": a line (id 1), a closed filled square (id 2), a flash with pen 0 (id 3);
    // "Bottom": a line crossing the first (id 1).
    void SetUp() override {
        database_fixture::SetUp();
        add(1, 1, corners({point(0, 0), point(10, 0)}, false, false));
        add(1, 1, corners({point(20, 0), point(30, 0), point(30, 10), point(20, 10)}, true, true));
        add(1, 1, flash(40, 0), 0);
        add(1, 2, corners({point(5, -5), point(5, 5)}, false, false));
    }

    bool marked(int board, int layer_handle, std::size_t position) {
        return (layer(board, layer_handle).patterns()[position].prop().state & mware::psPicked) !=
               0;
    }

    std::vector<int> selected_ids() const {
        std::vector<int> ids;
        for (const auto& e : db.selected_geoms)
            ids.push_back(e.layer_handle * 10 + e.pattern_handle);
        return ids;
    }
};

TEST_F(Selection, SelectAllTakesLiveVisiblePatternsAndCountsDeadOnesInPositions) {
    erase(1, 1, 2);
    layer(1, 2).prop().visible = false;
    db.SelectAllGeoms(0, 0);
    EXPECT_EQ(selected_ids(), (std::vector<int>{11, 13}));
    EXPECT_EQ(db.selected_geoms[1].position, 2);
    EXPECT_EQ(db.selected_geoms[1].pen_index, 0);
    EXPECT_NEAR(db.selected_geoms[1].pen_extent_x, 0.2, 1e-12); // the 0.4 circle aperture
    EXPECT_EQ(db.selected_geoms[0].pen_index, -1);
    EXPECT_EQ(db.selected_geoms[0].pen_extent_x, 0.5);
    EXPECT_TRUE(marked(1, 1, 0));
    EXPECT_FALSE(marked(1, 1, 1));
    EXPECT_FALSE(marked(1, 2, 0));
}

TEST_F(Selection, ClearingAListKeepsTheMarksOfTheOtherList) {
    db.SelectAllGeoms(1, 1);
    db.target_geoms.push_back(db.selected_geoms[0]);
    db.ClearSelectedGeoms();
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_TRUE(marked(1, 1, 0)); // still a target
    EXPECT_FALSE(marked(1, 1, 2));
    db.ClearTargetGeoms();
    EXPECT_FALSE(marked(1, 1, 0));
    // A mark that no list explains is cleared too.
    layer(1, 2).patterns()[0].prop().state |= mware::psPicked;
    db.ClearTargetGeoms();
    EXPECT_FALSE(marked(1, 2, 0));
}

TEST_F(Selection, RemovingAndUnselectingEntries) {
    db.SelectAllGeoms(0, 0);
    ASSERT_EQ(db.selected_geoms.size(), 4u);
    EXPECT_FALSE(db.RemoveSelectedAt(4));
    EXPECT_TRUE(db.RemoveSelectedAt(0));
    EXPECT_EQ(selected_ids(), (std::vector<int>{12, 13, 21}));
    EXPECT_TRUE(marked(1, 1, 0)); // marks are the caller's
    EXPECT_TRUE(db.UnselectBoardGeoms(2));
    EXPECT_FALSE(db.UnselectBoardGeoms(1));
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_FALSE(marked(1, 1, 1));

    int b = 9, l = 9, p = 9, e = 9;
    db.GetSelectedHandles(0, b, l, p, e);
    EXPECT_EQ(std::vector<int>({b, l, p, e}), std::vector<int>({0, 0, 0, -1}));
    db.SelectAllGeoms(1, 2);
    db.GetSelectedHandles(0, b, l, p, e);
    EXPECT_EQ(std::vector<int>({b, l, p, e}), std::vector<int>({1, 2, 1, -1}));
}

TEST_F(Selection, TargetRelationTellsWhereTheSelectionLiesAgainstTheTarget) {
    add(1, 1, corners({point(22, 2), point(24, 2), point(24, 4), point(22, 4)}, true, true));
    add(1, 1, corners({point(50, 50), point(60, 50)}, false, false));
    add(1, 1, corners({point(25, -5), point(25, 5)}, false, false));
    constexpr std::size_t inside = 3, outside = 4, crossing = 5;
    select(1, 1, 1); // the square (20, 0) - (30, 10)
    db.target_geoms.swap(db.selected_geoms);
    const struct {
        std::vector<std::size_t> selected;
        int relation;
    } cases[] = {{{}, 1},
                 {{inside}, 1},
                 {{outside}, 2},
                 {{inside, outside}, -1},
                 {{inside, crossing}, 0},
                 {{outside, inside, crossing}, 0}};
    for (const auto& c : cases) {
        db.selected_geoms.clear();
        for (const std::size_t position : c.selected)
            select(1, 1, position);
        EXPECT_EQ(db.TargetRelation(0), c.relation) << c.selected.size();
    }
    EXPECT_EQ(db.TargetRelation(1), -1); // no such target entry
}

TEST_F(Selection, CommitUnselectedUnmarksOnlyWhatLeftTheSelection) {
    db.SelectAllGeoms(1, 1);
    db.unselected_geoms.push_back(db.selected_geoms[0]);
    db.unselected_geoms.push_back(db.selected_geoms[1]);
    db.selected_geoms.erase(db.selected_geoms.begin());
    db.CommitUnselected();
    EXPECT_FALSE(marked(1, 1, 0));
    EXPECT_TRUE(marked(1, 1, 1)); // still selected: marked again
    EXPECT_TRUE(db.unselected_geoms.empty());
}

TEST_F(Selection, ResetEmptiesEveryList) {
    db.SelectAllGeoms(0, 0);
    db.target_geoms = db.candidate_geoms = db.registered_geoms = db.selected_geoms;
    db.ResetDocument(props);
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_TRUE(db.target_geoms.empty());
    EXPECT_TRUE(db.candidate_geoms.empty());
    EXPECT_TRUE(db.registered_geoms.empty());
}

TEST_F(Selection, ObjectUnderTheMouse) {
    struct Case {
        double x, y;
        bool found;
        int layer, pattern, element, pen;
    };
    const Case cases[] = {
        {5, 0.05, true, 1, 1, 0, -1},  // the crossing: the top line is stored first
        {5, 3, true, 2, 1, 0, -1},     // the bottom line alone
        {25, 5, true, 1, 2, 0, -1},    // inside the filled square
        {30.05, 5, true, 1, 2, 1, -1}, // on its right edge
        {40.3, 0, true, 1, 3, 0, 0},   // within the flash's 0.4 pen
        {40.5, 0, false, 0, 0, 0, 0},  {15, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int b = 0, l = 0, p = 0, e = 0, pen = -1;
        EXPECT_EQ(db.GetObjectUnderMouse(c.x, c.y, b, l, p, e, pen), c.found) << c.x;
        if (!c.found)
            continue;
        EXPECT_EQ(std::vector<int>({b, l, p, e, pen}),
                  std::vector<int>({1, c.layer, c.pattern, c.element, c.pen}))
            << c.x << " " << c.y;
    }
}

TEST_F(Selection, ObjectUnderTheMouseSkipsDeadAndHiddenAndSeesNewPatterns) {
    int b = 0, l = 0, p = 0, e = 0, pen = -1;
    ASSERT_TRUE(db.GetObjectUnderMouse(5, 0, b, l, p, e, pen));
    erase(1, 1, 1);
    ASSERT_TRUE(db.GetObjectUnderMouse(5, 0, b, l, p, e, pen));
    EXPECT_EQ(l, 2);
    layer(1, 2).prop().visible = false;
    EXPECT_FALSE(db.GetObjectUnderMouse(5, 0, b, l, p, e, pen));
    // A pattern added after the first question is found: the box tree follows the layer.
    add(1, 1, db_test::circle(5, 0, 1.0));
    ASSERT_TRUE(db.GetObjectUnderMouse(5, 0.5, b, l, p, e, pen));
    EXPECT_EQ(std::vector<int>({l, p}), std::vector<int>({1, 4}));
    // A flash without pen is found only close to its position.
    add(1, 1, flash(60, 0));
    EXPECT_TRUE(db.GetObjectUnderMouse(60.05, 0, b, l, p, e, pen));
    EXPECT_FALSE(db.GetObjectUnderMouse(60.15, 0, b, l, p, e, pen));
}

TEST_F(Selection, RectangleTakesWhatLiesWhollyInsideOnceAndHonoursTheGroupingMask) {
    // The square (20..30, 0..10) lies inside; the first line reaches out of the rectangle.
    EXPECT_TRUE(db.SelectPatternsInRect(32, 11, 5, -1));
    EXPECT_EQ(selected_ids(), (std::vector<int>{12}));
    EXPECT_TRUE(marked(1, 1, 1));
    // What is selected already is not taken twice.
    EXPECT_FALSE(db.SelectPatternsInRect(5, -1, 32, 11));
    EXPECT_EQ(db.selected_geoms.size(), 1u);
    db.ClearSelectedGeoms();
    // Hidden layers stay out.
    layer(1, 2).prop().visible = false;
    EXPECT_TRUE(db.SelectPatternsInRect(-1, -6, 45, 11));
    EXPECT_EQ(selected_ids(), (std::vector<int>{11, 12, 13}));
    db.ClearSelectedGeoms();
    layer(1, 2).prop().visible = true;
    // A mask on "Top" with only pen 0 marked: the flash of pen 0 alone, "Bottom" masked out.
    db.SetGroupingMask(1, 1, {'m', 'n'});
    EXPECT_TRUE(db.SelectPatternsInRect(-1, -6, 45, 11));
    EXPECT_EQ(selected_ids(), (std::vector<int>{13}));
}

TEST_F(Selection, PatternByHandlesIsTakenOnceAndAgainOnlyWhenAllowed) {
    EXPECT_EQ(db.SelectPatternByHandles(1, 1, 2, false), 1);
    EXPECT_TRUE(marked(1, 1, 1));
    EXPECT_EQ(db.selected_geoms[0].position, 1);
    EXPECT_EQ(db.SelectPatternByHandles(1, 1, 2, false), 0);
    EXPECT_EQ(db.SelectPatternByHandles(1, 1, 2, true), 1);
    EXPECT_EQ(db.selected_geoms.size(), 1u);
    EXPECT_EQ(db.SelectPatternByHandles(1, 1, 99, true), 0);
    EXPECT_EQ(db.SelectPatternByHandles(7, 1, 1, true), 0);
    erase(1, 1, 1);
    EXPECT_EQ(db.SelectPatternByHandles(1, 1, 1, true), 0);
}

} // namespace
