#pragma once

// One undo step of the main model as a transaction, the one way commands change the document:
// the constructor opens the step under the command's name, Commit closes it and keeps what was
// done, and the destructor, on every other way out, closes it too; when the way out is an
// exception the step is reverted instead (undone and dropped, so a half-made change neither
// stays nor can be redone). A step in which nothing was recorded is not kept, so an undo never
// takes back nothing.
//
// A transaction opened while a step is being recorded joins that step: its name and its outcome
// are the outer transaction's (an exception that leaves both reverts the whole step once), so a
// helper that changes the document in one step of its own can run inside a caller's step.
//
// A step that the caller takes back afterwards with DoUndo (a repair made only for one
// conversion) is opened as `taken_back`: it is always a step of its own and is kept even when
// nothing was recorded, so that the undo takes back this step and never the user's one before.
//
// The snapshot's entries are changed in place only through an open transaction (Props), so a
// change of them is part of a step.

#include <string>

namespace mware {

class mware_basis;
struct TProp_Cad;

class UndoTransaction {
public:
    enum class Purpose { change, taken_back };

    explicit UndoTransaction(mware_basis& db, Purpose purpose = Purpose::change);
    UndoTransaction(mware_basis& db, std::string label, Purpose purpose = Purpose::change);
    ~UndoTransaction();
    UndoTransaction(const UndoTransaction&) = delete;
    UndoTransaction& operator=(const UndoTransaction&) = delete;

    // Closes the step now and keeps it; later calls do nothing.
    void Commit();
    // Closes the step now and takes back what it recorded; later calls do nothing. A joined
    // transaction leaves the step to the outer one.
    void Revert();

    // The name the step is kept under: this transaction's, or the outer one's when it joined.
    const std::string& Label() const { return label_; }
    // The database's snapshot, for changes of its entries within the step.
    TProp_Cad& Props();

private:
    void Close();

    mware_basis& db_;
    Purpose purpose_;
    std::string label_;
    int uncaught_ = 0;  // exceptions in flight when opened: more at the end mean one left the step
    int step_ = 0;      // the step's number in the buffer while open
    bool open_ = false; // this transaction opened the step and has not closed it
};

} // namespace mware
