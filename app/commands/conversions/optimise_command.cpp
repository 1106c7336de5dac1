/*
 * Shows the optimise dialog and, when it is confirmed, runs compaction and drill merging in that
 * order as its two boxes ask. The scope object ties the library dialog's creation and deletion to
 * this call, so the early return on cancel needs no cleanup of its own.
 */
#include "app/commands/conversions/optimise_command.h"

#include "app/dialog_position.h"
#include "app/library_dialog_scope.h"
#include "mware/document_compaction.h"
#include "mware/drill_hole_merging.h"
#include "platform/dialogs/dialogs.h"

void OptimiseCommand::Run() {
    const CommandContext& context = services_.context;
    CommandEditing& editing = services_.editing;
    TLibraryDialogScope scope(dialogs::CreateDefineOptimizeItemDialog,
                              dialogs::DeleteDefineOptimizeItemDialog,
                              context.user.Window().Handle());
    dialogs::LoadLabelDefineOptimizeItemDialog(context.user.CaptionFile());
    dialogs::SetLocationDefineOptimizeItemDialog(DialogLeftPosition, DialogTopPosition);
    dialogs::SetVisibleDefineOptimizeItemDialogCheckbox(1, 1);
    if (dialogs::ShowModalDefineOptimizeItemDialog() != 1)
        return;
    int compact = 1;
    int merge_drills = 1;
    dialogs::GetDefineOptimizeItemDialog(compact, merge_drills);
    if (compact) {
        editing.DrawSelections(3, false);
        mware::CompactDocument(context.database);
    }
    // With both boxes set, the merge works on tables that are already compacted.
    if (merge_drills) {
        editing.DrawSelections(3, false);
        mware::MergeDrills(context.database);
    }
    // These refreshes run after every confirmed dialog, even with both boxes clear.
    context.view.RedrawView();
    editing.RebuildLayerTree();
    editing.UpdateUndoRedoActions();
}
