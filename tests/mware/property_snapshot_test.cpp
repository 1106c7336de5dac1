// The property snapshot: what CollectProps counts, what ApplyProps writes back, and that a
// snapshot taken and restored leaves the saved document byte for byte as it was.

#include "database_fixture.h"

namespace {

using namespace db_test;

class property_snapshot : public database_fixture {};

TEST_F(property_snapshot, CountsLivePatternsAndElements) {
    add(1, 1, corners({{0, 0}, {1, 0}, {1, 1}}, false, false), 0); // two edges
    add(1, 1, flash(2, 2), 0);                                     // no edge: one element
    const long gone = add(1, 1, circle(3, 3, 1));
    erase(1, 1, gone);
    db.CollectProps(props);
    const mware::Prop_Layer& top = props.boards[0].layer_props[0];
    EXPECT_EQ(top.pattern_count, 3);
    EXPECT_EQ(top.live_pattern_count, 2);
    EXPECT_EQ(top.element_count, 3);
    EXPECT_EQ(props.boards[0].pattern_total, 3);
    EXPECT_EQ(layer(1, 1).prop().live_pattern_count, 2); // written into the model too
}

TEST_F(property_snapshot, DeletedLayersAndBoardsAreNotListedUntilUndone) {
    db.UndoStart();
    delete_layer(1, 2);
    delete_board(2);
    db.UndoStop();
    db.CollectProps(props);
    ASSERT_EQ(props.boards.size(), 1u);
    EXPECT_EQ(props.boards[0].layer_props.size(), 1u);
    int count = 0;
    ASSERT_TRUE(db.DoUndo(props));
    ASSERT_EQ(props.boards.size(), 2u);
    EXPECT_EQ(props.boards[0].layer_props.size(), 2u);
    EXPECT_TRUE(db.GetLayerObjectNum(1, 2, count));
}

TEST_F(property_snapshot, ApertureChangeRebuildsThePensOnce) {
    db.CollectProps(props);
    mware::Prop_Board& artwork = props.boards[0];
    artwork.apertures[0].size1 = 2.0;
    artwork.apertures_changed = true;
    db.ApplyProps(props);
    EXPECT_FALSE(props.boards[0].apertures_changed);
    const mware::pens_type& pens = db.main_model.boards()[0].pens();
    ASSERT_EQ(pens.size(), 3u); // two apertures and the zero pen
    EXPECT_EQ(boost::get<geo::circle2<double>>(pens[0].figure()).radius, 1.0);
    EXPECT_EQ(boost::get<geo::circle2<double>>(pens[2].figure()).radius, 0.0);
    db.ApplyProps(props);
    EXPECT_EQ(db.main_model.boards()[0].pens().size(), 3u);
}

TEST_F(property_snapshot, BoardEntryWithoutLayersChangesNothing) {
    db.CollectProps(props);
    props.boards[0].layer_props.clear();
    props.boards[0].name = "Renamed";
    props.boards[0].gerber_param.inch = !props.boards[0].gerber_param.inch;
    const bool inch = db.main_model.boards()[0].prop().gerber_param.inch;
    db.ApplyProps(props);
    EXPECT_EQ(db.main_model.boards()[0].prop().name, "Artwork");
    EXPECT_EQ(db.main_model.boards()[0].prop().gerber_param.inch, inch);
}

TEST_F(property_snapshot, GerberParametersReachTheTemplateOfTheBoardKind) {
    db.CollectProps(props);
    props.boards[0].gerber_param.x_int_digits = 4;
    props.boards[0].layer_props[1].name = "Solder side";
    props.boards[0].layer_props[1].visible = false;
    db.ApplyProps(props);
    EXPECT_EQ(layer(1, 2).prop().name, "Solder side");
    EXPECT_FALSE(layer(1, 2).prop().visible);
    EXPECT_EQ(db.templates[0].gerber.x_int_digits, 4);
    props = mware::TProp_Cad();
    db.ResetDocument(props);
    EXPECT_EQ(db.main_model.boards()[0].prop().gerber_param.x_int_digits, 4);
    EXPECT_EQ(layer(1, 2).prop().name, "Bottom");
}

TEST_F(property_snapshot, RestoredSnapshotSavesTheSameBytes) {
    add(1, 1, circle(1, 1, 1));
    add(1, 2, flash(2, 2), 1);
    db.CollectProps(props);
    const mware::TProp_Cad taken = props;
    const std::string before = saved();

    mware::TProp_Cad changed = taken;
    for (mware::Prop_Board& board : changed.boards) {
        board.name += " (edited)";
        board.gerber_param.x_dec_digits = 6;
        for (mware::Prop_Layer& l : board.layer_props) {
            l.name += "'";
            l.line_color = l.fill_color = l.clear_color = 0x123456;
            l.visible = !l.visible;
            l.on_top = true;
            l.layer_type = 7;
            l.draw_style = 0;
        }
    }
    db.ApplyProps(changed);
    EXPECT_NE(saved(), before);

    mware::TProp_Cad restored = taken;
    db.ApplyProps(restored);
    EXPECT_EQ(saved(), before);
}

TEST_F(property_snapshot, UnknownHandlesChangeNothing) {
    add(1, 1, circle(1, 1, 1));
    db.CollectProps(props);
    const std::string before = saved();
    mware::TProp_Cad stray = props;
    stray.boards[0].handle = 99;
    stray.boards[1].layer_props[0].handle = 42;
    stray.boards[1].layer_props[0].name = "nowhere";
    db.ApplyProps(stray);
    EXPECT_EQ(saved(), before);
}

} // namespace
