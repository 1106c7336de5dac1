#pragma once

// One undo step of the main model as a transaction: the constructor opens the step, Commit (or
// the destructor, on every other way out, an exception included) closes it, and a step in which
// nothing was recorded is not kept, so an undo never takes back nothing. A transaction opened
// while a step is being recorded joins that step and leaves its closing to the outer one, so a
// helper that changes the document in one step of its own can run inside a caller's step.
//
// A step that the caller takes back afterwards with DoUndo (a repair made only for one
// conversion) is opened as `taken_back`: it is always a step of its own and is kept even when
// nothing was recorded, so that the undo takes back this step and never the user's one before.

namespace mware {

class mware_basis;

class UndoTransaction {
public:
    enum class Purpose { change, taken_back };

    explicit UndoTransaction(mware_basis& db, Purpose purpose = Purpose::change);
    ~UndoTransaction();
    UndoTransaction(const UndoTransaction&) = delete;
    UndoTransaction& operator=(const UndoTransaction&) = delete;

    // Closes the step now; later calls do nothing.
    void Commit();

private:
    mware_basis& db_;
    Purpose purpose_;
    bool open_ = false; // this transaction opened the step and has not closed it
};

} // namespace mware
