// Registration of new patterns into a layer of the main model: ids, bits, group numbers, the
// registered list, the undo unit and the purge of undone objects.

#include "database_fixture.h"

#include "mware/aperture_lookup.h"
#include "mware/pattern_lists.h"
#include "mware/pattern_registration.h"

namespace {

using namespace db_test;

// Runs new patterns through registration and reads back what the layer, the registered list and
// the undo buffer hold. A call takes ids and group numbers from the layer's counters, derives
// state bits from the figures and lists the patterns in db.registered_geoms. That list is shared
// state: a plain call starts it anew, and a call with `keep` adds to it. An undo unit is written
// only while recording, between UndoStart and UndoStop. The pattern list and aperture lookups are
// checked on local tables instead.
constexpr int artwork = 1, drill = 2, top = 1, bottom = 2, holes = 1;

class registering : public database_fixture {
public:
    // A negative pen means none and picks the constructor without pen, so 0 remains usable as a
    // real pen. Example: fresh(f) has no pen, fresh(f, 1) has pen 1.
    static pattern fresh(const figure& f, int pen = -1) {
        return pen < 0 ? pattern(f, mware::Prop_Pattern())
                       : pattern(f, static_cast<std::uint32_t>(pen), mware::Prop_Pattern());
    }
    bool register_into(int board, int layer_handle, std::list<pattern> patterns,
                       bool keep = false) {
        return db.RegisterLayerPatterns(board, layer_handle, patterns, keep);
    }
};

TEST_F(registering, IdsGrowAndAreNeverReusedAfterThePurge) {
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(0, 0)), fresh(flash(1, 0))}));
    auto& ps = layer(artwork, top).patterns();
    EXPECT_EQ(ps[0].prop().Id(), 1u);
    EXPECT_EQ(ps[1].prop().Id(), 2u);
    ps[1].prop().state |= mware::psUndone;
    db.PurgeUndoneObjects();
    ASSERT_EQ(ps.size(), 1u);
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(2, 0))}));
    // Ids 1 and 2 were handed out and 2 was purged, yet the next is 3: the purge does not turn the
    // counter back, so an id held elsewhere cannot come to mean another pattern. The pattern count
    // does follow the purge: one survivor and one new make 2.
    EXPECT_EQ(layer(artwork, top).patterns().back().prop().Id(), 3u);
    EXPECT_EQ(layer(artwork, top).prop().pattern_count, 2);
}

TEST_F(registering, BitsFollowTheFigureAndFilledFiguresTakeGroups) {
    pattern open = fresh(corners({{0, 0}, {1, 0}}, false, false));
    open.prop().group_no = 9;
    pattern preset = fresh(circle(0, 0, 1, false));
    // The figure is a circle but the kind is set to polygon beforehand. Registration derives a
    // kind only where none is set, so this one must come through unchanged.
    preset.prop().SetKind(mware::psKindPolygon);
    ASSERT_TRUE(
        register_into(artwork, top,
                      {fresh(corners({{0, 0}, {1, 0}, {1, 1}}, true, true)),
                       fresh(circle(5, 5, 1, true)), open, fresh(flash(0, 0, 0, true)), preset}));
    const auto& ps = layer(artwork, top).patterns();
    EXPECT_EQ(ps[0].prop().state & 0xFF,
              mware::psClosed | mware::psFilled | mware::psPositive | mware::psMarked);
    // The two filled figures draw 1 and 2 from the layer's counter in list order. The open outline
    // draws none and keeps the 9 it came with.
    EXPECT_EQ(ps[0].prop().GroupNo(), 1);
    EXPECT_EQ(ps[1].prop().GroupNo(), 2);
    EXPECT_EQ(ps[2].prop().state & (mware::psClosed | mware::psFilled), 0u);
    EXPECT_EQ(ps[2].prop().GroupNo(), 9);
    EXPECT_FALSE(ps[3].prop().IsPositive());
    EXPECT_EQ(ps[3].prop().state & mware::psKindMask, mware::psKindFlash);
    EXPECT_EQ(ps[4].prop().state & mware::psKindMask, mware::psKindPolygon); // kept
}

