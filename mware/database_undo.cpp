/*
 * Keeps the undo history and replays it by turning marks on boards, layers and patterns instead of
 * removing or restoring objects. UndoStart opens a numbered step, RecordUndoUnit gathers what was
 * added or deleted, and UndoStop writes out the last group. DoUndo and DoRedo move the position,
 * replay the step and refill the snapshots. Patterns are tied to a step by the number stamped on
 * them, and numbers are issued again after steps are dropped, so dropping steps also clears their
 * stamps.
 */
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <cstdint>
#include <iterator>
#include <limits>

namespace mware {

namespace {

// Pattern stamps are 16 bits wide; a step numbered beyond this could not be told apart.
constexpr int last_step_number = std::numeric_limits<std::int16_t>::max();

// The step's number as the 16-bit stamps hold it.
std::int16_t stamp_of(int step) {
    // The cast loses nothing for steps opened by UndoStart, which starts a new history once the
    // position reaches 32767.
    return static_cast<std::int16_t>(step);
}

void set_bit(std::uint32_t& state, std::uint32_t bit, bool on) {
    state = on ? (state | bit) : (state & ~bit);
}

// Turns the marks of one unit on one layer: pattern units by the patterns' stamps, layer units
// by the layer's flags.
void replay_on_layer(db_cad2::layer_type& layer, const TCommUnit& unit, bool undo) {
    // An added object is marked undone by undo and unmarked by redo; a deleted one loses its
    // deleted mark on undo and regains it on redo.
    const bool added = unit.kind == undo_added;
    // A unit without ids concerns the layer itself.
    if (unit.pattern_ids.empty()) {
        if (added)
            layer.prop().undone = undo;
        else
            layer.prop().deleted = !undo;
        return;
    }
    const std::int16_t step = stamp_of(unit.step);
    // The ids are not looked up; the stamp decides. Undoing an adding unit of step 3 marks the
    // patterns whose create_step is 3 and leaves those with 2. A cleared stamp of 0 matches no
    // step opened by UndoStart, as those count from 1.
    for (db_cad2::pattern_type& pattern : layer.patterns()) {
        Prop_Pattern& prop = pattern.prop();
        if (added && prop.create_step == step)
            set_bit(prop.state, psUndone, undo);
        else if (!added && prop.delete_step == step)
            set_bit(prop.state, psDeleted, !undo);
    }
}

void replay_unit(db_cad2& model, const TCommUnit& unit, bool undo) {
    if (unit.kind != undo_added && unit.kind != undo_deleted)
        return;
    for (db_cad2::board_type& board : model.boards()) {
        if (board.prop().handle != unit.board_handle)
            continue;
        // Layer handle 0 stands for the board itself: only its own flags turn, and its layers keep
        // theirs.
        if (unit.layer_handle == 0) {
            if (unit.kind == undo_added)
                board.prop().undone = undo;
            else
                board.prop().deleted = !undo;
            continue;
        }
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle == unit.layer_handle)
                replay_on_layer(layer, unit, undo);
        }
    }
}

// Board totals from the counts of its layers.
void refresh_board_totals(db_cad2::board_type& board) {
    std::int32_t patterns = 0, elements = 0;
    for (const db_cad2::layer_type& layer : board.layers()) {
        patterns += layer.prop().pattern_count;
        elements += layer.prop().element_count;
    }
    board.prop().pattern_total = patterns;
    board.prop().element_total = elements;
}

template <class Container, class Dead> void erase_dead(Container& items, Dead dead) {
    for (auto it = items.begin(); it != items.end();) {
        // erase returns the element after the removed one, so the iterator moves on only past
        // items that stay.
        if (dead(*it))
            it = items.erase(it);
        else
            ++it;
    }
}

} // namespace

void mware_basis::GetUndoRedoPositions(int& undo, int& redo) const {
    undo = -1;
    redo = -1;
    if (undo_buffer.steps.empty())
        return;
    // The position counts the steps in effect. With three steps, position 2 gives 2 for both
    // results, position 3 gives undo 3 and redo -1, and position 0 gives undo -1 and redo 0.
    const int position = undo_buffer.position;
    undo = position == 0 ? -1 : position;
    redo = position == undo_buffer.step_count() ? -1 : position;
}

void mware_basis::ClearUndoBuffer() {
    DropUndoSteps();
    undo_buffer.pending_board = 0;
    undo_buffer.pending_layer = 0;
    undo_buffer.pending_kind = undo_nothing_pending;
}

