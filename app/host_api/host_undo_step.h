#pragma once

// One undo step of a plug-in command over the host API, so that no way out of the command leaves
// the step open: the constructor opens it (UndoStart), Close ends it where the command is done
// (UndoStop), and the destructor ends it on every other way out. An early return keeps what was
// changed up to there, as a command that stops half-way does; an exception that leaves the step
// takes it back as well (UndoStop, then DoUndo of this step), so a half-made change does not
// stay in the document.
//
// The document records one step at a time: a guard made while another guard of the plug-in holds
// its step open joins that step and leaves its closing and its outcome to the outer one.
//
// Header only: a plug-in takes the host functions by name from the program file.

#include <exception>

#include "app/host_api/host_api.h"

class THostUndoStep {
public:
    THostUndoStep() : uncaught_(std::uncaught_exceptions()), open_(OpenSteps() == 0) {
        if (!open_)
            return;
        ++OpenSteps();
        UndoStart();
    }
    ~THostUndoStep() {
        if (std::uncaught_exceptions() > uncaught_)
            Revert();
        else
            Close();
    }
    THostUndoStep(const THostUndoStep&) = delete;
    THostUndoStep& operator=(const THostUndoStep&) = delete;

    // Ends the step and keeps it; later calls do nothing.
    void Close() {
        if (!open_)
            return;
        open_ = false;
        --OpenSteps();
        UndoStop();
    }
    // Ends the step and takes back what it changed; later calls do nothing.
    void Revert() {
        if (!open_)
            return;
        Close();
        DoUndo();
    }
    // True while this guard holds the step open (false for a joined one).
    bool Open() const { return open_; }

private:
    // The steps this plug-in holds open: 0 or 1.
    static int& OpenSteps() {
        static int count = 0;
        return count;
    }

    int uncaught_;
    bool open_;
};