TEST_F(registering, UndoStampsAndOneUnitOnlyWhileRecording) {
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(0, 0))}));
    EXPECT_EQ(layer(artwork, top).patterns()[0].prop().create_step, 0);
    EXPECT_TRUE(db.UndoBuffer().steps.empty());
    db.UndoStart();
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(1, 0)), fresh(flash(2, 0))}));
    db.UndoStop();
    EXPECT_EQ(layer(artwork, top).patterns()[2].prop().create_step, 1);
    const auto& units = db.UndoBuffer().steps.back().units;
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units.front().kind, mware::undo_added);
    // One call gives one unit, however many patterns it adds. The ids are 2 and 3 because the
    // pattern registered before recording already took 1.
    EXPECT_EQ(units.front().pattern_ids, (std::list<long>{2, 3}));
}

TEST_F(registering, RegisteredEntriesNameTheirPatternsAndPens) {
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(0, 0), 1), fresh(flash(1, 1))}));
    ASSERT_EQ(db.registered_geoms.size(), 2u);
    const mware::selected_geom& with_pen = db.registered_geoms[0];
    EXPECT_EQ(with_pen.kind, -1);
    EXPECT_EQ(with_pen.pen_index, 1);
    EXPECT_NE(with_pen.pen, nullptr);
    EXPECT_EQ(with_pen.position, 0);
    EXPECT_EQ(with_pen.pattern, &layer(artwork, top).patterns()[0]);
    EXPECT_EQ(db.registered_geoms[1].pen_index, -1);
    EXPECT_EQ(db.registered_geoms[1].pen_extent_x, 0.5);

    // Kept across registrations; the entries still name their patterns after the layer grew.
    std::list<pattern> more;
    for (int i = 0; i < 50; ++i)
        more.push_back(fresh(flash(i, 5)));
    ASSERT_TRUE(db.RegisterLayerPatterns(artwork, top, more, true));
    ASSERT_EQ(db.registered_geoms.size(), 52u);
    // Entries hold raw pointers into the layer's patterns, and adding 50 more may move those in
    // memory. The two older entries must be brought up to date as well, so all 2 + 50 are compared
    // by address.
    for (std::size_t i = 0; i < 52; ++i)
        EXPECT_EQ(db.registered_geoms[i].pattern, &layer(artwork, top).patterns()[i]);
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(0, 0))}));
    EXPECT_EQ(db.registered_geoms.size(), 1u);

    // Boards of kind 4 list their patterns without pen.
    db.main_model.boards()[0].prop().board_type = 4;
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(0, 0), 1)}));
    EXPECT_EQ(db.registered_geoms[0].pen_index, -1);
}

TEST_F(registering, NothingToRegisterOrNoLayerChangesNothing) {
    const std::string before = saved();
    EXPECT_FALSE(register_into(artwork, top, {}));
    EXPECT_FALSE(register_into(artwork, 9, {fresh(flash(0, 0))}));
    EXPECT_FALSE(register_into(7, top, {fresh(flash(0, 0))}));
    EXPECT_EQ(saved(), before);
}

TEST_F(registering, PlacedPatternsKeepTheirBitsAndTakeTheOperationNumber) {
    db.operation_counter = 12;
    pattern placed = fresh(corners({{0, 0}, {1, 0}, {1, 1}}, true, true));
    placed.prop().group_no = 4;
    std::list<pattern> list{placed};
    ASSERT_TRUE(register_into(artwork, top, {fresh(flash(0, 0))}));
    ASSERT_TRUE(db.RegisterPlacedPatterns(artwork, top, list));
    const pattern& p = layer(artwork, top).patterns().back();
    // The paste number is the operation counter as it stands, 12. Registration reads the counter
    // without advancing it, as the last check of this test confirms.
    EXPECT_EQ(p.prop().paste_no, 12);
    EXPECT_EQ(p.prop().GroupNo(), 4);
    EXPECT_FALSE(p.prop().IsFilled()); // the caller's bits stay
    EXPECT_EQ(db.registered_geoms.size(), 2u);
    EXPECT_EQ(db.OperationCounter(), 12);
}

TEST_F(registering, ThePurgeRemovesUndoneBoardsLayersAndPatterns) {
    register_into(artwork, top, {fresh(flash(0, 0))});
    db.UndoStart();
    register_into(artwork, bottom, {fresh(flash(1, 1))});
    const int spare1 = add_board("Spare 1");
    add_board("Spare 2");
    const int extra = add_layer(artwork, "Extra");
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    {
        mware::TTextObject t;
        t.text = "x";
        // The purge is not called by name here: the checks follow a new edit made on the other
        // board after the undo. The pattern on `top` stays because it was registered before
        // recording began, so the undo does not reach it.
        db.AddTextObject(drill, holes, t, props);
    }
    EXPECT_EQ(db.main_model.boards().size(), 2u);
    EXPECT_FALSE(mware::find_layer(db.main_model, artwork, extra));
    EXPECT_TRUE(layer(artwork, bottom).patterns().empty());
    EXPECT_EQ(layer(artwork, bottom).prop().pattern_count, 0);
    EXPECT_EQ(layer(artwork, top).patterns().size(), 1u);
    (void)spare1;
}