void mware_basis::DropUndoSteps() {
    undo_buffer.steps.clear();
    undo_buffer.position = 0;
    // Step numbers start again at 1: no pattern may keep the stamp of a dropped step.
    ClearStampsAbove(0);
}

void mware_basis::ForgetUndoHistory(int& undo, int& redo) {
    DropUndoSteps();
    GetUndoRedoPositions(undo, redo);
    // With the steps gone nothing can bring an undone object back, so these are removed for good;
    // objects marked deleted stay.
    PurgeUndoneObjects();
}

void mware_basis::UndoStart() {
    TUndoRedoBuffer& b = undo_buffer;
    if (b.position >= last_step_number) {
        // The stamps cannot number another step: start a new history instead of letting a new
        // step share its number with an old one.
        int undo = 0, redo = 0;
        ForgetUndoHistory(undo, redo);
    }
    // The redo steps have to go before the new one is appended, or it would land behind them and
    // its number would not follow the position.
    EraseStepsAfterPosition();
    b.steps.emplace_back();
    b.pending_board = 0;
    b.pending_layer = 0;
    b.pending_ids.clear();
    b.pending_kind = undo_nothing_pending;
    // This is the new step's number: with two steps kept it is 3. RecordUndoUnit writes it into
    // the units and returns it.
    b.position = b.step_count();
    undo_recording = true;
}

void mware_basis::EraseStepsAfterPosition() {
    TUndoRedoBuffer& b = undo_buffer;
    if (b.position >= b.step_count())
        return;
    // Step n sits at index n - 1, so erasing from index position drops the steps after it: at
    // position 2 of 5, steps 3, 4 and 5 go.
    b.steps.erase(std::next(b.steps.begin(), b.position), b.steps.end());
    // The dropped steps' numbers are issued again from here on; patterns still stamped with
    // them must not be turned by the new steps.
    ClearStampsAbove(b.position);
}

void mware_basis::DropRedoSteps() {
    if (undo_buffer.position >= undo_buffer.step_count())
        return;
    EraseStepsAfterPosition();
    // Objects that only the dropped steps could have restored are removed too, and the snapshot is
    // collected afterwards so that its counts fit.
    PurgeUndoneObjects();
    CollectProps(props_);
}

void mware_basis::UndoStop() {
    TUndoRedoBuffer& b = undo_buffer;
    // RecordUndoUnit writes a waiting group out only when the next one differs, so the last group
    // would be lost without this.
    if (!b.pending_ids.empty() && !b.steps.empty()) {
        b.steps.back().units.emplace_back(b.pending_kind, b.position, b.pending_board,
                                          b.pending_layer, b.pending_ids);
        b.pending_ids.clear();
        b.pending_kind = undo_nothing_pending;
    }
    undo_recording = false;
    reset_stale_stamps = true;
}

void mware_basis::DropEmptyLastStep() {
    TUndoRedoBuffer& b = undo_buffer;
    // Undoes an UndoStart after which nothing was recorded. Waiting ids are not yet in the units,
    // so UndoStop has to come first, or a step with only waiting ids would look empty.
    if (!b.steps.empty() && b.steps.back().units.empty() && b.position == b.step_count()) {
        b.steps.pop_back();
        --b.position;
    }
}

int mware_basis::RecordUndoUnit(int kind, int board_handle, int layer_handle,
                                const std::list<long>& ids) {
    TUndoRedoBuffer& b = undo_buffer;
    if (b.steps.empty())
        return b.position; // recording without an open step records nothing
    std::list<TCommUnit>& units = b.steps.back().units;
    // No ids means a whole layer or board. Such a unit is written at once and not merged, while a
    // group of ids still waiting lands after it in the step.
    if (ids.empty()) {
        units.emplace_back(kind, b.position, board_handle, layer_handle, std::list<long>());
        return b.position;
    }
    // Successive calls for the same board, layer and kind grow one group: ids 4 and 5, then 9, end
    // up in a single unit.
    if (board_handle == b.pending_board && layer_handle == b.pending_layer &&
        kind == b.pending_kind) {
        b.pending_ids.insert(b.pending_ids.end(), ids.begin(), ids.end());
        return b.position;
    }
    if (!b.pending_ids.empty())
        units.emplace_back(b.pending_kind, b.position, b.pending_board, b.pending_layer,
                           b.pending_ids);
    b.pending_ids = ids;
    b.pending_board = board_handle;
    b.pending_layer = layer_handle;
    b.pending_kind = kind;
    return b.position;
}

