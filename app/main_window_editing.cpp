/*
 * Lets the editing commands work the main window through one interface: picks and numeric entry go
 * to the EditingSteps command, marks and rubber band to the view, and undo states, tree and backup
 * to the window. It holds only a reference to the window, whose parts must exist when a method is
 * called.
 */
#include "app/main_window_editing.h"

#include "app/commands/editing/editing_steps.h"
#include "app/main_window.h"
#include "app/mode_table.h"
#include "platform/user_services.h"

namespace {

class MainWindowEditing : public MainWindowServices {
public:
    explicit MainWindowEditing(TForm1& form) : form_(form) {}

    TForm14& NumericBar() override { return *form_.Form14; }
    int DisplayUnitIndex() const override { return form_.DisplayUnitIndex(); }
    bool PickPointByMessage(int message, const std::string& label, bool mark, double& x,
                            double& y) override {
        return form_.Registry->Family<EditingSteps>().PickPointByMessage(message, label, mark, x,
                                                                         y);
    }
    bool AskNumericValue(const std::string& caption_key, const std::string& entry, int unit_index,
                         double& value) override {
        return form_.Registry->Family<EditingSteps>().AskNumericValue(caption_key, entry,
                                                                      unit_index, value);
    }
    void DeleteAllCrossPoints() override { form_.CadView->DeleteAllCrossPoints(); }

    void EraseSelectionMarks() override { form_.CadView->EraseSelectionMarks(); }
    void DrawSelections(int mode, bool withTarget) override {
        form_.CadView->DrawSelections(mode, withTarget);
    }
    void DrawRubberBand() override { form_.CadView->DrawRubberBand(); }
    void UpdateUndoRedoActions() override { form_.UpdateUndoRedoActions(); }
    void EnableMoveDelete(bool enabled) override { form_.CadView->EnableMoveDelete(enabled); }
    void TreeViewRedraw() override { form_.TreeViewRedraw(); }
    void RebuildLayerTree() override { form_.RebuildLayerTree(); }
    void DataSaveToBackUp2(int mode) override { form_.DataSaveToBackUp2(mode); }
    void RedrawAtNextPaint() override { form_.CadView->RedrawAtNextPaint(); }
    void ShowViewChanges() override { form_.CadView->ShowViewChanges(); }
    // Taking the request also clears it: after one stop the first call gives true and the next
    // false, so a caller that needs the answer twice must keep it.
    bool TakeStopRequest() override { return form_.TakeStopRequest(); }
    int AskTableMessage(int number, unsigned style) override {
        // Without a message table the question counts as answered No, where MainWindowCommandUser
        // answers Cancel.
        return form_.Messages ? form_.Messages->ShowMessage(number, style) : platform::IDNO;
    }

    std::string MachineModeName() const override {
        const std::string& mode = form_.Mode->CurrentModeName;
        // An empty name means the current mode has no machine type, so a caller can tell from it
        // that there is no machine mode to return to.
        return MachineTypeForMode(mode) != 0 ? mode : "";
    }
    void EnterCadMode() override {
        form_.Loop->CurrentActionName = "ModeCAD";
        form_.ModeCADExecute("Simplan");
    }
    void EnterMachineMode(const std::string& mode_name) override {
        // ModeCAMExecute takes no mode name and hands none on, so the name is left in
        // CurrentActionName first. In the other order the handler would run with the previous
        // action's name still there.
        form_.Loop->CurrentActionName = mode_name;
        form_.ModeCAMExecute(&form_);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<MainWindowServices> MakeMainWindowEditing(TForm1& form) {
    return std::make_unique<MainWindowEditing>(form);
}
