#include "app/commands/settings/optimise_command.h"

#include "app/dialog_position.h"
#include "app/library_dialog_scope.h"
#include "mware/document_compaction.h"
#include "mware/drill_hole_merging.h"
#include "platform/dialogs/dialogs.h"

void OptimiseCommand::DefineOptimizeExecute() {
    TLibraryDialogScope scope(dialogs::CreateDefineOptimizeItemDialog,
                              dialogs::DeleteDefineOptimizeItemDialog,
                              context_.user.Window().Handle());
    dialogs::LoadLabelDefineOptimizeItemDialog(context_.user.CaptionFile());
    dialogs::SetLocationDefineOptimizeItemDialog(DialogLeftPosition, DialogTopPosition);
    dialogs::SetVisibleDefineOptimizeItemDialogCheckbox(1, 1);
    if (dialogs::ShowModalDefineOptimizeItemDialog() != 1)
        return;
    int compact = 1;
    int merge_drills = 1;
    dialogs::GetDefineOptimizeItemDialog(compact, merge_drills);
    // The selection marks go first: the figures they point at may be dropped or merged.
    if (compact) {
        editing_.DrawSelections(3, false);
        mware::CompactDocument(context_.database, context_.props);
    }
    if (merge_drills) {
        editing_.DrawSelections(3, false);
        mware::MergeDrills(context_.database, context_.props);
    }
    context_.view.RedrawView();
    editing_.RebuildLayerTree();
    editing_.UpdateUndoRedoActions();
}
