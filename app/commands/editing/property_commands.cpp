/*
 * Puts figures onto the view's current layer with its current pen. Both commands end in the same
 * apply step, which works on the selection held by the database, so a pick or a group has to fill
 * that selection first. The single pick command runs its own loop, while the group command hands
 * its cycle to the shared group loop.
 */
#include "app/commands/editing/property_commands.h"

#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/undo_transaction.h"

namespace {

// The pattern kind of a text.
constexpr int kTextKind = 7;

} // namespace

void PropertyCommands::ApplyCurrentLayerAndPen() {
    steps_.DrawSelections(4, true);
    const CommandView& view = steps_.Context().view;
    int board = view.CurrentBoardHandle(), layer = view.CurrentLayerHandle();
    int pen = steps_.View().FigurePenIndex();
    mware::UndoTransaction undo_step(db_);
    db_.MoveSelectedToLayer(board, layer, pen);
    undo_step.Commit();
    steps_.Context().view.RedrawView();
    steps_.Editing().UpdateUndoRedoActions();
}

bool PropertyCommands::SelectionStartsWithText() {
    int kind = 0;
    // Only the first selected figure is looked at; when its kind cannot be read the answer is
    // false.
    return db_.GetSelectedKind(0, kind) && kind == kTextKind;
}

void PropertyCommands::EditPropExecute() {
    steps_.DrawSelections(3, true);
    TRunningGuard running(steps_.Action("EditProp"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        // The kind is asked only after a successful pick.
        if (!interaction_.PickObjects(steps_.Message(2015), 1) || SelectionStartsWithText()) {
            // Texts keep their layer: the pick counts as failed.
            steps_.DrawSelections(3, true);
            stop = steps_.TakeStopRequest();
            continue;
        }
        ApplyCurrentLayerAndPen();
        steps_.Editing().DataSaveToBackUp2(2);
    }
}

void PropertyCommands::EditPropsExecute() {
    steps_.RunGroupCycles(steps_.Action("EditProps"), [this] {
        ApplyCurrentLayerAndPen();
        steps_.DrawSelections(3, true);
        return false;
    });
}
