// Undo and redo of the main model: positions, how units are recorded and merged, and scripted
// change sequences whose undo gives back the document saved before them, byte for byte, and
// whose redo gives back the document saved after them.

#include "database_fixture.h"

#include <functional>

namespace {

using namespace db_test;

// Board 1 "Artwork": layers 1 "Top" and 2 "Bottom"; board 2 "Drill": layer 1 "Holes".
constexpr int artwork = 1, drill = 2, top = 1, bottom = 2, holes = 1;

class undo_test : public database_fixture {
public:
    // A document with something on every layer, before any step.
    void fill_base() {
        // Ids count from 1 in each layer: Top gets 1 and 2, Bottom and Holes get 1 each. The tests
        // below use these numbers literally, so adding a pattern here shifts the ids they expect.
        add(artwork, top, circle(1, 1, 0.5));
        add(artwork, top, corners({{0, 0}, {5, 0}, {5, 2}}, false, false), 0);
        add(artwork, bottom, flash(3, 3), 1);
        add(drill, holes, flash(4, 4), 0);
        db.CollectProps(props);
    }

    // Needs at least one step in the buffer, since back() on an empty container is undefined.
    int units_of_last_step() const {
        return static_cast<int>(db.UndoBuffer().steps.back().units.size());
    }
};

TEST_F(undo_test, PositionsFollowStepsUndoAndRedo) {
    int undo = 0, redo = 0;
    db.GetUndoRedoPositions(undo, redo);
    EXPECT_EQ(undo, -1);
    EXPECT_EQ(redo, -1);

    db.UndoStart();
    add(artwork, top, circle(0, 0, 1));
    db.UndoStop();
    db.GetUndoRedoPositions(undo, redo);
    EXPECT_EQ(undo, 1);
    EXPECT_EQ(redo, -1);

    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(props.undo_position, -1);
    // The redo position is 0 once the only step is undone, so 0 is a valid position and only -1
    // means that there is nothing to redo.
    EXPECT_EQ(props.redo_position, 0);
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(props.undo_position, 1);
    EXPECT_EQ(props.redo_position, -1);

    // At the ends nothing is taken and the snapshot stays as it is.
    EXPECT_FALSE(db.DoRedo(props));
    ASSERT_TRUE(db.DoUndo(props));
    // 77 is set by hand: a refused undo that still filled in the positions would overwrite it.
    props.undo_position = 77;
    EXPECT_FALSE(db.DoUndo(props));
    EXPECT_EQ(props.undo_position, 77);

    // A new step drops the undone one.
    db.UndoStart();
    db.UndoStop();
    // The new step is empty but still counts. The count stays 1 because it takes the place of the
    // undone step.
    EXPECT_EQ(db.UndoBuffer().step_count(), 1);
    db.GetUndoRedoPositions(undo, redo);
    EXPECT_EQ(undo, 1);
    EXPECT_EQ(redo, -1);
}

// A run of changes to one layer collects in a pending unit, which a change to another layer
// closes. Here that gives four units: the new layer, Top with ids 1 and 2, Bottom, then Top again
// for the last circle. The second Top unit does not join the first, as Bottom came between them.
TEST_F(undo_test, PatternChangesMergePerLayerAndLayerUnitsGoAtOnce) {
    db.UndoStart();
    add(artwork, top, circle(0, 0, 1));
    add(artwork, top, circle(1, 0, 1));
    EXPECT_EQ(units_of_last_step(), 0); // still pending
    const int layer = add_layer(artwork, "Extra");
    EXPECT_EQ(units_of_last_step(), 1); // the layer unit is stored before the pending one
    add(artwork, bottom, circle(2, 0, 1));
    add(artwork, top, circle(3, 0, 1));
    db.UndoStop();

    const std::list<mware::TCommUnit>& units = db.UndoBuffer().steps.back().units;
    ASSERT_EQ(units.size(), 4u);
    auto it = units.begin();
    EXPECT_EQ(it->layer_handle, layer);
    // A unit without pattern ids stands for the layer as a whole.
    EXPECT_TRUE(it->pattern_ids.empty());
    ++it;
    EXPECT_EQ(it->layer_handle, top);
    EXPECT_EQ(it->pattern_ids, (std::list<long>{1, 2}));
    ++it;
    EXPECT_EQ(it->layer_handle, bottom);
    ++it;
    EXPECT_EQ(it->layer_handle, top);
    EXPECT_EQ(it->step, 1);
    EXPECT_EQ(it->kind, mware::undo_added);
}

struct change_sequence {
    const char* name;
    // One function per step; each runs inside its own undo step.
    std::vector<std::function<void(undo_test&)>> steps;
};

// The fixture is already a test class, so WithParamInterface adds just the parameter access;
// TestWithParam would bring in a second Test base.
class undo_sequences : public undo_test, public ::testing::WithParamInterface<change_sequence> {};

TEST_P(undo_sequences, UndoGivesBackTheBytesBeforeAndRedoTheBytesAfter) {
    fill_base();
    // documents[i] is the document after i steps, with the base at index 0. Undoing step i must
    // thus give documents[i - 1], and redoing it documents[i].
    std::vector<std::string> documents{saved()};
    for (const auto& step : GetParam().steps) {
        db.UndoStart();
        step(*this);
        db.UndoStop();
        db.CollectProps(props);
        documents.push_back(saved());
    }
    const std::size_t n = GetParam().steps.size();
    for (std::size_t i = n; i > 0; --i) {
        ASSERT_TRUE(db.DoUndo(props)) << "step " << i;
        EXPECT_EQ(saved(), documents[i - 1]) << "undo of step " << i;
    }
    // fill_base ran outside any step, so its patterns can't be undone and the history ends here.
    EXPECT_FALSE(db.DoUndo(props));
    for (std::size_t i = 1; i <= n; ++i) {
        ASSERT_TRUE(db.DoRedo(props)) << "step " << i;
        EXPECT_EQ(saved(), documents[i]) << "redo of step " << i;
    }
    // A second undo of everything repeats the first exactly.
    for (std::size_t i = n; i > 0; --i)
        ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), documents[0]);
}

