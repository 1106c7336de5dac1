// The property snapshot: what CollectProps counts, what ApplyProps writes back, that a
// snapshot taken and restored leaves the saved document byte for byte as it was, and the
// notices the database's own snapshot sends to its listeners.

#include "database_fixture.h"

#include "mware/prop_cad_queries.h"
#include "mware/snapshot_refill.h"
#include "mware/undo_transaction.h"

#include <functional>
#include <memory>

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

TEST_F(property_snapshot, LayerNamesByHandles) {
    db.CollectProps(props);
    struct Case {
        int board, layer;
        bool found;
        std::string names;
    };
    // The names are left as they were when the pair names no layer (a layer handle of another
    // board included).
    for (const Case& c : {Case{1, 2, true, "Artwork/Bottom"}, Case{2, 1, true, "Drill/Holes"},
                          Case{2, 2, false, "kept/kept"}, Case{99, 1, false, "kept/kept"}}) {
        std::string board_name = "kept", layer_name = "kept";
        EXPECT_EQ(mware::FindLayerNames(props, c.board, c.layer, board_name, layer_name), c.found)
            << c.board << "/" << c.layer;
        EXPECT_EQ(board_name + "/" + layer_name, c.names);
    }
}

// Notices -----------------------------------------------------------------------------------

// Keeps what every notice showed: the snapshot's address and a copy of it.
struct notice_log : mware::DocumentListener {
    std::vector<mware::TProp_Cad> seen;
    std::vector<const mware::TProp_Cad*> addresses;
    std::function<void()> on_notice;
    void PropsChanged(const mware::TProp_Cad& props) override {
        seen.push_back(props);
        addresses.push_back(&props);
        if (on_notice)
            on_notice();
    }
};

bool visible(const mware::TProp_Cad& props, int board, int layer_handle) {
    const mware::Prop_Layer* found = mware::FindPropLayer(props, board, layer_handle);
    EXPECT_NE(found, nullptr);
    return found != nullptr && found->visible;
}

TEST_F(property_snapshot, EveryDatabaseChangeNotifiesOnceWithTheNewSnapshot) {
    struct change {
        const char* what;
        std::function<void(mware::mware_basis&)> run;
        std::function<bool(const mware::TProp_Cad&)> shows;
    };
    const std::vector<change> changes = {
        {"one layer hidden", [](mware::mware_basis& d) { d.SetLayerVisible(1, 2, false); },
         [](const mware::TProp_Cad& p) { return !visible(p, 1, 2) && visible(p, 1, 1); }},
        {"all layers hidden", [](mware::mware_basis& d) { d.SetAllLayersVisible(false); },
         [](const mware::TProp_Cad& p) { return !visible(p, 1, 1) && !visible(p, 2, 1); }},
        {"priority", [](mware::mware_basis& d) { d.GiveLayerPriority(2, 1); },
         [](const mware::TProp_Cad& p) {
             return mware::FindPropLayer(p, 2, 1)->on_top &&
                    !mware::FindPropLayer(p, 1, 1)->on_top;
         }},
        {"renamed by an edit",
         [](mware::mware_basis& d) {
             d.EditProps([](mware::TProp_Cad& p) { p.boards[0].layer_props[0].name = "Front"; });
         },
         [](const mware::TProp_Cad& p) { return p.boards[0].layer_props[0].name == "Front"; }},
        {"a whole snapshot written",
         [](mware::mware_basis& d) {
             mware::TProp_Cad given = d.Props();
             given.boards[1].layer_props[0].visible = false;
             given.list_a = {7};
             d.ReplaceProps(given);
         },
         [](const mware::TProp_Cad& p) { return !visible(p, 2, 1) && p.list_a.size() == 1; }},
        {"a layer added in a step",
         [](mware::mware_basis& d) {
             mware::UndoTransaction step(d);
             int handle = 0;
             d.AddLayerToBoard(2, "Slots", handle);
         },
         [](const mware::TProp_Cad& p) {
             return p.boards[1].layer_props.size() == 2 && p.undo_position == 1;
         }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        restart();
        notice_log log;
        const auto subscription = db.Subscribe(log);
        c.run(db);
        ASSERT_EQ(log.seen.size(), 1u);
        EXPECT_EQ(log.addresses[0], &db.Props());
        EXPECT_TRUE(c.shows(log.seen[0]));
        EXPECT_TRUE(c.shows(db.Props()));
        // Written into the document, not only into the snapshot: a refill shows it again.
        db.CollectProps(props);
        EXPECT_TRUE(c.shows(db.Props()));
    }
}

TEST_F(property_snapshot, NoticesCarryTheUndoAndRedoPositions) {
    notice_log log;
    const auto subscription = db.Subscribe(log);
    {
        mware::UndoTransaction step(db);
        add_layer(1, "Extra");
    }
    // The step closed without a refill: its position still reaches the listeners.
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen.back().undo_position, 1);
    EXPECT_EQ(log.seen.back().redo_position, -1);

    ASSERT_TRUE(db.DoUndo(props));
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen.back().undo_position, -1);
    EXPECT_EQ(log.seen.back().redo_position, 0);
    EXPECT_EQ(log.seen.back().boards[0].layer_props.size(), 2u);

    ASSERT_TRUE(db.DoRedo(props));
    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(log.seen.back().undo_position, 1);
    EXPECT_EQ(log.seen.back().redo_position, -1);
    EXPECT_EQ(log.seen.back().boards[0].layer_props.size(), 3u);

    // A step in which nothing was recorded is dropped and tells nothing.
    { mware::UndoTransaction empty(db); }
    EXPECT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(db.Props().undo_position, 1);
}

