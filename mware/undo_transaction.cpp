#include "mware/undo_transaction.h"

#include <exception>
#include <iterator>
#include <utility>

#include "mware/mware_basis.h"

namespace mware {

UndoTransaction::UndoTransaction(mware_basis& db, Purpose purpose)
    : UndoTransaction(db, std::string(), purpose) {}

UndoTransaction::UndoTransaction(mware_basis& db, std::string label, Purpose purpose)
    : db_(db), purpose_(purpose), label_(std::move(label)), uncaught_(std::uncaught_exceptions()) {
    TUndoRedoBuffer& buffer = db_.undo_buffer;
    if (purpose_ == Purpose::change && db_.undo_recording) {
        if (!buffer.steps.empty())
            label_ = buffer.steps.back().label;
        return;
    }
    db_.UndoStart();
    buffer.steps.back().label = label_;
    step_ = buffer.step_count();
    open_ = true;
}

UndoTransaction::~UndoTransaction() {
    if (std::uncaught_exceptions() > uncaught_)
        Revert();
    else
        Commit();
}

TProp_Cad& UndoTransaction::Props() {
    return db_.EditableProps();
}

void UndoTransaction::Close() {
    open_ = false;
    db_.UndoStop();
    if (purpose_ == Purpose::change)
        db_.DropEmptyLastStep();
}

void UndoTransaction::Commit() {
    if (!open_)
        return;
    Close();
    db_.FollowUndoPositions();
}

void UndoTransaction::Revert() {
    if (!open_)
        return;
    Close();
    const TUndoRedoBuffer& buffer = db_.undo_buffer;
    // Only this step is taken back: an empty one was dropped already and the user's step
    // before it stays.
    if (buffer.step_count() == step_ && buffer.position == step_) {
        db_.DoUndo();
        db_.DropRedoSteps();
    }
    db_.FollowUndoPositions();
}

} // namespace mware
