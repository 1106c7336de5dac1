#include "app/commands/edit_commands.h"

#include "mware/undo_transaction.h"
#include "platform/vcl/application.h"

void EditCommands::EditDeleteExecute() {
    mware::mware_basis& database = context_.database;
    // Nothing selected, nothing to delete: no empty undo step.
    if (database.selected_geoms.empty())
        return;
    editing_.EraseSelectionMarks();
    mware::UndoTransaction undo_step(database);
    database.DeleteSelectedGeoms();
    undo_step.Commit();
    editing_.UpdateUndoRedoActions();
    database.ClearSelectedGeoms();
    database.unselected_geoms.clear();
    editing_.EnableMoveDelete(false);
    editing_.TreeViewRedraw();
    editing_.DataSaveToBackUp2(2);
    // The view is drawn afresh at its next paint, which is asked for here.
    editing_.RedrawAtNextPaint();
}

void EditCommands::EditUndoExecute() {
    TakeUndoOrRedo(actions_.Find("EditUndo"), true);
}

void EditCommands::EditRedoExecute() {
    TakeUndoOrRedo(actions_.Find("EditRedo"), false);
}

void EditCommands::TakeUndoOrRedo(TAction* action, bool undo) {
    if (action)
        action->Checked = true;
    Application->ProcessMessages();
    editing_.DrawRubberBand();
    editing_.DrawSelections(3, true);
    if (undo)
        context_.database.DoUndo();
    else
        context_.database.DoRedo();
    editing_.UpdateUndoRedoActions();
    editing_.RebuildLayerTree();
    context_.view.RedrawView();
    if (action)
        action->Checked = false;
}

void EditCommands::EditCopyExecute() {
    // No clipboard exchange of figures: the command only looks at the selection.
    (void)context_.database.selected_geoms.size();
}