std::string mware_basis::UndoLabel() const {
    const TUndoRedoBuffer& b = undo_buffer;
    if (b.position < 1 || b.position > b.step_count())
        return {};
    return std::next(b.steps.begin(), b.position - 1)->label;
}

std::string mware_basis::RedoLabel() const {
    const TUndoRedoBuffer& b = undo_buffer;
    if (b.position < 0 || b.position >= b.step_count())
        return {};
    // The step at index position is the first one not in effect: at position 2 that is step 3.
    return std::next(b.steps.begin(), b.position)->label;
}

bool mware_basis::TakeUndoStep(TProcessUnit& out) {
    TUndoRedoBuffer& b = undo_buffer;
    if (b.position < 1 || b.position > b.step_count())
        return false;
    // The step is copied and stays in the list, so a later redo can find it again.
    out = *std::next(b.steps.begin(), b.position - 1);
    --b.position;
    return true;
}

bool mware_basis::TakeRedoStep(TProcessUnit& out) {
    TUndoRedoBuffer& b = undo_buffer;
    if (b.position < 0 || b.position >= b.step_count())
        return false;
    out = *std::next(b.steps.begin(), b.position);
    ++b.position;
    return true;
}

void mware_basis::ApplyUndoStep(const TProcessUnit& step, bool undo) {
    // Undo and redo both go through the units in recorded order. That works because replaying sets
    // marks to fixed values instead of toggling them, so a pattern added and deleted within one
    // step ends up the same in either order.
    for (const TCommUnit& unit : step.units)
        replay_unit(main_model, unit, undo);
}

bool mware_basis::DoUndo(TProp_Cad& props) {
    TProcessUnit step;
    if (!TakeUndoStep(step))
        return false;
    ApplyUndoStep(step, true);
    // Collected after the replay, since the counts take in only live objects. When there is no
    // step to take, neither snapshot is touched.
    CollectProps(props);
    if (&props != &props_)
        CollectProps(props_);
    return true;
}

bool mware_basis::DoRedo(TProp_Cad& props) {
    TProcessUnit step;
    if (!TakeRedoStep(step))
        return false;
    ApplyUndoStep(step, false);
    CollectProps(props);
    if (&props != &props_)
        CollectProps(props_);
    return true;
}

void mware_basis::PurgeUndoneObjects() {
    boards_type& boards = main_model.boards();
    // Goes from boards to layers to patterns, so no time is spent inside something that is itself
    // removed.
    erase_dead(boards, [](const db_cad2::board_type& b) { return b.prop().undone; });
    for (db_cad2::board_type& board : boards) {
        erase_dead(board.layers(), [](const db_cad2::layer_type& l) { return l.prop().undone; });
        for (db_cad2::layer_type& layer : board.layers()) {
            patterns_type& patterns = layer.patterns();
            bool any_undone = false;
            for (const db_cad2::pattern_type& p : patterns)
                any_undone = any_undone || p.prop().IsUndone();
            // Layers without undone patterns keep their storage untouched.
            if (!any_undone)
                continue;
            // The patterns that stay are copied once into a new container, which avoids shifting
            // the rest after each removal.
            patterns_type kept;
            kept.reserve(patterns.size());
            for (const db_cad2::pattern_type& p : patterns) {
                if (!p.prop().IsUndone())
                    kept.push_back(p);
            }
            patterns.swap(kept);
            // Has to be set before refresh_board_totals, which adds up these stored counts.
            layer.prop().pattern_count = static_cast<std::int32_t>(patterns.size());
        }
        refresh_board_totals(board);
    }
}

void mware_basis::ClearStampsAbove(int kept) {
    // The limit is the last number still in use: with 3, stamps 1 to 3 stay and 4 and above become
    // 0, and with 0 no positive stamp is left.
    const std::int16_t limit = stamp_of(kept);
    for (db_cad2::board_type& board : main_model.boards()) {
        for (db_cad2::layer_type& layer : board.layers()) {
            for (db_cad2::pattern_type& pattern : layer.patterns()) {
                Prop_Pattern& prop = pattern.prop();
                if (prop.create_step > limit)
                    prop.create_step = 0;
                if (prop.delete_step > limit)
                    prop.delete_step = 0;
            }
        }
    }
}

} // namespace mware
