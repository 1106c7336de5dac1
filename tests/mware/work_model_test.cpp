// Parts through the work model: registering the selection copies it there, placing copies the
// work model back turned and moved, once per placement with its own operation number; a layout
// brings only the boards of the kinds a layout holds.

#include "editing_fixture.h"

#include "mware/board_building.h"
#include "mware/pattern_lists.h"

#include "usrcl/math/constants.h"

namespace {

using namespace db_test;
const double pi = usrcl::math::pi<double>;

class work_model : public editing_fixture {
public:
    std::size_t work_patterns(int board, int layer_handle) {
        const auto found = mware::find_layer(db.process_model, board, layer_handle);
        return found ? found.layer->patterns().size() : 0;
    }
};

TEST_F(work_model, RegisteringOneEdgeCopiesOnlyThatEdge) {
    add(artwork, bottom, corners({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true, false), 1);
    const std::string before = saved();
    pick(artwork, bottom, 1, 2); // the edge (4, 4) - (0, 4)
    ASSERT_TRUE(db.CopySelectionToWorkModel(false));
    ASSERT_EQ(work_patterns(artwork, bottom), 1u);
    EXPECT_EQ(work_patterns(artwork, top), 0u);
    const pattern& edge = mware::find_layer(db.process_model, artwork, bottom).layer->patterns()[0];
    expect_outlines({outline_points(edge.figure())}, {{{4, 4}, {0, 4}}}, "edge");
    EXPECT_EQ(edge.pen_index(), 1u);
    // Boards and layers are there, empty where nothing was selected.
    EXPECT_EQ(db.process_model.boards().size(), db.main_model.boards().size());
    db.ClearSelectedGeoms();
    EXPECT_EQ(saved(), before);                       // the document is unchanged
    EXPECT_FALSE(db.CopySelectionToWorkModel(false)); // nothing selected
}

TEST_F(work_model, EachPlacementIsAStepOfItsOwnWithItsOwnNumber) {
    pick(artwork, top, 0); // the circle at (10, 0)
    pick(artwork, top, 1); // the flash at the origin
    ASSERT_TRUE(db.CopySelectionToWorkModel(false));
    db.ClearSelectedGeoms();
    const struct {
        const char* name;
        double angle;
        point circle, flash;
    } cases[] = {{"moved", 0, {15, 5}, {5, 5}},
                 {"turned a quarter, then moved", pi / 2, {5, 15}, {5, 5}}};
    // Saving rebuilds the work model from the document: counts stand for the documents here.
    std::vector<std::size_t> counts{live(artwork, top).size()};
    for (const auto& c : cases) {
        db.UndoStart();
        ASSERT_TRUE(db.PlacePart(0, 0, 5, 5, c.angle, props)) << c.name;
        db.UndoStop();
        counts.push_back(live(artwork, top).size());
        const auto figures = live(artwork, top);
        const pattern& circle = *figures[figures.size() - 2];
        const pattern& flash = *figures.back();
        EXPECT_NEAR(place_of(circle).x(), c.circle.x(), 1e-9) << c.name;
        EXPECT_NEAR(place_of(circle).y(), c.circle.y(), 1e-9) << c.name;
        EXPECT_NEAR(place_of(flash).x(), c.flash.x(), 1e-9) << c.name;
        EXPECT_EQ(flash.pen_index(), 0u) << c.name;
        EXPECT_EQ(flash.prop().paste_no, db.OperationCounter()) << c.name;
    }
    const auto figures = live(artwork, top);
    EXPECT_NE(figures[4]->prop().paste_no, figures[6]->prop().paste_no);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(live(artwork, top).size(), counts[1]);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(live(artwork, top).size(), counts[0]);
}

TEST_F(work_model, APartOfLayersTheDocumentLacksPlacesNothing) {
    const std::string before = saved();
    pick(artwork, top, 0);
    ASSERT_TRUE(db.CopySelectionToWorkModel(false));
    for (auto& board : db.process_model.boards())
        board.prop().handle += 40;
    EXPECT_TRUE(db.PlacePart(0, 0, 1, 1, 0, props));
    EXPECT_EQ(saved(), before);
}

TEST_F(work_model, ALayoutBringsOnlyProcessArtworkAndDrillBoards) {
    // Work boards of kinds 1, 2, 3 and 9, each with one layer named like the document's.
    db.process_model.boards().clear();
    std::vector<int> kinds{1, 2, 3, 9};
    std::vector<int> handles;
    for (int kind : kinds) {
        const int board = add_board("Board");
        for (auto& b : db.main_model.boards()) {
            if (b.prop().handle != board)
                continue;
            b.prop().board_type = kind;
            mware::Prop_Layer lp("Layer");
            mware::append_layer_props(b.prop(), lp);
            b.layers().push_back(mware::make_layer(mware::patterns_type(), 0, false, lp));
        }
        handles.push_back(board);
    }
    db.CollectProps(props);
    for (std::size_t i = 0; i < handles.size(); ++i)
        add(handles[i], 1, circle(static_cast<double>(i), 0, 0.5));
    db.BuildCompactModel(); // the loaded layout: the document itself
    for (auto& b : db.main_model.boards())
        for (auto& l : b.layers())
            for (auto& p : l.patterns())
                p.prop().state |= mware::psDeleted;
    ASSERT_TRUE(db.PlaceLayout(0, 0, 0, 0, 0, props));
    std::vector<int> placed;
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (!live(handles[i], 1).empty())
            placed.push_back(kinds[i]);
    EXPECT_EQ(placed, (std::vector<int>{1, 3, 9}));
}

TEST_F(work_model, PatternListsAreAppendedWithTheLayersNextIds) {
    mware::db_cad2 work;
    db.CopyLiveStructure(work);
    auto found = mware::find_layer(work, artwork, bottom);
    ASSERT_TRUE(found);
    const std::int32_t last = found.layer->prop().last_pattern_id;
    std::list<pattern> list{pattern(flash(1, 1), 0, mware::Prop_Pattern()),
                            pattern(circle(2, 2, 1), mware::Prop_Pattern())};
    ASSERT_TRUE(mware::append_pattern_list_to_layer(artwork, bottom, work, list));
    ASSERT_TRUE(mware::append_pattern_list_to_layer(artwork, bottom, work, list));
    const mware::patterns_type& pats = found.layer->patterns();
    ASSERT_EQ(pats.size(), 4u);
    for (std::size_t i = 0; i < pats.size(); ++i)
        EXPECT_EQ(pats[i].prop().Id(), static_cast<std::uint32_t>(last + 1 + i));
    EXPECT_EQ(found.layer->prop().pattern_count, 4);
    EXPECT_EQ(list.front().prop().Id(), 0u); // the list itself is not numbered
    // An empty list or handles of no layer change nothing.
    EXPECT_FALSE(mware::append_pattern_list_to_layer(artwork, bottom, work, {}));
    EXPECT_FALSE(mware::append_pattern_list_to_layer(artwork, 99, work, list));
    EXPECT_EQ(pats.size(), 4u);
}

} // namespace
