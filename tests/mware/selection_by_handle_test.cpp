// Selection by handles, the moves between the selection and the target list, and entries bound
// again after a layer's storage moved.

#include "database_fixture.h"

namespace {

using db_test::corners;
using db_test::flash;
using db_test::point;

class ByHandle : public db_test::database_fixture {
public:
    // "Top": an open chain of two segments (id 1), a flash with pen 0 (id 2), a line deleted
    // (id 3), a line (id 4); "Bottom": one line (id 1).
    void SetUp() override {
        database_fixture::SetUp();
        add(1, 1, corners({point(0, 0), point(10, 0), point(10, 10)}, false, false));
        add(1, 1, flash(40, 0), 0);
        add(1, 1, corners({point(0, 5), point(5, 5)}, false, false));
        erase(1, 1, 3);
        add(1, 1, corners({point(0, 20), point(5, 20)}, false, false));
        add(1, 2, corners({point(5, -5), point(5, 5)}, false, false));
    }

    bool marked(int layer_handle, std::size_t position) {
        return (layer(1, layer_handle).patterns()[position].prop().state & mware::psPicked) != 0;
    }

    // layer * 100 + pattern * 10 + element + 1 of each entry.
    static std::vector<int> named(const std::vector<mware::selected_geom>& list) {
        std::vector<int> out;
        for (const auto& e : list)
            out.push_back(e.layer_handle * 100 + e.pattern_handle * 10 + e.element_index + 1);
        return out;
    }

