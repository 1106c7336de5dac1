#pragma once

// The undo records of the main model. Undo works by marks, not by copies: an added board,
// layer or pattern stays in the model and undo marks its creation undone; a deleted one stays
// marked deleted and undo clears the mark. A step lists what it changed, per board and layer,
// and undo and redo turn the marks of exactly the patterns stamped with the step's number.

#include <list>
#include <string>

namespace mware {

// Kinds of a recorded change.
enum : int {
    undo_added = 0,
    undo_deleted = 1,
    undo_nothing_pending = 4, // the pending unit holds nothing
};

// One recorded change. An empty id list names the layer itself, or with layer handle 0 the
// board itself; a non-empty list names patterns of the layer (the replay finds them by their
// stamps, the list only tells a pattern unit from a layer or board unit).
struct TCommUnit {
    int kind = undo_added;
    int step = 0; // number of the step the unit belongs to, 1 for the first
    int board_handle = 0;
    int layer_handle = 0;
    std::list<long> pattern_ids;

    TCommUnit() = default;
    TCommUnit(int kind, int step, int board_handle, int layer_handle, std::list<long> ids)
        : kind(kind), step(step), board_handle(board_handle), layer_handle(layer_handle),
          pattern_ids(std::move(ids)) {}
};

// One undo step: its changes in the order recorded, and the name of the command that made them
// (empty for a step opened without one).
struct TProcessUnit {
    std::list<TCommUnit> units;
    std::string label;
};

struct TUndoRedoBuffer {
    std::list<TProcessUnit> steps; // oldest first
    // Steps done: the 1-based number of the step the next undo takes; 0 nothing to undo.
    int position = 0;
    // Pattern changes of one kind on one layer are collected here and stored as one unit when a
    // different change comes or the step is closed.
    int pending_board = 0;
    int pending_layer = 0;
    std::list<long> pending_ids;
    int pending_kind = undo_nothing_pending;

    int step_count() const { return static_cast<int>(steps.size()); }
};

} // namespace mware