// The literal ids rest on fill_base: the first circle added to Top, for example, gets id 3. Each
// name becomes part of a test name, so it must be unique and hold only letters and digits.
const change_sequence sequences[] = {
    {"ThreeAddsOnOneLayer", {[](undo_test& t) {
         t.add(artwork, top, circle(7, 7, 1));
         t.add(artwork, top, flash(8, 8), 0);
         t.add(artwork, top, text(9, 9, "R1"));
     }}},
    {"AddsOnOneLayerDeletesOnAnother", {[](undo_test& t) {
         t.add(artwork, bottom, circle(7, 7, 1));
         t.add(artwork, bottom, circle(8, 7, 1));
         t.add(artwork, bottom, circle(9, 7, 1));
         t.erase(artwork, top, 1);
         t.erase(artwork, top, 2);
     }}},
    {"NewLayerWithPatterns", {[](undo_test& t) {
         // The patterns go into a layer born in the same step, so undo and redo have to handle the
         // layer and its contents together.
         const int l = t.add_layer(artwork, "Silk");
         t.add(artwork, l, corners({{0, 0}, {1, 1}}, false, false), 0);
         t.add(artwork, l, circle(2, 2, 1));
     }}},
    {"LayerAndBoardDeleted",
     {[](undo_test& t) { t.delete_layer(artwork, bottom); },
      [](undo_test& t) { t.delete_board(drill); }}},
    {"BoardAdded", {[](undo_test& t) { t.add_board("Process"); }}},
    {"AddThenDeleteInLaterSteps",
     {[](undo_test& t) { t.add(artwork, top, circle(3, 3, 1)); },
      [](undo_test& t) { t.erase(artwork, top, 3); },
      [](undo_test& t) { t.add(artwork, top, circle(4, 4, 1)); },
      [](undo_test& t) { t.erase(drill, holes, 1); }}},
    {"AddAndDeleteInOneStep", {[](undo_test& t) {
         // This circle is added and deleted within one step: it must be absent both after the undo
         // and after the redo, while its neighbours come and go normally.
         const long a = t.add(artwork, top, circle(3, 3, 1));
         t.add(artwork, top, circle(4, 4, 1));
         t.erase(artwork, top, a);
         t.erase(artwork, bottom, 1);
         t.add(artwork, top, circle(5, 5, 1));
     }}},
    {"EmptyStepStillCounts",
     {[](undo_test&) {}, [](undo_test& t) { t.add(drill, holes, flash(1, 2), 0); }}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, undo_sequences, ::testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

// Both steps get number 1, because the first is undone and then dropped. Patterns touched by the
// dropped step must not react when the second step 1 is undone and redone.
TEST_F(undo_test, UndoneStepNumbersIssuedAgainTurnOnlyTheNewPatterns) {
    fill_base();
    db.UndoStart();
    const long old_add = add(artwork, top, circle(7, 7, 1));
    erase(artwork, bottom, 1);
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props)); // old_add undone, the flash of Bottom live again

    db.UndoStart(); // step 1 again
    const long new_add = add(artwork, top, circle(8, 8, 1));
    erase(artwork, top, 1);
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    ASSERT_TRUE(db.DoRedo(props));

    // Looks at the deleted and undone flags alone. A missing pattern gives 0xFFFF, which matches
    // none of the expected values; the cast keeps both return types equal, as a deduced lambda
    // return type requires.
    const auto state = [&](int l, long id) {
        for (const pattern& p : layer(artwork, l).patterns())
            if (static_cast<long>(p.prop().Id()) == id)
                return p.prop().state & (mware::psDeleted | mware::psUndone);
        return std::uint32_t(0xFFFF);
    };
    EXPECT_EQ(state(top, old_add), mware::psUndone); // stays undone: its step was dropped
    EXPECT_EQ(state(top, new_add), 0u);
    EXPECT_EQ(state(bottom, 1), 0u); // its deletion was undone and stays so
    EXPECT_EQ(state(top, 1), mware::psDeleted);
}