TEST(PatternLists, RunsOfOneLayerShareAnEntry) {
    std::list<mware::lb_pats> lists;
    const std::pair<int, int> layers[] = {{1, 1}, {1, 1}, {1, 2}, {1, 1}};
    for (const auto& [board, layer] : layers)
        mware::collection_for(lists, board, layer).ids.push_back(0);
    // Only the latest entry is compared with the new board and layer. The first two pairs share an
    // entry, (1, 2) opens a second, and the return to (1, 1) opens a third, so the order of the
    // calls is kept.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists.front().ids.size(), 2u);
    EXPECT_EQ(std::next(lists.begin())->layer_handle, 2);
    EXPECT_EQ(lists.back().layer_handle, 1);
}

TEST(ApertureLookup, CircleApertureFoundAddedOrOverwritten) {
    std::vector<cutils::TAperture> table(6);
    for (cutils::TAperture& a : table) {
        a.kind = cutils::apRectangle;
        a.size1 = 1;
    }
    table[1].kind = cutils::apCircle;
    table[1].size1 = 0.8;
    int index = -1;
    EXPECT_EQ(mware::find_or_add_circle_aperture(0.4, table, index), mware::aperture_found);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(mware::find_or_add_circle_aperture(0.40004, table, index), mware::aperture_found);
    table[3].size1 = 0;
    table[5].size1 = 0;
    // The table stores diameters, the call takes a radius. 0.40004 gives 0.80008, close enough to
    // 0.8 to match, but 0.4001 gives 0.8002 and needs an entry of its own. A size of 0 marks a
    // free slot, and the first one, 3, is taken although 5 is free too.
    EXPECT_EQ(mware::find_or_add_circle_aperture(0.4001, table, index), mware::aperture_added);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(table[3].kind, cutils::apCircle);
    EXPECT_DOUBLE_EQ(table[3].size1, 0.8002);
    table[5].size1 = 1;
    // With no free slot left the last entry receives the diameter, 2 * 2 = 4, and its index is
    // returned, but its kind is not changed. An empty table has no last entry, so there the index
    // keeps the caller's value.
    EXPECT_EQ(mware::find_or_add_circle_aperture(2, table, index), mware::aperture_table_full);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(table[5].size1, 4);
    EXPECT_EQ(table[5].kind, cutils::apRectangle);
    std::vector<cutils::TAperture> empty;
    index = 77;
    EXPECT_EQ(mware::find_or_add_circle_aperture(1, empty, index), mware::aperture_table_full);
    EXPECT_EQ(index, 77);
}

TEST(ApertureLookup, FirstWidthBandHoldingTheRadiusWins) {
    const std::vector<std::pair<double, int>> widths{{0.8, 4}, {1.0, 7}};
    struct band_case {
        double radius, minus, plus;
        int expected; // -1 none
    };
    // 0.42 lies near half of the width 0.8 and gives index 4; 0.52 is too far from that but near
    // half of 1.0 and gives 7; 0.7 fits neither and leaves the index at -1. With tolerances of
    // 0.3, 0.45 fits both widths, and the earlier row wins.
    const band_case cases[] = {
        {0.42, 0.1, 0.1, 4}, {0.52, 0.1, 0.1, 7}, {0.7, 0.1, 0.1, -1}, {0.45, 0.3, 0.3, 4}};
    for (const band_case& c : cases) {
        int index = -1;
        EXPECT_EQ(mware::find_aperture_for_radius(c.radius, widths, c.minus, c.plus, index),
                  c.expected != -1)
            << c.radius;
        EXPECT_EQ(index, c.expected) << c.radius;
    }
}

TEST_F(registering, BoardAperturesAreCopiedByHandle) {
    std::vector<cutils::TAperture> table(1);
    db.CopyBoardApertures(artwork, table);
    EXPECT_EQ(table.size(), 2u);
    db.CopyBoardApertures(42, table);
    EXPECT_EQ(table.size(), 2u);
}

} // namespace
