#pragma once

// The basic edits of the main window: delete, undo and redo, and the copy, cut and paste
// entries, which have no clipboard exchange of figures.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"

class EditCommands : public Command {
public:
    // The actions are looked up in `actions` when the commands run.
    EditCommands(const CommandContext& context, const CommandRegistry& actions,
                 CommandEditing& editing)
        : context_(context), actions_(actions), editing_(editing) {}

    // The selection deleted in one undo step; nothing selected, nothing deleted (no empty step).
    void EditDeleteExecute();
    // The most recent undo step taken back, and the most recently undone step taken again.
    void EditUndoExecute();
    void EditRedoExecute();
    // Undo (or redo) one step of the document with the selection cleared, the tree rebuilt
    // and the view redrawn; the action checked while it runs.
    void TakeUndoOrRedo(TAction* action, bool undo);
    // No clipboard exchange of figures: copy only looks at the selection, cut and paste do
    // nothing.
    void EditCopyExecute();
    void EditCutExecute() {}
    void EditPasteExecute() {}

private:
    CommandContext context_;
    const CommandRegistry& actions_;
    CommandEditing& editing_;
};
