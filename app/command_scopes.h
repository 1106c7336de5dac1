#pragma once

// What the commands hold while they change the document (the undo step itself is a
// mware::UndoTransaction): a flag of the main window that is set while a command runs, and the
// text dialog of the dialog library, both undone on every way out.

#include "platform/dialogs/dialogs.h"

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

class TextDialogScope {
public:
    explicit TextDialogScope(QWidget* owner) { dialogs::CreateAddTextDialog(owner); }
    ~TextDialogScope() { dialogs::DeleteAddTextDialog(); }
    TextDialogScope(const TextDialogScope&) = delete;
    TextDialogScope& operator=(const TextDialogScope&) = delete;
};