TEST_F(undo_test, StepNumbersBeyondTheStampsStartANewHistory) {
    fill_base();
    // Empty steps use up numbers too, so the limit is reached without changing the document. The
    // step after number 32767 becomes number 1 and is the only one left, so the earlier ones can
    // no longer be undone.
    for (int i = 0; i < 32767; ++i) {
        db.UndoStart();
        db.UndoStop();
    }
    ASSERT_EQ(db.UndoBuffer().position, 32767);
    db.UndoStart();
    add(artwork, top, circle(7, 7, 1));
    db.UndoStop();
    EXPECT_EQ(db.UndoBuffer().position, 1);
    EXPECT_EQ(db.UndoBuffer().step_count(), 1);
}

TEST_F(undo_test, UnitsNamingNothingChangeNothing) {
    fill_base();
    const std::string before = saved();
    db.UndoStart();
    // The first three units name a board or layer that does not exist. The last names a live
    // pattern, so replaying its unknown kind as an addition or deletion would show in the saved
    // document.
    db.RecordUndoUnit(mware::undo_added, 99, 1, {1});
    db.RecordUndoUnit(mware::undo_deleted, artwork, 42, {});
    db.RecordUndoUnit(mware::undo_added, 77, 0, {});
    db.RecordUndoUnit(3, artwork, top, {1}); // a unit of no known kind
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(undo_test, DroppedRedoStepsLeaveTheUndoneChangeUndoneForGood) {
    fill_base();
    db.UndoStart();
    add(artwork, top, circle(7, 7, 1));
    db.UndoStop();
    const std::string kept = saved();
    db.UndoStart(); // a repair the program takes back itself
    add(artwork, top, circle(8, 8, 1));
    erase(artwork, bottom, 1);
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));

    // Dropping removes the objects left undone as well as the steps, as no redo could bring them
    // back. Top then holds the two base circles and outlines plus the kept circle, 3 in all
    // instead of 4.
    db.DropRedoSteps();
    EXPECT_FALSE(db.DoRedo(props));
    int undo = 0, redo = 0;
    db.GetUndoRedoPositions(undo, redo);
    EXPECT_EQ(undo, 1);
    EXPECT_EQ(redo, -1);
    EXPECT_EQ(layer(artwork, top).patterns().size(), 3u) << "the repair's pattern is removed";
    // The stored count must follow the removal, or it would disagree with the patterns held.
    EXPECT_EQ(layer(artwork, top).prop().pattern_count, 3);
    EXPECT_EQ(saved(), kept);
    // The earlier step still undoes; with nothing to redo, dropping changes nothing.
    db.DropRedoSteps();
    EXPECT_EQ(db.UndoBuffer().step_count(), 1);
    ASSERT_TRUE(db.DoUndo(props));
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(saved(), kept);
}

TEST_F(undo_test, ForgettingTheHistoryPurgesUndoneObjects) {
    fill_base();
    db.UndoStart();
    // This circle takes id 3. Purging it does not free the number, so the circle added at the end
    // gets 4.
    add(artwork, top, circle(7, 7, 1));
    const int extra = add_layer(artwork, "Extra");
    add_board("Spare");
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    int undo = 0, redo = 0;
    db.ForgetUndoHistory(undo, redo);
    EXPECT_EQ(undo, -1);
    EXPECT_EQ(redo, -1);
    EXPECT_EQ(db.main_model.boards().size(), 2u);
    EXPECT_FALSE(mware::find_layer(db.main_model, artwork, extra));
    EXPECT_EQ(layer(artwork, top).patterns().size(), 2u);
    EXPECT_EQ(layer(artwork, top).prop().pattern_count, 2);
    // Ids are never issued twice.
    EXPECT_EQ(add(artwork, top, circle(1, 2, 1)), 4);
}

} // namespace