TEST_F(property_snapshot, DroppedRedoStepsReachTheSnapshotWithANotice) {
    {
        mware::UndoTransaction step(db);
        add_layer(1, "Extra");
    }
    ASSERT_TRUE(db.DoUndo(props));
    ASSERT_EQ(db.Props().redo_position, 0);
    notice_log log;
    const auto subscription = db.Subscribe(log);
    db.DropRedoSteps();
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen.back().undo_position, -1);
    EXPECT_EQ(log.seen.back().redo_position, -1);
    EXPECT_EQ(db.Props().redo_position, -1);
    // With nothing left to redo, dropping changes nothing and tells nothing.
    db.DropRedoSteps();
    EXPECT_EQ(log.seen.size(), 1u);
}

TEST_F(property_snapshot, ASnapshotOfOnesOwnIsReadWithoutTouchingTheDatabasesOne) {
    add(1, 1, circle(1, 1, 1));
    db.CollectProps();
    // A change the snapshot holds and the document does not have yet (a step that records
    // nothing is not kept).
    {
        mware::UndoTransaction step(db);
        step.Props().boards[1].name = "kept";
    }
    notice_log log;
    const auto subscription = db.Subscribe(log);
    mware::TProp_Cad own;
    own.list_b = {3, 4};
    db.CollectProps(own);
    EXPECT_EQ(own.boards[0].layer_props[0].live_pattern_count, 1);
    EXPECT_EQ(own.list_b, (std::vector<int>{3, 4})); // the plug-ins' lists are theirs
    EXPECT_EQ(db.Props().boards[1].name, "kept");
    EXPECT_TRUE(log.seen.empty());

    // Written back from another snapshot, the change reaches the database's one and is told.
    own.boards[0].layer_props[0].visible = false;
    db.ApplyProps(own);
    EXPECT_FALSE(visible(db.Props(), 1, 1));
    EXPECT_EQ(log.seen.size(), 1u);
}

TEST_F(property_snapshot, ListenersLeaveInAnyOrder) {
    notice_log log;
    {
        auto subscription = db.Subscribe(log);
        db.SetLayerVisible(1, 1, false);
        subscription.End();
        db.SetLayerVisible(1, 1, true);
    }
    EXPECT_EQ(log.seen.size(), 1u);

    // The database goes first: the subscription it leaves behind ends without harm.
    auto other = std::make_unique<mware::mware_basis>();
    mware::DocumentNotices::Subscription left = other->Subscribe(log);
    other.reset();
    left.End();

    // A copied list of listeners starts empty: they subscribed to the original.
    mware::DocumentNotices notices;
    const auto subscription = notices.Subscribe(log);
    mware::DocumentNotices copy = notices;
    copy.Notify(db.Props());
    EXPECT_EQ(log.seen.size(), 1u);
    notices.Notify(db.Props());
    EXPECT_EQ(log.seen.size(), 2u);
}

TEST_F(property_snapshot, ADirectChangeOfTheModelIsCountedAndRefilledOnRequest) {
    add(1, 1, corners({{0, 0}, {1, 0}, {1, 1}}, false, false), 0); // two edges
    add(1, 2, flash(2, 2), 0);                                     // one element
    erase(2, 1, add(2, 1, circle(3, 3, 1)));                       // dead: not counted
    notice_log log;
    const auto subscription = db.Subscribe(log);

    // The count reads the model alone: the snapshot still shows the document before.
    EXPECT_EQ(mware::CountLiveElements(db), 3);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(db.Props().boards[0].element_total, 0);

    mware::RefillSnapshot(db);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(db.Props().boards[0].element_total, 3);
    EXPECT_EQ(db.Props().boards[1].element_total, 0);
    EXPECT_EQ(db.Props().boards[1].layer_props[0].pattern_count, 1);
    EXPECT_EQ(mware::CountLiveElements(db), 3);
}

TEST_F(property_snapshot, AChangeMadeFromANoticeIsToldAfterTheRound) {
    notice_log first, second;
    const auto a = db.Subscribe(first);
    const auto b = db.Subscribe(second);
    bool changing = false, told_inside = false;
    // The first listener hides layer 2 when it sees layer 1 hidden.
    first.on_notice = [&] {
        if (!visible(db.Props(), 1, 1) && visible(db.Props(), 1, 2)) {
            changing = true;
            db.SetLayerVisible(1, 2, false);
            changing = false;
        }
    };
    second.on_notice = [&] { told_inside = told_inside || changing; };
    db.SetLayerVisible(1, 1, false);
    // Each listener is told of both changes, one round after the other, never from inside the
    // first listener's change.
    ASSERT_EQ(first.seen.size(), 2u);
    ASSERT_EQ(second.seen.size(), 2u);
    EXPECT_FALSE(told_inside);
    EXPECT_FALSE(visible(second.seen[1], 1, 2));
    EXPECT_FALSE(visible(second.seen[1], 1, 1));
}

} // namespace
