#include "mware/undo_transaction.h"

#include "mware/mware_basis.h"

namespace mware {

UndoTransaction::UndoTransaction(mware_basis& db, Purpose purpose) : db_(db), purpose_(purpose) {
    if (purpose_ == Purpose::change && db_.undo_recording)
        return;
    db_.UndoStart();
    open_ = true;
}

UndoTransaction::~UndoTransaction() {
    Commit();
}

void UndoTransaction::Commit() {
    if (!open_)
        return;
    open_ = false;
    db_.UndoStop();
    if (purpose_ == Purpose::change)
        db_.DropEmptyLastStep();
    db_.FollowUndoPositions();
}

} // namespace mware