    void toggle(int l, int p, int element) {
        int b = 1;
        db.ToggleSelectionByHandle(b, l, p, element);
    }
};

TEST_F(ByHandle, ALayerIsSelectedWithPensAndPositionsAndTwiceWhenAskedTwice) {
    int b = 1, l = 1;
    db.SelectLayerGeoms(b, l);
    EXPECT_EQ(named(db.selected_geoms), (std::vector<int>{110, 120, 140}));
    EXPECT_EQ(db.selected_geoms[2].position, 3); // the deleted line counts
    EXPECT_EQ(db.selected_geoms[1].pen_index, 0);
    EXPECT_NE(db.selected_geoms[1].pen, nullptr);
    EXPECT_EQ(db.selected_geoms[0].pen_index, -1);
    EXPECT_FALSE(marked(1, 2));
    EXPECT_TRUE(marked(1, 3));
    db.SelectLayerGeoms(b, l);
    EXPECT_EQ(db.selected_geoms.size(), 6u);
    int nothing = 7;
    db.SelectLayerGeoms(b, nothing);
    EXPECT_EQ(db.selected_geoms.size(), 6u);
}

TEST_F(ByHandle, ToggleByTheFourValues) {
    struct step {
        int layer, pattern, element;
        std::vector<int> selection, unselected;
    };
    const step steps[] = {
        {1, 1, 1, {112}, {}},                    // the second segment
        {1, 1, -1, {112, 110}, {}},              // the whole pattern is another entry
        {1, 1, 2, {112, 110}, {}},               // an element the chain lacks
        {1, 1, 1, {110}, {112}},                 // off again, into the redraw list
        {1, 1, 1, {110, 112}, {112}},            // and on again at the end
        {1, 9, -1, {110, 112}, {112}},           // no such pattern
        {2, 1, -1, {110, 112, 210}, {112}},      // another layer
        {1, 3, -1, {110, 112, 210, 130}, {112}}, // the handles name it, deleted or not
    };
    for (const step& s : steps) {
        toggle(s.layer, s.pattern, s.element);
        EXPECT_EQ(named(db.selected_geoms), s.selection) << s.layer << s.pattern << s.element;
        EXPECT_EQ(named(db.unselected_geoms), s.unselected) << s.layer << s.pattern << s.element;
    }
    EXPECT_EQ(db.selected_geoms[1].position, 0);
    EXPECT_EQ(db.selected_geoms[3].position, 2);
    EXPECT_TRUE(marked(1, 0));
}

TEST_F(ByHandle, UnselectingAnElementClearsTheMarkOfItsPattern) {
    toggle(1, 1, 0);
    toggle(1, 1, 0);
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_FALSE(marked(1, 0));
}

TEST_F(ByHandle, ListMovesKeepTheMarks) {
    toggle(1, 1, -1);
    toggle(1, 2, -1);
    db.CopySelectedToTarget();
    EXPECT_EQ(named(db.target_geoms), (std::vector<int>{110, 120}));
    db.MoveSelectedToTarget();
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_EQ(named(db.target_geoms), (std::vector<int>{110, 120}));
    EXPECT_TRUE(marked(1, 0));
    EXPECT_EQ(db.MarkTargetGeoms(), 2);
    db.MoveTargetToSelected();
    EXPECT_TRUE(db.target_geoms.empty());
    EXPECT_EQ(named(db.selected_geoms), (std::vector<int>{110, 120}));
    EXPECT_TRUE(marked(1, 1));
    EXPECT_EQ(db.MarkTargetGeoms(), 0);
    db.MoveTargetToSelected(); // an empty target list empties the selection
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_FALSE(marked(1, 0));
}

TEST_F(ByHandle, UnselectingTheLastKeepsPatternsNamedElsewhereMarked) {
    toggle(1, 1, -1);
    toggle(1, 2, -1);
    db.CopySelectedToTarget();
    db.target_geoms.pop_back(); // the flash is selected only
    db.UnselectLastGeom();
    EXPECT_EQ(named(db.selected_geoms), (std::vector<int>{110}));
    EXPECT_FALSE(marked(1, 1));
    db.UnselectLastGeom();
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_TRUE(marked(1, 0)); // still a target
    db.UnselectLastTarget();
    EXPECT_FALSE(marked(1, 0));
    db.UnselectLastTarget(); // nothing left: nothing happens
    EXPECT_TRUE(db.target_geoms.empty());
}

TEST_F(ByHandle, EntriesFollowTheLayerWhenRegistrationMovesItsStorage) {
    toggle(1, 4, -1);
    db.CopySelectedToTarget();
    toggle(1, 2, -1);
    toggle(1, 2, -1); // the flash leaves: an unselected-redraw entry
    std::list<db_test::pattern> many;
    for (int i = 0; i < 200; ++i)
        many.emplace_back(flash(i, 50), mware::Prop_Pattern());
    const auto* before = &layer(1, 1).patterns()[0];
    ASSERT_TRUE(db.RegisterLayerPatterns(1, 1, many, false));
    ASSERT_NE(before, &layer(1, 1).patterns()[0]); // the storage moved
    for (const auto* list : {&db.selected_geoms, &db.target_geoms, &db.unselected_geoms}) {
        ASSERT_EQ(list->size(), 1u);
        const mware::selected_geom& e = list->front();
        EXPECT_EQ(e.pattern, &layer(1, 1).patterns()[static_cast<std::size_t>(e.position)]);
        EXPECT_EQ(static_cast<int>(e.pattern->prop().Id()), e.pattern_handle);
    }
    // A deleted selection still works on the records of today.
    EXPECT_TRUE(db.DeleteListedGeoms(false));
    EXPECT_FALSE(mware::is_live(layer(1, 1).patterns()[3].prop()));
}

TEST_F(ByHandle, RefreshFindsMovedPatternsAndKeepsLostOnes) {
    toggle(1, 4, -1);
    toggle(2, 1, -1);
    // The layer is rebuilt without its first pattern: the entry's place is wrong now.
    auto& patterns = layer(1, 1).patterns();
    mware::patterns_type rebuilt;
    for (std::size_t i = 1; i < patterns.size(); ++i)
        rebuilt.push_back(patterns[i]);
    patterns.swap(rebuilt);
    layer(1, 2).patterns()[0].prop().id = 99; // gone from its layer
    const auto* lost = db.selected_geoms[1].pattern;
    db.RefreshSelectedGeoms();
    EXPECT_EQ(db.selected_geoms[0].position, 2);
    EXPECT_EQ(db.selected_geoms[0].pattern, &layer(1, 1).patterns()[2]);
    EXPECT_EQ(db.selected_geoms[1].pattern, lost);
}

} // namespace
