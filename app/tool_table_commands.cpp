#include "app/tool_table_commands.h"

#include "app/machine_condition_files.h"
#include "app/main_window.h"
#include "app/soft_limit_dialog.h"
#include "app/tool_condition_forms.h"
#include "app/trip_condition_dialog.h"
#include "mware/machine_settings.h"
#include "platform/user_services.h"

#include <QWidget>

namespace {

constexpr const char* kCategory = "加工機条件";
// The machine settings have not been read.
constexpr int kSettingsNotRead = 29000;

// Centres the form on the main window.
void centre_on(QWidget& dialog, TForm1& form) {
    const QRect frame = form.Handle()->geometry();
    dialog.move(frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

} // namespace

int ToolGridLayoutForMode(const std::string& mode_name) {
    if (mode_name == "ModeCAMSELFRUN" || mode_name == "ModeCAMQY" || mode_name == "ModeCAM602")
        return 2;
    if (mode_name == "ModeCAMMosaic2" || mode_name == "ModeCAM40RS")
        return 1;
    return 3;
}

std::unique_ptr<TToolConditionForm> MakeToolConditionForm(bool drill, int layout) {
    switch (layout) {
    case 1:
        return drill ? std::unique_ptr<TToolConditionForm>(new TDrillCondForm1)
                     : std::unique_ptr<TToolConditionForm>(new TMillingCondForm1);
    case 2:
        return drill ? std::unique_ptr<TToolConditionForm>(new TDrillCondForm2)
                     : std::unique_ptr<TToolConditionForm>(new TMillingCondForm2);
    default:
        return drill ? std::unique_ptr<TToolConditionForm>(new TDrillCondForm3)
                     : std::unique_ptr<TToolConditionForm>(new TMillingCondForm3);
    }
}

void EditToolTable(TForm1& form, Usrvcl::TToolTableKind kind, const char* caption_key) {
    const int layout = ToolGridLayoutForMode(form.CurrentModeName);
    const std::unique_ptr<TToolConditionForm> dialog =
        MakeToolConditionForm(kind == Usrvcl::TToolTableKind::Drill, layout);
    dialog->LoadTexts(form.CaptionFileName);
    dialog->setWindowTitle(QString::fromStdString(dialog->VariableList1.GetValue(caption_key)));
    const int unit = form.DisplayUnitIndex();
    dialog->SetChecks(form.Machine.Tools.Limits, unit);
    Usrvcl::SetToolGrid(kind, layout, *dialog->Grid1, form.Conditions, form.Machine.Tools, unit);
    centre_on(*dialog, form);
    if (dialog->ShowModal() == kToolFormOk)
        Usrvcl::GetToolGrid(kind, layout, *dialog->Grid1, form.Conditions, form.Machine.Tools,
                            unit);
}

void CAMDefineContourExecute(TForm1& form) {
    EditToolTable(form, Usrvcl::TToolTableKind::Contour, "T0");
}

void CAMDefineDrillExecute(TForm1& form) {
    EditToolTable(form, Usrvcl::TToolTableKind::Drill, "T0");
}

void CAMDefineOutlineExecute(TForm1& form) {
    EditToolTable(form, Usrvcl::TToolTableKind::Outline, "T1");
}

void CutLenControlExecute(TForm1& form) {
    mware::TMachineSettings& machine = form.Machine;
    TIDD_TRIP_CND dialog(machine.PostInfo, mware::PostInfoCount(machine), form.DisplayUnitIndex(),
                         form.Handle());
    dialog.LoadCaptions(form.CamCaptionFileName);
    dialog.ShowModal();
}

void CamDefineSoftLimitExecute(TForm1& form) {
    if (form.Machine.Tools.LoadedMarks == 0) {
        form.Messages->ShowMessage(kSettingsNotRead, platform::MB_OK);
        return;
    }
    TSoftLimitDlg1 dialog(form.Machine.Run.SoftLimits, form.DisplayUnitIndex(), form.Handle());
    dialog.LoadCaptions(form.CamCaptionFileName);
    if (dialog.ShowModal() == 1)
        mware::SaveMachineSettings(form.Machine);
}

