// The optimisation command: the document's tables compacted (what undo kept of deleted and
// undone figures dropped, with the history), and covered drill holes merged.

#include "app/settings_commands.h"

#include "app/library_dialog_scope.h"
#include "app/main_window.h"
#include "mware/document_compaction.h"
#include "mware/drill_hole_merging.h"
#include "platform/dialogs/dialogs.h"

void DefineOptimizeExecute(TForm1& form) {
    TLibraryDialogScope scope(dialogs::CreateDefineOptimizeItemDialog,
                              dialogs::DeleteDefineOptimizeItemDialog, form.Handle());
    dialogs::LoadLabelDefineOptimizeItemDialog(form.CaptionFileName);
    dialogs::SetLocationDefineOptimizeItemDialog(DialogLeftPosition, DialogTopPosition);
    dialogs::SetVisibleDefineOptimizeItemDialogCheckbox(1, 1);
    if (dialogs::ShowModalDefineOptimizeItemDialog() != 1)
        return;
    int compact = 1;
    int merge_drills = 1;
    dialogs::GetDefineOptimizeItemDialog(compact, merge_drills);
    if (compact) {
        form.DrawSelections(3, false);
        mware::CompactDocument(form.CadBasis, form.PropCad);
    }
    if (merge_drills) {
        form.DrawSelections(3, false);
        mware::MergeDrills(form.CadBasis, form.PropCad);
    }
    form.ForceRedraw();
    form.RebuildLayerTree();
    form.UpdateUndoRedoActions();
}
